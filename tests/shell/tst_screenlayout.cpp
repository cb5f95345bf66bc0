// SPDX-License-Identifier: MIT
#include "shell/frmInfo.h"
#include "support/DesignedLayout.h"
#include "support/TestInstallation.h"
#include "widgets/FlexGrid.h"
#include "widgets/LayoutUtils.h"
#include "widgets/ScreenLayout.h"
#include "widgets/Twips.h"
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QTabBar>
#include <QTest>

namespace {
// The control's container: its nearest ancestor that has a given name.
QString containerOf(const QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            return p->objectName();
    return {};
}

// The first row, in column x, where the frame itself draws anything (its children left out): the
// top line of its border.
int borderTop(QWidget* frame, int x) {
    QImage image(frame->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    frame->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    for (int y = 0; y < image.height(); ++y)
        if (qAlpha(image.pixel(x, y)) != 0)
            return y;
    return -1;
}

const QList<QSize> kScreens{QSize(800, 600), QSize(1280, 1024), QSize(640, 480)};
} // namespace

class tst_screenlayout : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() {
        m_info.reset();
        m_inst.reset();
    }
    void designedLayoutStays_data();
    void designedLayoutStays();
    void largeLayout_data();
    void largeLayout();
    void smallLayout_data();
    void smallLayout();
    void loadLaysOutForTheScreen();
    void everyLaidOutControlExistsOnce();
    void largeScreenGivesTheListsTheFreeSpace_data();
    void largeScreenGivesTheListsTheFreeSpace();
    void clientAreaHoldsTheLayout_data();
    void clientAreaHoldsTheLayout();
    void framesDrawnRoundTheirControls_data();
    void framesDrawnRoundTheirControls();
    void labelsOnTheLineOfTheirControl_data();
    void labelsOnTheLineOfTheirControl();

private:
    QRect at(const char* name) const {
        const QWidget* w = m_info->findChild<QWidget*>(QString::fromLatin1(name));
        if (!w)
            QTest::qFail(qPrintable(QStringLiteral("%1 is missing").arg(QString::fromLatin1(name))), __FILE__,
                         __LINE__);
        return w ? Twips::geometry(w) : QRect();
    }
    // The HTML panes are made when their tab is first shown, after the window was laid out for
    // the screen: show each of those tabs once, ending on the first.
    void showPaneTabs() const {
        auto* tabs = m_info->findChild<QTabBar*>(QStringLiteral("tabInfo"));
        for (int tab : {1, 4, 0})
            tabs->setCurrentIndex(tab);
    }
    std::unique_ptr<TestInstallation> m_inst;
    std::unique_ptr<frmInfo> m_info;
};

void tst_screenlayout::init() {
    m_inst = std::make_unique<TestInstallation>();
    QVERIFY(m_inst->ok());
    m_inst->db->CloseDatabase();
    m_info = std::make_unique<frmInfo>(*m_inst->db);
    m_info->Form_Load();
}

void tst_screenlayout::designedLayoutStays_data() {
    QTest::addColumn<QSize>("screen");
    QTest::newRow("800 x 600") << QSize(800, 600);
    // 720 is below 768, and the large layout needs both conditions.
    QTest::newRow("1280 x 720") << QSize(1280, 720);
    QTest::newRow("1024 x 600") << QSize(1024, 600);
}

void tst_screenlayout::designedLayoutStays() {
    QFETCH(QSize, screen);
    m_info->ArrangeControls(screen);
    showPaneTabs();
    for (const DesignedPlace& p : kDesignedLayout) {
        const QWidget* w = m_info->findChild<QWidget*>(QString::fromLatin1(p.name));
        QVERIFY2(w, p.name);
        QCOMPARE(containerOf(w), QString::fromLatin1(p.container));
        if (Twips::geometry(w) != p.twips)
            QFAIL(qPrintable(QStringLiteral("%1 at %2,%3,%4,%5")
                                 .arg(QString::fromLatin1(p.name))
                                 .arg(Twips::geometry(w).x())
                                 .arg(Twips::geometry(w).y())
                                 .arg(Twips::geometry(w).width())
                                 .arg(Twips::geometry(w).height())));
    }
}

void tst_screenlayout::largeLayout_data() {
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1024 x 768") << QSize(1024, 768);
    QTest::newRow("1280 x 1024") << QSize(1280, 1024);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
}

