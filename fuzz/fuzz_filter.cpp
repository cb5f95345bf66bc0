// SPDX-License-Identifier: MIT
// Every browse composes its statement from what the user typed and picked. Whatever the criteria:
// the statement has one placeholder per value, its literal form keeps every value inside quotes
// with its apostrophes doubled, and the store prepares and runs it with the values bound. The
// statements of the saves take any value and store it unchanged.
#include "catalog/Schema.h"
#include "data/AccessDialect.h"
#include "data/Database.h"
#include "data/Prompter.h"
#include "data/Sql.h"
#include "data/Statement.h"
#include "search/KeysetPredicate.h"
#include "search/NameFilter.h"
#include "search/NameSelection.h"
#include "worksheets/InitialStore.h"
#include "worksheets/TopNStore.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {
[[noreturn]] void fail(const char* what, const Sql& sql) {
    std::fprintf(stderr, "%s\ntext: %s\nrendered: %s\n", what, sql.text().toUtf8().constData(),
                 sql.rendered().toUtf8().constData());
    std::abort();
}

// Walks the literal form beside the text: outside the values they agree character for character,
// and each "?" of the text is, in the literal form, a quoted literal that reads back as its value.
void checkRendered(const Sql& sql) {
    const QString& text = sql.text();
    const QString r = sql.rendered();
    if (text.count(QLatin1Char('?')) != sql.values().size())
        fail("placeholders and values differ in number", sql);
    qsizetype j = 0;
    qsizetype next = 0;
    for (const QChar c : text) {
        if (c != QLatin1Char('?')) {
            if (j >= r.size() || r.at(j) != c)
                fail("the literal form changes the statement text", sql);
            ++j;
            continue;
        }
        if (j >= r.size() || r.at(j) != QLatin1Char('\''))
            fail("a value is not opened by a quote", sql);
        ++j;
        QString literal;
        for (;;) {
            if (j >= r.size())
                fail("a value runs past the end of the statement", sql);
            if (r.at(j) == QLatin1Char('\'')) {
                if (j + 1 < r.size() && r.at(j + 1) == QLatin1Char('\'')) {
                    literal += QLatin1Char('\'');
                    j += 2;
                    continue;
                }
                ++j;
                break;
            }
            literal += r.at(j++);
        }
        if (literal != sql.values().at(next++))
            fail("a quoted literal does not read back as its value", sql);
    }
    if (j != r.size())
        fail("the literal form is longer than the statement", sql);
}

// The store's messages end the run: none is expected.
class AbortingPrompter : public Prompter {
public:
    MessageAnswer show(const Message& message) override {
        std::fprintf(stderr, "the store said: %s\n", message.text.toUtf8().constData());
        std::abort();
    }
};

Database& store() {
    static Database* db = [] {
        // Opened through the access layer, so that like() is the connection's own, as in the program.
        static AbortingPrompter prompter;
        static Database access(prompter, QString());
        if (!access.openFile(QStringLiteral(":memory:"), QByteArray(), true, nullptr))
            std::abort();
        access.GetFieldValue(Sql("select 1 "));
        // Wiping every freed block is for keys in memory; this plain store has none, and the wipe
        // would take most of the time of a run.
        QString all = QStringLiteral("PRAGMA cipher_memory_security = OFF;");
        for (const QString& s : SchemaStatements())
            all += s + QLatin1Char(';');
        all += QStringLiteral(
            "insert into tblorg values (1, 'Hebrew', 'hebrew'), (2, 'O''Brien %_', 'o''brien %_'), (3, 'Zoë', 'zoe');"
            "insert into tblmeaning values (1, 'grace', 'grace'), (2, '50% \"joy\"', '50% \"joy\"'), (3, '', '');"
            "insert into tblmaster (name_first, name_desc, name_sex, name_mid, name_orgid, name_select, name_fold) "
            "values ('A', 'Anna', 'G', 1, 1, 'Y', 'anna'), ('O', 'O''Neil', 'B', 2, 2, 'N', "
            "'o''neil'), ('Z', 'Zoë', 'G', 3, 3, 'Y', 'zoe'), ('_', '_%', 'B', 2, 1, 'N', '_%');"
            "insert into tblsound values ('AN', 'Anna'), ('ANL', 'O''Neil'), ('S', 'Zoë');");
        if (!access.runScript(all.toUtf8()))
            std::abort();
        return &access;
    }();
    return *db;
}

