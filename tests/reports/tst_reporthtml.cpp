// SPDX-License-Identifier: MIT
#include "reports/ReportHtml.h"

#include <QTest>

namespace {
// The page pieces exactly as the reports write them.
const QString kHead =
    QStringLiteral("<html><body><script language='JavaScript1.2'>function disabletext(e){return false } \r"
                   "function reEnable(){return true }\r//if the browser is IE4+\r"
                   "document.onselectstart=new Function ('return false')\r//if the browser is NS6 \r"
                   "if (window.sidebar){ Document.onmousedown = disabletext;Document.onclick = reEnable;}</script>"
                   "<center><img src='");
// Both tables of the top-N page start with this row, so each expected page uses it twice. It opens
// the table but does not close it; the closing tag stands in the text that follows.
const QString kTopNHead = QStringLiteral(
    "<table border=1 cellpadding=0 cellspacing=0><tr bgcolor='Silver'><td>No.</td><td>Name</td><td>Origin</td>"
    "<td>Boy/Girl</td><td>Meaning</td></tr>");
// The five columns after the number take the values of an initial row in the order the tests give
// them, with the initials last.
const QString kInitialHead = QStringLiteral(
    "<table border=0 cellpadding=1 cellspacing=1><tr bgcolor='Silver'><td>No.</td><td>First</td><td>Middle</td>"
    "<td>Last</td><td>Other</td><td>Initial</td></tr>");
// Closes each expected page. The footer is taken from ReportFooterLine() when the test runs, so a
// change to its wording does not fail these tests, while a change to the markup around it does.
QString tail() {
    return QStringLiteral("<br><center><input type=button onclick='javascript:window.print()' value='Print'><br><br>") +
           ReportFooterLine() + QStringLiteral("</center></body></html>");
}
// Already in the form ReportLogoFolder() returns, because the builder writes the folder into the
// page as it is given and adds a backslash and the picture name.
const QString kPath = QStringLiteral("file:///opt/quillory");
} // namespace

// Rows are built by hand and no database is opened. Apart from the test for nulls, the page tests
// compare the whole page as one text, so a changed blank, tag or order of tables fails them. A
// slot ending in _data runs first and supplies the rows for the slot it is named after.
class tst_reporthtml : public QObject {
    Q_OBJECT
private slots:
    void escape_data();
    void escape();
    void logoFolder_data();
    void logoFolder();
    void emptyTopNReport();
    void topNReport();
    void topNNullsWriteNothing();
    void initialReport();
    void emptyInitialReport();
    void initialReportFindings();
    void togetherReport();
    void emptyTogetherReport();
};

void tst_reporthtml::escape_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("html");
    QTest::newRow("plain") << "Anna"
                           << "Anna";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("less than") << "<b>bold</b>"
                               << "&lt;b&gt;bold&lt;/b&gt;";
    // The ampersand has to be replaced before the angle brackets. The other way round, ">" would
    // become "&gt;" and then "&amp;gt;". Text that already looks escaped is escaped again, so
    // "&lt;" becomes "&amp;lt;" and the page shows what was typed.
    QTest::newRow("ampersand first") << "&lt; & >"
                                     << "&amp;lt; &amp; &gt;";
    // Quotes pass through unchanged, which is enough for text between tags. The logo folder stands
    // inside a quoted attribute and goes through ReportLogoFolder() instead.
    QTest::newRow("quotes untouched") << "O'Neil \"x\""
                                      << "O'Neil \"x\"";
}

void tst_reporthtml::escape() {
    QFETCH(QString, value);
    QFETCH(QString, html);
    QCOMPARE(EscapeHtml(value), html);
}

void tst_reporthtml::logoFolder_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << "/opt/quillory"
                           << "file:///opt/quillory";
    // The closing slash is dropped because the page puts its own separator between the folder and
    // the picture name.
    QTest::newRow("trailing slash") << "/opt/quillory/"
                                    << "file:///opt/quillory";
    QTest::newRow("blank") << "/home/a b"
                           << "file:///home/a%20b";
    // The src attribute is written in single quotes, so a bare apostrophe would end it in the
    // middle of the path.
    QTest::newRow("apostrophe") << "/home/o'neil"
                                << "file:///home/o%27neil";
    // In a URL "#" starts the fragment and would cut the path off after "x", so it is encoded; "&"
    // may stand in a path and stays.
    QTest::newRow("hash and ampersand") << "/tmp/x#y&z"
                                        << "file:///tmp/x%23y&z";
}

void tst_reporthtml::logoFolder() {
    QFETCH(QString, folder);
    QFETCH(QString, path);
    QCOMPARE(ReportLogoFolder(folder), path);
}

// With no rows both tables are still written, each with its heading and header row. The count is
// passed as text and goes into the first heading only.
void tst_reporthtml::emptyTopNReport() {
    const QString expected = kHead + kPath + "\\logocust.jpg'><br><h2>Your Top 10 Selected Tovin Names</h2><br>" +
                             kTopNHead + "</table><br><h2>Your Selected Tovin Names</h2><br>" + kTopNHead +
                             "</table></center>" + tail();
    QCOMPARE(BuildReportHtml(ReportType::TopN, kPath, "10", {}), expected);
}