void tst_screenlayout::largeLayout() {
    QFETCH(QSize, screen);
    m_info->ArrangeControls(screen);
    showPaneTabs();
    QCOMPARE(at("tabInfo"), QRect(120, 120, 15000, 11000));
    for (int i = 0; i < 6; ++i)
        QCOMPARE(at(qPrintable(QStringLiteral("fraInfo(%1)").arg(i))).size(), QSize(14800, 10500));
    QCOMPARE(at("dhtmThings"), QRect(120, 210, 14600, 10000));
    QCOMPARE(at("dhtmPopular"), QRect(120, 240, 14600, 10000));
    QCOMPARE(at("dhtmHelp"), QRect(120, 240, 14600, 10000));
    QCOMPARE(at("fraSearch"), QRect(120, 1080, 14600, 8250));
    QCOMPARE(at("fraInitial"), QRect(15, 105, 14600, 9400));
    QCOMPARE(at("fraSearchSorting"), QRect(105, 120, 14600, 975));
    QCOMPARE(at("fraTopN"), QRect(0, 0, 14550, 9900));
    // The grids take the width their frames gained (3215, 2970 and 3080 twips); the page bar and the
    // columns of buttons keep to their right edges.
    QCOMPARE(at("msSearchList"), QRect(135, 2160, 14600, 7000));
    QCOMPARE(at("msfPrevTopN"), QRect(120, 600, 12915, 4120));
    QCOMPARE(at("msfResult"), QRect(105, 4750, 12945, 4705));
    QCOMPARE(at("msfInitial"), QRect(105, 840, 12980, 6720));
    // The page bar just below the bottom of fraSearch (1080 + 8250 = 9330).
    QCOMPARE(at("lblRecSelected"), QRect(8480, 9430, 495, 255));
    for (const char* name :
         {"lblPage", "lblLRecSelected", "lblRecStatus", "cmdPageUp", "cmdPageDown", "cmdFirstPage", "cmdLastPage"})
        QCOMPARE(at(name).top(), 9430);
    QCOMPARE(at("cmdLastPage").left(), 14210);
    QCOMPARE(at("lblRecStatus").left(), 165);
    QCOMPARE(at("cmdNext"), QRect(13095, 1515, 1335, 375));
    QCOMPARE(at("cmdBack"), QRect(13160, 1815, 1335, 375));
    // Nothing else changes.
    QCOMPARE(at("cboOrigin"), QRect(9615, 220, 1575, 315));
}

void tst_screenlayout::smallLayout_data() {
    QTest::addColumn<QSize>("screen");
    QTest::newRow("640 x 480") << QSize(640, 480);
    QTest::newRow("1024 x 599") << QSize(1024, 599);
    // A screen size that cannot be read comes back as 0 x 0.
    QTest::newRow("unknown") << QSize(0, 0);
}

void tst_screenlayout::smallLayout() {
    QFETCH(QSize, screen);
    m_info->ArrangeControls(screen);
    showPaneTabs();
    QCOMPARE(at("tabInfo"), QRect(120, 120, 9400, 6300));
    for (int i = 0; i < 6; ++i)
        QCOMPARE(at(qPrintable(QStringLiteral("fraInfo(%1)").arg(i))), QRect(240, 480, 9200, 5900));
    QCOMPARE(at("dhtmThings"), QRect(120, 210, 9000, 5500));
    QCOMPARE(at("dhtmPopular"), QRect(120, 240, 9000, 5500));
    QCOMPARE(at("dhtmHelp"), QRect(120, 240, 9000, 5500));
    QCOMPARE(at("fraSearch"), QRect(120, 1080, 9000, 1500));
    QCOMPARE(at("fraInitial"), QRect(115, 205, 9000, 5500));
    QCOMPARE(at("fraSearchSorting"), QRect(105, 120, 9000, 975));
    // The criteria on three rows: the origin on the third, below the meaning.
    QCOMPARE(at("txtSearchName"), QRect(4320, 220, 4020, 315));
    QCOMPARE(at("txtMeaning"), QRect(1785, 580, 4485, 285));
    QCOMPARE(at("cboOrigin"), QRect(1785, 920, 1575, 315));
    QCOMPARE(at("lblSCOrigin"), QRect(120, 920, 495, 255));
    QCOMPARE(at("cmdSearch").topLeft(), QPoint(4000, 920));
    QCOMPARE(at("chkSelected").topLeft(), QPoint(5500, 920));
    QCOMPARE(at("cmdSave").topLeft(), QPoint(7000, 920));
    QCOMPARE(at("fraTopN"), QRect(100, 150, 9000, 5500));
    QCOMPARE(at("msSearchList"), QRect(135, 2800, 9000, 2500));
    QCOMPARE(at("msfPrevTopN"), QRect(120, 600, 7000, 2000));
    QCOMPARE(at("msfResult"), QRect(105, 2800, 7000, 2600));
    QCOMPARE(at("msfInitial"), QRect(105, 1000, 7000, 4000));
    for (const char* name : {"cmdNext", "cmdPrintTopN", "cmdSaveTopN", "cmdBack", "cmdPrintInitial", "cmdSaveInitial"})
        QCOMPARE(at(name).left(), 7500);
    // The page bar at 5500, moved 3000 to the left; the status keeps its left.
    const QList<QPair<const char*, int>> bar{
        {"lblRecSelected", 2265}, {"lblLRecSelected", 2865}, {"cmdFirstPage", 4635}, {"cmdPageDown", 5235},
        {"lblPage", 5715},        {"cmdPageUp", 7395},       {"cmdLastPage", 7995},  {"lblRecStatus", 165}};
    for (const auto& [name, left] : bar)
        QCOMPARE(at(name).topLeft(), QPoint(left, 5500));
}

