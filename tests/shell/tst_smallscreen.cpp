// SPDX-License-Identifier: MIT
// Runs on a screen of 640 x 480 pixels: the offscreen platform is given that screen before the
// application starts.
#include "data/ProgramEnd.h"
#include "shell/frmSplash.h"
#include "shell/frmTerms.h"
#include "shell/frmTovinHelp.h"
#include "support/TestInstallation.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The window's frame lies inside the available area of the screen, or, where the window is larger
// than that area, starts at its top-left corner, so that the title bar can be reached.
void checkInside(QWidget* w) {
    QTRY_VERIFY(w->isVisible());
    const QRect a = w->screen()->availableGeometry();
    const QRect f = w->frameGeometry();
    const QString where = describe(f) + QStringLiteral(" on ") + describe(a);
    QVERIFY2(f.top() >= a.top() && f.left() >= a.left(), qPrintable(where));
    if (f.height() <= a.height())
        QVERIFY2(f.bottom() <= a.bottom(), qPrintable(where));
    else
        QVERIFY2(f.top() == a.top(), qPrintable(where));
    if (f.width() <= a.width())
        QVERIFY2(f.right() <= a.right(), qPrintable(where));
    else
        QVERIFY2(f.left() == a.left(), qPrintable(where));
}
} // namespace

class tst_smallscreen : public QObject {
    Q_OBJECT
private slots:
    void init() {
        SetProgramEndHandler(
            [](int status) { QFAIL(qPrintable(QStringLiteral("program ended with %1").arg(status))); });
    }
    void theScreenIsSmall() { QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(640, 480)); }
    void helpWindowOpensOnTheScreen() {
        QTemporaryDir dir;
        frmTovinHelp* help = frmTovinHelp::ShowHelp(dir.path(), nullptr);
        QVERIFY(help);
        checkInside(help);
        help->close();
    }
    void termsWindowOpensOnTheScreen() {
        QTemporaryDir dir;
        frmTerms* terms = frmTerms::ShowTerms(dir.path(), nullptr);
        QVERIFY(terms);
        checkInside(terms);
        terms->close();
    }
    // A window that fits is still centred as designed, on its inside size.
    void splashThatFitsStaysCentred() {
        TestInstallation inst;
        QVERIFY(inst.ok());
        inst.db->CloseDatabase();
        frmSplash splash(*inst.db);
        QVERIFY(splash.Form_Load());
        splash.show();
        checkInside(&splash);
        const QRect s = splash.screen()->geometry();
        QCOMPARE(splash.pos(), QPoint((s.width() - splash.width()) / 2, (s.height() - splash.height()) / 2));
        splash.hide();
    }
};

int main(int argc, char* argv[]) {
    QTemporaryDir config;
    const QString path = config.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(R"({"screens":[{"name":"small","x":0,"y":0,"width":640,"height":480,"logicalDpi":96,)"
               R"("logicalBaseDpi":96,"dpr":1}],"windowFrameMargins":true})");
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(path));
    QApplication app(argc, argv);
    tst_smallscreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_smallscreen.moc"
