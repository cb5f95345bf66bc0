// SPDX-License-Identifier: MIT
#include "search/FiguresText.h"

#include "data/Database.h"
#include "data/Rowset.h"

#include <QLocale>

namespace {
const QString kDot = QStringLiteral(" \u00b7 ");

// Sex G in either case reads as girls; any other text reads as boys.
QString rankText(const FiguresText::Figures& f, const QString& sex) {
    const QString whose =
        sex.compare(QLatin1String("G"), Qt::CaseInsensitive) == 0 ? QStringLiteral("girls'") : QStringLiteral("boys'");
    if (!f.rank)
        return QStringLiteral("Not given in %1").arg(f.year);
    // The two-argument arg fills %1 and %2 together and leaves %3 to the year. The rank gets
    // English grouping, 1234 as 1,234, while the year stays a plain number.
    return QStringLiteral("Rank %1 of %2 names in %3")
        .arg(QLocale(QLocale::English).toString(*f.rank), whose)
        .arg(f.year);
}
} // namespace

std::optional<FiguresText::Figures> FiguresText::Read(Database& db, const QString& name, const QString& sex) {
    // Asking sqlite_master first keeps a store without tblfigures from failing on the query below.
    if (name.isEmpty() ||
        db.GetFieldValue(Sql("select count(*) from sqlite_master where type = 'table' and name = 'tblfigures' ")) !=
            QLatin1String("1"))
        return std::nullopt;
    // tblbirthsyears is joined without a condition, so its years_last stands beside the name's
    // row; when that table is empty there is no row and the answer is none.
    std::optional<Rowset> rs =
        db.OpenRecordset(Sql("select fig_latest_rank, fig_latest_births, fig_trend, years_last from tblfigures, "
                             "tblbirthsyears where fig_name = ") +
                         Sql::value(name) + " and fig_sex = " + Sql::value(sex) + " ");
    if (!rs || rs->isEOF())
        return std::nullopt;
    Figures f;
    // A null rank has to stay unset: toLongLong() would make it 0, and rankText would then name a
    // rank of 0.
    if (!rs->field(0).isNull())
        f.rank = int(rs->field(0).toLongLong());
    f.births = rs->field(1).toLongLong();
    f.trend = rs->text(2);
    f.year = int(rs->field(3).toLongLong());
    rs->close();
    return f;
}

QString FiguresText::TrendText(const QString& stored) {
    if (stored.isEmpty())
        return {};
    return stored.left(1).toUpper() + stored.mid(1).toLower();
}

// Births of 0 and an empty trend each drop their part with its dot, so the line can be the rank
// text alone.
QString FiguresText::CardLine(const Figures& f, const QString& sex) {
    QString line = rankText(f, sex);
    if (f.births > 0)
        line += kDot + QLocale(QLocale::English).toString(f.births) +
                (f.births == 1 ? QStringLiteral(" baby") : QStringLiteral(" babies"));
    if (!f.trend.isEmpty())
        line += kDot + TrendText(f.trend);
    return line;
}

// Reads the store again at each call; a name without figures gives an empty tip.
QString FiguresText::RowTip(Database& db, const QString& name, const QString& sex) {
    const std::optional<Figures> f = Read(db, name, sex);
    if (!f)
        return {};
    QString tip = rankText(*f, sex);
    if (!f->trend.isEmpty())
        tip += kDot + TrendText(f->trend);
    return tip;
}
