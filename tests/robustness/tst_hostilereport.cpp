// SPDX-License-Identifier: MIT
// The report pages of a store that holds every hostile text, as the preview window shows them in
// its text browser: the document has exactly the shape of the report, and each cell holds the text
// that was saved, never markup made of it.
#include "HostileInputs.h"
#include "reports/ReportBrowser.h"
#include "reports/ReportHtml.h"
#include "reports/ReportRows.h"
#include "reports/TempTopN.h"
#include "reports/frmPrintTopN.h"
#include "search/NameSelection.h"
#include "support/TestInstallation.h"
#include "support/TextPageDriver.h"
#include "worksheets/InitialStore.h"
#include "worksheets/TopNStore.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {
// A text as the text browser holds it from HTML: each run of white space (blank, tab, line end, form
// feed) one blank, none at the start of the cell (one at its end is kept, and shows as nothing).
QString asShown(const QString& text) {
    static const QRegularExpression space(QStringLiteral("[ \\t\\n\\r\\f]+"));
    QString shown = text;
    shown.replace(space, QStringLiteral(" "));
    if (shown.startsWith(QLatin1Char(' ')))
        shown.remove(0, 1);
    return shown;
}

// The cells a report of rows must show: the header, then a running number and the values of each
// row; a Null shows as nothing in the Top-N tables and as a blank in the full-name table.
QStringList expectedCells(ReportType type, const ReportRows& rows) {
    QStringList out;
    const auto value = [](const ReportValue& v, const QString& null) { return v ? asShown(*v) : null; };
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
    for (QString& line : plain.initialFindings)
        line = QStringLiteral("x");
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
    auto* view = preview->findChild<ReportBrowser*>(QStringLiteral("WebBrowser1"));
    QVERIFY(view);
    const QString elements = Shape(view->document());
    const QStringList cells = CellTexts(view->document());

    // The shape of the same report with plain words in place of the hostile texts.
    const QString plainPage = BuildReportHtml(type, QStringLiteral("file:///x"), QStringLiteral("5"), plainRows(*rows));
    view->setReport(plainPage);
    const QString plainElements = Shape(view->document());
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(!elements.isEmpty());
    QCOMPARE(elements, plainElements);
    QCOMPARE(cells, expectedCells(type, *rows));
    qInfo("%lld cells of hostile text shown as text", qlonglong(cells.size()));
}

QTEST_MAIN(tst_hostilereport)
#include "tst_hostilereport.moc"
