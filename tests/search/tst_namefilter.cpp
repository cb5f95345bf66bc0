// SPDX-License-Identifier: MIT
#include "catalog/CatalogWriter.h"
#include "search/NameFilter.h"
#include "search/NameSelection.h"
#include "search/SoundsLike.h"
#include "support/TestInstallation.h"

#include <QTest>

// The filter grammars of both modes, the queries of a browse and the statements of the ticks and
// the shortlist, composed without a window; the matching rules checked against a real store.
class tst_namefilter : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs a slot once for each row of the table filled by the slot of the same name with
    // _data added. The pairs are found by name alone, so both must be renamed together.
    void filter_data();
    void filter();
    void browseQueries_data();
    void browseQueries();
    void selectionStatements();
    void matches_data();
    void matches();
    void counts_data();
    void counts();
    void storeRefusesANameWithoutItsRows();
};

namespace {
// The clause that ties the three tables together. Its trailing blank counts: statements are
// compared character by character, and a sort key or a further condition is appended straight
// after it.
const QString kJoins = QStringLiteral("name_mid = meaning_id and name_orgid = org_id ");

// As the rows below use them: field 0 is the name, 1 the meaning, 2 the origin; gender 0 is 'B', 1
// is 'G', 2 is both. A value of -1 stands for no option chosen.
ListCriteria list(int field, int gender, const QString& letter) {
    return {field, gender, letter};
}

// Condition 0 is exact, 1 starts with, 2 ends with, 3 contains, 4 sounds like, and -1 none. The
// defaults add no clause of their own, so a row names just the parts it tests.
SearchCriteria search(int gender, int condition, const QString& name, const QString& origin = QStringLiteral("All"),
                      const QString& meaning = {}, bool selected = false) {
    return {gender, condition, name, origin, meaning, selected};
}
} // namespace

// QTest::addColumn and QFETCH carry values through Qt's metatype system, so both structs must be
// declared to it, at global scope and before the first addColumn that uses them.
Q_DECLARE_METATYPE(ListCriteria)
Q_DECLARE_METATYPE(SearchCriteria)