// The ranked table comes first and the saved one second, and each numbers its rows from 1. The
// meaning "judge <of> & ruler" shows that cell values are escaped while the markup around them is
// not.
void tst_reporthtml::topNReport() {
    ReportRows rows;
    rows.ranked = {{"Bea", "Latin", "G", "blessed"}, {"Dan", "Hebrew", "B", "judge <of> & ruler"}};
    rows.saved = {{"Abe", "Hebrew", "B", "father"}, {"Cy", "Greek", "B", "lord"}};
    const QString expected =
        kHead + kPath + "\\logocust.jpg'><br><h2>Your Top 5 Selected Tovin Names</h2><br>" + kTopNHead +
        "<tr><td>1</td><td>Bea</td><td>Latin</td><td>G</td><td>blessed</td></tr>"
        "<tr><td>2</td><td>Dan</td><td>Hebrew</td><td>B</td><td>judge &lt;of&gt; &amp; ruler</td></tr>"
        "</table><br><h2>Your Selected Tovin Names</h2><br>" +
        kTopNHead +
        "<tr><td>1</td><td>Abe</td><td>Hebrew</td><td>B</td><td>father</td></tr>"
        "<tr><td>2</td><td>Cy</td><td>Greek</td><td>B</td><td>lord</td></tr>"
        "</table></center>" +
        tail();
    QCOMPARE(BuildReportHtml(ReportType::TopN, kPath, "5", rows), expected);
}

void tst_reporthtml::topNNullsWriteNothing() {
    ReportRows rows;
    // Origin and meaning are null here. On this page a null gives an empty cell, unlike the
    // initials page, where it gives "&nbsp;"; the second check below keeps the two apart.
    rows.ranked = {{"Bea", std::nullopt, "G", std::nullopt}};
    const QString page = BuildReportHtml(ReportType::TopN, kPath, "10", rows);
    QVERIFY(page.contains("<tr><td>1</td><td>Bea</td><td></td><td>G</td><td></td></tr>"));
    QVERIFY(!page.contains("&nbsp;"));
}

void tst_reporthtml::initialReport() {
    ReportRows rows;
    // One row for each case of the fourth value: null becomes "&nbsp;", an empty text becomes an
    // empty cell, and a text is escaped. The last row has markup in the middle name and the
    // initials too.
    rows.initial = {{"Anna", "Marie", "Smith", std::nullopt, "AMS"},
                    {"Ben", "", "Lee", "", "BL"},
                    {"Cy", "<i>", "Ray", "Q>", "C<RQ>"}};
    const QString expected = kHead + "file:///home/o%27neil" +
                             "\\logocust.jpg'><br><h2>Your Tovin Full Name and Initials</h2><br>" + kInitialHead +
                             "<tr><td>1</td><td>Anna</td><td>Marie</td><td>Smith</td><td>&nbsp;</td><td>AMS</td></tr>"
                             "<tr><td>2</td><td>Ben</td><td></td><td>Lee</td><td></td><td>BL</td></tr>"
                             "<tr><td>3</td><td>Cy</td><td>&lt;i&gt;</td><td>Ray</td><td>Q&gt;</td>"
                             "<td>C&lt;RQ&gt;</td></tr>"
                             "</table></center>" +
                             tail();
    // The count "10" appears nowhere in the expected page, since the heading of this report has no
    // number.
    QCOMPARE(BuildReportHtml(ReportType::Initial, ReportLogoFolder("/home/o'neil"), "10", rows), expected);
}

// After the described table, which stays as it is, a line for each name: its number and whole name, then
// how it reads; both escaped.
void tst_reporthtml::initialReportFindings() {
    ReportRows rows;
    rows.initial = {{"Anna", "Marie", "Smith", std::nullopt, "AMS"},
                    {"Ben", std::nullopt, "Lee", "", "BL"},
                    {"Cy", "<i>", "Ray & Co", "Q>", "C<RQ>"}};
    // Built without findings first, so that the table part of the second page can be compared with
    // it instead of being written out again.
    const QString described = BuildReportHtml(ReportType::Initial, kPath, "10", rows);
    // Findings belong to the rows by position. The second is empty, so Ben's line reads "nothing
    // to note." rather than being left out, and the numbering stays in step with the table.
    rows.initialFindings = {"Note: Syllables: 2-2-1.", "", "Warning: <b>Cy</b> & \"Ray\" rhyme."};
    const QString page = BuildReportHtml(ReportType::Initial, kPath, "10", rows);
    // Cutting the tail off leaves the page up to the end of the table. The check that follows
    // proves that the cut fell in the right place.
    const QString table = described.left(described.size() - tail().size());
    QVERIFY(table.endsWith("</table></center>"));
    // The whole name is made of the first, middle and last name. A null middle name leaves no
    // double blank, so Ben, null, Lee reads "Ben Lee", and the fourth value is not part of it:
    // "Q>" is missing from Cy's line.
    QCOMPARE(page,
             table +
                 "<br><h3>How the whole names read</h3>"
                 "<p>1. <b>Anna Marie Smith</b>: Note: Syllables: 2-2-1.</p>"
                 "<p>2. <b>Ben Lee</b>: nothing to note.</p>"
                 "<p>3. <b>Cy &lt;i&gt; Ray &amp; Co</b>: Warning: &lt;b&gt;Cy&lt;/b&gt; &amp; \"Ray\" rhyme.</p>" +
                 tail());
}

