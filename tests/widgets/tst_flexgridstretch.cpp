// SPDX-License-Identifier: MIT
// The grid's columns with a share of the spare width: they fill the viewport, every column stays in
// sight without scrolling sideways, and the owner hears when their width changed.
#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {
// The room the columns have beside the vertical scroll bar.
int room(const FlexGrid& g) {
    return g.width() - 2 * g.frameWidth() - g.verticalScrollBar()->sizeHint().width();
}

void fill(FlexGrid& g, int rows) {
    QList<QStringList> cells;
    for (int r = 1; r <= rows; ++r)
        cells << QStringList{QString::number(r), QStringLiteral("Name %1").arg(r), QStringLiteral("a meaning"),
                             QString()};
    g.addRows(cells);
}
} // namespace

class tst_flexgridstretch : public QObject {
    Q_OBJECT
private slots:
    void sharesFillTheViewport_data();
    void sharesFillTheViewport();
    void noShareKeepsTheWidths();
    void pageThatNeedsTheBarScrollsNotSideways();
    void ownerHearsOfNewWidths();
};

void tst_flexgridstretch::sharesFillTheViewport_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("nameShare");
    QTest::addColumn<int>("meaningShare");
    QTest::newRow("one column, 800") << 800 << 0 << 1;
    QTest::newRow("one column, 1900") << 1900 << 0 << 1;
    QTest::newRow("two columns alike") << 1200 << 1 << 1;
    QTest::newRow("two columns, 1 to 3") << 1200 << 1 << 3;
}

void tst_flexgridstretch::sharesFillTheViewport() {
    QFETCH(int, width);
    QFETCH(int, nameShare);
    QFETCH(int, meaningShare);
    QWidget window;
    window.resize(2000, 400);
    auto* grid = new FlexGrid(&window);
    FlexGrid& g = *grid;
    g.resize(400, 300);
    g.setFormatString(QStringLiteral("^No   |<Name          |<Meaning                  |<Select  "));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int nameOwn = g.colWidth(1);
    const int meaningOwn = g.colWidth(2);
    const int selectOwn = g.colWidth(3);
    g.setColStretch(1, nameShare);
    g.setColStretch(2, meaningShare);
    QCOMPARE(g.horizontalHeader()->length(), room(g));
    const int meaningAt400 = g.colWidth(2);
    g.resize(width, 300);
    QCOMPARE(g.horizontalHeader()->length(), room(g));
    // Only the columns with a share take the spare width, in proportion to their shares.
    QCOMPARE(g.colWidth(3), selectOwn);
    const int nameGain = Twips::toPixels(g.colWidth(1), &g) - Twips::toPixels(nameOwn, &g);
    const int meaningGain = Twips::toPixels(g.colWidth(2), &g) - Twips::toPixels(meaningOwn, &g);
    QVERIFY(meaningGain > 0);
    QVERIFY2(qAbs(nameGain * meaningShare - meaningGain * nameShare) <= meaningShare + nameShare,
             qPrintable(QStringLiteral("%1 : %2").arg(nameGain).arg(meaningGain)));
    // Narrower again, the shares give the width back.
    g.resize(400, 300);
    QCOMPARE(g.colWidth(2), meaningAt400);
    // A new format keeps the shares.
    g.resize(width, 300);
    g.setFormatString(QStringLiteral("^No   |<Name          |<Meaning                  |<Select  "));
    QCOMPARE(g.horizontalHeader()->length(), room(g));
}

void tst_flexgridstretch::noShareKeepsTheWidths() {
    QWidget window;
    window.resize(2000, 400);
    auto* grid = new FlexGrid(&window);
    FlexGrid& g = *grid;
    g.resize(1200, 300);
    g.setFormatString(QStringLiteral("^No   |<Name          |<Meaning                  |<Select  "));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int before = g.horizontalHeader()->length();
    QVERIFY(before < room(g));
    g.resize(1600, 300);
    QCOMPARE(g.horizontalHeader()->length(), before);
}

// A page with more rows than the grid shows brings the vertical bar; the last column stays whole.
void tst_flexgridstretch::pageThatNeedsTheBarScrollsNotSideways() {
    QWidget window;
    window.resize(1300, 400);
    auto* g = new FlexGrid(&window);
    g->setGeometry(0, 0, 1280, 300);
    g->setFormatString(QStringLiteral("^No   |<Name          |<Meaning                  |<Select  "));
    g->setColStretch(2, 1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    fill(*g, 100);
    QTRY_VERIFY(g->verticalScrollBar()->isVisible());
    QVERIFY(!g->horizontalScrollBar()->isVisible());
    QVERIFY2(g->columnViewportPosition(3) + g->columnWidth(3) <= g->viewport()->width(),
             qPrintable(QStringLiteral("%1 + %2 > %3")
                            .arg(g->columnViewportPosition(3))
                            .arg(g->columnWidth(3))
                            .arg(g->viewport()->width())));
    // Without the bar's room, nothing either: the widths never swing with the bar.
    const int withBar = g->horizontalHeader()->length();
    g->setRows(1);
    QTRY_VERIFY(!g->verticalScrollBar()->isVisible());
    QCOMPARE(g->horizontalHeader()->length(), withBar);
}

void tst_flexgridstretch::ownerHearsOfNewWidths() {
    QWidget window;
    auto* g = new FlexGrid(&window);
    g->setGeometry(0, 0, 600, 300);
    g->setFormatString(QStringLiteral("^No   |<Name          |<Meaning                  |<Select  "));
    QSignalSpy spy(g, &FlexGrid::stretchChanged);
    g->setColStretch(2, 1);
    QCOMPARE(spy.size(), 1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    spy.clear();
    g->resize(900, 300);
    QCOMPARE(spy.size(), 1);
    // The same width again, or a new height, changes nothing.
    g->resize(900, 400);
    QCOMPARE(spy.size(), 1);
    // The same format again, as every fill sets it, changes no width.
    g->setFormatString(QStringLiteral("^No   |<Name          |<Meaning                  |<Select  "));
    QCOMPARE(spy.size(), 1);
    // A column given another width moves the spare width, which the owner hears too.
    g->setColWidth(1, g->colWidth(1) + 300);
    QCOMPARE(spy.size(), 2);
    QCOMPARE(g->horizontalHeader()->length(), room(*g));
}

QTEST_MAIN(tst_flexgridstretch)
#include "tst_flexgridstretch.moc"
