// SPDX-License-Identifier: MIT
// A report page (the Top-N, full-name or comparison report) is built from stored and typed values. Whatever they hold,
// none of them may become markup: once the page's own fixed markup is taken out, no tag and no character reference is
// left, every value is on the page in its escaped form, and the logo's address stays inside its
// quoted attribute.
#include "reports/ReportHtml.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void fail(const char* what, const QString& page) {
    std::fprintf(stderr, "%s\npage: %s\n", what, page.toUtf8().constData());
    std::abort();
}

// The markup the page builder writes itself; the logo's tag is taken out separately.
const QStringList kFixedMarkup{
    QStringLiteral("<script language='JavaScript1.2'>"),
    QStringLiteral("<table border=1 cellpadding=0 cellspacing=0>"),
    QStringLiteral("<table border=0 cellpadding=1 cellspacing=1>"),
    QStringLiteral("<tr bgcolor='Silver'>"),
    QStringLiteral("<input type=button onclick='javascript:window.print()' value='Print'>"),
    QStringLiteral("<html>"),
    QStringLiteral("</html>"),
    QStringLiteral("<body>"),
    QStringLiteral("</body>"),
    QStringLiteral("</script>"),
    QStringLiteral("<center>"),
    QStringLiteral("</center>"),
    QStringLiteral("<br>"),
    QStringLiteral("<h2>"),
    QStringLiteral("</h2>"),
    QStringLiteral("</table>"),
    QStringLiteral("<tr>"),
    QStringLiteral("</tr>"),
    QStringLiteral("<td>"),
    QStringLiteral("</td>"),
};
const QStringList kReferences{QStringLiteral("&amp;"), QStringLiteral("&lt;"), QStringLiteral("&gt;"),
                              QStringLiteral("&nbsp;")};

struct Input {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    bool more() const { return pos < size; }
    int choice(int count) { return pos < size ? data[pos++] % count : 0; }
    // A text up to the byte 0xFF, which UTF-8 never uses; one that starts with 0xFE is a Null.
    ReportValue value() {
        const bool null = pos < size && data[pos] == 0xFE;
        const size_t start = pos;
        while (pos < size && data[pos] != 0xFF)
            ++pos;
        const QString t = QString::fromUtf8(reinterpret_cast<const char*>(data + start), qsizetype(pos - start));
        if (pos < size)
            ++pos;
        return null ? ReportValue() : ReportValue(t);
    }
    QString text() { return value().value_or(QString()); }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in{data, size};
    const int kind = in.choice(3);
    const ReportType type = kind == 2 ? ReportType::Together : kind ? ReportType::TopN : ReportType::Initial;
    const QString path = ReportLogoFolder(in.text());
    const QString topN = in.text();
    ReportRows rows;
    TogetherReport together;
    QList<ReportValue> topNValues, initialValues, togetherValues;
    if (kind == 2) {
        together.label = in.text();
        togetherValues << together.label;
    }
    while (kind == 2 && in.more()) {
        const int part = in.choice(3);
        TogetherReportRow r{in.text(), in.text(), in.text(), in.text(), in.text(), in.text(), in.choice(2) == 0};
        // Each list shows the ranks of the parents who chose its names.
        togetherValues << r.name << r.origin << r.sex << r.meaning;
        if (part != 2)
            togetherValues << r.myRank;
        if (part != 1)
            togetherValues << r.theirRank;
        (part == 0 ? together.both : part == 1 ? together.onlyMine : together.onlyTheirs).append(r);
    }
    while (in.more()) {
        const int table = in.choice(3);
        if (table < 2) {
            TopNReportRow r{in.value(), in.value(), in.value(), in.value()};
            topNValues << r.name << r.origin << r.sex << r.meaning;
            (table == 0 ? rows.ranked : rows.saved).append(r);
        } else {
            InitialReportRow r{in.value(), in.value(), in.value(), in.value(), in.value()};
            initialValues << r.first << r.middle << r.last << r.other << r.initials;
            rows.initial.append(r);
        }
    }
    const QString page =
        kind == 2 ? BuildTogetherReportHtml(path, topN, together) : BuildReportHtml(type, path, topN, rows);

    // The logo's address is the one attribute that holds an outside text.
    const QString logo = QStringLiteral("<img src='") + EscapeHtml(path) + QStringLiteral("\\logocust.jpg'>");
    if (page.count(logo) != 1)
        fail("the logo's tag is not on the page once, whole", page);
    QString rest = page;
    rest.remove(logo);
    for (const QString& markup : kFixedMarkup)
        rest.remove(markup);
    if (rest.contains(QLatin1Char('<')) || rest.contains(QLatin1Char('>')))
        fail("a value became markup", page);
    for (const QString& reference : kReferences)
        rest.remove(reference);
    if (rest.contains(QLatin1Char('&')))
        fail("a value wrote a character reference", page);

    // Every value shown is there, escaped; the Top-N size only on the Top-N report.
    const bool topNReport = type == ReportType::TopN;
    if (topNReport && !page.contains(QStringLiteral("Your Top ") + EscapeHtml(topN) + QStringLiteral(" Selected")))
        fail("the Top-N size is missing", page);
    if (kind == 2 && !page.contains(QStringLiteral("Our Top ") + EscapeHtml(topN) + QStringLiteral(" together")))
        fail("the Top-N size is missing", page);
    for (const ReportValue& v : kind == 2 ? togetherValues : topNReport ? topNValues : initialValues)
        if (v && !page.contains(EscapeHtml(*v)))
            fail("a value is missing", page);
    return 0;
}