// Without rows and findings the page ends after the empty table; the heading for how the names
// read is not written.
void tst_reporthtml::emptyInitialReport() {
    const QString expected = kHead + kPath + "\\logocust.jpg'><br><h2>Your Tovin Full Name and Initials</h2><br>" +
                             kInitialHead + "</table></center>" + tail();
    QCOMPARE(BuildReportHtml(ReportType::Initial, kPath, "10", {}), expected);
}

namespace {
// The last columns differ from table to table, so they are passed in as finished cells. They are
// inserted as they stand, and a label in them must already be escaped.
QString togetherHead(const QString& last) {
    return QStringLiteral("<table border=1 cellpadding=0 cellspacing=0><tr bgcolor='Silver'><td>No.</td><td>Name</td>"
                          "<td>Origin</td><td>Boy/Girl</td><td>Meaning</td>") +
           last + QStringLiteral("</tr>");
}
} // namespace

void tst_reporthtml::togetherReport() {
    // Top 1: the second name both chose goes to the table after it, numbered on. The label and
    // every value are escaped; a name this catalogue lacks says so.
    TogetherReport report;
    report.label = "<i>Sam</i> & 'Jo'";
    // The two texts after the meaning fill the "Mine" column and the other person's column, and
    // are written as given, "--" included. The flag at the end tells whether this catalogue has
    // the name.
    report.both = {{"Bea", "Latin", "G", "blessed", "01", "02", true}, {"Dan", "Hebrew", "B", "<b>", "--", "01", true}};
    // The "--" does not reach the page, because this table has only the "Mine" column.
    report.onlyMine = {{"Abe", "Hebrew", "B", "father", "02", "--", true}};
    // The false flag adds "(not in this catalogue)" after the name, inside the same cell.
    report.onlyTheirs = {{"Cy\"", "Greek", "B", "lord & master", "--", "03", false}};
    const QString label = "&lt;i&gt;Sam&lt;/i&gt; &amp; 'Jo'";
    const QString both = togetherHead("<td>Mine</td><td>" + label + "'s</td>");
    const QString expected =
        kHead + kPath + "\\logocust.jpg'><br><h2>Our Top 1 together</h2><br>" + both +
        "<tr><td>1</td><td>Bea</td><td>Latin</td><td>G</td><td>blessed</td><td>01</td><td>02</td></tr>"
        "</table><br><h2>Also chosen by both of us</h2><br>" +
        both +
        "<tr><td>2</td><td>Dan</td><td>Hebrew</td><td>B</td><td>&lt;b&gt;</td><td>--</td><td>01</td></tr>"
        "</table><br><h2>Only mine</h2><br>" +
        togetherHead("<td>Mine</td>") +
        "<tr><td>1</td><td>Abe</td><td>Hebrew</td><td>B</td><td>father</td><td>02</td></tr>"
        "</table><br><h2>Only " +
        label + "'s</h2><br>" + togetherHead("<td>" + label + "'s</td>") +
        "<tr><td>1</td><td>Cy\" (not in this catalogue)</td><td>Greek</td><td>B</td><td>lord &amp; master</td>"
        "<td>03</td></tr>"
        "</table></center>" +
        tail();
    QCOMPARE(BuildTogetherReportHtml(kPath, "1", report), expected);
}

// With no shared names beyond the top ones, the table "Also chosen by both of us" is left out
// altogether. The other three stay, each with its heading and header row.
void tst_reporthtml::emptyTogetherReport() {
    TogetherReport report;
    report.label = "Sam";
    const QString expected = kHead + kPath + "\\logocust.jpg'><br><h2>Our Top 10 together</h2><br>" +
                             togetherHead("<td>Mine</td><td>Sam's</td>") + "</table><br><h2>Only mine</h2><br>" +
                             togetherHead("<td>Mine</td>") + "</table><br><h2>Only Sam's</h2><br>" +
                             togetherHead("<td>Sam's</td>") + "</table></center>" + tail();
    QCOMPARE(BuildTogetherReportHtml(kPath, "10", report), expected);
}

// No application object is created, so these tests also show that the pages can be built without
// one.
QTEST_APPLESS_MAIN(tst_reporthtml)
#include "tst_reporthtml.moc"
