// SPDX-License-Identifier: MIT
#include "widgets/FlexGrid.h"
#include "widgets/LayoutUtils.h"
#include "widgets/Twips.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTest>

// Checks the helpers that convert between twips and pixels, place and centre widgets, and fit grid
// rows to their wrapped text. The row tests share one pattern: a fresh Fixture, column widths,
// fonts and rows set first, then FitRowHeights, then the stored heights compared with ones worked
// out from font metrics. That order matters, as a height follows from the text, font and width
// found when the fit runs. The last test also holds the cell and text measuring functions against
// a real word-wrapping label.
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
    void fitRowHeightsOfATextMetBefore();
    void markupIsMeasuredAsText_data();
    void markupIsMeasuredAsText();
    void measureIsTheWrappingLabels_data();
    void measureIsTheWrappingLabels();

private:
    // A grid of two columns, "Name" and "Meaning", in a fixed font, with a measuring label as the
    // main window has it.
    struct Fixture {
        // Owns the grid and the label as their parent, so the two raw pointers below are valid as
        // long as the fixture and need no delete.
        QWidget window;
        FlexGrid* grid;
        QLabel* label;
        Fixture() {
            // margin() reads the window's font and linesPx() the grid's. They start alike, but a
            // test that changes the grid's font alone moves only the line height.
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
            // The rectangle is far wider than "Wg", so nothing wraps and the height is that of one
            // line.
            return n * QFontMetrics(grid->font())
                           .boundingRect(QRect(0, 0, 10000, 10000), Qt::TextWordWrap, QStringLiteral("Wg"))
                           .height();
        }
        // Twips of the fifth of "Wg" in the window's font.
        double margin() const { return QFontMetricsF(window.font()).height() * 1440.0 / window.logicalDpiY() / 5.0; }
        // A row of n lines as the grid stores it.
        int row(int n) const { return stored(qRound(margin() + Twips::fromPixels(linesPx(n), grid))); }
        int oneLineRow() const { return row(1); }
        // Heights are kept in whole pixels, so an expected value must take the same way through
        // pixels and back. At 96 dots per inch 1500 twips are 100 pixels and come back as 1500,
        // while 0 is raised to one pixel and comes back as 15.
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
    // 9430 twips are no whole number of pixels at 96 dots per inch (628.67), nor are 7000
    // (466.67). The exact numbers below can therefore not come from the widget's pixel geometry;
    // the twips have to be remembered.
    Twips::setTop(&child, 9430);
    Twips::setHeight(&child, 7000);
    QCOMPARE(Twips::geometry(&child), QRect(120, 9430, 11385, 7000));
    // An inch is 1440 twips, so with no widget given the result is the primary screen's horizontal
    // dots per inch.
    QCOMPARE(Twips::toPixels(1440), qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX()));
}

void tst_layoututils::screenResolutionIsTheScreenInPixels() {
    short width = 0;
    short height = 0;
    GetScreenResolution(width, height);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // The function fills shorts, so the expected size is narrowed the same way before comparing.
    QCOMPARE(width, short(screen.width()));
    QCOMPARE(height, short(screen.height()));
}

