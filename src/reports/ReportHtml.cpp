// SPDX-License-Identifier: MIT
#include "reports/ReportHtml.h"

#include "data/Database.h"

#include <QUrl>

namespace {
// Ends a line inside the script that head() writes. The script is otherwise one long line, so
// without the carriage return after each "//if the browser" remark the code behind it would become
// part of the remark.
const QString kCR = QStringLiteral("\r");

// A Null and a stored empty string both give an empty cell here.
QString cell(const ReportValue& v) {
    return v ? EscapeHtml(*v) : QString();
}
// In the full-name table an empty cell must still draw its border, so a Null writes a blank.
QString initialCell(const ReportValue& v) {
    return v ? EscapeHtml(*v) : QStringLiteral("&nbsp;");
}

QString head(const QString& path) {
    QString s = QStringLiteral("<html><body>");
    s += QStringLiteral("<script language='JavaScript1.2'>");
    s += QStringLiteral("function disabletext(e){");
    s += QStringLiteral("return false ");
    s += QStringLiteral("} ");
    s += kCR;
    s += QStringLiteral("function reEnable(){");
    s += QStringLiteral("return true ");
    s += QStringLiteral("}");
    s += kCR;
    s += QStringLiteral("//if the browser is IE4+");
    s += kCR;
    s += QStringLiteral("document.onselectstart=new Function ('return false')");
    s += kCR;
    s += QStringLiteral("//if the browser is NS6 ");
    s += kCR;
    s += QStringLiteral("if (window.sidebar){ ");
    s += QStringLiteral("Document.onmousedown = disabletext;");
    s += QStringLiteral("Document.onclick = reEnable;");
    s += QStringLiteral("}");
    s += QStringLiteral("</script>");
    s += QStringLiteral("<center><img src='");
    // EscapeHtml leaves an apostrophe as it is, and one in path would end the attribute early, so
    // path should come from ReportLogoFolder, which writes it as %27.
    s += EscapeHtml(path);
    return s;
}

// The columns stand in the order in which topNRows writes its cells, so change both together. The
// table is left open for the rows, and topNBody closes it.
const QString kTopNTableHead =
    QStringLiteral("<table border=1 cellpadding=0 cellspacing=0><tr bgcolor='Silver'><td>No.</td><td>Name</td>"
                   "<td>Origin</td><td>Boy/Girl</td><td>Meaning</td></tr>");

// The number is the row's position in this list, not a stored rank, and it starts at 1 again on
// each call. The ranked and the saved table are thus numbered separately.
QString topNRows(const QList<TopNReportRow>& rows) {
    QString s;
    int n = 0;
    for (const TopNReportRow& r : rows) {
        s += QStringLiteral("<tr><td>") + QString::number(++n) + QStringLiteral("</td><td>") + cell(r.name) +
             QStringLiteral("</td><td>") + cell(r.origin) + QStringLiteral("</td><td>") + cell(r.sex) +
             QStringLiteral("</td><td>") + cell(r.meaning) + QStringLiteral("</td></tr>");
    }
    return s;
}

// Begins with the rest of the logo tag that head() left open. The size topN appears in the heading
// only: every row of both lists is written, however many there are.
QString topNBody(const QString& topN, const ReportRows& rows) {
    QString s = QStringLiteral("\\logocust.jpg'><br><h2>Your Top ") + EscapeHtml(topN) +
                QStringLiteral(" Selected Tovin Names</h2><br>");
    s += kTopNTableHead;
    s += topNRows(rows.ranked);
    s += QStringLiteral("</table><br>");
    s += QStringLiteral("<h2>Your Selected Tovin Names</h2><br>");
    s += kTopNTableHead;
    s += topNRows(rows.saved);
    s += QStringLiteral("</table></center>");
    return s;
}

// After the table, a line for each of its names: the number and the whole name, then how it reads.
QString initialFindings(const ReportRows& rows) {
    // Without findings the heading is left out too, not just the lines.
    if (rows.initialFindings.isEmpty())
        return {};
    QString s = QStringLiteral("<br><h3>How the whole names read</h3>");
    for (qsizetype i = 0; i < rows.initial.size(); ++i) {
        const InitialReportRow& r = rows.initial.at(i);
        QStringList parts;
        // Null and blank parts are dropped before joining, so "Ann", a Null middle name and "Lee"
        // give "Ann Lee" with a single space.
        for (const ReportValue& v : {r.first, r.middle, r.last})
            if (v && !v->trimmed().isEmpty())
                parts << v->trimmed();
        // value() gives an empty string past the end of the list, so a findings list shorter than
        // the rows does no harm: such a row reads "nothing to note.", just as one with an empty
        // line does.
        const QString line = rows.initialFindings.value(i);
        s += QStringLiteral("<p>") + QString::number(i + 1) + QStringLiteral(". <b>") +
             EscapeHtml(parts.join(QLatin1Char(' '))) + QStringLiteral("</b>: ") +
             EscapeHtml(line.isEmpty() ? QStringLiteral("nothing to note.") : line) + QStringLiteral("</p>");
    }
    return s;
}

QString initialBody(const ReportRows& rows) {
    QString s = QStringLiteral("\\logocust.jpg'><br><h2>Your Tovin Full Name and Initials</h2><br>");
    s += QStringLiteral("<table border=0 cellpadding=1 cellspacing=1><tr bgcolor='Silver'><td>No.</td><td>First</td>"
                        "<td>Middle</td><td>Last</td><td>Other</td><td>Initial</td></tr>");
    int n = 0;
    for (const InitialReportRow& r : rows.initial) {
        s += QStringLiteral("<tr><td>") + QString::number(++n) + QStringLiteral("</td><td>") + initialCell(r.first) +
             QStringLiteral("</td><td>") + initialCell(r.middle) + QStringLiteral("</td><td>") + initialCell(r.last) +
             QStringLiteral("</td><td>") + initialCell(r.other) + QStringLiteral("</td><td>") +
             initialCell(r.initials) + QStringLiteral("</td></tr>");
    }
    // The centred block ends here, so the findings below stand outside it as ordinary paragraphs.
    s += QStringLiteral("</table></center>");
    s += initialFindings(rows);
    return s;
}

// The flags mine and theirs must be the same ones that are passed to togetherRows for this table,
// or the headings and the cells no longer line up.
QString togetherTableHead(const QString& label, bool mine, bool theirs) {
    QString s = QStringLiteral("<table border=1 cellpadding=0 cellspacing=0><tr bgcolor='Silver'><td>No.</td>"
                               "<td>Name</td><td>Origin</td><td>Boy/Girl</td><td>Meaning</td>");
    if (mine)
        s += QStringLiteral("<td>Mine</td>");
    if (theirs)
        s += QStringLiteral("<td>") + EscapeHtml(label) + QStringLiteral("'s</td>");
    return s + QStringLiteral("</tr>");
}

// Writes the rows from "from" up to but not including "to". The number comes from the position in
// the whole list, so a table that starts at index 10 begins with No. 11 and carries on from the
// table before it.
QString togetherRows(const QList<TogetherReportRow>& rows, qsizetype from, qsizetype to, bool mine, bool theirs) {
    QString s;
    for (qsizetype i = from; i < to; ++i) {
        const TogetherReportRow& r = rows.at(i);
        s += QStringLiteral("<tr><td>") + QString::number(i + 1) + QStringLiteral("</td><td>") + EscapeHtml(r.name);
        if (!r.inCatalogue)
            s += QStringLiteral(" (not in this catalogue)");
        s += QStringLiteral("</td><td>") + EscapeHtml(r.origin) + QStringLiteral("</td><td>") + EscapeHtml(r.sex) +
             QStringLiteral("</td><td>") + EscapeHtml(r.meaning) + QStringLiteral("</td>");
        if (mine)
            s += QStringLiteral("<td>") + EscapeHtml(r.myRank) + QStringLiteral("</td>");
        if (theirs)
            s += QStringLiteral("<td>") + EscapeHtml(r.theirRank) + QStringLiteral("</td>");
        s += QStringLiteral("</tr>");
    }
    return s;
}

QString togetherBody(const QString& topN, const TogetherReport& report) {
    // The size is held between 0 and the number of shared names, since togetherRows indexes the
    // list without a check of its own: 10 with 7 shared names gives 7, and a negative number gives
    // 0.
    const qsizetype n = qBound<qsizetype>(0, LeadingNumber(topN), report.both.size());
    const QString label = report.label;
    QString s =
        QStringLiteral("\\logocust.jpg'><br><h2>Our Top ") + EscapeHtml(topN) + QStringLiteral(" together</h2><br>");
    s += togetherTableHead(label, true, true) + togetherRows(report.both, 0, n, true, true) +
         QStringLiteral("</table><br>");
    // This table appears only when shared names are left over after the first n. The two tables
    // below are written even when they have no rows.
    if (n < report.both.size())
        s += QStringLiteral("<h2>Also chosen by both of us</h2><br>") + togetherTableHead(label, true, true) +
             togetherRows(report.both, n, report.both.size(), true, true) + QStringLiteral("</table><br>");
    s += QStringLiteral("<h2>Only mine</h2><br>") + togetherTableHead(label, true, false) +
         togetherRows(report.onlyMine, 0, report.onlyMine.size(), true, false) + QStringLiteral("</table><br>");
    s += QStringLiteral("<h2>Only ") + EscapeHtml(label) + QStringLiteral("'s</h2><br>") +
         togetherTableHead(label, false, true) +
         togetherRows(report.onlyTheirs, 0, report.onlyTheirs.size(), false, true) +
         QStringLiteral("</table></center>");
    return s;
}

// Opens a center element of its own, as the bodies have closed theirs, and ends the body and html
// elements that head() opened.
QString tail() {
    return QStringLiteral("<br><center><input type=button onclick='javascript:window.print()' value='Print'><br><br>") +
           EscapeHtml(ReportFooterLine()) + QStringLiteral("</center></body></html>");
}
} // namespace