void tst_namefilter::filter_data() {
    // Each row must stream one value per column, in this order and of exactly these types. The
    // mode travels as an int because BrowseMode is not declared as a metatype here.
    QTest::addColumn<int>("mode");
    QTest::addColumn<ListCriteria>("listCriteria");
    QTest::addColumn<SearchCriteria>("searchCriteria");
    QTest::addColumn<QString>("rendered");
    QTest::addColumn<QStringList>("bound");
    const int L = int(BrowseMode::List);
    const int S = int(BrowseMode::Search);
    // Fillers for the criteria that a row's mode does not use; filter() reads just the one
    // belonging to the mode.
    const SearchCriteria none = search(0, 0, {});
    const ListCriteria noList = list(0, 0, QStringLiteral("A"));

    // List mode: the letter against one column, the gender, the joins.
    QTest::newRow("list A by name boy")
        << L << list(0, 0, "A") << none
        << "where name_fold like 'a%' and name_fold >= 'a' and name_fold < 'b' and name_sex = 'B' and " + kJoins
        << QStringList{"a%", "a", "b", "B"};
    // "A" is folded to "a", then bound three times: as the pattern "a%", as the lower bound "a"
    // and as the upper bound "b", which is the prefix with its last character raised by one. The
    // gender value comes last, as its clause does.
    QTest::newRow("list A by name girl")
        << L << list(0, 1, "A") << none
        << "where name_fold like 'a%' and name_fold >= 'a' and name_fold < 'b' and name_sex = 'G' and " + kJoins
        << QStringList{"a%", "a", "b", "G"};
    // Gender 2 writes no clause and binds nothing, so three values remain.
    QTest::newRow("list A by name both") << L << list(0, 2, "A") << none
                                         << "where name_fold like 'a%' and name_fold >= 'a' and name_fold < 'b' and " +
                                                kJoins
                                         << QStringList{"a%", "a", "b"};
    // A meaning letter gets the pattern without a range here. The count of such a filter does add
    // one, as the rows of counts_data show.
    QTest::newRow("list B by meaning both")
        << L << list(1, 2, "B") << none << "where meaning_fold like 'b%' and " + kJoins << QStringList{"b%"};
    // The letter is compared with the folded org_fold, while an origin picked in search mode is
    // compared with org_desc as it is written.
    QTest::newRow("list Z by origin girl")
        << L << list(2, 1, "Z") << none << "where org_fold like 'z%' and name_sex = 'G' and " + kJoins
        << QStringList{"z%", "G"};
    // Without a field there is no column to hold the letter against, so "A" must appear neither in
    // the text nor among the values.
    QTest::newRow("list without a field option")
        << L << list(-1, 0, "A") << none << "where name_sex = 'B' and " + kJoins << QStringList{"B"};
    // The joins stay even when nothing is chosen: the browse reads three tables, and without them
    // each name would be paired with every meaning and every origin.
    QTest::newRow("list without options") << L << list(-1, -1, "A") << none << "where " + kJoins << QStringList{};

    // Search mode: each name condition, with the gender clause before it or without one.
    QTest::newRow("exact girl") << S << noList << search(1, 0, "ann")
                                << "where name_sex = 'G' and name_fold = 'ann' and " + kJoins
                                << QStringList{"G", "ann"};
    // For a longer prefix just the last character moves: "ann" gives the range from "ann" up to,
    // but not including, "ano".
    QTest::newRow("starts with girl") << S << noList << search(1, 1, "ann")
                                      << "where name_sex = 'G' and name_fold like 'ann%' and name_fold >= 'ann' and "
                                         "name_fold < 'ano' and " +
                                             kJoins
                                      << QStringList{"G", "ann%", "ann", "ano"};
    // The pattern opens with a wildcard, so there is no fixed beginning from which a range could
    // be made.
    QTest::newRow("ends with both") << S << noList << search(2, 2, "ann") << "where name_fold like '%ann' and " + kJoins
                                    << QStringList{"%ann"};
    QTest::newRow("contains boy") << S << noList << search(0, 3, "ann")
                                  << "where name_sex = 'B' and name_fold like '%ann%' and " + kJoins
                                  << QStringList{"B", "%ann%"};
    // Without a condition the typed name is ignored, even though it is not empty.
    QTest::newRow("no condition selected")
        << S << noList << search(0, -1, "ann") << "where name_sex = 'B' and " + kJoins << QStringList{"B"};
    // A missing gender option acts like "both": no clause.
    QTest::newRow("no gender option") << S << noList << search(-1, 0, "ann") << "where name_fold = 'ann' and " + kJoins
                                      << QStringList{"ann"};
    // An empty name drops the whole clause instead of searching for "%%".
    QTest::newRow("empty name contains") << S << noList << search(2, 3, "") << "where " + kJoins << QStringList{};
    // Blanks are not trimmed: two blanks are a name to look for, unlike the empty text above.
    QTest::newRow("blank name kept") << S << noList << search(2, 0, "  ") << "where name_fold = '  ' and " + kJoins
                                     << QStringList{"  "};
    // The doubled apostrophe belongs to the rendered form alone; the bound value keeps the single
    // one that was typed.
    QTest::newRow("apostrophe exact") << S << noList << search(2, 0, "a'b") << "where name_fold = 'a''b' and " + kJoins
                                      << QStringList{"a'b"};
    // Folding lowers the letters and leaves the apostrophe in place, so "O'Neil" is bound as
    // "o'neil".
    QTest::newRow("apostrophe and form") << S << noList << search(0, 0, "O'Neil")
                                         << "where name_sex = 'B' and name_fold = 'o''neil' and " + kJoins
                                         << QStringList{"B", "o'neil"};
    // A typed "_" is not escaped and keeps its meaning in a pattern: any one character.
    QTest::newRow("wildcard kept") << S << noList << search(2, 3, "a_") << "where name_fold like '%a_%' and " + kJoins
                                   << QStringList{"%a_%"};

    // Texts are compared folded: without case and accents, in any script; a letter's range too.
    QTest::newRow("accents and case folded") << S << noList << search(2, 1, "ÉIBHLÍN")
                                             << "where name_fold like 'eibhlin%' and name_fold >= 'eibhlin' and "
                                                "name_fold < 'eibhlio' and " +
                                                    kJoins
                                             << QStringList{"eibhlin%", "eibhlin", "eibhlio"};
    // The range must be made after folding. Made from "Á" itself, its bounds would lie far from
    // the folded names that begin with "a".
    QTest::newRow("list letter with an accent")
        << L << list(0, 2, "Á") << none
        << "where name_fold like 'a%' and name_fold >= 'a' and name_fold < 'b' and " + kJoins
        << QStringList{"a%", "a", "b"};
    // The meaning is matched anywhere in the text, although the condition is 0: the condition
    // governs the name alone.
    QTest::newRow("greek meaning") << S << noList << search(2, 0, "", "All", "ΣΟΦΊΑ")
                                   << "where meaning_fold like '%σοφια%' and " + kJoins << QStringList{"%σοφια%"};
    // A range from "_nn" to "_no" would compare "_" as a plain character and shut out "ann", which
    // the pattern is meant to find.
    QTest::newRow("wildcard opens: no range")
        << S << noList << search(2, 1, "_nn") << "where name_fold like '_nn%' and " + kJoins << QStringList{"_nn%"};
    // Sounds Like without the sound keys of the text (no one can say it) meets the names folded like it;
    // "%" and "_" are letters to it.
    QTest::newRow("sounds like") << S << noList << search(1, 4, "Katherine")
                                 << "where name_sex = 'G' and name_fold = 'katherine' and " + kJoins
                                 << QStringList{"G", "katherine"};
    QTest::newRow("sounds like without wildcards")
        << S << noList << search(2, 4, "Ai%d_en") << "where name_fold = 'ai%d_en' and " + kJoins
        << QStringList{"ai%d_en"};

    // A run of "%" matches what one "%" does and is written as one; "_" and single "%" stay.
    QTest::newRow("percent runs in a contained name")
        << S << noList << search(2, 3, "%%a%%%_%b%") << "where name_fold like '%a%_%b%' and " + kJoins
        << QStringList{"%a%_%b%"};
    // "ann%%" and the "%" added for "starts with" make three in a row, written as one. The range
    // is taken from the text before the first wildcard, so it is the same as for "ann".
    QTest::newRow("percent run meets the ending one")
        << S << noList << search(2, 1, "ann%%")
        << "where name_fold like 'ann%' and name_fold >= 'ann' and name_fold < 'ano' and " + kJoins
        << QStringList{"ann%", "ann", "ano"};
    // Unlike an empty name, a name made of percent signs keeps its clause, shrunk to a single "%".
    QTest::newRow("percent only, ends with")
        << S << noList << search(2, 2, "%%%") << "where name_fold like '%' and " + kJoins << QStringList{"%"};
    QTest::newRow("percent runs in the meaning")
        << S << noList << search(2, 0, "", "All", "a%%a%%%z") << "where meaning_fold like '%a%a%z%' and " + kJoins
        << QStringList{"%a%a%z%"};
    // The letter of list mode is not escaped either: "%" plus the added "%" shrinks to one, and no
    // range is made.
    QTest::newRow("percent letter in list mode")
        << L << list(1, 2, "%") << none << "where meaning_fold like '%' and " + kJoins << QStringList{"%"};
    // An exact name is compared with "=", where "%" is an ordinary character, so shortening the
    // run would look for a different name.
    QTest::newRow("exact name keeps its percent signs")
        << S << noList << search(2, 0, "a%%b") << "where name_fold = 'a%%b' and " + kJoins << QStringList{"a%%b"};

    // Origin, meaning and the selected-only switch.
    QTest::newRow("origin All") << S << noList << search(2, 3, "", "All") << "where " + kJoins << QStringList{};
    // An empty origin means the same as "All": no clause.
    QTest::newRow("origin empty") << S << noList << search(2, 3, "", "") << "where " + kJoins << QStringList{};
    // Just the exact spelling "All" switches the origin off; "all" is looked up as an origin of
    // that name.
    QTest::newRow("origin all lower case")
        << S << noList << search(2, 3, "", "all") << "where org_desc = 'all' and " + kJoins << QStringList{"all"};
    QTest::newRow("origin where form") << S << noList << search(2, 0, "", "Hebrew")
                                       << "where org_desc = 'Hebrew' and " + kJoins << QStringList{"Hebrew"};
    QTest::newRow("origin apostrophe") << S << noList << search(0, 0, "", "Ma'ori")
                                       << "where name_sex = 'B' and org_desc = 'Ma''ori' and " + kJoins
                                       << QStringList{"B", "Ma'ori"};
    QTest::newRow("meaning where form") << S << noList << search(2, 0, "", "All", "grace")
                                        << "where meaning_fold like '%grace%' and " + kJoins << QStringList{"%grace%"};
    // Fixes the order of the clauses: gender, name, origin, meaning, then the joins. The values
    // are bound by position, so they must follow the same order.
    QTest::newRow("everything") << S << noList << search(1, 3, "ann", "Hebrew", "grace")
                                << "where name_sex = 'G' and name_fold like '%ann%' and org_desc = 'Hebrew' and "
                                   "meaning_fold like '%grace%' and " +
                                       kJoins
                                << QStringList{"G", "%ann%", "Hebrew", "%grace%"};
    // The one condition written after the joins. Its 'Y' is bound like the other values.
    QTest::newRow("selected only") << S << noList << search(2, 0, "", "All", "", true)
                                   << "where " + kJoins + "and name_select = 'Y' " << QStringList{"Y"};
    // Condition 0 with an empty name must not become name_fold = '', which would look for names
    // without any text.
    QTest::newRow("all empty both") << S << noList << search(2, 0, "") << "where " + kJoins << QStringList{};
}

