// SPDX-License-Identifier: MIT
// Opens each report preview over a small installation and saves a picture of the window, a
// picture of the whole screen and the page printed to PDF through the Print button:
//   report_screenshots --out DIR [--prefix TEXT]
#include "PreviewSupport.h"
#include "ReportFixture.h"
#include "reports/PrintSeam.h"
#include "reports/TempTopN.h"
#include "reports/frmPrintTopN.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QScreen>
#include <QSignalSpy>
#include <cstdio>
#include <optional>

namespace {
bool fail(const char* what) {
    std::fprintf(stderr, "report_screenshots: %s\n", what);
    return false;
}

bool shoot(TestInstallation& inst, ReportType reportType, const QString& out, const QString& name) {
    frmPrintTopN* w = frmPrintTopN::ShowPreview(*inst.db, reportType, QStringLiteral("10"));
    if (!w)
        return fail("no preview window");
    QSignalSpy built(w, &frmPrintTopN::reportBuilt);
    if (!built.wait(30000))
        return fail("the page was not built");
    auto* view = w->findChild<QWebEngineView*>(QStringLiteral("WebBrowser1"));
    if (!QTest::qWaitForWindowExposed(w) ||
        !QTest::qWaitFor([&] { return RunScript(view, QStringLiteral("document.images[0].complete")).toBool(); },
                         10000))
        return fail("the logo did not load");
    std::printf("%s: logo %d x %d px\n", qPrintable(name),
                RunScript(view, QStringLiteral("document.images[0].naturalWidth")).toInt(),
                RunScript(view, QStringLiteral("document.images[0].naturalHeight")).toInt());
    QTest::qWait(1500); // the engine paints a frame or two after the layout
    if (!w->grab().save(QDir(out).filePath(name + QStringLiteral("-window.png"))))
        return fail("could not save the window picture");
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(QDir(out).filePath(name + QStringLiteral("-screen.png")));

    // The page's own Print button, printing to a PDF file.
    const QString pdf = QDir(out).filePath(name + QStringLiteral(".pdf"));
    std::optional<bool> printed;
    SetPrintHandler([pdf, &printed](QWidget& v, Prompter& prompter) {
        PrintToPdfFile(v, prompter, pdf, ReportPageLayout(), {}, [&printed](bool ok) { printed = ok; });
    });
    RunScript(view, QStringLiteral("document.querySelector('input[type=button]').click()"));
    if (!QTest::qWaitFor([&] { return printed.has_value(); }, 30000) || !*printed)
        return fail("the Print button did not print");
    std::printf("%s: printed %lld bytes\n", qPrintable(name), QFileInfo(pdf).size());
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("out"), QStringLiteral("folder of the pictures"), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("prefix"), QStringLiteral("start of the file names"), QStringLiteral("text"),
                      QStringLiteral("report")});
    parser.process(app);
    const QString out = parser.value(QStringLiteral("out"));
    if (out.isEmpty() || !QDir().mkpath(out)) {
        fail("give --out DIR");
        return 2;
    }
    const QString prefix = parser.value(QStringLiteral("prefix"));

    TestInstallation inst;
    if (!inst.ok() || !PlaceLogo(inst)) {
        fail("no installation");
        return 1;
    }
    Database& db = *inst.db;
    AddSaved(db, "Amelia", "English", "G", "work");
    AddSaved(db, "Benjamin", "Hebrew", "B", "son of the right hand");
    AddSaved(db, "Chloe", "Greek", "G", "young green shoot");
    AddSaved(db, "Daniel", "Hebrew", "B", "God is my judge");
    AddSaved(db, "Eva", "Hebrew", "G", "<life> & breath");
    AddRank(db, "01", "Chloe", "Greek", "G", "young green shoot");
    AddRank(db, "02", "Daniel", "Hebrew", "B", "God is my judge");
    AddRank(db, "04", "Amelia", "English", "G", "work");
    AddInitial(db, {"Chloe", "Marie", "Smith", std::nullopt, "CMS"});
    AddInitial(db, {"Daniel", "", "Smith", "J", "DSJ"});
    AddInitial(db, {"Amelia", "<Rose>", "Smith", "", "A<S"});
    if (!FillTempTopN(db, QStringLiteral("10"))) {
        fail("could not fill the report tables");
        return 1;
    }

    short width = 0;
    short height = 0;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        width = short(screen->size().width());
        height = short(screen->size().height());
    }
    std::printf("screen %d x %d px\n", width, height);
    const bool shot = shoot(inst, ReportType::TopN, out, prefix + QStringLiteral("-topn")) &&
                      shoot(inst, ReportType::Initial, out, prefix + QStringLiteral("-initial"));
    return shot ? 0 : 1;
}
