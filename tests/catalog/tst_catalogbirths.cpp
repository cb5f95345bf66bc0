// SPDX-License-Identifier: MIT
// The births a card finds when the data spells its name otherwise, and notes kept deflated in the store.
#include "CatalogFixture.h"
#include "catalog/BirthsBlobEncode.h"
#include "catalog/CatalogImport.h"
#include "catalog/QualityReport.h"
#include "catalog/SpellingTable.h"
#include "data/StoredNotes.h"
#include "namecard/NameCard.h"
#include "support/TestInstallation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Builds the nameData of one record. Country and meaning are the same for every name, so records
// differ just in name, sex and notes. A sex other than "m" becomes female.
QByteArray record(const QString& name, const QString& sex, const QString& notes = {}) {
    QJsonObject o{{"name", name},
                  {"sex", sex == "m" ? "male" : "female"},
                  {"country", QJsonArray{"Spain"}},
                  {"meaning", QJsonArray{QJsonObject{{"Spanish", "a meaning"}}}},
                  {"notes", notes}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}
} // namespace

// Qt Test runs initTestCase() first and skips the tests if it fails. It fills one store and one
// import, which the card, report and notes tests then read without writing to them. Tests that
// need other contents build their own: notesStoredAsTextStillRead() has its own installation, and
// packerGivesPacksBytes() needs no store at all.
class tst_catalogbirths : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cardFindsItsBirths_data();
    void cardFindsItsBirths();
    void reportCountsCardsWithoutBirths();
    void spellingsSharingBirthsCountOnce();
    void notesRoundTrip_data();
    void notesRoundTrip();
    void notesStoredAsTextStillRead();
    void packerGivesPacksBytes_data();
    void packerGivesPacksBytes();

private:
    QTemporaryDir m_tmp;
    // Null until initTestCase() makes it; the tests that load cards from it rely on that.
    std::unique_ptr<TestInstallation> m_inst;
    // Kept after the store is written, because the report test asks it for the births coverage and
    // measures the store against it.
    CatalogImport m_import;
    QMap<QString, QString> m_notes; // name -> the notes given
};

// The order counts: the import takes the records, then the births, and the writer puts both into
// the store. SpellingTable::Write() works on the filled store, so it comes last.
void tst_catalogbirths::initTestCase() {
    m_notes.insert("Agustín", "<p>Spanish form of <b>Augustine</b> &amp; <i>Agustin</i>.</p>");
    // The growing length is written into each sentence, so the text is not one block repeated. The
    // loop overshoots, and left(10000) below cuts the note to exactly 10,000 characters.
    QString longNote;
    while (longNote.size() < 10000)
        longNote += QStringLiteral("Notes of a name, long enough to need many blocks %1. ").arg(longNote.size());
    m_notes.insert("Árpád", longNote.left(10000));
    m_notes.insert("Łukasz", QStringLiteral("Written لوقا in Arabic and לוקס in Hebrew, right to left."));
    m_notes.insert("Zoe", "");
    const QList<QPair<QString, QString>> names = {{"Agustín", "m"},    {"Łukasz", "m"},     {"Árpád", "m"},
                                                  {"Adam James", "m"}, {"Anne-Marie", "f"}, {"Zoe", "f"},
                                                  {"Zoë", "f"},        {"Quillon", "f"}};
    // The row name goes in lower case while the JSON keeps the real spelling. Names without an
    // entry in m_notes get empty notes.
    for (const auto& [name, sex] : names)
        m_import.addRecord(name.toLower(), sex, record(name, sex, m_notes.value(name)));
    QVERIFY(m_tmp.isValid());
    const QString births = m_tmp.filePath("us-name-data.sqlite");
    // Spelled as the births data does it, without accents, blanks or hyphens. "annemarie" has two
    // years, so a test that reads 2024 must get 25 and not the 20 of 2023.
    QVERIFY(WriteBirthsFile(births, {{"agustin", "M", 300, 40, 2024},
                                     {"lukasz", "M", 12, 900, 2024},
                                     {"arpad", "M", 6, 1500, 2024},
                                     {"adamjames", "M", 5, 1800, 2024},
                                     {"annemarie", "F", 20, 800, 2023},
                                     {"annemarie", "F", 25, 700, 2024},
                                     {"zoe", "F", 5000, 30, 2024},
                                     {"agustin", "F", 7, 2000, 2024},
                                     // Both words are given names: "Adam James" is a double name, not a person.
                                     {"adam", "M", 5000, 60, 2024},
                                     {"james", "M", 12000, 5, 2024}}));
    QString error;
    QVERIFY2(m_import.readBirths(births, &error), qPrintable(error));
    m_inst = std::make_unique<TestInstallation>();
    QVERIFY(m_inst->ok());
    CatalogWriter writer(*m_inst->db);
    QVERIFY2(m_import.write(writer, &error), qPrintable(error));
    // The years the cards' births run between, as the tool writes them next.
    QVERIFY2(SpellingTable::Write(*m_inst->db, nullptr, &error), qPrintable(error));
    // Agustín for both sexes, Łukasz, Árpád, Adam James, Anne-Marie, Zoë.
    QCOMPARE(writer.copiedBirths(), 7);
}