void tst_namefilter::filter() {
    QFETCH(int, mode);
    QFETCH(ListCriteria, listCriteria);
    QFETCH(SearchCriteria, searchCriteria);
    QFETCH(QString, rendered);
    QFETCH(QStringList, bound);
    // No sound keys are passed, so the Sounds Like rows of this table check the comparison with
    // the folded name.
    const Sql f = BrowseMode(mode) == BrowseMode::List ? NameFilter::ListFilter(listCriteria)
                                                       : NameFilter::SearchFilter(searchCriteria);
    // The rendered form has the values written into the text as quoted literals, which makes the
    // rows readable.
    QCOMPARE(f.rendered(), rendered);
    // Every outside text is a bound value: the statement text holds none of it.
    QCOMPARE(f.values(), bound);
    // A quote mark here would mean that a value was written into the statement instead of being
    // bound.
    QVERIFY(!f.text().contains(QLatin1Char('\'')));
}

// The mode and the statement are the only columns, since the same filter serves both rows.
void tst_namefilter::browseQueries_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("firstPage");
    const QString head = QStringLiteral("select top 100 name_first, name_desc, name_sex, org_desc, meaning_name, "
                                        "name_select from tblmaster, tblmeaning, tblorg ");
    // Sorting by the folded name first puts accented names among the plain ones; name_desc then
    // settles the order of names that fold alike.
    const QString sort = QStringLiteral("order by name_fold, name_desc, name_sex, org_desc, meaning_name ");
    // Must equal the filter that browseQueries() builds, which holds nothing but the joins.
    const QString f = "where " + kJoins;
    // Search mode puts one more blank between the filter and the sort key.
    QTest::newRow("search") << int(BrowseMode::Search) << head + f + " " + sort;
    QTest::newRow("list") << int(BrowseMode::List) << head + f + sort;
}