void tst_screenlayout::loadLaysOutForTheScreen() {
    // The load arranged the controls for the screen the tests run on.
    short w = 0;
    short h = 0;
    GetScreenResolution(w, h);
    const int tabWidth = w >= 1024 && h >= 768 ? 15000 : h >= 600 ? 11805 : 9400;
    QCOMPARE(at("tabInfo").width(), tabWidth);
    // Resizing the window later moves nothing.
    m_info->show();
    m_info->resize(400, 300);
    QCOMPARE(at("tabInfo").width(), tabWidth);
}

void tst_screenlayout::everyLaidOutControlExistsOnce() {
    // Each control that a layout moves or measures by, under the name by which the window is
    // described and tested: a name that is missing or doubled would leave a control where it was.
    const char* names[] = {"tabInfo",        "fraInfo(0)",     "fraInfo(1)",       "fraInfo(2)",  "fraInfo(3)",
                           "fraInfo(4)",     "fraInfo(5)",     "dhtmThings",       "dhtmPopular", "dhtmHelp",
                           "fraSearch",      "fraInitial",     "fraSearchSorting", "fraTopN",     "txtMeaning",
                           "cboOrigin",      "lblSCOrigin",    "lblSCMeaning",     "chkSelected", "cmdSearch",
                           "cmdSave",        "msSearchList",   "msfPrevTopN",      "cmdNext",     "cmdPrintTopN",
                           "cmdSaveTopN",    "msfResult",      "msfInitial",       "cmdBack",     "cmdPrintInitial",
                           "cmdSaveInitial", "lblRecSelected", "lblRecStatus",     "lblPage",     "lblLRecSelected",
                           "cmdPageUp",      "cmdPageDown",    "cmdFirstPage",     "cmdLastPage"};
    showPaneTabs();
    for (const char* name : names)
        QVERIFY2(m_info->findChildren<QWidget*>(QString::fromLatin1(name)).size() == 1, name);
}

void tst_screenlayout::largeScreenGivesTheListsTheFreeSpace_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("window");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QSize(1920, 1020);
    QTest::newRow("1280 x 1024") << QSize(1280, 1024) << QSize(1280, 964);
    // Scale 2 on 2560 x 1600: the large layout on a screen of 1280 x 800.
    QTest::newRow("1280 x 800") << QSize(1280, 800) << QSize(1280, 760);
    QTest::newRow("1024 x 768") << QSize(1024, 768) << QSize(1024, 708);
    // The designed layout, maximised on a wide screen.
    QTest::newRow("1280 x 720") << QSize(1280, 720) << QSize(1280, 680);
}

