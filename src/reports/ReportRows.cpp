// SPDX-License-Identifier: MIT
#include "reports/ReportRows.h"

#include "data/Database.h"
#include "reports/ReportFindings.h"
#include "together/PartnerStore.h"
#include "wholename/WholeNameChecker.h"
#include "worksheets/TopNRanks.h"

namespace {
// Null is tested before the conversion, because toString() would turn it into the same empty
// string as a stored "".
ReportValue fieldValue(const Rowset& rs, const char* column) {
    const QVariant v = rs.field(QString::fromLatin1(column));
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

QList<TogetherReportRow> togetherRows(const QList<ComparedName>& names) {
    QList<TogetherReportRow> out;
    // A rank of 0 or less counts as no rank and is shown as kNoRank.
    auto rank = [](int r) { return r > 0 ? FormatRank(r) : TopNRanks::kNoRank; };
    // The values are matched to the members of TogetherReportRow by position. Most are strings, so
    // two in the wrong order would still compile and end up in the wrong columns.
    for (const ComparedName& n : names)
        out.append({n.name, n.origin, n.sex, n.meaning, rank(n.myRank), rank(n.theirRank), n.inCatalogue});
    return out;
}
} // namespace

std::optional<TogetherReport> ReadTogetherReport(Database& db) {
    const std::optional<StoredComparison> stored = PartnerStore::LoadComparison(db);
    if (!stored)
        return std::nullopt;
    return TogetherReport{stored->file.label, togetherRows(stored->comparison.both),
                          togetherRows(stored->comparison.onlyMine), togetherRows(stored->comparison.onlyTheirs)};
}

// The Top-N branch reads TEMPTOPN as it stands, so FillTempTopN has to run first for the saved
// names to be current.
std::optional<ReportRows> ReadReportRows(Database& db, ReportType reportType) {
    ReportRows rows;
    if (reportType == ReportType::TopN) {
        // The page numbers these rows by position, so the order by T10_ID is what makes the
        // numbers follow the ranking.
        std::optional<Rowset> ranked = db.OpenRecordset("SELECT * FROM tblTopN ORDER BY T10_ID");
        if (!ranked)
            return std::nullopt;
        for (; !ranked->isEOF(); ranked->moveNext())
            rows.ranked.append({fieldValue(*ranked, "T10_Name"), fieldValue(*ranked, "T10_OrgID"),
                                fieldValue(*ranked, "T10_Sex"), fieldValue(*ranked, "T10_MID")});
        ranked->close();
        // Only the "Y" rows are taken, as the "T" rows are names found in the ranking. The join on
        // name, origin and sex fetches the meaning from tblResult, since FillTempTopN does not
        // write one to TEMPTOPN.
        std::optional<Rowset> saved = db.OpenRecordset(
            "SELECT * FROM TEMPTOPN A, tblResult B WHERE A.Name_Desc = B.Name_Desc AND A.Name_OrgId = B.Name_OrgId "
            "And A.Name_Sex = B.Name_Sex AND A.NAME_SELECT ='Y' ORDER BY A.NAME_DESC ");
        if (!saved)
            return std::nullopt;
        for (; !saved->isEOF(); saved->moveNext())
            rows.saved.append({fieldValue(*saved, "Name_Desc"), fieldValue(*saved, "Name_OrgId"),
                               fieldValue(*saved, "Name_Sex"), fieldValue(*saved, "Name_Meaning")});
        saved->close();
        return rows;
    }
    std::optional<Rowset> initial = db.OpenRecordset("SELECT * FROM tblInitial");
    if (!initial)
        return std::nullopt;
    for (; !initial->isEOF(); initial->moveNext())
        rows.initial.append({fieldValue(*initial, "Init_First"), fieldValue(*initial, "Init_Second"),
                             fieldValue(*initial, "Init_Third"), fieldValue(*initial, "Init_Other"),
                             fieldValue(*initial, "Init_Desc")});
    initial->close();
    // The findings are made from the finished list, one for each row in the same order. The page
    // pairs the two lists by index, so rows must not be added, dropped or sorted after this.
    WholeNameChecker checker(db);
    rows.initialFindings = ReportFindings(checker, rows.initial);
    return rows;
}