void tst_namefilter::browseQueries() {
    QFETCH(int, mode);
    QFETCH(QString, firstPage);
    // Both genders and an empty name leave the joins alone in the filter.
    const Sql f = NameFilter::SearchFilter(search(2, 0, {}));
    QCOMPARE(NameFilter::FirstPageQuery(BrowseMode(mode), f).rendered(), firstPage);
    // The count drops the joins, and as nothing else is left, the word "where" goes with them.
    QCOMPARE(NameFilter::CountQuery(f).rendered(), "select count(*) from tblmaster ");
}

void tst_namefilter::selectionStatements() {
    QCOMPARE(NameSelection::OriginIdQuery("Irish").rendered(), "select org_id from tblorg where org_desc = 'Irish'");
    // The arguments are the tick, the name, the origin's id and the gender. The id is passed and
    // bound as text, hence the quotes around 3.
    const Sql update = NameSelection::UpdateStatement("Y", "O'Neil", "3", "B");
    QCOMPARE(update.rendered(), "update tblmaster set name_select = 'Y' where name_desc = 'O''Neil' "
                                "and   name_orgid = '3' and   name_sex = 'B' ");
    // The extra parentheses are needed: the preprocessor would otherwise take the commas inside
    // the braces as separators of macro arguments.
    QCOMPARE(update.values(), (QStringList{"Y", "O'Neil", "3", "B"}));
    QCOMPARE(NameSelection::SelectedCountQuery().rendered(), "select count(*) from tblmaster where name_select = 'Y' ");
    QCOMPARE(NameSelection::DeleteShortlist().rendered(), "delete from tblresult");
    // The shortlist receives texts, not ids: org_desc goes into the column name_orgid and
    // meaning_name into name_meaning. The two column lists correspond by position, so a change to
    // one needs the same change in the other.
    QCOMPARE(NameSelection::InsertShortlist().rendered(),
             "insert into tblresult(name_desc, name_orgid, name_sex, name_meaning, name_first, name_select) "
             "select name_desc, org_desc, name_sex, meaning_name, name_first, name_select from tblmaster, tblmeaning, "
             "tblorg where name_mid = meaning_id and name_orgid = org_id and name_select = 'Y' ");
}

