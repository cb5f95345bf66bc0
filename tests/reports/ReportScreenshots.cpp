// SPDX-License-Identifier: MIT
// Opens each report preview (Top-N, full names, together) over a small installation and saves a
// picture of the window, a picture of the whole screen and the report printed to PDF through the
// window's Print button:
//   report_screenshots --out DIR [--prefix TEXT]
#include "PreviewSupport.h"
#include "ReportFixture.h"
#include "reports/PrintSeam.h"
#include "reports/ReportBrowser.h"
#include "reports/ReportHtml.h"
#include "reports/TempTopN.h"
#include "reports/frmPrintTopN.h"
#include "together/PartnerStore.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTextDocument>
#include <cstdio>
#include <optional>

namespace {
// Answers false so that a step can report and give up in one statement. The callers in main ignore
// the answer and return an exit code of their own.
bool fail(const char* what) {
    std::fprintf(stderr, "report_screenshots: %s\n", what);
    return false;
}

// Takes one report through its whole life: build, window picture, screen picture, page preview,
// PDF, close. The window has to be gone at the end, because ShowPreview hands back a preview that
// is still open instead of making one for the next report type.
bool shoot(TestInstallation& inst, ReportType reportType, const QString& out, const QString& name) {
    frmPrintTopN* w = frmPrintTopN::ShowPreview(*inst.db, reportType, QStringLiteral("10"));
    if (!w)
        return fail("no preview window");
    // The spy is attached after ShowPreview has returned, which works because the page is built
    // later, from the event loop that wait runs.
    QSignalSpy built(w, &frmPrintTopN::reportBuilt);
    if (!built.wait(30000))
        return fail("the page was not built");
    auto* view = w->findChild<ReportBrowser*>(QStringLiteral("WebBrowser1"));
    if (!QTest::qWaitForWindowExposed(w))
        return fail("the window was not shown");
    // Looks the picture up under the address the page itself writes, backslash included. A logo
    // that was not loaded is printed as 0 x 0.
    const QImage logo = view->document()
                            ->resource(QTextDocument::ImageResource,
                                       QUrl(ReportLogoFolder(inst.folder()) + QStringLiteral("\\logocust.jpg")))
                            .value<QImage>();
    std::printf("%s: logo %d x %d px\n", qPrintable(name), logo.width(), logo.height());
    QTest::qWait(300);
    if (!w->grab().save(QDir(out).filePath(name + QStringLiteral("-window.png"))))
        return fail("could not save the window picture");
    // Unlike the window picture, this one is optional: neither a missing screen nor a failed save
    // ends the run.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(QDir(out).filePath(name + QStringLiteral("-screen.png")));

    // The preview of the printed pages.
    w->findChild<QPushButton*>(QStringLiteral("cmdPreview"))->click();
    // The click returns while the dialog is open, so it can be found and photographed here. If
    // there is no dialog, the step is skipped.
    if (auto* dialog = w->findChild<QDialog*>(QStringLiteral("dlgPrintPreview"))) {
        if (!QTest::qWaitForWindowExposed(dialog))
            return fail("the preview of the printed pages was not shown");
        QTest::qWait(300);
        dialog->grab().save(QDir(out).filePath(name + QStringLiteral("-preview.png")));
        dialog->close();
    }

    // The window's Print button, printing to a PDF file.
    const QString pdf = QDir(out).filePath(name + QStringLiteral(".pdf"));
    // Empty until the job reports back, which keeps a job still running apart from one that
    // failed.
    std::optional<bool> printed;
    // The handler has to be in place before the click. It holds a reference to the local result,
    // so it is good for this call alone; the next call installs its own before it prints.
    SetPrintHandler([pdf, &printed](ReportBrowser& v, Prompter& prompter) {
        PrintToPdfFile(v, prompter, pdf, ReportPageLayout(), {}, [&printed](bool ok) { printed = ok; });
    });
    w->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    if (!QTest::qWaitFor([&] { return printed.has_value(); }, 30000) || !*printed)
        return fail("the Print button did not print");
    std::printf("%s: printed %lld bytes\n", qPrintable(name), QFileInfo(pdf).size());
    w->close();
    // close leaves the deletion of the window posted; sending it here removes the old window
    // before the next report opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

// A rank of 0 stands for a name that one side did not rank, as in the onlyMine and onlyTheirs rows
// of main.
ComparedName compared(const QString& name, const QString& sex, const QString& origin, const QString& meaning, int mine,
                      int theirs) {
    ComparedName c;
    c.name = name;
    c.sex = sex;
    c.origin = origin;
    c.meaning = meaning;
    c.myRank = mine;
    c.theirRank = theirs;
    return c;
}
} // namespace

// Fills one small installation, then photographs the three reports in turn. Exit code 2 means a
// missing or unusable output folder, 1 a failure in the setup or in a report, 0 that all three
// were made.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("out"), QStringLiteral("folder of the pictures"), QStringLiteral("dir")});
    // With the default, the first report gives report-topn-window.png, report-topn.pdf and so on.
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
    // Angle brackets and an ampersand in a value let the pictures show that it is printed as text
    // and not read as markup.
    AddSaved(db, "Eva", "Hebrew", "G", "<life> & breath");
    AddRank(db, "01", "Chloe", "Greek", "G", "young green shoot");
    AddRank(db, "02", "Daniel", "Hebrew", "B", "God is my judge");
    // Rank 03 is left out, so the numbering on the page can be told apart from the saved ranks.
    AddRank(db, "04", "Amelia", "English", "G", "work");
    AddInitial(db, {"Chloe", "Marie", "Smith", std::nullopt, "CMS"});
    AddInitial(db, {"Daniel", "", "Smith", "J", "DSJ"});
    AddInitial(db, {"Amelia", "<Rose>", "Smith", "", "A<S"});
    AddInitial(db, {"Olivia", "Maximiliana", "Wolfeschlegelsteinhausenbergerdorff-Montgomery", "Q", "OMWQ"});
    Comparison comparison;
    comparison.both = {compared("Chloe", "G", "Greek", "young green shoot", 1, 2),
                       compared("Daniel", "B", "Hebrew", "God is my judge", 2, 1)};
    comparison.onlyMine = {compared("Amelia", "G", "English", "work", 4, 0)};
    comparison.onlyTheirs = {compared("Noah", "B", "Hebrew", "rest, comfort", 0, 3),
                             compared("Zara", "G", "Arabic", "blooming flower", 0, 4)};
    comparison.onlyTheirs[1].inCatalogue = false;
    // Both report tables are filled after the rows above are written, since the previews read what
    // is stored at this point.
    if (!FillTempTopN(db, QStringLiteral("10")) ||
        !PartnerStore::SaveComparison(db, {QStringLiteral("Sam"), 0, QStringLiteral("2026-01-01T00:00:00Z")},
                                      comparison)) {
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
    // The reports run in this order, and the first one that fails keeps the later ones from
    // starting.
    const bool shot = shoot(inst, ReportType::TopN, out, prefix + QStringLiteral("-topn")) &&
                      shoot(inst, ReportType::Initial, out, prefix + QStringLiteral("-initial")) &&
                      shoot(inst, ReportType::Together, out, prefix + QStringLiteral("-together"));
    return shot ? 0 : 1;
}
