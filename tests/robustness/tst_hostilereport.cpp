// SPDX-License-Identifier: MIT
// The report pages of a store that holds every hostile text, as the preview window shows them in
// the page engine: the document has exactly the elements of the report, and each cell holds the
// text that was saved, never markup made of it.
#include "HostileInputs.h"
#include "reports/ReportHtml.h"
#include "reports/ReportRows.h"
#include "reports/TempTopN.h"
#include "reports/frmPrintTopN.h"
#include "search/NameSelection.h"
#include "support/TestInstallation.h"
#include "support/WebPageDriver.h"
#include "worksheets/InitialStore.h"
#include "worksheets/TopNStore.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
// The tag of every element of the body, in document order, and the text of every cell.
const QString kElements =
    QStringLiteral("Array.from(document.body.querySelectorAll('*')).map(e => e.tagName).join(' ')");
// Every character past ASCII comes back escaped: the way back from the page engine would drop a
// leading byte order mark.
const QString kCells =
    QStringLiteral("JSON.stringify(Array.from(document.querySelectorAll('td')).map(td => td.textContent))"
                   ".replace(/[\\u007f-\\uffff]/g, c => '\\\\u' + c.charCodeAt(0).toString(16).padStart(4, '0'))");

// A text as the page engine reads it from the page: line ends become LF.
QString asParsed(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QStringList cellsOf(const QVariant& json) {
    QStringList out;
    for (const QJsonValue& v : QJsonDocument::fromJson(json.toString().toUtf8()).array())
        out << v.toString();
    return out;
}

// The cells a report of rows must show: the header, then a running number and the values of each
// row; a Null shows as nothing in the Top-N tables and as a blank in the full-name table.
QStringList expectedCells(ReportType type, const ReportRows& rows) {
    QStringList out;
    const auto value = [](const ReportValue& v, const QString& null) { return v ? asParsed(*v) : null; };
    if (type == ReportType::TopN) {
        for (const QList<TopNReportRow>* table : {&rows.ranked, &rows.saved}) {
            out << "No."
                << "Name"
                << "Origin"
                << "Boy/Girl"
                << "Meaning";
            int n = 0;
            for (const TopNReportRow& r : *table)
                out << QString::number(++n) << value(r.name, {}) << value(r.origin, {}) << value(r.sex, {})
                    << value(r.meaning, {});
        }
    } else {
        out << "No."
            << "First"
            << "Middle"
            << "Last"
            << "Other"
            << "Initial";
        int n = 0;
        const QString blank(QChar(0xA0));
        for (const InitialReportRow& r : rows.initial)
            out << QString::number(++n) << value(r.first, blank) << value(r.middle, blank) << value(r.last, blank)
                << value(r.other, blank) << value(r.initials, blank);
    }
    return out;
}

// The same rows with every value replaced by a plain word: the page the report's markup alone makes.
ReportRows plainRows(const ReportRows& rows) {
    ReportRows plain = rows;
    const auto word = [](ReportValue& v) {
        if (v)
            v = QStringLiteral("x");
    };
    for (QList<TopNReportRow>* table : {&plain.ranked, &plain.saved})
        for (TopNReportRow& r : *table) {
            word(r.name), word(r.origin), word(r.sex), word(r.meaning);
        }
    for (InitialReportRow& r : plain.initial) {
        word(r.first), word(r.middle), word(r.last), word(r.other), word(r.initials);
    }
    return plain;
}
} // namespace

class tst_hostilereport : public QObject {
    Q_OBJECT
private slots:
    void pageShowsTextsNotMarkup_data();
    void pageShowsTextsNotMarkup();
};

void tst_hostilereport::pageShowsTextsNotMarkup_data() {
    QTest::addColumn<ReportType>("type");
    QTest::newRow("Top-N report") << ReportType::TopN;
    QTest::newRow("full-name report") << ReportType::Initial;
}

