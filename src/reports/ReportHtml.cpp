// SPDX-License-Identifier: MIT
#include "reports/ReportHtml.h"

#include <QUrl>

namespace {
const QString kCR = QStringLiteral("\r");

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
    s += EscapeHtml(path);
    return s;
}

const QString kTopNTableHead =
    QStringLiteral("<table border=1 cellpadding=0 cellspacing=0><tr bgcolor='Silver'><td>No.</td><td>Name</td>"
                   "<td>Origin</td><td>Boy/Girl</td><td>Meaning</td></tr>");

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
    s += QStringLiteral("</table></center>");
    return s;
}

QString tail() {
    return QStringLiteral("<br><center><input type=button onclick='javascript:window.print()' value='Print'><br><br>") +
           EscapeHtml(ReportFooterLine()) + QStringLiteral("</center></body></html>");
}
} // namespace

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

QString ReportDocument() {
    return QStringLiteral("<html><head><style>"
                          "td { overflow-wrap: anywhere; max-width: 20em; }"
                          "@media print { input[type=button] { display: none; } }"
                          "</style></head><body></body></html>");
}

QString BuildReportHtml(const QString& reportType, const QString& path, const QString& topN, const ReportRows& rows) {
    QString page = head(path);
    page += reportType == QLatin1String("TopN") ? topNBody(topN, rows) : initialBody(rows);
    page += tail();
    return page;
}
