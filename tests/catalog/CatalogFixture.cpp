// SPDX-License-Identifier: MIT
#include "CatalogFixture.h"

#include "data/Database.h"
#include "data/Statement.h"

#include <QFile>
#include <QStringList>

namespace {
// A plain file of the names data's shape: no key, as the data package ships it.
bool writeFile(const QString& path, const char* schema, const char* insert, const QList<QVariantList>& rows) {
    // A file left by an earlier run would still hold the table, and the plain CREATE TABLE would
    // then fail. With no file there the removal fails harmlessly, so its result is ignored.
    QFile::remove(path);
    // Stands before db, which is built on it, so that it is destroyed after db.
    SilentPrompter prompter;
    Database db(prompter, QString());
    // The script runs only when the file opened, since || stops at the first failure.
    if (!db.openFile(path, QByteArray(), true, nullptr) || !db.runScript(schema))
        return false;
    // Prepared once for the whole list; each row fills the question marks from left to right, so a
    // row's values must follow the column order of the insert.
    Statement st(db, insert);
    for (const QVariantList& row : rows)
        if (!st.exec(row))
            return false;
    // With no rows the loop checks nothing, and this is the one test that the insert fits the
    // table.
    return st.isValid();
}
} // namespace

// The id is left out of the insert: SQLite numbers the rows of the new table upwards from 1, so
// ids follow the order of the records.
bool WriteDetailsFile(const QString& path, const QList<DetailsRecord>& records) {
    QList<QVariantList> rows;
    for (const DetailsRecord& r : records)
        rows.append({r.name, r.sex, QString::fromUtf8(r.nameData)});
    return writeFile(path,
                     "CREATE TABLE usNameDetails (id INTEGER PRIMARY KEY NOT NULL, name TEXT NOT NULL, "
                     "sex TEXT NOT NULL, nameData JSON)",
                     "INSERT INTO usNameDetails (name, sex, nameData) VALUES (?, ?, ?)", rows);
}

bool WriteBirthsFile(const QString& path, const QList<BirthsRecord>& records) {
    QList<QVariantList> rows;
    for (const BirthsRecord& r : records)
        rows.append({r.name, r.sex, r.births, r.rank, r.year});
    return writeFile(path,
                     "CREATE TABLE usNameData (id INTEGER PRIMARY KEY NOT NULL, name TEXT NOT NULL, sex TEXT NOT NULL, "
                     "births INTEGER NOT NULL, rank INTEGER NOT NULL, year INTEGER NOT NULL); "
                     "CREATE INDEX idx_name ON usNameData(name)",
                     "INSERT INTO usNameData (name, sex, births, rank, year) VALUES (?, ?, ?, ?, ?)", rows);
}

// Eight records become the ten lines of FixtureRows(): Rachmiel and Zara give two each. A record
// added, moved or changed here needs the same change there.
QList<DetailsRecord> FixtureDetails() {
    return {
        // Both meaning shapes, and two spellings of one origin.
        {"anna", "f",
         R"({"name":"Anna","sex":"female","country":["Israel"],)"
         R"("meaning":[{"Hebrew":"grace"},{"language":"hebrew ","meaning":"favour"}]})"},
        {"anna", "m", R"({"name":"Anna","sex":"male","country":["Sweden"],"meaning":[{"Swedish":"eagle"}]})"},
        // An entry without a language takes the first country.
        {"liam", "m", R"({"name":"Liam","country":["Ireland","United Kingdom"],"meaning":["strong-willed warrior"]})"},
        // No meaning at all.
        {"nova", "f", R"({"name":"Nova","country":["United States"],"meaning":[]})"},
        // The same entry again and again, once in capitals with a full stop.
        {"rachmiel", "m",
         R"({"name":"Rachmiel","country":["Israel"],"meaning":[{"Hebrew":"God has compassion"},)"
         R"({"Hebrew":"God has compassion"},{"HEBREW.":"god has compassion"},{"Polish":"compassionate"}]})"},
        // Debris of JSON and markup, a tab inside a text.
        {"zara", "f",
         R"({"name":"Zara","country":["Jordan"],"meaning":[{"English":"{\"<b>princess</b>\"}], "},)"
         R"({"Arabic":"radiant\tflower"}]})"},
        // Neither a language nor a country.
        {"miro", "m", R"({"name":"Miro","country":[],"meaning":["peace"]})"},
        // The data's own capitals.
        {"mckay", "m", R"({"name":"McKay","country":["Scotland"],"meaning":[{"Scottish":"son of fire"}]})"},
    };
}

// Meanings that share name, sex and origin stand joined here, as in "grace; favour". A test that
// looks at rows before that merge has to split the first line again.
QStringList FixtureRows() {
    return {
        "Anna|G|Hebrew|grace; favour",
        "Anna|B|Swedish|eagle",
        "Liam|B|Irish|strong-willed warrior",
        "Nova|G|Unknown|",
        "Rachmiel|B|Hebrew|God has compassion",
        "Rachmiel|B|Polish|compassionate",
        "Zara|G|English|princess",
        "Zara|G|Arabic|radiant flower",
        "Miro|B|Unknown|peace",
        "McKay|B|Scottish|son of fire",
    };
}

// Luna has a row of 2019 but none of 2014, so a comparison with 2014 must call her new. "zoë&co"
// carries an ampersand and an accent for the page to write correctly.
QList<BirthsRecord> FixtureBirths() {
    return {
        {"olivia", "F", 14718, 1, 2024}, {"emma", "F", 13485, 2, 2024}, {"luna", "F", 7135, 3, 2024},
        {"mia", "F", 5000, 4, 2024},     {"zoë&co", "F", 10, 5, 2024},  {"liam", "M", 22164, 1, 2024},
        {"noah", "M", 20337, 2, 2024},   {"emma", "F", 20962, 1, 2014}, {"olivia", "F", 19836, 2, 2014},
        {"ava", "F", 15000, 3, 2014},    {"mia", "F", 9000, 4, 2014},   {"noah", "M", 19000, 1, 2014},
        {"liam", "M", 18000, 2, 2014},   {"luna", "F", 4000, 9, 2019},  {"olivia", "F", 18000, 1, 2019},
    };
}
