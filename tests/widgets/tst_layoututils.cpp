// SPDX-License-Identifier: MIT
#include "widgets/FlexGrid.h"
#include "widgets/LayoutUtils.h"
#include "widgets/Twips.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

class tst_layoututils : public QObject {
    Q_OBJECT
private slots:
    void twipsPlaceKeepsTheDesignedNumbers();
    void screenResolutionIsTheScreenInPixels();
    void centerFormUsesTheInsideSize();
    void fitRowHeights_data();
    void fitRowHeights();
    void fitRowHeightsOnAHeaderOnlyGrid();
    void fitRowHeightsOfSomeRows();
    void markupIsMeasuredAsText_data();
    void markupIsMeasuredAsText();

private:
    // A grid of two columns, "Name" and "Meaning", in a fixed font, with a measuring label as the
    // main window has it.
    struct Fixture {
        QWidget window;
        FlexGrid* grid;
        QLabel* label;
        Fixture() {
            window.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
            grid = new FlexGrid(&window);
            grid->setFont(window.font());
            grid->setFormatString(QStringLiteral("<Name      |<Meaning"));
            grid->setColWidth(0, 1500);
            label = new QLabel(&window);
            label->setWordWrap(true);
            label->hide();
        }
        // Pixels of n wrapped lines of the grid's font, as the text layout sets them.
        int linesPx(int n) const {
            return n * QFontMetrics(grid->font())
                           .boundingRect(QRect(0, 0, 10000, 10000), Qt::TextWordWrap, QStringLiteral("Wg"))
                           .height();
        }
        // Twips of the fifth of "Wg" in the window's font.
        double margin() const { return QFontMetricsF(window.font()).height() * 1440.0 / window.logicalDpiY() / 5.0; }
        // A row of n lines as the grid stores it.
        int row(int n) const { return stored(qRound(margin() + Twips::fromPixels(linesPx(n), grid))); }
        int oneLineRow() const { return row(1); }
        int stored(int twips) const { return Twips::fromPixels(qMax(1, Twips::toPixels(twips, grid)), grid); }
    };
};

void tst_layoututils::twipsPlaceKeepsTheDesignedNumbers() {
    QWidget parent;
    QWidget child(&parent);
    Twips::place(&child, 120, 2160, 11385, 5025);
    QCOMPARE(Twips::geometry(&child), QRect(120, 2160, 11385, 5025));
    // At 96 dots per inch a pixel is 15 twips.
    QCOMPARE(child.geometry(), QRect(Twips::toPixels(120, &child), Twips::toPixels(2160, &child),
                                     Twips::toPixels(11385, &child), Twips::toPixels(5025, &child)));
    Twips::setTop(&child, 9430);
    Twips::setHeight(&child, 7000);
    QCOMPARE(Twips::geometry(&child), QRect(120, 9430, 11385, 7000));
    QCOMPARE(Twips::toPixels(1440), qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX()));
}

void tst_layoututils::screenResolutionIsTheScreenInPixels() {
    short width = 0;
    short height = 0;
    GetScreenResolution(width, height);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QCOMPARE(width, short(screen.width()));
    QCOMPARE(height, short(screen.height()));
}

void tst_layoututils::centerFormUsesTheInsideSize() {
    QWidget form;
    form.resize(300, 200);
    CenterForm(&form);
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(form.pos(), QPoint(s.x() + (s.width() - 300) / 2, s.y() + (s.height() - 200) / 2));
}

void tst_layoututils::fitRowHeights_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("meanings");
    QTest::addColumn<int>("meaningWidth");
    QTest::addColumn<QList<int>>("lines");
    QTest::newRow("one short word a cell")
        << QStringList{"Anna", "Bob", "Cyd"} << QStringList{"grace", "", "lord"} << 3000 << QList<int>{1, 1, 1};
    // Each of the three words fills the meaning column on its own.
    QTest::newRow("a cell of three lines")
        << QStringList{"Anna", "Bob"} << QStringList{"favoured", "mmmmmmmmmm mmmmmmmmmm mmmmmmmmmm"} << 0
        << QList<int>{1, 3};
}