// The names are listed in the order of the browse, because matches() compares whole lists.
void tst_namefilter::matches_data() {
    QTest::addColumn<SearchCriteria>("criteria");
    QTest::addColumn<QStringList>("names");
    // "Ba" is in the store to be left out: its "a" ends the name, so nothing is there for "_" to
    // match. "Cara" also ends in "a" but passes with its "ar".
    QTest::newRow("a_ contains: a and one more character")
        << search(2, 3, "a_") << QStringList{"Aden", "Aidan",     "Anna",    "Arpad",  "Árpád", "Ayden",
                                             "Cara", "Katharine", "Kathryn", "Łukasz", "Sam"};
    // The pattern becomes "%m%", so the "m" may stand anywhere in the name.
    QTest::newRow("% typed stays a wildcard") << search(2, 1, "%m") << QStringList{"Sam"};
    QTest::newRow("apostrophe exact") << search(2, 0, "O'Neil") << QStringList{"O'Neil"};
    QTest::newRow("exact without case") << search(2, 0, "anna") << QStringList{"Anna"};
    QTest::newRow("origin with apostrophe") << search(2, 0, "", "Ma'ori") << QStringList{"Cara"};
    QTest::newRow("blank name finds none") << search(2, 0, " ") << QStringList{};
    // Both names fold to "arpad", so name_desc decides their order. The store is filled with
    // "Árpád" first, and its origin also sorts first, so neither insertion order nor origin could
    // produce this result.
    QTest::newRow("arpad finds Árpád in its place") << search(2, 1, "arpad") << QStringList{"Arpad", "Árpád"};
    QTest::newRow("upper case and accents") << search(2, 3, "ÁRP") << QStringList{"Arpad", "Árpád"};
    // "Ł" has no decomposition into a letter and an accent in Unicode, so removing combining marks
    // would not be enough; folding has to map it to "l" itself.
    QTest::newRow("exact folded") << search(2, 0, "LUKASZ") << QStringList{"Łukasz"};
    // Sounds Like by the names' forms: Eden and Ethan begin or go on with another sound.
    QTest::newRow("sounds like a catalogue name") << search(2, 4, "Aidan") << QStringList{"Aden", "Aidan", "Ayden"};
    // "aydn" is no name in the store, so its sound has to come from the reader that matches()
    // passes in.
    QTest::newRow("sounds like a text espeak-ng reads")
        << search(2, 4, "aydn") << QStringList{"Aden", "Aidan", "Ayden"};
    // The two are stored with different pronunciations, one with a schwa before the "r" and one
    // without it, and still have to meet.
    QTest::newRow("sounds like with a schwa less") << search(2, 4, "Kathryn") << QStringList{"Katharine", "Kathryn"};
    // The reader gives no sound for "123", and no name folds to it either, so both ways of
    // matching come up empty.
    QTest::newRow("sounds like without a sound") << search(2, 4, "123") << QStringList{};
}

