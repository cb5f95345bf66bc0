// SPDX-License-Identifier: MIT
// Hostile choices files: damaged JSON, other formats and versions, wrong types, lengths and
// counts, repeats, huge files, and hostile texts in every field. A refused file gives its message,
// shows no box and leaves the store exactly as it was, the previous comparison included; an
// accepted one is stored exactly as its texts read, names this catalogue lacks marked as such.
#include "HostileInputs.h"
#include "StoreSnapshot.h"
#include "support/TestInstallation.h"
#include "together/ChoicesFile.h"
#include "together/PartnerStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTest>

namespace {
// The same two names and origins as in validRoot, so an untouched entry is found in this
// catalogue, while a changed name or origin can drop out of it.
const QList<CatalogName> kCatalog = {{"Anna", "G", "Hebrew", "grace"}, {"Ethan", "B", "Hebrew", "strong"}};

// The rank is a QJsonValue so that a row can pass a number or null; null is how the file says that
// a name has no rank.
QJsonObject entry(const QString& name, const QString& sex, const QString& origin, const QJsonValue& rank) {
    return {{"name", name}, {"sex", sex}, {"origin", origin}, {"meaning", "a meaning"}, {"rank", rank}};
}

// The accepted base file. Most refused rows change one thing in it, so the message they expect can
// come from that change alone. Anna has rank 1 and Ethan a null rank, which gives the byte-level
// rows text that occurs once to search for.
QJsonObject validRoot() {
    return {{"format", "quillory-choices"},
            {"version", 1},
            {"label", "Sam"},
            {"catalogue", 0},
            {"names", QJsonArray{entry("Anna", "G", "Hebrew", 1), entry("Ethan", "B", "Hebrew", QJsonValue())}}};
}

// Compact matters: some rows edit these bytes by searching for text such as "version":1 with no
// space after the colon. Indented output would not match, and the file would stay valid.
QByteArray bytes(const QJsonObject& root) {
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// An undefined value takes the key out, while a null value stays in the file as JSON null. The
// rows use both, as a missing field and a null one are different inputs.
QByteArray withRoot(const QString& key, const QJsonValue& value) {
    QJsonObject root = validRoot();
    if (value.isUndefined())
        root.remove(key);
    else
        root.insert(key, value);
    return bytes(root);
}

// The file with one field of the second name changed (or removed, for an undefined value).
QByteArray withName(const QString& key, const QJsonValue& value) {
    QJsonObject root = validRoot();
    // toArray and toObject give copies, so the changed entry has to be put back into the list and
    // the list back into the root; otherwise the bytes would still be those of the valid file.
    QJsonArray names = root.value("names").toArray();
    QJsonObject second = names.at(1).toObject();
    if (value.isUndefined())
        second.remove(key);
    else
        second.insert(key, value);
    names.replace(1, second);
    root.insert("names", names);
    return bytes(root);
}

// Replaces the whole list, for rows about the number of names, repeats between names, or an entry
// that is not an object.
QByteArray withNames(const QJsonArray& names) {
    return withRoot("names", names);
}

// Each name differs by its number and has no rank, so neither the check for repeats nor the limits
// on ranks can refuse the list before its length is judged.
QJsonArray manyNames(int count) {
    QJsonArray names;
    for (int i = 0; i < count; ++i)
        names.append(entry(QStringLiteral("Name%1").arg(i), "G", "Hebrew", QJsonValue()));
    return names;
}

// The test's own statement of which characters a field may hold, used to predict what the import
// does. A tab or line feed is a control character, so "Et<tab>han" is not plain; bidirectional
// controls belong to another category and pass.
bool plain(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c == QChar(0x2028) || c == QChar(0x2029))
            return false;
    // Catches half of a surrogate pair, which is not in the control category and so gets through
    // the loop.
    return QStringView(text).isValidUtf16();
}
// A label, name or origin holds no character that takes no room: zero-width spaces, U+FEFF, ...
bool visible(const QString& text) {
    // Exactly these five count as unseen. All lie in the basic plane, so one QChar is enough to
    // find each; the zero-width joiner and non-joiner are not among them.
    for (const char16_t c : {u'\u00AD', u'\u180E', u'\u200B', u'\u2060', u'\uFEFF'})
        if (text.contains(QChar(c)))
            return false;
    return true;
}
// Every table of the store, the comparison's two included.
QStringList everything(Database& db) {
    // One flat list of texts, so that comparing two of them compares the whole store at once.
    return StoreSnapshot::Dump(db) + StoreSnapshot::Table(db, "tblpartner") +
           StoreSnapshot::Table(db, "tblpartnerfile");
}
} // namespace

