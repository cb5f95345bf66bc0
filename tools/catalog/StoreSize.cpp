// SPDX-License-Identifier: MIT
#include "catalog/StoreSize.h"

#include "data/Statement.h"

#include <QHash>
#include <algorithm>

namespace {
// Estimates how many bytes each table and index takes up in a store. Measure reads the page
// counts, weighs each part by the length of its values plus some framing, and scales the weights
// so that together they fill the pages in use. The sizes of the parts are therefore estimates,
// while the file and free sizes come from the page counts. bytesOf and lines only read the
// finished parts, which Measure leaves sorted with the largest first.
qlonglong one(Database& db, const QString& sql) {
    Statement st(db, sql);
    return st.next() ? st.integer(0) : 0;
}

// Identifiers cannot be bound as parameters, so they are quoted into the SQL, with inner quotes
// doubled: a"b becomes "a""b".
QString quoted(const QString& identifier) {
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString megabytes(qint64 bytes) {
    // Decimal megabytes: 2,500,000 bytes print as 2.5 MB.
    return QStringLiteral("%1 MB").arg(double(bytes) / 1e6, 0, 'f', 1);
}

// Bytes a row or an index entry costs beyond its values: header, cell pointer, key.
constexpr qint64 kRowFraming = 6;
} // namespace

StoreSize StoreSize::Measure(Database& db) {
    StoreSize s;
    const qint64 pageSize = one(db, QStringLiteral("PRAGMA page_size"));
    // Free pages are part of this figure: 1,000 pages of 4,096 bytes give 4,096,000 whether or not
    // they are in use.
    s.fileBytes = one(db, QStringLiteral("PRAGMA page_count")) * pageSize;
    s.freeBytes = one(db, QStringLiteral("PRAGMA freelist_count")) * pageSize;

    struct Table {
        QString name;
        bool withoutRowid = false;
    };
    QList<Table> tables;
    {
        Statement st(db, "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                         "ORDER BY name");
        while (st.next())
            tables.append({st.text(0), st.text(1).contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive)});
    }
    QList<Part> parts;
    // counted[i] is the unscaled weight of parts[i]. The two lists must grow together, and parts
    // may be sorted only after the scaling.
    QList<qint64> counted;
    for (const Table& t : tables) {
        QStringList columns;
        {
            Statement info(db, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(t.name)));
            while (info.next())
                columns << info.text(1);
        }
        if (columns.isEmpty())
            continue;
        QStringList sums;
        // The cast makes length count bytes instead of characters: Zoë in UTF-8 is 4 bytes but 3
        // characters. Numbers count by their decimal text, so 2000 weighs 4. sum gives NULL for a
        // table without rows, which coalesce turns into 0.
        for (const QString& c : columns)
            sums << QStringLiteral("coalesce(sum(length(CAST(%1 AS BLOB))), 0)").arg(quoted(c));
        Statement st(
            db, QStringLiteral("SELECT count(*), %1 FROM %2").arg(sums.join(QStringLiteral(", ")), quoted(t.name)));
        if (!st.next())
            continue;
        const qint64 rows = st.integer(0);
        QHash<QString, qint64> columnBytes;
        // One byte per column is added to the framing: 1,000 rows of 4 columns start at 10,000
        // before their values.
        qint64 tableBytes = rows * (kRowFraming + columns.size());
        for (int i = 0; i < columns.size(); ++i) {
            // Result 0 is the row count, so column i is at i + 1. The names are put in lower case
            // because the index columns are looked up that way below.
            columnBytes.insert(columns.at(i).toLower(), st.integer(i + 1));
            tableBytes += st.integer(i + 1);
        }
        parts.append({t.name, false, rows, 0});
        counted.append(tableBytes);

        Statement indexes(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?"));
        QStringList names;
        if (indexes.bind({t.name}))
            while (indexes.next())
                names << indexes.text(0);
        // A table without rowid is its own primary key index; a UNIQUE constraint makes an index of its own.
        if (t.withoutRowid) {
            // Removes the primary key's index, whose content is the table itself and would
            // otherwise be weighed twice.
            Statement list(db, QStringLiteral("PRAGMA index_list(%1)").arg(quoted(t.name)));
            while (list.next())
                if (list.text(3) == QLatin1String("pk"))
                    names.removeAll(list.text(1));
        }
        {
            Statement list(db, QStringLiteral("PRAGMA index_list(%1)").arg(quoted(t.name)));
            // Adds the index of a UNIQUE constraint only if the query above did not already list
            // it.
            while (list.next())
                if (list.text(3) == QLatin1String("u") && !names.contains(list.text(1)))
                    names << list.text(1);
        }
        for (const QString& index : names) {
            // An index is weighed from the sums of its columns: 1,000 rows over one column with
            // 5,000 bytes of values give 14,000 + 5,000 + 1,000 = 20,000.
            qint64 bytes = rows * (kRowFraming + 8);
            Statement info(db, QStringLiteral("PRAGMA index_info(%1)").arg(quoted(index)));
            while (info.next())
                bytes += columnBytes.value(info.text(2).toLower()) + rows;
            parts.append({index, true, rows, 0});
            counted.append(bytes);
        }
    }
    qint64 total = 0;
    for (const qint64 b : counted)
        total += b;
    // These pages also hold SQLite's own tables, which were left out above, so their share is
    // spread over the listed parts.
    const qint64 used = s.fileBytes - s.freeBytes;
    // Weights of 300 and 100 over 8,000 used bytes become 6,000 and 2,000. Fractions are cut off,
    // so the parts can add up to slightly less than the pages in use; a total of 0 gives 0 for
    // each part.
    for (int i = 0; i < parts.size(); ++i)
        parts[i].bytes = total > 0 ? qint64(double(counted.at(i)) * double(used) / double(total)) : 0;
    // Equal sizes are ordered by name, which keeps the report the same from run to run.
    std::sort(parts.begin(), parts.end(),
              [](const Part& a, const Part& b) { return a.bytes != b.bytes ? a.bytes > b.bytes : a.name < b.name; });
    s.parts = parts;
    return s;
}

qint64 StoreSize::bytesOf(const QString& name) const {
    // A name that is not found gives 0, the same as a part without any bytes.
    for (const Part& p : parts)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return p.bytes;
    return 0;
}

QStringList StoreSize::lines(int shown) const {
    QStringList out;
    out << QStringLiteral("store size: %1").arg(megabytes(fileBytes));
    // Asking for more parts than there are prints them all; zero or less prints only the total and
    // any free pages.
    for (int i = 0; i < std::min<int>(shown, int(parts.size())); ++i)
        out << QStringLiteral("  %1 %2 (%3 rows)")
                   .arg((parts.at(i).index ? QStringLiteral("index ") : QString()) + parts.at(i).name +
                            QLatin1Char(':'),
                        -34)
                   .arg(megabytes(parts.at(i).bytes), 9)
                   .arg(parts.at(i).rows);
    if (freeBytes > 0)
        out << QStringLiteral("  %1 %2").arg(QStringLiteral("free pages:"), -34).arg(megabytes(freeBytes), 9);
    return out;
}
