// SPDX-License-Identifier: MIT
#include "search/BrowseCounts.h"

#include "data/Database.h"
#include "search/NameFilter.h"
#include "search/PageQueries.h"

#include <QSet>

QList<Sql> BrowseCounts::Filters() {
    QList<Sql> out;
    // The options of each group are exclusive and one is set from the start, so a List always has a
    // field and a gender, and its letter is one of the list's.
    for (int field = 0; field < 3; ++field)
        for (int gender = 0; gender < 3; ++gender)
            for (const QString& letter : NameFilter::ListLetters())
                out << NameFilter::ListFilter({field, gender, letter});
    for (int gender = 0; gender < 3; ++gender) {
        SearchCriteria none;
        none.gender = gender;
        none.origin = QStringLiteral("All");
        out << NameFilter::SearchFilter(none);
    }
    return out;
}

QList<Sql> BrowseCounts::CountStatements() {
    QList<Sql> out;
    QSet<QString> seen;
    const auto add = [&](const Sql& statement) {
        if (!seen.contains(statement.rendered())) {
            seen.insert(statement.rendered());
            out << statement;
        }
    };
    for (const Sql& filter : Filters())
        add(NameFilter::CountQuery(filter));
    add(CatalogueRowsQuery());
    return out;
}

Sql BrowseCounts::HasTableQuery() {
    return Sql("select count(*) from sqlite_master where type = ") + Sql::value(QStringLiteral("table")) +
           " and name = " + Sql::value(QStringLiteral("tblbrowsecount")) + " ";
}

Sql BrowseCounts::LookupQuery(const QString& renderedStatement) {
    return Sql("select count_rows from tblbrowsecount where count_statement = ") + Sql::value(renderedStatement) + " ";
}

bool BrowseCounts::Store(Database& db, int* stored) {
    int n = 0;
    const bool ok = db.RunInTransaction([&] {
        if (!db.ExecuteSQL("delete from tblbrowsecount "))
            return false;
        for (const Sql& statement : CountStatements()) {
            // The very statement the program runs, on the connection the program opens.
            const QString answer = db.GetFieldValue(statement);
            if (answer.isEmpty() ||
                !db.ExecuteSQL(Sql("insert into tblbrowsecount (count_statement, count_rows) values (") +
                               Sql::value(statement.rendered()) + ", " + Sql::value(answer) + ") "))
                return false;
            ++n;
        }
        return true;
    });
    if (stored)
        *stored = ok ? n : 0;
    return ok;
}