void tst_hostilereport::pageShowsTextsNotMarkup() {
    QFETCH(ReportType, type);
    const QList<HostileInput> hostile = HostileInputs();
    QList<CatalogName> names;
    for (const HostileInput& h : hostile)
        names.append({h.value, "G", h.value, h.value});
    TestInstallation inst(names, [] {
        InstallationSettings s;
        s.topn = 5;
        return s;
    }());
    QVERIFY(inst.ok());
    Database& db = *inst.db;

    // Saved through the program's own code: a shortlist of every hostile name, a ranking of five of
    // them and full names made of every hostile text in every place.
    std::optional<Rowset> catalogue =
        db.OpenRecordset("select name_desc, org_desc, name_sex from tblmaster, tblorg where name_orgid = org_id");
    QVERIFY(catalogue);
    for (; !catalogue->isEOF(); catalogue->moveNext())
        QVERIFY(NameSelection::SetSelected(db, catalogue->text(0), catalogue->text(1), catalogue->text(2), true));
    QVERIFY(NameSelection::SaveShortlist(db));
    std::optional<Rowset> shortlist =
        db.OpenRecordset("select name_desc, name_orgid, name_sex, name_meaning from tblresult");
    QVERIFY(shortlist && shortlist->rowCount() >= 5);
    QList<TopNRow> ranking;
    for (int rank = 1; rank <= 5; ++rank, shortlist->moveNext())
        ranking.append({QStringLiteral("0%1").arg(rank), shortlist->text(0), shortlist->text(1), shortlist->text(2),
                        shortlist->text(3)});
    QVERIFY(TopNStore::SaveRanking(db, ranking));
    QList<InitialRow> fullNames;
    for (qsizetype i = 0; i < hostile.size(); ++i)
        fullNames.append({hostile.at(i).value, hostile.at((i + 1) % hostile.size()).value,
                          hostile.at((i + 2) % hostile.size()).value, hostile.at((i + 3) % hostile.size()).value,
                          hostile.at((i + 4) % hostile.size()).value});
    QVERIFY(InitialStore::SaveFullNames(db, fullNames));
    QVERIFY(FillTempTopN(db, QStringLiteral("5")));
    const std::optional<ReportRows> rows = ReadReportRows(db, type);
    QVERIFY(rows);
    QVERIFY(inst.prompter.shown().isEmpty());
    if (type == ReportType::Initial) {
        // What the page is built from is what was saved, character for character.
        QCOMPARE(rows->initial.size(), fullNames.size());
        for (qsizetype i = 0; i < fullNames.size(); ++i)
            QCOMPARE(rows->initial.at(i).middle.value_or(QString()), fullNames.at(i).middle);
    }

    frmPrintTopN* preview = frmPrintTopN::ShowPreview(db, type, QStringLiteral("5"));
    QVERIFY(preview);
    QSignalSpy built(preview, &frmPrintTopN::reportBuilt);
    QVERIFY(built.wait(60000));
    auto* view = preview->findChild<QWebEngineView*>(QStringLiteral("WebBrowser1"));
    QVERIFY(view);
    const QString elements = RunScript(view, kElements, 30000).toString();
    const QStringList cells = cellsOf(RunScript(view, kCells, 30000));

    // The elements of the same report with plain words in place of the hostile texts.
    const QString plainPage = BuildReportHtml(type, QStringLiteral("file:///x"), QStringLiteral("5"), plainRows(*rows));
    const QString plainJson = QString::fromUtf8(QJsonDocument(QJsonArray{plainPage}).toJson(QJsonDocument::Compact));
    RunScript(view, QStringLiteral("document.body.innerHTML = ") + plainJson.mid(1, plainJson.size() - 2), 30000);
    const QString plainElements = RunScript(view, kElements, 30000).toString();
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(!elements.isEmpty());
    QCOMPARE(elements, plainElements);
    QCOMPARE(cells, expectedCells(type, *rows));
    qInfo("%lld cells of hostile text shown as text", qlonglong(cells.size()));
}

QTEST_MAIN(tst_hostilereport)
#include "tst_hostilereport.moc"