void tst_layoututils::centerFormUsesTheInsideSize() {
    QWidget form;
    form.resize(300, 200);
    CenterForm(&form);
    // The screen's own origin counts, as it need not be at 0, 0. On a 1920 by 1080 screen at the
    // origin the form lands at 810, 440.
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
    // Zero in the data stands for a width that depends on the font and can only be worked out
    // here.
    if (meaningWidth == 0) {
        // Wide enough for one word and its cell margins, too narrow for two.
        const int word = fm.horizontalAdvance(QStringLiteral("mmmmmmmmmm"));
        meaningWidth = Twips::fromPixels(word + fm.horizontalAdvance(QStringLiteral("mmm")), f.grid);
    }
    f.grid->setColWidth(1, meaningWidth);
    for (int i = 0; i < names.size(); ++i)
        f.grid->addRow({names.at(i), meanings.at(i)});
    // Set ahead of the fit, so that a current cell moved by the measuring would show in the checks
    // below.
    f.grid->setRow(2);
    f.grid->setCol(1);
    // With -1 for both ends every row below the header is fitted. The window is passed along
    // because its font gives the margin added to a row.
    FitRowHeights(f.grid, &f.window, -1, -1);

    // The row is as high as its tallest cell, n lines, plus the fifth of "Wg".
    for (int r = 1; r < f.grid->rows(); ++r)
        QCOMPARE(f.grid->rowHeight(r), f.row(lines.at(r - 1)));
    // The margin is added once a row, not once a line, so three lines are more than twice a
    // one-line row as long as a line is higher than the margin. This keeps the two expected
    // heights well apart.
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
    // Only the header is there, so the range of rows to fit is empty and the header's height must
    // stay as it was.
    FitRowHeights(f.grid, &f.window, -1, -1);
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
    // Both ends are included, so 2, 2 fits row 2 alone; its neighbours keep the 1500 set above.
    FitRowHeights(f.grid, &f.window, 2, 2);
    QCOMPARE(f.grid->rowHeight(1), f.stored(1500));
    QCOMPARE(f.grid->rowHeight(2), f.oneLineRow());
    QCOMPARE(f.grid->rowHeight(3), f.stored(1500));
}

void tst_layoututils::fitRowHeightsOfATextMetBefore() {
    // A text measured once is measured again for another width or font, never given the height it had.
    Fixture f;
    const QString meaning = QStringLiteral("one who is favoured with grace and kindness");
    f.grid->setColWidth(1, 6000);
    f.grid->addRow({QStringLiteral("Anna"), meaning});
    FitRowHeights(f.grid, &f.window, -1, -1);
    QCOMPARE(f.grid->rowHeight(1), f.oneLineRow());

    // Room for about two words, less the cell's margins, which breaks the meaning into more than
    // two lines.
    const int word = QFontMetrics(f.grid->font()).horizontalAdvance(QStringLiteral("favoured"));
    f.grid->setColWidth(1, Twips::fromPixels(word * 2, f.grid));
    FitRowHeights(f.grid, &f.window, -1, -1);
    const int narrow = f.grid->rowHeight(1);
    QVERIFY(narrow > f.row(2));

    // The first width again with another font: a height remembered by text and width alone would
    // now be wrong.
    f.grid->setColWidth(1, 6000);
    f.grid->setFont(QFont(QStringLiteral("DejaVu Sans"), 30));
    FitRowHeights(f.grid, &f.window, -1, -1);
    const int big = QFontMetrics(f.grid->font())
                        .boundingRect(QRect(0, 0, Twips::toPixels(6000, f.grid) - 4, 2000), Qt::TextWordWrap, meaning)
                        .height();
    // A lower bound only, since the row also holds the margin.
    QVERIFY(f.grid->rowHeight(1) >= Twips::fromPixels(big, f.grid));
    QVERIFY(f.grid->rowHeight(1) > f.oneLineRow());
}

// Taken as markup, some of these would be far higher than a line: eight breaks put "Lee" on a
// ninth line, and one picture asks for 2000 pixels. As plain text each is a single line.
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
    FitRowHeights(f.grid, &f.window, -1, -1);
    QCOMPARE(f.grid->rowHeight(1), f.oneLineRow());
}