void tst_layoututils::fitRowHeights() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, meanings);
    QFETCH(int, meaningWidth);
    QFETCH(QList<int>, lines);
    Fixture f;
    const QFontMetrics fm(f.grid->font());
    if (meaningWidth == 0) {
        // Wide enough for one word and its cell margins, too narrow for two.
        const int word = fm.horizontalAdvance(QStringLiteral("mmmmmmmmmm"));
        meaningWidth = Twips::fromPixels(word + fm.horizontalAdvance(QStringLiteral("mmm")), f.grid);
    }
    f.grid->setColWidth(1, meaningWidth);
    for (int i = 0; i < names.size(); ++i)
        f.grid->addRow({names.at(i), meanings.at(i)});
    f.grid->setRow(2);
    f.grid->setCol(1);
    FitRowHeights(f.grid, f.label, &f.window, -1, -1);

    // The row is as high as its tallest cell, n lines, plus the fifth of "Wg".
    for (int r = 1; r < f.grid->rows(); ++r)
        QCOMPARE(f.grid->rowHeight(r), f.row(lines.at(r - 1)));
    QVERIFY(f.row(3) > 2 * f.row(1));
    // The current cell is the same before and after.
    QCOMPARE(f.grid->row(), 2);
    QCOMPARE(f.grid->col(), 1);
    QVERIFY(f.grid->updatesEnabled());
}

void tst_layoututils::fitRowHeightsOnAHeaderOnlyGrid() {
    Fixture f;
    const int header = f.grid->rowHeight(0);
    QCOMPARE(f.grid->rows(), 1);
    FitRowHeights(f.grid, f.label, &f.window, -1, -1);
    QCOMPARE(f.grid->rows(), 1);
    QCOMPARE(f.grid->rowHeight(0), header);
    QVERIFY(f.grid->updatesEnabled());
}

void tst_layoututils::fitRowHeightsOfSomeRows() {
    Fixture f;
    f.grid->setColWidth(1, 3000);
    for (const char* name : {"Anna", "Bob", "Cyd"})
        f.grid->addRow({QString::fromLatin1(name), QStringLiteral("grace")});
    for (int r = 1; r <= 3; ++r)
        f.grid->setRowHeight(r, 1500);
    FitRowHeights(f.grid, f.label, &f.window, 2, 2);
    QCOMPARE(f.grid->rowHeight(1), f.stored(1500));
    QCOMPARE(f.grid->rowHeight(2), f.oneLineRow());
    QCOMPARE(f.grid->rowHeight(3), f.stored(1500));
}

void tst_layoututils::markupIsMeasuredAsText_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("line breaks") << QStringLiteral("<br><br><br><br><br><br><br><br>Lee");
    QTest::newRow("a tall picture") << QStringLiteral("<img width=\"20\" height=\"2000\">");
    QTest::newRow("an endless picture") << QStringLiteral("<img src=\"/dev/zero\">");
    QTest::newRow("bold") << QStringLiteral("<b>Lee</b>");
    QTest::newRow("a table") << QStringLiteral("<table><tr><td>a</td></tr><tr><td>b</td></tr></table>");
}

void tst_layoututils::markupIsMeasuredAsText() {
    QFETCH(QString, typed);
    Fixture f;
    // Wide enough for every typed text on one line.
    f.grid->setColWidth(1, 12000);
    f.grid->addRow({QStringLiteral("Anna"), typed});
    FitRowHeights(f.grid, f.label, &f.window, -1, -1);
    QCOMPARE(f.grid->rowHeight(1), f.oneLineRow());
    QCOMPARE(f.label->text(), typed);
}

QTEST_MAIN(tst_layoututils)
#include "tst_layoututils.moc"
