// SPDX-License-Identifier: MIT
// A broken installation, without its web module: the user is told once, and the program goes on
// without its pages: the panes stay empty; the report preview, which needs no web module, still works.
#include "data/ProgramEnd.h"
#include "reports/frmPrintTopN.h"
#include "shell/frmInfo.h"
#include "shell/frmTerms.h"
#include "shell/frmTovinHelp.h"
#include "support/TestInstallation.h"
#include "web/WebModule.h"
#include "widgets/HtmlPane.h"

#include <QFile>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

class tst_webmodulemissing : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pagesShowAndThePreviewIsRefused();

private:
    QTemporaryDir m_empty;
    QTemporaryDir m_current;
};

void tst_webmodulemissing::initTestCase() {
    SetProgramEndHandler([](int status) { QFAIL(qPrintable(QStringLiteral("program ended with %1").arg(status))); });
    QVERIFY(m_empty.isValid() && m_current.isValid());
    WebModule::UseFolders({m_empty.path()});
    // A module in the current folder is code nobody installed: it is never taken.
    QVERIFY(QFile::copy(QStringLiteral(QUILLORY_BUILT_WEB_MODULE_DIR "/") + QLatin1String(WebModule::kFileName),
                        m_current.filePath(QLatin1String(WebModule::kFileName))));
    QVERIFY(QDir::setCurrent(m_current.path()));
}

void tst_webmodulemissing::pagesShowAndThePreviewIsRefused() {
    TestInstallation inst;
    QVERIFY(inst.ok());
    ScriptedPrompter& told = inst.prompter;
    told.expect(QStringLiteral("Quillory could not load its page viewer:\n%1: no such file\n\nThe pages, the report "
                               "preview and printing are not available. Install Quillory again to have them back.")
                    .arg(QDir(m_empty.path()).filePath(QLatin1String(WebModule::kFileName))),
                QStringLiteral("Error"), MessageIcon::Critical);
    frmInfo info(*inst.db);
    info.Form_Load();
    info.show();
    auto* tabs = info.findChild<QTabBar*>(QStringLiteral("tabInfo"));
    QVERIFY(tabs);
    for (int tab : {1, 4, 0})
        tabs->setCurrentIndex(tab);
    // The panes are there and show their pages (here the error page of a page that is missing), and
    // nothing is said.
    for (const char* pane : {"dhtmThings", "dhtmPopular", "dhtmHelp"}) {
        auto* view = info.findChild<HtmlPane*>(QLatin1String(pane));
        QVERIFY2(view, pane);
        QVERIFY2(view->toPlainText().contains(QStringLiteral("This page could not be opened")), pane);
    }
    QVERIFY(told.shown().isEmpty());

    // The help and terms windows open with their page.
    frmTovinHelp* help = frmTovinHelp::ShowHelp(inst.folder(), &info);
    QVERIFY(help && help->isVisible());
    QVERIFY(help->findChild<HtmlPane*>(QStringLiteral("webHelp")));
    help->close();
    frmTerms* terms = frmTerms::ShowTerms(inst.folder(), &info);
    QVERIFY(terms && terms->isVisible());
    QVERIFY(terms->findChild<HtmlPane*>(QStringLiteral("WebBrowser1")));
    terms->close();
    QVERIFY(told.shown().isEmpty());
    QVERIFY(!WebModule::Loaded());

    // Each preview opens and builds its page in its own text browser, and nothing more is said.
    for (ReportType type : {ReportType::TopN, ReportType::Initial}) {
        frmPrintTopN* preview = frmPrintTopN::ShowPreview(*inst.db, type, QStringLiteral("10"));
        QVERIFY(preview);
        QSignalSpy built(preview, &frmPrintTopN::reportBuilt);
        QVERIFY(built.wait(10000));
        QVERIFY(preview->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmPrintTopN::Instance());
    }
    QVERIFY(told.verifyDone());
}

QTEST_MAIN(tst_webmodulemissing)
#include "tst_webmodulemissing.moc"