// A window larger than its layout gives its free space to the panes and the lists: the tab strip
// keeps its margin to the window's edge, the grids keep theirs to their frames', the page bar stays
// just below the results grid, and a full page of results scrolls only up and down, its Select
// column whole.
void tst_screenlayout::largeScreenGivesTheListsTheFreeSpace() {
    QFETCH(QSize, screen);
    QFETCH(QSize, window);
    m_info.reset();
    m_inst = std::make_unique<TestInstallation>(SyntheticNames(250, QStringLiteral("A")));
    QVERIFY(m_inst->ok());
    m_inst->db->CloseDatabase();
    m_info = std::make_unique<frmInfo>(*m_inst->db);
    m_info->Form_Load();
    m_info->ArrangeControls(screen);
    // The margins of the layout at its own size.
    const auto margin = [this](const char* inner, const char* outer) { return at(outer).width() - at(inner).right(); };
    const int tabMargin = 2 * at("tabInfo").left();
    const int listMargin = margin("msSearchList", "fraInfo(2)");
    const int barMargin = at("msSearchList").right() - at("cmdLastPage").right();
    const int topNMargin = margin("cmdNext", "fraTopN");
    const int topNGap = at("cmdNext").left() - at("msfPrevTopN").right();
    const int initialMargin = margin("cmdBack", "fraInitial");
    const int initialGap = at("cmdBack").left() - at("msfInitial").right();
    const int layoutHeight = at("msSearchList").height();
    m_info->resize(window);
    m_info->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_info.get()));
    const int windowWidth = Twips::fromPixels(m_info->width(), m_info.get());
    const int windowHeight = Twips::fromPixels(m_info->height(), m_info.get());
    // One pixel of rounding either way.
    const int px = Twips::fromPixels(1, m_info.get());
    const auto near = [px](int actual, int expected) { return qAbs(actual - expected) <= px; };
    QVERIFY2(near(at("tabInfo").right() + 1 + tabMargin / 2, windowWidth) || windowWidth < at("tabInfo").width(),
             qPrintable(QStringLiteral("%1 in %2").arg(at("tabInfo").right()).arg(windowWidth)));
    // Everything stays in the window; a window less tall than its layout scrolls.
    QVERIFY(at("tabInfo").right() < windowWidth);
    QVERIFY(at("tabInfo").bottom() < windowHeight || at("tabInfo").height() == 11000);
    QVERIFY(near(margin("msSearchList", "fraInfo(2)"), listMargin));
    QVERIFY(near(at("msSearchList").right() - at("cmdLastPage").right(), barMargin));
    QVERIFY(at("msSearchList").height() >= layoutHeight);
    for (const char* name : {"lblRecStatus", "lblPage", "cmdLastPage"})
        QVERIFY2(at(name).top() > at("msSearchList").bottom() && at(name).top() < at("msSearchList").bottom() + 400,
                 name);
    QVERIFY(near(margin("cmdNext", "fraTopN"), topNMargin));
    QVERIFY(near(at("cmdNext").left() - at("msfPrevTopN").right(), topNGap));
    QVERIFY(near(at("cmdNext").left() - at("msfResult").right(), topNGap - 15));
    QVERIFY(near(margin("cmdBack", "fraInitial"), initialMargin));
    QVERIFY(near(at("cmdBack").left() - at("msfInitial").right(), initialGap));
    QVERIFY(at("msfResult").top() > at("msfPrevTopN").bottom());
    QVERIFY(at("msfResult").bottom() < at("fraTopN").height());

    // A full page of results on the Search tab.
    auto* tabs = m_info->findChild<QTabBar*>(QStringLiteral("tabInfo"));
    tabs->setCurrentIndex(2);
    m_info->findChild<QPushButton*>(QStringLiteral("cmdList"))->click();
    auto* grid = m_info->findChild<FlexGrid*>(QStringLiteral("msSearchList"));
    QCOMPARE(grid->rows() - 1, 100);
    QTRY_VERIFY(grid->verticalScrollBar()->isVisible());
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
    const int end = grid->columnViewportPosition(6) + grid->columnWidth(6);
    QVERIFY2(end <= grid->viewport()->width(),
             qPrintable(QStringLiteral("Select ends at %1 of %2").arg(end).arg(grid->viewport()->width())));
    // The columns use the grid's width: what is left is no more than a pixel or two.
    QVERIFY2(
        grid->viewport()->width() - grid->horizontalHeader()->length() <= 2,
        qPrintable(QStringLiteral("%1 of %2").arg(grid->horizontalHeader()->length()).arg(grid->viewport()->width())));
    // A pane made after the window grew takes the free space too.
    showPaneTabs();
    const int paneWidth = ChooseScreenLayout(short(screen.width()), short(screen.height())) == ScreenLayout::Large
                              ? LayoutPaneSize(ScreenLayout::Large).width()
                              : 11385;
    const int frameWidth = paneWidth == 11385 ? 11580 : 14800;
    QVERIFY(near(at("fraInfo(4)").width() - at("dhtmHelp").width(), frameWidth - paneWidth));
    QVERIFY(at("dhtmHelp").width() > paneWidth);
    QVERIFY(at("dhtmHelp").right() < at("fraInfo(4)").width());
}

void tst_screenlayout::clientAreaHoldsTheLayout_data() {
    QTest::addColumn<QSize>("screen");
    QTest::newRow("designed") << QSize(800, 600);
    QTest::newRow("large") << QSize(1024, 768);
    QTest::newRow("small") << QSize(640, 480);
}