// Prepares the statement as the access layer does (once for each text, as it keeps them) and binds
// its values.
Statement& prepared(const Sql& sql) {
    static std::map<QByteArray, std::unique_ptr<Statement>> statements;
    const QByteArray text = AccessToSqlite(sql.text()).toUtf8();
    std::unique_ptr<Statement>& st = statements[text];
    if (!st) {
        st = std::make_unique<Statement>(store(), text);
        if (!st->isValid())
            fail(st->error().toUtf8().constData(), sql);
    }
    if (st->parameterCount() != sql.values().size())
        fail("the store counts other parameters", sql);
    if (!st->bind(QVariantList(sql.values().cbegin(), sql.values().cend())))
        fail(st->error().toUtf8().constData(), sql);
    return *st;
}

// Runs the statement to the end; answers the rows it gave.
int run(const Sql& sql) {
    Statement& st = prepared(sql);
    int rows = 0;
    while (st.next())
        ++rows;
    if (st.failed())
        fail(st.error().toUtf8().constData(), sql);
    st.reset();
    return rows;
}

void check(const Sql& sql) {
    checkRendered(sql);
    run(sql);
}

// The input as small numbers for the choices and texts for the values; texts are separated by
// the byte 0xFF, which UTF-8 never uses.
struct Input {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    int choice(int count, int first) { return pos < size ? first + data[pos++] % count : first; }
    QString text() {
        const size_t start = pos;
        while (pos < size && data[pos] != 0xFF)
            ++pos;
        const QString t = QString::fromUtf8(reinterpret_cast<const char*>(data + start), qsizetype(pos - start));
        if (pos < size)
            ++pos;
        return t;
    }
};

QString readBack(const char* query) {
    Statement st(store(), query);
    return st.next() ? st.text(0) : QString();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in{data, size};
    ListCriteria list;
    list.field = in.choice(4, -1);
    list.gender = in.choice(4, -1);
    SearchCriteria search;
    search.gender = in.choice(4, -1);
    search.nameCondition = in.choice(6, -1);
    search.selectedOnly = in.choice(2, 0) == 1;
    const BrowseMode mode = in.choice(2, 0) ? BrowseMode::List : BrowseMode::Search;
    list.letter = in.text();
    search.name = in.text();
    search.origin = in.text();
    search.meaning = in.text();
    const PageAnchor anchor{in.text(), in.text(), in.text(), in.text()};

    const Sql filter = mode == BrowseMode::List ? NameFilter::ListFilter(list) : NameFilter::SearchFilter(search);
    // A filter is the WHERE part: its literal form is checked here, the store runs it in the queries.
    checkRendered(NameFilter::ListFilter(list));
    checkRendered(NameFilter::SearchFilter(search));
    const Sql first = NameFilter::FirstPageQuery(mode, filter);
    check(first);
    check(NameFilter::CountQuery(filter));
    // The count and the first page of one filter agree.
    const int counted = [&] {
        Statement& st = prepared(NameFilter::CountQuery(filter));
        const int n = st.next() ? int(st.integer(0)) : -1;
        st.reset();
        return n;
    }();
    if (std::min(counted, 100) != run(first)) // a page holds 100 rows
        fail("the count and the first page disagree", first);

    // The page predicates after and before an anchor row.
    const Sql head = Sql("select top 100 name_desc from tblmaster, tblmeaning, tblorg ") + filter;
    check(head + ForwardSeekBound(anchor) + ForwardKeysetPredicate(anchor));
    check(head + BackwardSeekBound(anchor) + BackwardKeysetPredicate(anchor));

    // The statements of the tick and the saves, inside a transaction that is then undone.
    store().runScript("BEGIN");
    check(NameSelection::OriginIdQuery(search.origin));
    check(NameSelection::UpdateStatement(anchor.sex, search.name, search.origin, anchor.origin));
    check(NameSelection::InsertShortlist());
    const TopNRow ranked{list.letter, search.name, search.origin, anchor.sex, search.meaning};
    check(TopNStore::Insert(ranked));
    check(TopNStore::Exists(ranked.name, ranked.sex, ranked.origin));
    if (readBack("select t10_id || char(31) || t10_name || char(31) || t10_orgid || char(31) || t10_sex || char(31) "
                 "|| t10_mid from tbltopn") !=
        QStringList{ranked.rank, ranked.name, ranked.origin, ranked.sex, ranked.meaning}.join(QChar(31)))
        fail("a ranked row does not read back as saved", TopNStore::Insert(ranked));
    const InitialRow full{anchor.name, anchor.sex, anchor.origin, anchor.meaning, search.name};
    check(InitialStore::Insert(full));
    check(InitialStore::FirstNameLookup(full.first));
    if (readBack("select init_first || char(31) || init_second || char(31) || init_third || char(31) || init_other "
                 "|| char(31) || init_desc from tblinitial") !=
        QStringList{full.first, full.middle, full.last, full.other, full.initials}.join(QChar(31)))
        fail("a full name does not read back as saved", InitialStore::Insert(full));
    store().runScript("ROLLBACK");
    return 0;
}