// Works in one pass over the characters, so the "&" of a reference just written is not escaped
// again: "a<b & c" becomes "a&lt;b &amp; c". Quotes pass unchanged.
QString EscapeHtml(const QString& value) {
    QString out;
    out.reserve(value.size() + 8);
    for (QChar c : value) {
        if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

QString ReportLogoFolder(const QString& applicationFolder) {
    QString url = QUrl::fromLocalFile(applicationFolder).toString(QUrl::FullyEncoded);
    while (url.endsWith(QLatin1Char('/')) && url.size() > int(sizeof("file:///") - 1))
        url.chop(1);
    return url.replace(QLatin1Char('\''), QStringLiteral("%27"));
}

QString ReportFooterLine() {
    return QStringLiteral("Prepared with Quillory - good luck with the choice!");
}

// The three parts fit only in this order, since the body finishes the tag that head() leaves open.
// ReportType::Together would get the full-name body here; that report has its own builder below.
QString BuildReportHtml(ReportType reportType, const QString& path, const QString& topN, const ReportRows& rows) {
    QString page = head(path);
    page += reportType == ReportType::TopN ? topNBody(topN, rows) : initialBody(rows);
    page += tail();
    return page;
}

QString BuildTogetherReportHtml(const QString& path, const QString& topN, const TogetherReport& report) {
    return head(path) + togetherBody(topN, report) + tail();
}
