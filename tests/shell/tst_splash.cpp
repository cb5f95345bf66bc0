// SPDX-License-Identifier: MIT
#include "data/Database.h"
#include "data/ProgramEnd.h"
#include "shell/QuilloryApp.h"
#include "shell/frmInfo.h"
#include "shell/frmSplash.h"
#include "support/TestInstallation.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

class tst_splash : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void init() {
        m_ended.clear();
        SetProgramEndHandler([this](int status) { m_ended << status; });
    }
    void versionLineAndTitles_data();
    void versionLineAndTitles();
    void okOpensMainWindow();
    void exitEndsAtOnce();
    void exitQuestion();
    void failedConnectionShowsNoWindow();
    void okPressedAtOnceOpensTheMainWindow();
    void earlyConnectIsTakenOverOnlyForTheSameStore_data();
    void earlyConnectIsTakenOverOnlyForTheSameStore();
    void connectDoneBeforeTheSplashFillsItsFirstShow();

private:
    QList<int> m_ended;
};

void tst_splash::versionLineAndTitles_data() {
    QTest::addColumn<QString>("versionno");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("title");
    QTest::newRow("1.0") << "1.0"
                         << "1.0 - 30 Jul 2004"
                         << "Quillory 1.0";
    QTest::newRow("empty version") << ""
                                   << " - 30 Jul 2004"
                                   << "Quillory ";
}

void tst_splash::versionLineAndTitles() {
    QFETCH(QString, versionno);
    QFETCH(QString, line);
    QFETCH(QString, title);
    InstallationSettings s;
    s.versionno = versionno;
    s.versiondate = QDate(2004, 7, 30);
    TestInstallation inst({}, s);
    inst.db->CloseDatabase();
    frmSplash splash(*inst.db);
    QVERIFY(splash.Form_Load());
    QCOMPARE(splash.findChild<QLabel*>("lblVersion")->text(), line);
    QCOMPARE(splash.windowTitle(), title);
    frmInfo info(*inst.db);
    info.Form_Load();
    QCOMPARE(info.windowTitle(), title);
}

void tst_splash::okOpensMainWindow() {
    TestInstallation inst;
    inst.db->CloseDatabase();
    frmSplash splash(*inst.db);
    QVERIFY(splash.Form_Load());
    splash.show();
    bool requested = false;
    // A temporary table lives as long as its connection, and only there: it marks the splash's one.
    QVERIFY(inst.db->isOpen());
    QVERIFY(inst.db->ExecuteSQL("create temp table handedover (x)"));
    const auto sameConnection = [&] {
        return inst.db->GetFieldValue("select count(*) from sqlite_temp_master where name = 'handedover'") == "1";
    };
    std::unique_ptr<frmInfo> info;
    connect(&splash, &frmSplash::mainWindowRequested, this, [&] {
        // The splash hands its open connection to the main window, whose load uses it as it is.
        QVERIFY(inst.db->isOpen());
        QVERIFY(sameConnection());
        info = std::make_unique<frmInfo>(*inst.db);
        info->Form_Load();
        QVERIFY(sameConnection());
        requested = true;
    });
    splash.findChild<QPushButton*>("cmdOK")->click();
    QVERIFY(requested);
    QCOMPARE(info->windowTitle(), QStringLiteral("Quillory 1.0"));
    QCOMPARE(info->findChild<QComboBox*>("cboOrigin")->currentText(), QStringLiteral("All"));
    QVERIFY(!splash.isVisible());
    QVERIFY(m_ended.isEmpty());
}

void tst_splash::exitEndsAtOnce() {
    TestInstallation inst;
    frmSplash splash(*inst.db);
    QVERIFY(splash.Form_Load());
    splash.findChild<QPushButton*>("cmdExit")->click();
    QCOMPARE(m_ended, QList<int>{0});
    QVERIFY(inst.prompter.shown().isEmpty());
}

void tst_splash::exitQuestion() {
    TestInstallation inst;
    frmInfo info(*inst.db);
    info.Form_Load();
    info.show();
    inst.prompter.expect("Are you sure you want to exit?", "Quillory 1.0", MessageIcon::Question, MessageAnswer::No);
    QVERIFY(!info.close());
    QVERIFY(info.isVisible());
    QVERIFY(inst.db->isOpen());
    QVERIFY(m_ended.isEmpty());
    QCOMPARE(inst.prompter.shown().last().defaultButton, MessageAnswer::No);
    inst.prompter.expect("Are you sure you want to exit?", "Quillory 1.0", MessageIcon::Question, MessageAnswer::Yes);
    info.close();
    QCOMPARE(m_ended, QList<int>{0});
    QVERIFY(!inst.db->isOpen());
}

void tst_splash::failedConnectionShowsNoWindow() {
    TestInstallation inst;
    inst.db->CloseDatabase();
    QFile::remove(inst.path("tovin.dll"));
    frmSplash splash(*inst.db);
    inst.prompter.expect("Failed to connect database!", "Error", MessageIcon::Critical);
    QVERIFY(!splash.Form_Load());
    QCOMPARE(m_ended, QList<int>{1});
    QVERIFY(!splash.isVisible());
}