// Both numbers are births of 2024: "births" under the card's own sex, "otherBirths" under the
// other one.
void tst_catalogbirths::cardFindsItsBirths_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<int>("births");
    QTest::addColumn<int>("otherBirths");
    // The one row with births on both sides: 300 for "agustin" as M and 7 as F.
    QTest::newRow("accented") << "Agustín"
                              << "B" << 300 << 7;
    // Unicode gives Ł no decomposition into L and a mark, so dropping combining marks would not
    // turn it into "lukasz".
    QTest::newRow("letter without a mark to drop") << "Łukasz"
                                                   << "B" << 12 << 0;
    QTest::newRow("two accents") << "Árpád"
                                 << "B" << 6 << 0;
    // Expects the 5 births of "adamjames", not the 5000 of "adam" or the 12000 of "james".
    QTest::newRow("two words joined") << "Adam James"
                                      << "B" << 5 << 0;
    QTest::newRow("hyphen joined") << "Anne-Marie"
                                   << "G" << 25 << 0;
    QTest::newRow("own spelling") << "Zoe"
                                  << "G" << 5000 << 0;
    // Zoë has no births row of her own and shows the 5000 of "zoe", the same that Zoe's card
    // shows.
    QTest::newRow("folds like another name") << "Zoë"
                                             << "G" << 5000 << 0;
    QTest::newRow("none in the data") << "Quillon"
                                      << "G" << 0 << 0;
}

// found() is checked first, since a card that failed to load could also show 0 births and let the
// "Quillon" row pass.
void tst_catalogbirths::cardFindsItsBirths() {
    QFETCH(QString, name);
    QFETCH(QString, sex);
    QFETCH(int, births);
    QFETCH(int, otherBirths);
    const NameCard card = NameCard::Load(*m_inst->db, name, sex);
    QVERIFY(card.found());
    QCOMPARE(card.births.births(2024), births);
    QCOMPARE(card.otherBirths.births(2024), otherBirths);
}

// The groups add up to the eight names: 1 own, 4 folded, 2 joined and 1 without. The quality
// report must reach the same single card from the store, though it words it otherwise.
void tst_catalogbirths::reportCountsCardsWithoutBirths() {
    const CatalogImport::BirthsCoverage c = m_import.birthsCoverage();
    QCOMPARE(c.names, 8);
    QCOMPARE(c.own, 1);    // Zoe
    QCOMPARE(c.folded, 4); // Agustín, Łukasz, Árpád, Zoë
    QCOMPARE(c.joined, 2); // Adam James, Anne-Marie
    QCOMPARE(c.without, QStringList{"Quillon (G)"});
    const QualityReport q = QualityReport::Measure(*m_inst->db, m_import, 10);
    QCOMPARE(q.cardsWithoutBirths, 1);
    QCOMPARE(q.cardsWithoutBirthsShown, QStringList{"Quillon, girl"});
}

void tst_catalogbirths::spellingsSharingBirthsCountOnce() {
    // Zoe's card lists Zoë, whose births are Zoe's own under the data's spelling.
    NameCard card = NameCard::Load(*m_inst->db, "Zoe", "G");
    // Replaces the loaded list, so the sum rests on known numbers. Zoë's key "zoe" is the card's
    // own key and her 5000 are not added again: 5000 + 900 + 0 = 5900.
    card.spellings = {{"Zoë", 5000, "zoe"}, {"Zoey", 900, "zoey"}, {"Zowie", 0, {}}};
    QCOMPARE(card.birthsKey, QStringLiteral("zoe"));
    QCOMPARE(card.groupBirths(), 5900);
    QCOMPARE(NameCard::Load(*m_inst->db, "Zoë", "G").birthsKey, QStringLiteral("zoe"));
}