void tst_layoututils::measureIsTheWrappingLabels_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    const QString meaning = QStringLiteral("Gift of God; the one who is graced, favoured and beloved of the Lord, "
                                           "a name borne by saints and queens");
    QTest::newRow("a short word") << QStringLiteral("Anna") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("a blank") << QStringLiteral(" ") << false;
    QTest::newRow("a wrapped meaning") << meaning << false;
    QTest::newRow("a wrapped meaning, bold") << meaning << true;
    QTest::newRow("a long word") << QStringLiteral("Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch")
                                 << false;
    QTest::newRow("a long word among short ones")
        << QStringLiteral("of the Pneumonoultramicroscopicsilicovolcanoconiosis kind") << false;
    QTest::newRow("emoji") << QStringLiteral("Zo\u00eb \U0001F476\U0001F3FD little star \u2728") << false;
    QTest::newRow("markup") << QStringLiteral("<b>Lee</b><br><br><img height=\"2000\">") << false;
    QTest::newRow("accents") << QStringLiteral("Jos\u00e9 M\u00fcller-L\u00fcdenscheidt") << false;
    QTest::newRow("other scripts") << QStringLiteral("\u7f8e\u54b2 \u05d7\u05e0\u05d4 \u0410\u043d\u043d\u0430")
                                   << false;
    QTest::newRow("line breaks and tabs") << QStringLiteral("line one\nline two\tand more\n\nend") << false;
    QTest::newRow("many blanks") << QStringLiteral("a      b      c      d      e      f      g") << false;
}

void tst_layoututils::measureIsTheWrappingLabels() {
    // The rows were once measured by a hidden word-wrapping label that took each cell's font, width and
    // text; the font metrics give every row the height that label gave it, at any width, the widths
    // just around the text's own included.
    QFETCH(QString, text);
    QFETCH(bool, bold);
    Fixture f;
    // Left to itself a label guesses the format from the text and would render the markup row
    // instead of showing its characters.
    f.label->setTextFormat(Qt::PlainText);
    QFont font = f.grid->font();
    if (bold)
        font.setBold(true);
    f.label->setFont(font);
    // The label gets a blank for an empty text so that it still has the height of a line; the
    // measuring functions are given the empty text itself and must agree.
    f.label->setText(text.isEmpty() ? QStringLiteral(" ") : text);
    // Taken off on both sides of the cell, hence twice below.
    const int margin = f.grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, f.grid) + 1;
    const int advance = QFontMetrics(font).horizontalAdvance(text);
    QList<int> widths{1, 20, 60, 150, 400, 2000};
    // Around the text's own width a single pixel decides between one line and two. An empty text
    // has an advance of 0, so the widths below 1 are raised to 1.
    for (int d = -3; d <= 3; ++d)
        widths << qMax(1, advance + d);
    for (int w : widths) {
        // A column whose text area, inside its margins, is w pixels wide.
        f.grid->setRows(1);
        f.grid->setColWidth(1, Twips::fromPixels(w + 2 * margin, f.grid));
        // Read back from the grid rather than taken from w, since the width went through twips;
        // the label must wrap at the width the column really has.
        const int px = qMax(1, Twips::toPixels(f.grid->colWidth(1), f.grid) - 2 * margin);
        f.grid->addRow({QStringLiteral("A"), text});
        // item() leaves the header out, so item(0, 1) is the cell in grid row 1.
        if (bold)
            f.grid->item(0, 1)->setFont(font);
        FitRowHeights(f.grid, &f.window, -1, -1);
        f.label->resize(px, f.label->heightForWidth(px));
        const int labelTwips = Twips::fromPixels(f.label->height(), f.grid);
        // The "A" in the first column needs a line of its own, so the row is never lower than one
        // line, whatever the label says.
        const int expected = f.stored(qRound(f.margin() + qMax(labelTwips, Twips::fromPixels(f.linesPx(1), f.grid))));
        QVERIFY2(f.grid->rowHeight(1) == expected,
                 qPrintable(QStringLiteral("width %1: %2 against %3").arg(px).arg(f.grid->rowHeight(1)).arg(expected)));
        // The cell's height alone, in twips and without the row's margin; the next check is the
        // same height in pixels.
        QCOMPARE(MeasureCellHeight(1, 1, f.grid, 0), labelTwips);
        QCOMPARE(WrappedTextHeight(QFontMetrics(font, f.grid), text, px), f.label->height());
    }
}

QTEST_MAIN(tst_layoututils)
#include "tst_layoututils.moc"