// The splash shows while the store's key is derived: "&Ok" pressed as soon as it is there, perhaps before
// the store is open, still opens the main window on the one connection, with nothing told.
void tst_splash::okPressedAtOnceOpensTheMainWindow() {
    TestInstallation inst;
    inst.db->CloseDatabase();
    QString title;
    const auto shown = [](const char* name) -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return w;
        return nullptr;
    };
    std::function<void()> pressOk = [&] {
        QWidget* splash = shown("frmSplash");
        if (!splash) {
            QTimer::singleShot(0, pressOk);
            return;
        }
        // The click makes and shows the main window before it returns.
        splash->findChild<QPushButton*>("cmdOK")->click();
        if (QWidget* main = shown("frmInfo"))
            title = main->windowTitle();
        QCoreApplication::exit(0);
    };
    QTimer::singleShot(0, pressOk);
    QCOMPARE(RunQuillory(inst.prompter, inst.folder()), 0);
    QCOMPARE(title, QStringLiteral("Quillory 1.0"));
    QVERIFY(inst.prompter.shown().isEmpty());
    QVERIFY(m_ended.isEmpty());
}

void tst_splash::earlyConnectIsTakenOverOnlyForTheSameStore_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("versionno");
    QTest::addColumn<QString>("told");
    QTest::newRow("the same store") << ""
                                    << "1.0"
                                    << "";
    QTest::newRow("store replaced meanwhile") << "replace"
                                              << "2.0"
                                              << "";
    QTest::newRow("no side file") << "side"
                                  << ""
                                  << "Failed to connect database!";
}

// The connect made ahead while the splash is made serves only the store that is in the folder when the
// splash asks for it; otherwise the splash connects as it always has, with the same messages.
void tst_splash::earlyConnectIsTakenOverOnlyForTheSameStore() {
    QFETCH(QString, change);
    QFETCH(QString, versionno);
    QFETCH(QString, told);
    TestInstallation inst;
    inst.db->CloseDatabase();
    if (change == QLatin1String("side")) {
        QVERIFY(QFile::remove(inst.path("tovin.dll")));
        inst.prompter.expect(told, "Error", MessageIcon::Critical);
    }
    EarlyConnect early(inst.folder());
    bool done = false;
    early.whenDone(this, [&done] { done = true; });
    QTRY_VERIFY(done);
    QCOMPARE(early.opened(), change != QLatin1String("side"));
    const QString store = inst.path("Tovin.db");
    if (change == QLatin1String("replace")) {
        QVERIFY(QFile::rename(store, store + ".old"));
        QVERIFY(QFile::copy(store + ".old", store));
        Database other(inst.prompter, inst.folder());
        QVERIFY(other.ConnectDatabase());
        QVERIFY(other.ExecuteSQL(Sql("update tblsetup set versionno = '2.0'")));
    }
    inst.db->useEarlyConnect(&early);
    frmSplash splash(*inst.db);
    QCOMPARE(splash.Form_Load(), told.isEmpty());
    if (told.isEmpty())
        QCOMPARE(inst.db->GetFieldValue(Sql("select versionno from tblsetup")), versionno);
    QCOMPARE(inst.prompter.shown().size(), told.isEmpty() ? 0 : 1);
    QCOMPARE(m_ended, told.isEmpty() ? QList<int>{} : QList<int>{1});
}

namespace {
// Notes what the splash's version line and title say at the moment the splash is shown, then ends the loop.
class SplashShowWatcher : public QObject {
public:
    QString version = QStringLiteral("(never shown)");
    QString title;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("frmSplash")) {
            version = watched->findChild<QLabel*>("lblVersion")->text();
            title = static_cast<QWidget*>(watched)->windowTitle();
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
        return false;
    }
};
} // namespace

// A connect that has opened the store by the time the splash is made gives the splash its version line
// and title before it is first shown, so the splash is drawn once, complete.
void tst_splash::connectDoneBeforeTheSplashFillsItsFirstShow() {
    TestInstallation inst;
    inst.db->CloseDatabase();
    EarlyConnect early(inst.folder());
    bool done = false;
    early.whenDone(this, [&done] { done = true; });
    QTRY_VERIFY(done);
    QVERIFY(early.finished());
    SplashShowWatcher watcher;
    qApp->installEventFilter(&watcher);
    QCOMPARE(RunQuillory(inst.prompter, inst.folder(), &early), 0);
    qApp->removeEventFilter(&watcher);
    QVERIFY(watcher.version.startsWith(QStringLiteral("1.0 - ")));
    QCOMPARE(watcher.title, QStringLiteral("Quillory 1.0"));
    QVERIFY(inst.prompter.shown().isEmpty());
    QVERIFY(m_ended.isEmpty());
}

QTEST_MAIN(tst_splash)
#include "tst_splash.moc"