void tst_namefilter::matches() {
    QFETCH(SearchCriteria, criteria);
    QFETCH(QStringList, names);
    // Each entry gives name, gender, origin and meaning. Names without a pronunciation below also
    // check that Sounds Like does not bring them in.
    TestInstallation inst({{"Anna", "G", "Hebrew", "grace"},
                           {"Cara", "G", "Ma'ori", "friend"},
                           {"O'Neil", "B", "Irish", "champion"},
                           {"Sam", "B", "Hebrew", "heard"},
                           {"Ba", "B", "Latin", "none"},
                           {"Árpád", "B", "Hungarian", "seed"},
                           {"Arpad", "B", "Magyar", "seed"},
                           {"Łukasz", "B", "Polish", "light"},
                           {"Aidan", "B", "Irish", "fire"},
                           {"Ayden", "B", "Irish", "fire"},
                           {"Aden", "B", "Irish", "fire"},
                           {"Eden", "B", "Hebrew", "delight"},
                           {"Katharine", "G", "Greek", "pure"},
                           {"Kathryn", "G", "Greek", "pure"},
                           {"Zed", "B", "Latin", "last"}});
    QVERIFY(inst.ok());
    {
        // How the data says them; the forms and sound keys are made as the catalogue tool makes them.
        CatalogWriter writer(*inst.db);
        QVERIFY(writer.begin(nullptr));
        // Aidan, Ayden and Aden are written with slashes, bare with a syllable dot, and in
        // brackets with a syllabic n, yet must be found together. The first pair is spelled out
        // because the type of the list is deduced from it. The gender passed below must agree with
        // the store, where the names in "K" are the girls.
        for (const auto& [name, said] : {std::pair{"Aidan", "/ˈeɪdən/"},
                                         {"Ayden", "ˈeɪ.dən"},
                                         {"Aden", "[ˈeɪdn̩]"},
                                         {"Eden", "/ˈiːdən/"},
                                         {"Katharine", "/ˈkæθ.ər.ɪn/"},
                                         {"Kathryn", "/ˈkæθrɪn/"}})
            writer.addDetail({name, name[0] == 'K' ? "G" : "B", said, "", ""});
        QString error;
        QVERIFY2(writer.commit(&error), qPrintable(error));
    }
    // espeak-ng as the program would run it, for the texts the catalogue does not hold.
    const SoundsLike::Reader espeak = [](const QString& text) {
        // Answers for a single text and returns an empty string for others, so the test does not
        // depend on an installed espeak-ng.
        return text == QLatin1String("aydn") ? QStringLiteral("ˈeɪdən") : QString();
    };
    // Keys are worked out for Sounds Like alone; the other conditions get an empty list.
    const QStringList keys =
        criteria.nameCondition == 4 ? SoundsLike::Keys(*inst.db, criteria.name, espeak) : QStringList();
    const Sql f = NameFilter::SearchFilter(criteria, keys);
    QStringList found;
    // Running the real first page also checks the sort key. Its limit of 100 rows is not reached
    // by the fifteen names stored.
    std::optional<Rowset> rs = inst.db->OpenRecordset(NameFilter::FirstPageQuery(BrowseMode::Search, f));
    QVERIFY(rs);
    for (; !rs->isEOF(); rs->moveNext())
        found << rs->text(QStringLiteral("name_desc"));
    QCOMPARE(found, names);
    // The count leaves the joins out and has to agree with the rows just read, including for
    // filters with sound keys.
    QCOMPARE(inst.db->GetFieldValue(NameFilter::CountQuery(f)), QString::number(names.size()));
}

