// SPDX-License-Identifier: MIT
#include "data/ProgramEnd.h"
#include "shell/frmInfo.h"
#include "shell/frmTerms.h"
#include "shell/frmTovinHelp.h"
#include "support/TestInstallation.h"
#include "support/WebPageDriver.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QWebEngineView>

namespace {
// Waits until the page is loaded and takes real clicks: left clicks go until the page has seen one.
bool pageTakesClicks(QWebEngineView* view) {
    return QTest::qWaitFor([&] { return view->focusProxy() && RunScript(view, "document.readyState") == "complete"; },
                           30000) &&
           PageTakesClicks(view);
}

// The entries of the menu that a real right click on the page opens, without their mnemonics; the
// menu is closed again.
QStringList rightClickMenu(QWebEngineView* view) {
    QTest::mouseClick(view->focusProxy(), Qt::RightButton, {}, QPoint(30, 30));
    QMenu* menu = nullptr;
    if (!QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 10000))
        return {QStringLiteral("(no menu)")};
    QStringList entries;
    for (QAction* a : menu->actions())
        if (a->isVisible() && !a->isSeparator())
            entries << a->text().remove(QLatin1Char('&'));
    menu->close();
    return entries;
}

const QStringList kReaderMenu{QStringLiteral("Copy"), QStringLiteral("Select All")};
} // namespace

class tst_htmlpanes : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void mainWindowPanesOfferCopyOnly_data();
    void mainWindowPanesOfferCopyOnly();
    void auxiliaryWindowsOfferCopyOnly();

private:
    std::unique_ptr<TestInstallation> m_inst;
    std::unique_ptr<frmInfo> m_info;
};

void tst_htmlpanes::init() {
    SetProgramEndHandler([](int status) { QFAIL(qPrintable(QStringLiteral("program ended with %1").arg(status))); });
    m_inst = std::make_unique<TestInstallation>();
    QVERIFY(m_inst->ok());
    for (const char* page : {"things.htm", "popular.htm", "tovinhelp.htm", "terms.htm"}) {
        QFile f(m_inst->path(QString::fromLatin1(page)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html><body style='margin:0'><p style='font-size:40px'>Some words to read and copy</p>"
                "<p>More words below.</p></body></html>");
    }
    m_inst->db->CloseDatabase();
}

void tst_htmlpanes::cleanup() {
    for (QWidget* w : std::initializer_list<QWidget*>{frmTovinHelp::instance(), frmTerms::instance()})
        if (w)
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (m_info)
        m_info->hide();
    m_info.reset();
    m_inst.reset();
}

void tst_htmlpanes::mainWindowPanesOfferCopyOnly_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("pane");
    QTest::newRow("Things to Consider") << 0 << "dhtmThings";
    QTest::newRow("Popular") << 1 << "dhtmPopular";
    QTest::newRow("Help") << 4 << "dhtmHelp";
}

void tst_htmlpanes::mainWindowPanesOfferCopyOnly() {
    QFETCH(int, tab);
    QFETCH(QString, pane);
    m_info = std::make_unique<frmInfo>(*m_inst->db);
    m_info->Form_Load();
    m_info->show();
    m_info->findChild<QTabBar*>("tabInfo")->setCurrentIndex(tab);
    // The first tab's pane is made once the window has painted, the others when their tab shows.
    QWebEngineView* view = nullptr;
    QTRY_VERIFY((view = m_info->findChild<QWebEngineView*>(pane)));
    QVERIFY(pageTakesClicks(view));
    QCOMPARE(rightClickMenu(view), kReaderMenu);
}

void tst_htmlpanes::auxiliaryWindowsOfferCopyOnly() {
    frmTovinHelp* help = frmTovinHelp::ShowHelp(m_inst->folder(), m_inst->prompter, nullptr);
    auto* webHelp = help->findChild<QWebEngineView*>("webHelp");
    QVERIFY(pageTakesClicks(webHelp));
    QCOMPARE(rightClickMenu(webHelp), kReaderMenu);
    help->close();

    frmTerms* terms = frmTerms::ShowTerms(m_inst->folder(), m_inst->prompter, nullptr);
    auto* page = terms->findChild<QWebEngineView*>("WebBrowser1");
    QVERIFY(pageTakesClicks(page));
    QCOMPARE(rightClickMenu(page), kReaderMenu);
}

QTEST_MAIN(tst_htmlpanes)
#include "tst_htmlpanes.moc"