// All tests share one installation. Qt Test runs initTestCase once, then init, the test and
// cleanup for each data row. init brings the store back to its starting state and records it in
// before; a test imports a file and compares the store with before; cleanup checks that no message
// box was asked for.
class TestHostileChoices : public QObject {
    Q_OBJECT

    std::unique_ptr<TestInstallation> in;
    // Taken by init just ahead of each test, and equal to start by then.
    QStringList before;

    // The installation's files as every test starts from them, by file name.
    QMap<QString, QByteArray> pristine;
    // Every table of the store as every test starts from it.
    QStringList start;

    // Returns an empty path when the file can't be opened or is not written in full. Truncate
    // matters because other.json is reused: a shorter file would otherwise keep the tail of the
    // one before.
    QString write(const QByteArray& content) {
        const QString path = in->path("other.json");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
            return QString();
        return path;
    }

private slots:
    void initTestCase() {
        in = std::make_unique<TestInstallation>(kCatalog);
        QVERIFY(in->ok());
        // A comparison is already kept: a refused file must leave it whole.
        QString error;
        // This import also creates other.json, which is therefore in the folder when the files are
        // read below and becomes one of the pristine files.
        QVERIFY2(PartnerStore::ImportChoices(*in->db, write(bytes(validRoot())), &error), qPrintable(error));
        // Made once and its files kept: making an installation is most of a test's time under the
        // sanitizers. Each test starts from this store again (see init).
        in->db->CloseDatabase();
        // The files are read only after the store is closed: its last connection takes the log
        // into the store, so the bytes kept here are complete without a log beside them.
        const QDir folder(in->folder());
        for (const QString& file : folder.entryList(QDir::Files)) {
            QFile f(folder.filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            pristine.insert(file, f.readAll());
        }
        // With an empty map, init would delete the files it lists in the folder after a change and
        // have nothing to put back.
        QVERIFY(!pristine.isEmpty());
        QVERIFY(in->db->ConnectDatabase());
        // Read through the reopened store, the same way init reads it after putting the files
        // back.
        start = everything(*in->db);
    }
    void init() {
        // A test that left the store as it began (every refused file) needs nothing back; otherwise
        // the installation gets its first bytes again. Files a test added are gone either way.
        const QDir folder(in->folder());
        // Files whose names begin with this one, such as the log and its index, belong to the
        // store and need care while it is open.
        const QString store = QFileInfo(in->db->databasePath()).fileName();
        // The open check comes first so that a store a test left closed is not queried; it simply
        // counts as changed.
        const bool changed = !in->db->isOpen() || everything(*in->db) != start;
        if (changed)
            in->db->CloseDatabase();
        // While the store is unchanged it is still open, so its log and index must stay. After a
        // change it has been closed, and a leftover log must go, or it could be played into the
        // restored store. A file such as huge.json is removed in both cases; other.json is
        // pristine and stays.
        for (const QString& file : folder.entryList(QDir::Files))
            if (!pristine.contains(file) && (changed || !file.startsWith(store)))
                QVERIFY(QFile::remove(folder.filePath(file)));
        if (changed) {
            // Each QFile goes out of scope at the end of its turn, which flushes and closes it, so
            // the bytes are all on file before the store is opened again.
            for (auto it = pristine.cbegin(); it != pristine.cend(); ++it) {
                QFile f(folder.filePath(it.key()));
                QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                QCOMPARE(f.write(it.value()), it.value().size());
            }
            QVERIFY(in->db->ConnectDatabase());
        }
        // Cleared after the reconnect, so that cleanup judges only what the test itself caused.
        in->prompter.clear();
        before = everything(*in->db);
        // Proves that the restore worked. If it fails, Qt Test does not run the test, so no result
        // rests on another test's leftovers.
        QCOMPARE(before, start);
    }
    // The import reports through its error text; a message box on top of that, for a refused or an
    // accepted file, fails the test here.
    void cleanup() { QVERIFY(in->prompter.shown().isEmpty()); }

    // Each row is a file and the start of its message. withName changes the second entry and the
    // messages count from 1, hence "Name 2" in most of them.
    void refused_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        const QString damaged = "The file is not a choices file: its JSON is damaged";
        const QString notOurs = "The file is not a choices file of Quillory.";
        QTest::newRow("empty file") << QByteArray() << damaged;
        // Qt writes object keys in sorted order, so the file ends with "version":1} and losing 7
        // bytes leaves it ending inside that key, after "vers.
        QTest::newRow("cut short") << bytes(validRoot()).chopped(7) << damaged;
        QTest::newRow("trailing garbage") << bytes(validRoot()) + "}" << damaged;
        // The bytes FF and FE occur nowhere in UTF-8; apart from them this is well-formed JSON.
        QTest::newRow("not UTF-8") << QByteArray("{\"format\": \"quillory-choices\", \"label\": \"S\xff\xfe\"}")
                                   << damaged;
        // About 0.1 MB, well below the 4 MB limit, so the file gets as far as the JSON reader,
        // which must give up on the depth or the missing ends without exhausting the stack.
        QTest::newRow("deep nesting") << QByteArray(100000, '[') << damaged;
        // Sound JSON, but its top level is not an object, so it counts as a foreign file and not
        // as a damaged one.
        QTest::newRow("an array") << QByteArray("[1, 2]") << notOurs;
        QTest::newRow("another format") << withRoot("format", "other-choices") << notOurs;
        QTest::newRow("no format") << withRoot("format", QJsonValue::Undefined) << notOurs;
        // A whole number above 1 is named in the message as another format. In the next three rows
        // 0, "1" and 1.5 are no version at all and get a different message.
        QTest::newRow("version 2") << withRoot("version", 2)
                                   << "The choices file is in format 2; this version of Quillory reads format 1 only.";
        QTest::newRow("version 0") << withRoot("version", 0) << "The choices file has no format version.";
        QTest::newRow("version as text") << withRoot("version", "1") << "The choices file has no format version.";
        QTest::newRow("version 1.5") << withRoot("version", 1.5) << "The choices file has no format version.";
        QTest::newRow("unknown field") << withRoot("owner", "x")
                                       << "The choices file holds the unknown field \"owner\".";
        QTest::newRow("no label") << withRoot("label", QJsonValue::Undefined)
                                  << "The choices file has no text \"label\".";
        QTest::newRow("label a number") << withRoot("label", 7) << "The choices file has no text \"label\".";
        // Two spaces count as empty because the text is trimmed before it is judged.
        QTest::newRow("label blank") << withRoot("label", "  ") << "The choices file: \"label\" is empty.";
        // One character over the limit of 40; the other length rows go one over theirs in the same
        // way.
        QTest::newRow("label long") << withRoot("label", QString(41, 'x'))
                                    << "The choices file: \"label\" is longer than 40 characters.";
        QTest::newRow("catalogue negative")
            << withRoot("catalogue", -1) << "The choices file's \"catalogue\" must be a whole number from 0.";
        QTest::newRow("catalogue as text")
            << withRoot("catalogue", "3") << "The choices file's \"catalogue\" must be a whole number from 0.";
        QTest::newRow("no names") << withRoot("names", QJsonValue::Undefined)
                                  << "The choices file has no list of \"names\".";
        QTest::newRow("names an object") << withRoot("names", QJsonObject{})
                                         << "The choices file has no list of \"names\".";
        // One name too many. At some 80 bytes an entry the file is about 0.8 MB, so the count
        // refuses it and not the size limit.
        QTest::newRow("10,001 names") << withNames(manyNames(10001))
                                      << "The choices file holds 10001 names; at most 10000 can be compared.";
        QTest::newRow("entry a text") << withNames({"Anna"}) << "Name 1 of the file is not a name entry.";
        QTest::newRow("entry field unknown")
            << withName("nickname", "Ann") << "Name 2 of the file holds the unknown field \"nickname\".";
        QTest::newRow("no name") << withName("name", QJsonValue::Undefined)
                                 << "Name 2 of the file has no text \"name\".";
        QTest::newRow("name null") << withName("name", QJsonValue()) << "Name 2 of the file has no text \"name\".";
        QTest::newRow("name blank") << withName("name", " ") << "Name 2 of the file: \"name\" is empty.";
        QTest::newRow("name long") << withName("name", QString(101, 'x'))
                                   << "Name 2 of the file: \"name\" is longer than 100 characters.";
        QTest::newRow("name with a tab") << withName("name", "Et\than")
                                         << "Name 2 of the file: \"name\" holds a line break or a control character.";
        // Written as a JSON escape into the finished bytes, because half of a surrogate pair has
        // no UTF-8 form of its own. "Ethan" occurs once in the file, so just the second name
        // changes.
        QTest::newRow("name half a character")
            << QByteArray(bytes(validRoot())).replace("Ethan", "Et\\ud800han")
            << "Name 2 of the file: \"name\" holds a line break or a control character.";
        // The message can quote the name because the name itself is valid in these rows; case
        // counts, so "b" is refused.
        const QString sex = "Name 2 of the file (Ethan): \"sex\" must be \"B\" or \"G\".";
        QTest::newRow("sex that does not exist") << withName("sex", "X") << sex;
        QTest::newRow("sex lower case") << withName("sex", "b") << sex;
        QTest::newRow("sex a word") << withName("sex", "Boy") << sex;
        QTest::newRow("sex empty") << withName("sex", "") << sex;
        QTest::newRow("sex a number") << withName("sex", 1) << sex;
        QTest::newRow("no sex") << withName("sex", QJsonValue::Undefined) << sex;
        QTest::newRow("no origin") << withName("origin", QJsonValue::Undefined)
                                   << "Name 2 of the file has no text \"origin\".";
        QTest::newRow("origin long") << withName("origin", QString(101, 'x'))
                                     << "Name 2 of the file: \"origin\" is longer than 100 characters.";
        QTest::newRow("meaning a list") << withName("meaning", QJsonArray{"x"})
                                        << "Name 2 of the file has no text \"meaning\".";
        QTest::newRow("meaning long") << withName("meaning", QString(4001, 'x'))
                                      << "Name 2 of the file: \"meaning\" is longer than 4000 characters.";
        const QString rank = "Name 2 of the file (Ethan): \"rank\" must be a whole number from 1 to 9999, or null.";
        QTest::newRow("rank 0") << withName("rank", 0) << rank;
        QTest::newRow("rank negative") << withName("rank", -2) << rank;
        QTest::newRow("rank 1.5") << withName("rank", 1.5) << rank;
        QTest::newRow("rank as text") << withName("rank", "2") << rank;
        // Far beyond what an integer type can hold, so the range has to be checked on the number
        // as read, before any conversion.
        QTest::newRow("rank huge") << withName("rank", 1e300) << rank;
        // Leaving the rank out is refused although null is accepted: a name without a rank has to
        // say so.
        QTest::newRow("no rank") << withName("rank", QJsonValue::Undefined) << rank;
        // Name and origin are compared without regard to case, so ANNA with hebrew is the same
        // entry as Anna with Hebrew. The ranks 1 and 2 differ, so the repeated name is the one
        // thing wrong.
        QTest::newRow("repeated name") << withNames({entry("Anna", "G", "Hebrew", 1), entry("ANNA", "G", "hebrew", 2)})
                                       << "Name 2 of the file (ANNA) repeats name 1.";
        QTest::newRow("repeated rank") << withNames({entry("Anna", "G", "Hebrew", 1), entry("Ethan", "B", "Hebrew", 1)})
                                       << "Name 2 of the file (Ethan) has rank 1, as name 1 has.";
        // The format says one line: the Unicode line and paragraph separators break one as a line feed does.
        const QString lineBreak = "holds a line break or a control character.";
        QTest::newRow("line separator in a name")
            << withName("name", QStringLiteral("Et\u2028han")) << "Name 2 of the file: \"name\" " + lineBreak;
        QTest::newRow("paragraph separator in a meaning")
            << withName("meaning", QStringLiteral("strong\u2029<b>bold</b>"))
            << "Name 2 of the file: \"meaning\" " + lineBreak;
        QTest::newRow("line separator in the label")
            << withRoot("label", QStringLiteral("Sam\u2028Jo")) << "The choices file: \"label\" " + lineBreak;
        // A name that looks like the catalogue's while being another entry.
        QTest::newRow("zero-width space in a name")
            << withName("name", QStringLiteral("Aa\u200Bban"))
            << "Name 2 of the file: \"name\" holds a character that cannot be seen (U+200B).";
        QTest::newRow("byte order mark inside a name")
            << withName("name", QStringLiteral("Aa\uFEFFban"))
            << "Name 2 of the file: \"name\" holds a character that cannot be seen (U+FEFF).";
        // Written as its escape: QJsonDocument's writer would drop a leading U+FEFF.
        QTest::newRow("byte order mark before a name")
            << QByteArray(bytes(validRoot())).replace("\"Ethan\"", "\"\\ufeffEthan\"")
            << "Name 2 of the file: \"name\" holds a character that cannot be seen (U+FEFF).";
        QTest::newRow("word joiner in an origin")
            << withName("origin", QStringLiteral("Heb\u2060rew"))
            << "Name 2 of the file: \"origin\" holds a character that cannot be seen (U+2060).";
        QTest::newRow("soft hyphen in the label")
            << withRoot("label", QStringLiteral("S\u00ADam"))
            << "The choices file: \"label\" holds a character that cannot be seen (U+00AD).";
        // The last of two equal keys would win without a word.
        const QByteArray valid = bytes(validRoot());
        // Version 2 comes first and 1 last, so a reader that keeps the last value would see an
        // ordinary version 1 file.
        QTest::newRow("version twice") << QByteArray(valid).replace("\"version\":1", "\"version\":2,\"version\":1")
                                       << "The choices file holds the field \"version\" twice.";
        QTest::newRow("version twice, escaped")
            << QByteArray(valid).replace("\"version\":1", "\"version\":1,\"\\u0076ersion\":1")
            << "The choices file holds the field \"version\" twice.";
        // An empty list goes in ahead of the label, and the real list still follows it.
        QTest::newRow("names twice") << QByteArray(valid).replace("\"label\"", "\"names\":[],\"label\"")
                                     << "The choices file holds the field \"names\" twice.";
        // Only Ethan's entry holds a null rank, so the edit leaves Anna's rank 1 alone.
        QTest::newRow("rank twice in an entry")
            << QByteArray(valid).replace("\"rank\":null", "\"rank\":1,\"rank\":null")
            << "Name 2 of the file holds the field \"rank\" twice.";
        // An object is also the wrong type for a meaning, yet the message is about the repeated
        // key: repeats are looked for before the types of fields. A repeat deeper down is reported
        // under the entry that holds it.
        QTest::newRow("key twice in a nested object")
            << withName("meaning", QJsonValue()).replace("\"meaning\":null", "\"meaning\":{\"a\":1,\"a\":2}")
            << "Name 2 of the file holds the field \"a\" twice.";
        // A file's text never turns the message around it.
        QTest::newRow("bidi override in a name")
            << withNames(
                   {entry("Anna", "G", "Hebrew", 1), entry(QStringLiteral("\u202Eailiv\u202COn"), "X", "Hebrew", 2)})
            << "Name 2 of the file (ailivOn): \"sex\" must be \"B\" or \"G\".";
        // The same for a field's own name: the message quotes it without the U+2067 and U+2069
        // around it.
        QTest::newRow("unknown field with bidi controls") << withRoot(QStringLiteral("\u2067owner\u2069"), "x")
                                                          << "The choices file holds the unknown field \"owner\".";
    }
    void refused() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QString error;
        QVERIFY(!PartnerStore::ImportChoices(*in->db, write(content), &error));
        // Only the start is compared, since a message may go on with details, as the one for
        // damaged JSON can.
        QVERIFY2(error.startsWith(message), qPrintable(error));
        QCOMPARE(everything(*in->db), before);
    }

    // The selection limit governs the worksheet, not the file: every name of a longer file is compared.
    void moreNamesThanTheSelectionLimit() {
        QString error;
        QVERIFY2(PartnerStore::ImportChoices(*in->db, write(withNames(manyNames(57))), &error), qPrintable(error));
        const std::optional<StoredComparison> stored = PartnerStore::LoadComparison(*in->db);
        QVERIFY(stored);
        // None of Name0 to Name56 is in this catalogue, so all 57 end up among the names that are
        // theirs alone.
        QCOMPARE(stored->comparison.onlyTheirs.size(), 57);
    }

    void hundredMegabytes() {
        const QString path = in->path("huge.json");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write("{\"names\": [") > 0);
        // Extends the file without writing 100 MB from the test; the added part reads as zero
        // bytes.
        QVERIFY(f.resize(100LL * 1024 * 1024));
        f.close();
        QString error;
        QVERIFY(!PartnerStore::ImportChoices(*in->db, path, &error));
        // The start of the file is broken JSON too, so this message shows that the size is checked
        // before the content is parsed.
        QCOMPARE(error, QStringLiteral("The file is larger than 4 MB, so it is not a choices file."));
        QCOMPARE(everything(*in->db), before);
    }

    void missingFile() {
        QString error;
        QVERIFY(!PartnerStore::ImportChoices(*in->db, in->path("none.json"), &error));
        QCOMPARE(error, QStringLiteral("The file could not be read."));
        // A folder exists but can't be opened as a file, and gives the same message as a missing
        // one.
        QVERIFY(!PartnerStore::ImportChoices(*in->db, in->folder(), &error));
        QCOMPARE(error, QStringLiteral("The file could not be read."));
        QCOMPARE(everything(*in->db), before);
    }

    void hostileTextInEveryField_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // Every hostile text is tried in each of the four text fields, as the rules differ between
        // them.
        for (const char* field : {"label", "name", "origin", "meaning"})
            for (const HostileInput& h : HostileInputs())
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(field, h.label))) << field << h.value;
    }
    void hostileTextInEveryField() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        // Written by the program's own writer, which must carry every character through.
        Choices choices{"Sam", 0, {{"Anna", "G", "Hebrew", "a meaning", 1}, {"Ethan", "B", "Hebrew", "a meaning", 0}}};
        // A reference into the list, so the assignment below changes the entry that is written.
        // The chained conditional yields the chosen field itself, not a copy, and can therefore
        // stand on the left of the assignment.
        ChosenName& ethan = choices.names[1];
        (field == "label"    ? choices.label
         : field == "name"   ? ethan.name
         : field == "origin" ? ethan.origin
                             : ethan.meaning) = value;
        const QByteArray content = ChoicesFile::toJson(choices);
        // The import trims before it checks and stores, so both the limits and the expected stored
        // text go by the trimmed value.
        const QString text = value.trimmed();
        // Lengths are in UTF-16 units, as QString counts them: a character outside the basic plane
        // takes two of the 40, 100 or 4000.
        const int limit = field == "label" ? 40 : field == "meaning" ? 4000 : 100;
        // A meaning may be empty and may hold unseen characters, the other three fields may not.
        // Two spaces, for example, are accepted as a meaning and refused as a name.
        const bool accepted = (field == "meaning" || !text.isEmpty()) && text.size() <= limit && plain(text) &&
                              (field == "meaning" || visible(text));
        // The user's own tables must stay the same even when a file is accepted; an import may
        // change just the two tables of the comparison.
        const QStringList own = StoreSnapshot::Without(before, {"tblpartner", "tblpartnerfile"});
        QString error;
        QCOMPARE(PartnerStore::ImportChoices(*in->db, write(content), &error), accepted);
        QCOMPARE(StoreSnapshot::Without(everything(*in->db), {"tblpartner", "tblpartnerfile"}), own);
        if (!accepted) {
            QVERIFY(!error.isEmpty());
            QCOMPARE(everything(*in->db), before);
            return;
        }
        const std::optional<StoredComparison> stored = PartnerStore::LoadComparison(*in->db);
        QVERIFY(stored);
        // The label belongs to the file and not to a name, so there is no entry to look at.
        if (field == "label") {
            QCOMPARE(stored->file.label, text);
            return;
        }
        // Ethan carries the value; only a name and origin the catalogue holds keep him in it.
        const QList<ComparedName>& theirs = stored->comparison.onlyTheirs;
        // Anna and Ethan are both theirs alone, so the changed entry is always present, whatever
        // its name or origin has become.
        QCOMPARE(theirs.size(), 2);
        const ComparedName& kept = theirs.at(1);
        const QString stored_value = field == "name" ? kept.name : field == "origin" ? kept.origin : kept.meaning;
        QCOMPARE(stored_value, text);
        // The match with the catalogue does not depend on the meaning, so a hostile meaning leaves
        // Ethan in it. An origin that differs from Hebrew just in case still matches.
        QCOMPARE(kept.inCatalogue, field == "meaning" || text.compare("Hebrew", Qt::CaseInsensitive) == 0);
    }

    void originThatDoesNotExist() {
        QString error;
        // An unknown origin is no reason to refuse a file, unlike an unknown sex: the entry is
        // kept as written and marked as missing from the catalogue.
        QVERIFY(PartnerStore::ImportChoices(*in->db, write(withName("origin", "Atlantean")), &error));
        const std::optional<StoredComparison> stored = PartnerStore::LoadComparison(*in->db);
        QVERIFY(stored);
        QCOMPARE(stored->comparison.onlyTheirs.at(1).origin, QStringLiteral("Atlantean"));
        QVERIFY(!stored->comparison.onlyTheirs.at(1).inCatalogue);
        // The mark belongs to each name, so Anna in the same file is still found.
        QVERIFY(stored->comparison.onlyTheirs.at(0).inCatalogue);
    }
};

// Makes a QCoreApplication without a GUI. The moc output has to be included after it because the
// Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestHostileChoices)
#include "tst_hostilechoices.moc"