void tst_namefilter::counts_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<ListCriteria>("listCriteria");
    QTest::addColumn<SearchCriteria>("searchCriteria");
    QTest::addColumn<QString>("count");
    const int L = int(BrowseMode::List);
    const int S = int(BrowseMode::Search);
    const QString head = QStringLiteral("select count(*) from tblmaster ");
    const SearchCriteria noSearch;
    const ListCriteria noList;
    // The conditions on the name are columns of tblmaster and carry over unchanged, without the
    // joins behind them.
    QTest::newRow("name letter") << L << list(0, 2, "A") << noSearch
                                 << head + "where name_fold like 'a%' and name_fold >= 'a' and name_fold < 'b' ";
    // The meaning is not in tblmaster, so its condition moves into a subselect on the ids. The
    // letter gains a range there, "h" up to "i", and the gender clause stays outside.
    QTest::newRow("meaning letter, girls")
        << L << list(1, 1, "h") << noSearch
        << head + "where name_mid in (select meaning_id from tblmeaning where meaning_fold like 'h%' and "
                  "meaning_fold >= 'h' and meaning_fold < 'i') and name_sex = 'G' ";
    QTest::newRow("origin letter") << L << list(2, 2, "I") << noSearch
                                   << head + "where name_orgid in (select org_id from tblorg where org_fold like 'i%' "
                                             "and org_fold >= 'i' and org_fold < 'j') ";
    // The pattern "_%" takes every origin that is not empty. A range beginning at "_" would keep
    // "_Odd" and lose the others, so the count would fall short of the joined one.
    QTest::newRow("origin letter that is a wildcard")
        << L << list(2, 2, "_") << noSearch
        << head + "where name_orgid in (select org_id from tblorg where org_fold like '_%') ";
    // Origin and meaning each get their own subselect, and the tick comes last. The store below
    // has no name that meets all five conditions, so this row also covers a count of zero.
    QTest::newRow("everything") << S << noList << search(1, 3, "an", "Ma'ori", "o'f", true)
                                << head + "where name_sex = 'G' and name_fold like '%an%' and name_orgid in (select "
                                          "org_id from tblorg where org_desc = 'Ma''ori') and name_mid in (select "
                                          "meaning_id from tblmeaning where meaning_fold like '%o''f%') and "
                                          "name_select = 'Y' ";
    // Once the joins are gone the tick becomes the first condition and must follow "where"
    // directly, without a leading "and".
    QTest::newRow("selected only") << S << noList << search(2, 0, "", "All", "", true)
                                   << head + "where name_select = 'Y' ";
    QTest::newRow("sounds like") << S << noList << search(0, 4, "Aiden")
                                 << head + "where name_sex = 'B' and name_fold = 'aiden' ";
    // Six names in the store below have an "r" in their meaning: two with "grace", two with
    // "fire", and one each with "o'friend" and "flower".
    QTest::newRow("meaning only") << S << noList << search(2, 0, "", "All", "r")
                                  << head + "where name_mid in (select meaning_id from tblmeaning where meaning_fold "
                                            "like '%r%') ";
}