void tst_screenlayout::clientAreaHoldsTheLayout() {
    QFETCH(QSize, screen);
    m_info->ArrangeControls(screen);
    // Every frame lies inside the tab strip, and the tab strip inside the scrolled client area, so a
    // window smaller than its layout scrolls to every control instead of cutting it off.
    QWidget* tabs = m_info->findChild<QWidget*>("tabInfo");
    for (int i = 0; i < 6; ++i) {
        const QWidget* frame = m_info->findChild<QWidget*>(QStringLiteral("fraInfo(%1)").arg(i));
        QVERIFY(tabs->geometry().contains(frame->geometry()));
    }
    QWidget* client = tabs->parentWidget();
    QVERIFY(client->minimumWidth() >= tabs->geometry().right() + 1);
    QVERIFY(client->minimumHeight() >= tabs->geometry().bottom() + 1);
    // The tab strip fits the screen it was laid out for.
    QVERIFY(Twips::toPixels(at("tabInfo").right() + 1, tabs) <= screen.width());
    QVERIFY(Twips::toPixels(at("tabInfo").bottom() + 1, tabs) <= screen.height());
}

void tst_screenlayout::framesDrawnRoundTheirControls_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("frame");
    for (const QSize& screen : kScreens)
        for (const char* frame : {"fraSearchSorting", "fraListDesc", "fraListGender", "fraSearch"})
            QTest::addRow("%dx%d %s", screen.width(), screen.height(), frame) << screen << QString::fromLatin1(frame);
}

void tst_screenlayout::framesDrawnRoundTheirControls() {
    QFETCH(QSize, screen);
    QFETCH(QString, frame);
    m_info->ArrangeControls(screen);
    auto* box = m_info->findChild<QGroupBox*>(frame);
    QVERIFY(box);
    // Left of any caption, where only the border's top line can be.
    const int top = borderTop(box, 3);
    if (box->title().isEmpty()) {
        QCOMPARE(top, 0);
    } else {
        // The line runs through the caption, which stands at the top of the frame.
        QVERIFY2(top >= 0 && top < box->fontMetrics().height(), qPrintable(QString::number(top)));
    }
    // Every control of the frame lies below the two pixels of that line and above the bottom line.
    for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isHidden())
            continue;
        QVERIFY2(
            child->geometry().top() >= top + 2,
            qPrintable(QStringLiteral("%1 at %2, border at %3").arg(child->objectName()).arg(child->y()).arg(top)));
        QVERIFY2(child->geometry().bottom() <= box->height() - 3, qPrintable(child->objectName()));
    }
}

void tst_screenlayout::labelsOnTheLineOfTheirControl_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("beside");
    const char* pairs[][2] = {{"lblSCName", "cboNameCondition"},  {"lblSCOrigin", "cboOrigin"},
                              {"lblSCMeaning", "txtMeaning"},     {"lblRecStatus", "cmdFirstPage"},
                              {"lblRecSelected", "cmdFirstPage"}, {"lblLRecSelected", "cmdFirstPage"},
                              {"lblPage", "cmdFirstPage"}};
    for (const QSize& screen : kScreens)
        for (const auto& pair : pairs)
            QTest::addRow("%dx%d %s", screen.width(), screen.height(), pair[0])
                << screen << QString::fromLatin1(pair[0]) << QString::fromLatin1(pair[1])
                << (QByteArray(pair[1]) != "cmdFirstPage");
}

void tst_screenlayout::labelsOnTheLineOfTheirControl() {
    QFETCH(QSize, screen);
    QFETCH(QString, label);
    QFETCH(QString, control);
    QFETCH(bool, beside);
    m_info->ArrangeControls(screen);
    auto* l = m_info->findChild<QLabel*>(label);
    auto* c = m_info->findChild<QWidget*>(control);
    QVERIFY(l && c);
    // The label's text is centred on the control's middle line.
    QVERIFY(l->alignment() & Qt::AlignVCenter);
    const QRect lg = l->geometry();
    const QRect cg = c->geometry().translated(c->parentWidget()->mapTo(l->parentWidget(), QPoint()));
    QVERIFY2(
        qAbs(lg.center().y() - cg.center().y()) <= 1,
        qPrintable(QStringLiteral("label middle %1, control middle %2").arg(lg.center().y()).arg(cg.center().y())));
    // A label just left of its control ends its text before the control, with room between.
    if (beside && cg.top() == lg.top())
        QVERIFY2(lg.left() + l->fontMetrics().horizontalAdvance(l->text()) + 2 <= cg.left(),
                 qPrintable(QStringLiteral("text ends at %1, control at %2")
                                .arg(lg.left() + l->fontMetrics().horizontalAdvance(l->text()))
                                .arg(cg.left())));
}

QTEST_MAIN(tst_screenlayout)
#include "tst_screenlayout.moc"