void tst_catalogbirths::notesRoundTrip_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sex");
    QTest::newRow("markup") << "Agustín"
                            << "B";
    QTest::newRow("10,000 characters") << "Árpád"
                                       << "B";
    QTest::newRow("right-to-left text") << "Łukasz"
                                        << "B";
    QTest::newRow("none") << "Zoe"
                          << "G";
}

// Compares the text read back and then looks at the raw column: given notes must lie there as a
// blob, and empty notes as null rather than as an empty blob.
void tst_catalogbirths::notesRoundTrip() {
    QFETCH(QString, name);
    QFETCH(QString, sex);
    const QString given = m_notes.value(name);
    QCOMPARE(NameCard::Load(*m_inst->db, name, sex).notes, given);
    const QString type = m_inst->db->GetFieldValue(
        Sql("select typeof(detail_notes) from tbldetail where detail_name = ") + Sql::value(name) + " ");
    QCOMPARE(type, given.isEmpty() ? QStringLiteral("null") : QStringLiteral("blob"));
    // Short notes may hardly shrink, so the size is checked for the long one. For a blob length()
    // counts bytes: 10,000 characters must take fewer than 2,500.
    if (given.size() > 1000) {
        const QString stored = m_inst->db->GetFieldValue(
            Sql("select length(detail_notes) from tbldetail where detail_name = ") + Sql::value(name) + " ");
        QVERIFY2(stored.toInt() < given.size() / 4, qPrintable(stored));
    }
}

// Uses an installation of its own, so the store shared by the other tests stays as it is. The
// angle brackets and Hebrew letters must come back unchanged.
void tst_catalogbirths::notesStoredAsTextStillRead() {
    // A store whose notes another writer left as text shows them as they are.
    TestInstallation inst({{"Mira", "G", "Slavic", "peace"}});
    QVERIFY(inst.ok());
    CatalogWriter writer(*inst.db);
    QString error;
    QVERIFY2(writer.begin(&error), qPrintable(error));
    QVERIFY(writer.addDetail({"Mira", "G", "", "Plain <text> notes, מירה.", ""}));
    QVERIFY2(writer.commit(&error), qPrintable(error));
    QCOMPARE(NameCard::Load(*inst.db, "Mira", "G").notes, QStringLiteral("Plain <text> notes, מירה."));
}

void tst_catalogbirths::packerGivesPacksBytes_data() {
    QTest::addColumn<bool>("withDictionary");
    QTest::newRow("against the notes' dictionary") << true;
    QTest::newRow("without a dictionary") << false;
}

void tst_catalogbirths::packerGivesPacksBytes() {
    // The build packs its notes from a copy of one primed state: every note must come out as Pack makes it,
    // one after another from the same packer, and read back whole.
    QFETCH(bool, withDictionary);
    QString longNote;
    // More than 70,000 characters, well past the 32 KB that deflate can look back.
    for (int i = 0; longNote.size() < 70000; ++i)
        longNote += QStringLiteral("Sentence %1 of a long note, with the words most notes share. ").arg(i);
    // The first note returns at the end, after an empty, a right-to-left, a very long and a
    // one-letter one. State left over from any of them would show as different bytes.
    const QList<QString> notes = {QStringLiteral("A Hebrew name meaning 'grace'."),
                                  QString(),
                                  QStringLiteral("ناجح is written right to left; the name means 'successful'."),
                                  longNote,
                                  QStringLiteral("x"),
                                  QStringLiteral("A Hebrew name meaning 'grace'.")};
    const QByteArray dictionary = withDictionary ? StoredNotes::Dictionary(notes) : QByteArray();
    StoredNotes::Packer packer(dictionary);
    for (const QString& note : notes) {
        const QByteArray packed = packer.pack(note);
        QCOMPARE(packed, StoredNotes::Pack(note, dictionary));
        // An empty note packs to no bytes and a note with text never does, so emptiness can be
        // told without unpacking.
        QCOMPARE(packed.isEmpty(), note.isEmpty());
        if (!note.isEmpty())
            QCOMPARE(StoredNotes::Unpack(QVariant(packed), dictionary), note);
    }
}

QTEST_GUILESS_MAIN(tst_catalogbirths)
#include "tst_catalogbirths.moc"