// A count reads tblmaster alone and gives the number of rows the joined pages show; outside texts stay bound.
void tst_namefilter::counts() {
    QFETCH(int, mode);
    QFETCH(ListCriteria, listCriteria);
    QFETCH(SearchCriteria, searchCriteria);
    QFETCH(QString, count);
    const Sql f = BrowseMode(mode) == BrowseMode::List ? NameFilter::ListFilter(listCriteria)
                                                       : NameFilter::SearchFilter(searchCriteria);
    const Sql q = NameFilter::CountQuery(f);
    QCOMPARE(q.rendered(), count);
    // The filter is rearranged for the count, and a range can add values. A placeholder without
    // its value, or a value too many, would shift the others.
    QCOMPARE(q.text().count(QLatin1Char('?')), q.values().size());
    QVERIFY(!q.text().contains(QLatin1Char('\'')));
    TestInstallation inst({{"Anna", "G", "Hebrew", "grace"},
                           {"Hannah", "G", "Hebrew", "grace"},
                           {"Cara", "G", "Ma'ori", "o'friend"},
                           {"Orana", "G", "Ma'ori", "welcome"},
                           {"O'Neil", "B", "Irish", "champion"},
                           {"Aidan", "B", "Irish", "fire"},
                           {"Aden", "B", "Irish", "fire"},
                           {"Hana", "G", "_Odd", "flower"},
                           {"Zed", "B", "Latin", "last"}});
    QVERIFY(inst.ok());
    // The ticks are set directly in the table, so that "selected only" compares a count of three
    // and not merely zero with zero.
    QVERIFY(inst.db->ExecuteSQL("update tblmaster set name_select = 'Y' where name_desc in ('Cara', 'Aidan', 'Zed')"));
    // The reference number: the same filter with its joins over all three tables, which is how the
    // browse reads them.
    const QString joined = inst.db->GetFieldValue(Sql("select count(*) from tblmaster, tblmeaning, tblorg ") + f);
    // Two empty results would compare as equal, so the reference must first prove to be a number
    // at all.
    QVERIFY(!joined.isEmpty());
    QCOMPARE(inst.db->GetFieldValue(q), joined);
}

// The counts leave the joins out: the catalogue's writer takes no name whose meaning or origin has no row.
void tst_namefilter::storeRefusesANameWithoutItsRows() {
    TestInstallation inst({{"Anna", "G", "Hebrew", "grace"}});
    QVERIFY(inst.ok());
    CatalogWriter writer(*inst.db);
    QVERIFY(writer.begin(nullptr));
    // One expected prompt for each of the three refused inserts, announced before they run.
    inst.prompter.expectAny();
    inst.prompter.expectAny();
    inst.prompter.expectAny();
    // The common beginning of the three inserts. Each selects from tblmaster, which holds one
    // name, so each would add exactly one "Ben" if it were accepted.
    const Sql insert = "insert into tblmaster (name_first, name_desc, name_sex, name_mid, name_orgid, name_select) "
                       "select 'B', 'Ben', 'B', ";
    // An id 100 above the existing one has no meaning row. Such a name would be counted in
    // tblmaster but never shown by the joined pages.
    QVERIFY(!inst.db->ExecuteSQL(insert + "name_mid + 100, name_orgid, 'N' from tblmaster"));
    QVERIFY(!inst.db->ExecuteSQL(insert + "name_mid, name_orgid + 100, 'N' from tblmaster"));
    // A foreign key alone lets null pass, so this case needs a refusal of its own. The join would
    // drop such a name too.
    QVERIFY(!inst.db->ExecuteSQL(insert + "null, name_orgid, 'N' from tblmaster"));
    // The same writer must still take a valid name after the refusals and commit it.
    QVERIFY(writer.add({"Ben", "B", "Hebrew", "son"}));
    QVERIFY(writer.commit(nullptr));
    // Anna and the one valid Ben: none of the refused inserts left a row behind.
    QCOMPARE(inst.value("select count(*) from tblmaster"), "2");
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(tst_namefilter)
#include "tst_namefilter.moc"
