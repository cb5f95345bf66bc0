// SPDX-License-Identifier: MIT
// The whole-name checks on real full names, through the store as the windows use them: first names
// from the catalogue or the dictionary, family names from the dictionary or espeak-ng (a fake one, a
// missing one, the real one), the word lists and nicknames read back from their tables. Also the word
// files as the catalogue tool reads them, and hostile text in every name.
#include "catalog/WordTables.h"
#include "data/Statement.h"
#include "names/WholeName.h"
#include "support/FakeProgram.h"
#include "support/TestInstallation.h"
#include "wholename/NameSounds.h"
#include "wholename/WholeNameLexicon.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace {
using Finding = WholeName::Finding;

// Pronunciations as the CMU dictionary gives them, for the words of the table's names.
const QList<QPair<QString, QString>> kSounds = {
    {"ray", "R EY1"},
    {"gray", "G R EY1"},
    {"ava", "EY1 V AH0"},
    {"adams", "AE1 D AH0 M Z"},
    {"jack", "JH AE1 K"},
    {"kirby", "K ER1 B IY0"},
    {"peter", "P IY1 T ER0"},
    {"george", "JH AO1 R JH"},
    {"irving", "ER1 V IH0 NG"},
    {"cara", "K EH1 R AH0"},
    {"anne", "AE1 N"},
    {"turner", "T ER1 N ER0"},
    {"richard", "R IH1 CH ER0 D"},
    {"allen", "AE1 L AH0 N"},
    {"moore", "M UH1 R"},
    {"anna", "AE1 N AH0"},
    {"parker", "P AA1 R K ER0"},
    {"smith", "S M IH1 TH"},
    {"mia", "M IY1 AH0"},
    {"lucy", "L UW1 S IY0"},
    {"baker", "B EY1 K ER0"},
    {"thomas", "T AA1 M AH0 S"},
    {"jackson", "JH AE1 K S AH0 N"},
    {"dawson", "D AO1 S AH0 N"},
    {"emma", "EH1 M AH0"},
    {"grace", "G R EY1 S"},
    {"mason", "M EY1 S AH0 N"},
    {"ella", "EH1 L AH0"},
    {"bella", "B EH1 L AH0"},
    {"sophie", "S OW1 F IY0"},
    {"celia", "S IY1 L IY0 AH0"},
    {"sanders", "S AE1 N D ER0 Z"},
    {"van", "V AE1 N"},
    {"buren", "B Y UH1 R AH0 N"},
    {"emmerson", "EH1 M ER0 S AH0 N"},
    {"hannaford", "HH AE1 N AH0 F ER0 D"},
    {"olivia", "OW0 L IH1 V IY0 AH0"},
    {"harrison", "HH EH1 R IH0 S AH0 N"},
};
// An excerpt of naughty-words' English list, and ordinary words as wamerican has them.
const QStringList kOffensive = {"ass", "dick", "sex", "tit"};
// The initials of Cara Anne Turner and Richard Allen Moore spell cat and ram. The word pig is
// listed here and not in kOffensive, so the warning expected for the monogram of Peter George
// Irving cannot come from the stored offensive words.
const QStringList kOrdinary = {"cat", "ram", "pig", "ant", "sap", "ace"};

// Probes the phoneme module with one short IPA word: an empty form means it reads no IPA yet.
// Tests that need a form built from IPA skip on false instead of failing.
bool phonemeModuleFilledIn() {
    return !Pronunciation::FromIpa(u"/ˈeɪ.və/").isEmpty();
}

// Flattens findings to "kind:W" or "kind:N" in the order Check returned them, so that one string
// in a test table states both the kind and its level. A level other than Warning counts as N.
QStringList kindsOf(const QList<Finding>& findings) {
    QStringList out;
    for (const Finding& f : findings)
        out += f.kind + (f.level == Finding::Level::Warning ? QStringLiteral(":W") : QStringLiteral(":N"));
    return out;
}

// Takes the first finding of the kind. A kind that was not found gives an empty string, so
// comparing it with an expected sentence fails without a separate check.
QString sentenceOf(const QList<Finding>& findings, const QString& kind) {
    for (const Finding& f : findings)
        if (f.kind == kind)
            return f.sentence;
    return {};
}
} // namespace

// The tests share one store, filled in initTestCase, and Qt Test runs the slots in the order
// declared here, so a test that changes the store has to put it back or use its own. Each test
// makes its own NameSounds, because that object keeps the answers it got from espeak-ng and would
// carry them into the next case.
class tst_wholename : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void findings_data();
    void findings();
    void sentences_data();
    void sentences();
    void espeakForUnknownFamilyNames();
    void espeakGetsTheWordOnStandardInputOnly();
    void espeakFailures_data();
    void espeakFailures();
    void realEspeak();
    void catalogueFormBeforeDictionary();
    void lexiconFromTheStore();
    void olderStoreWithoutTheTables();
    void hostileText_data();
    void hostileText();
    void wordFiles();
    void initialsAndMonogram_data();
    void initialsAndMonogram();
    void reportLine();

private:
    // Made in initTestCase and not with the class, so that a failure to set it up is reported as a
    // failed test step.
    std::unique_ptr<TestInstallation> m_inst;
    // Holds the fake programs and their call log; the folder goes away with the test object.
    QTemporaryDir m_tmp;
    QString m_missing; // a program that is not there
    QString m_fake;    // answers a fixed IPA
    QString m_calls;   // what the fake program was given
};

// Prepares everything the other tests read: first the tables, then the nicknames and word lists,
// last the paths of the missing and the fake program.
void tst_wholename::initTestCase() {
    m_inst = std::make_unique<TestInstallation>();
    QVERIFY(m_inst->ok());
    Database& db = *m_inst->db;
    // The tables other parts of the catalogue write, as their contract describes them.
    QVERIFY(db.runScript("CREATE TABLE IF NOT EXISTS tblphoneme (phon_name TEXT COLLATE NOCASE, phon_sex TEXT COLLATE "
                         "NOCASE, phon_form TEXT, phon_syllables INTEGER, phon_stress INTEGER, phon_source TEXT, "
                         "PRIMARY KEY (phon_name, phon_sex)) WITHOUT ROWID;"
                         "CREATE TABLE IF NOT EXISTS tblnickname (nick_full TEXT COLLATE NOCASE, nick_short TEXT "
                         "COLLATE NOCASE, PRIMARY KEY (nick_full, nick_short)) WITHOUT ROWID;"));
    // Richard's short names go in as Rick, Dick, Rich, which is not alphabetical, so the tests
    // that expect Dick, Rich, Rick also prove that the order does not come from the order of
    // insertion.
    Statement nick(db, "INSERT INTO tblnickname (nick_full, nick_short) VALUES (?, ?)");
    for (const auto& [full, shortName] : QList<QPair<QString, QString>>{{"Richard", "Rick"},
                                                                        {"Richard", "Dick"},
                                                                        {"Richard", "Rich"},
                                                                        {"Peter", "Pete"},
                                                                        {"Thomas", "Tom"},
                                                                        {"Thomas", "Tommy"},
                                                                        {"Anna", "Annie"}})
        QVERIFY2(nick.exec({full, shortName}), qPrintable(nick.error()));
    QString error;
    QVERIFY2(WordTables::Write(db, {kSounds, kOffensive, kOrdinary}, &error), qPrintable(error));

    // A path in a fresh temporary folder, where nothing creates this file. Tests that use it give
    // the same result whether or not the machine has espeak-ng.
    m_missing = m_tmp.filePath("no-such-espeak-ng");
    m_calls = m_tmp.filePath("calls");
    // The script logs each argument followed by a bar, ends that line, then copies its standard
    // input to the log and answers with a fixed IPA word. QString::arg puts the log's path into
    // all three %1 and leaves the %s of printf alone. The log is only appended to, so a test that
    // reads it must remove it first.
    m_fake = FakeProgram(m_tmp.path(), "espeak-ipa",
                         QStringLiteral("for a in \"$@\"; do printf '%s|' \"$a\" >> '%1'; done\n"
                                        "echo >> '%1'\ncat >> '%1'\necho ' zbˈɹɛzni'")
                             .arg(m_calls)
                             .toUtf8());
    QVERIFY(!m_fake.isEmpty());
}

// The two lists need not cover all findings: a kind named in neither is simply not checked. A kind
// in the absent list must not appear at either level.
void tst_wholename::findings_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("middle");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QStringList>("present"); // kind:W for a warning, kind:N for a note
    QTest::addColumn<QStringList>("absent");  // kinds
    // R EY1 and G R EY1 agree from the stressed vowel on, and the rhyme stands in place of
    // same-ending. The letters of Ray also end Gray, yet family-contains-first is not expected;
    // compare the Hannaford row, where the longer Anna does count inside the family name.
    QTest::newRow("rhyme") << "Ray"
                           << ""
                           << "Gray" << QStringList{"rhyme:W", "same-count:N", "rhythm:N"}
                           << QStringList{"alliteration", "same-ending", "unknown-pronunciation",
                                          "family-contains-first"};
    // The rhyme reaches over both syllables: EH1 L AH0 is the whole of Ella and all of Bella after
    // its B.
    QTest::newRow("rhyme of two syllables") << "Ella"
                                            << ""
                                            << "Bella" << QStringList{"rhyme:W"} << QStringList{"same-ending"};
    // Ava ends in AH0 and Adams begins with AE1, two vowels in a row. Both names start with the
    // letter A, but EY1 and AE1 are different sounds, so there is no alliteration.
    QTest::newRow("vowel run") << "Ava"
                               << ""
                               << "Adams" << QStringList{"vowel-run:W"}
                               << QStringList{"consonant-run", "rhyme", "alliteration"};
    QTest::newRow("consonant run") << "Jack"
                                   << ""
                                   << "Kirby" << QStringList{"consonant-run:W"}
                                   << QStringList{"vowel-run", "rhyme", "same-count"};
    // The initials in spoken order are PGI, which is no word; only the monogram, with the family
    // name second, gives PIG.
    QTest::newRow("monogram spells an offensive word") << "Peter"
                                                       << "George"
                                                       << "Irving" << QStringList{"monogram-offensive:W", "rhythm:N"}
                                                       << QStringList{"initials-offensive", "initials-word"};
    // A, S, S reads the same in both orders, so the monogram would spell the same word as the
    // initials. The row expects it to be reported once, for the initials.
    QTest::newRow("initials spell an offensive word")
        << "Anna"
        << "Sophie"
        << "Smith" << QStringList{"initials-offensive:W"} << QStringList{"monogram-offensive"};
    // The vowel run is between Cara (AH0) and Anne (AE1), which shows that the middle name takes
    // part in the checks of neighbouring sounds. The monogram is CTA, no word.
    QTest::newRow("initials spell an ordinary word")
        << "Cara"
        << "Anne"
        << "Turner" << QStringList{"initials-word:N", "vowel-run:W"}
        << QStringList{"initials-offensive", "monogram-word", "monogram-offensive"};
    // Two lists meet here: the nickname Dick is in kOffensive and gives the warning, while the
    // initials RAM are in kOrdinary and give only a note.
    QTest::newRow("nickname warning") << "Richard"
                                      << "Allen"
                                      << "Moore"
                                      << QStringList{"nicknames:N", "nickname-offensive:W", "initials-word:N"}
                                      << QStringList{"initials-offensive"};
    QTest::newRow("harmless nicknames") << "Thomas"
                                        << ""
                                        << "Baker" << QStringList{"nicknames:N"} << QStringList{"nickname-offensive"};
    // Without sounds for the family name, the checks that compare it with the first name stay
    // silent instead of guessing; the count of letters needs no sounds and is still given.
    QTest::newRow("family name unknown, espeak-ng missing")
        << "Anna"
        << ""
        << "Zbrzezny" << QStringList{"unknown-pronunciation:N", "length:N"}
        << QStringList{"rhyme", "vowel-run", "consonant-run", "same-count"};
    // Both names have two syllables, yet same-count is not expected. The rows that do expect it
    // have one syllable in each name, such as George Grace, or three names of equal count, such as
    // Mia Lucy Baker. Both names also end in ER0, which is not enough for same-ending.
    QTest::newRow("alliteration by sound") << "Peter"
                                           << ""
                                           << "Parker" << QStringList{"alliteration:N"}
                                           << QStringList{"rhyme", "same-ending", "consonant-run", "same-count"};
    // Both names begin with EH1, so a shared vowel counts as alliteration too. Emma's closing AH0
    // also meets that EH1, which gives the vowel run.
    QTest::newRow("alliteration of a vowel")
        << "Emma"
        << ""
        << "Emmerson" << QStringList{"alliteration:N", "vowel-run:W"} << QStringList{"same-count"};
    // Celia and Sanders both start with the sound S, though one is written with a C.
    QTest::newRow("alliteration of one sound in two spellings")
        << "Celia"
        << ""
        << "Sanders" << QStringList{"alliteration:N"} << QStringList{"same-count"};
    // JH and G are different sounds under the same letter, so the check has to go by sound and not
    // by spelling.
    QTest::newRow("no alliteration of two sounds in one letter")
        << "George"
        << ""
        << "Grace" << QStringList{"same-count:N"} << QStringList{"alliteration"};
    QTest::newRow("same count, three names")
        << "Mia"
        << "Lucy"
        << "Baker" << QStringList{"same-count:N", "rhythm:N"} << QStringList{"vowel-run", "rhyme"};
    QTest::newRow("all one syllable") << "Jack"
                                      << "Anne"
                                      << "Smith" << QStringList{"same-count:N"} << QStringList{"consonant-run"};
    // Both names end in S AH0 N, but their stressed vowels, AE1 and AO1, differ, so it is a shared
    // ending and not a rhyme.
    QTest::newRow("same ending") << "Jackson"
                                 << ""
                                 << "Dawson" << QStringList{"same-ending:N"} << QStringList{"rhyme"};
    QTest::newRow("same ending sound, other spelling")
        << "Mason"
        << ""
        << "Harrison" << QStringList{"same-ending:N"} << QStringList{"rhyme"};
    QTest::newRow("first contains family")
        << "Jackson"
        << ""
        << "Jack" << QStringList{"first-contains-family:N"} << QStringList{"first-is-family", "rhyme"};
    QTest::newRow("family contains first")
        << "Jack"
        << ""
        << "Jackson" << QStringList{"family-contains-first:N"} << QStringList{"first-contains-family"};
    QTest::newRow("a long name inside another")
        << "Anna"
        << ""
        << "Hannaford" << QStringList{"family-contains-first:N"} << QStringList{"first-contains-family"};
    // The names are compared without regard to case. For equal names the one note replaces rhyme,
    // same-ending and alliteration, which would all hold trivially.
    QTest::newRow("first is family") << "Thomas"
                                     << ""
                                     << "thomas" << QStringList{"first-is-family:N"}
                                     << QStringList{"rhyme", "same-ending", "alliteration"};
    // The dictionary has van and buren but no entry for the two together, so the sounds of the
    // family name have to be put together word by word.
    QTest::newRow("family name of two words")
        << "Olivia"
        << ""
        << "Van Buren" << QStringList{"rhythm:N"} << QStringList{"unknown-pronunciation", "vowel-run"};
    QTest::newRow("a plain good name") << "Olivia"
                                       << "Grace"
                                       << "Harrison" << QStringList{"rhythm:N", "length:N"}
                                       << QStringList{
                                              "rhyme",        "vowel-run",     "consonant-run",     "same-count",
                                              "alliteration", "initials-word", "initials-offensive"};
}

// Runs one row through the same steps as the other checks: NameSounds turns the three names into
// an input, the lexicon is read from the store, and Check returns the findings. The missing
// program keeps names outside the dictionary unknown.
void tst_wholename::findings() {
    QFETCH(QString, first);
    QFETCH(QString, middle);
    QFETCH(QString, last);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    NameSounds sounds(*m_inst->db, m_missing);
    const WholeName::Lexicon lexicon = WholeNameLexicon::Load(*m_inst->db);
    const QList<Finding> findings = WholeName::Check(sounds.input(first, middle, last), lexicon);
    const QStringList kinds = kindsOf(findings);
    for (const QString& k : present)
        QVERIFY2(kinds.contains(k), qPrintable(k + " not in " + kinds.join(", ")));
    // The absent list names kinds without a level, so both suffixes are tried; looking for the
    // bare kind would never match and the check would pass on anything.
    for (const QString& k : absent)
        QVERIFY2(!kinds.contains(k + ":W") && !kinds.contains(k + ":N"), qPrintable(k + " in " + kinds.join(", ")));
    // ReportLine puts the sentences one after another, so each finding needs a sentence that is
    // complete and ends in a full stop.
    for (const Finding& f : findings)
        QVERIFY2(!f.sentence.isEmpty() && f.sentence.endsWith(QLatin1Char('.')), qPrintable(f.kind));
    QCOMPARE(m_inst->prompter.unexpected(), 0);
}

// Fixes the exact wording of one finding per row; the other findings of the same name are ignored.
void tst_wholename::sentences_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("middle");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("vowel run") << "Ava"
                               << ""
                               << "Adams"
                               << "vowel-run"
                               << "Ava Adams: the vowel at the end of Ava runs into the one at the start of Adams, so "
                                  "the two names may blur together when said.";
    QTest::newRow("consonant run") << "Jack"
                                   << ""
                                   << "Kirby"
                                   << "consonant-run"
                                   << "Jack Kirby: the k sound at the end of Jack runs into the same sound at the "
                                      "start of Kirby, so one of them is lost when the name is said.";
    QTest::newRow("monogram") << "Peter"
                              << "George"
                              << "Irving"
                              << "monogram-offensive"
                              << "The monogram P.I.G. (first, family, middle) spells \"PIG\", a word other children "
                                 "are sure to notice.";
    QTest::newRow("initials") << "Cara"
                              << "Anne"
                              << "Turner"
                              << "initials-word"
                              << "The initials C.A.T. spell the word \"CAT\".";
    QTest::newRow("nicknames in order") << "Richard"
                                        << ""
                                        << "Moore"
                                        << "nicknames"
                                        << "Usual nicknames of Richard: Dick, Rich, Rick.";
    QTest::newRow("nickname warning") << "Richard"
                                      << ""
                                      << "Moore"
                                      << "nickname-offensive"
                                      << "Richard: its usual nickname Dick is also a rude word.";
    // An unknown name keeps its place in the pattern as a question mark: Peter has 2, Anne 1, and
    // Zbrzezny is in no table.
    QTest::newRow("rhythm") << "Peter"
                            << "Anne"
                            << "Zbrzezny"
                            << "rhythm"
                            << "Syllables: 2-1-? (Peter Anne Zbrzezny).";
    QTest::newRow("unknown") << "Anna"
                             << ""
                             << "Zbrzezny"
                             << "unknown-pronunciation"
                             << "The pronunciation of Zbrzezny is not known (espeak-ng is not installed), so the "
                                "checks of sounds leave it out.";
    // Ava has 3 letters and Adams 5; the space between them is not counted.
    QTest::newRow("length") << "Ava"
                            << ""
                            << "Adams"
                            << "length"
                            << "The whole name has 8 letters.";
}

void tst_wholename::sentences() {
    QFETCH(QString, first);
    QFETCH(QString, middle);
    QFETCH(QString, last);
    QFETCH(QString, kind);
    QFETCH(QString, sentence);
    NameSounds sounds(*m_inst->db, m_missing);
    QCOMPARE(sentenceOf(WholeName::Check(sounds.input(first, middle, last), WholeNameLexicon::Load(*m_inst->db)), kind),
             sentence);
}

// Follows a family name from the dictionary to espeak-ng, with the fake program's log as the proof
// of what was started and how often.
void tst_wholename::espeakForUnknownFamilyNames() {
    QFile::remove(m_calls);
    NameSounds sounds(*m_inst->db, m_fake);
    // A family name the dictionary knows never goes to espeak-ng.
    QCOMPARE(sounds.familyName("Adams").source, NameSounds::Source::Dictionary);
    // Any start of the fake program creates the log, so its absence shows that none took place.
    QVERIFY(!QFile::exists(m_calls));
    // Placed after the dictionary part, so that part is tested even when IPA cannot be read.
    if (!phonemeModuleFilledIn())
        QSKIP("the phoneme module does not read IPA yet");
    const NameSounds::Sound s = sounds.familyName("Zbrzezny");
    QCOMPARE(s.source, NameSounds::Source::Espeak);
    // The fake answer has two vowels, ɛ and i, hence two syllables.
    QCOMPARE(s.form.syllables(), 2);
    // Asked once: the answer is kept.
    sounds.familyName("ZBRZEZNY");
    // One run writes two line ends, one after the arguments and one after the word. A second run
    // would make it four, so this also shows that the kept answer is found whatever the case of
    // the name.
    QCOMPARE(ReadAll(m_calls).count('\n'), 2);
    const QList<Finding> f =
        WholeName::Check(sounds.input("Anna", "", "Zbrzezny"), WholeNameLexicon::Load(*m_inst->db));
    QVERIFY(!kindsOf(f).contains("unknown-pronunciation:N"));
    // The same name gives a question mark in the sentences table, where no program answers; here
    // the fake answer fills in the second count.
    QCOMPARE(sentenceOf(f, "rhythm"), QStringLiteral("Syllables: 2-2 (Anna Zbrzezny)."));
}

// Calls espeakIpa directly with text made of option-like words, a path, markup, a control
// character and a line end, followed by 10,000 letters. The result is not looked at, only what the
// program was given, so this needs no working phoneme module.
void tst_wholename::espeakGetsTheWordOnStandardInputOnly() {
    QFile::remove(m_calls);
    NameSounds sounds(*m_inst->db, m_fake);
    QString reason;
    sounds.espeakIpa(QStringLiteral("--help -w /tmp/out.wav <b>Ann</b>\u0007\n") + QString(10000, QLatin1Char('x')),
                     &reason);
    // The first line of the log holds the arguments and the second the text from standard input. A
    // line end left inside the text would cut the second line short, before the run of x that is
    // expected below.
    const QList<QByteArray> lines = ReadAll(m_calls).split('\n');
    QVERIFY(lines.size() >= 2);
    // The options are the program's own; the text, cleaned and cut, is on standard input.
    QCOMPARE(lines.at(0), QByteArray("-q|--ipa|-v|en-us|--stdin|"));
    // Hyphens, slashes, dots, angle brackets and control characters have become single spaces, and
    // none is left at the start, so the text begins with "help" and not with a hyphen.
    QVERIFY2(lines.at(1).startsWith("help w tmp out wav b Ann b xxx"), lines.at(1).constData());
    QVERIFY(lines.at(1).size() <= WholeName::kMaxPartLength);
}

// Each script is one way for the program to fail, with the reason the user is to read. The scripts
// that read their input to the end do so to finish normally, so that only their answer is at
// fault.
void tst_wholename::espeakFailures_data() {
    QTest::addColumn<QByteArray>("script"); // empty: no program
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QByteArray() << "espeak-ng is not installed";
    QTest::newRow("fails") << QByteArray("echo broken >&2; exit 1") << "espeak-ng failed";
    QTest::newRow("says nothing") << QByteArray("cat >/dev/null") << "espeak-ng gave no pronunciation";
    QTest::newRow("answers no IPA") << QByteArray("cat >/dev/null; echo '123 %%'")
                                    << "espeak-ng's answer could not be read";
    // With exec the shell becomes the sleep itself, so ending the process leaves no child behind
    // that still holds the output open. This row lasts as long as NameSounds waits for an answer.
    QTest::newRow("hangs") << QByteArray("exec sleep 60") << "espeak-ng did not answer";
}

void tst_wholename::espeakFailures() {
    QFETCH(QByteArray, script);
    QFETCH(QString, reason);
    // The script is named after the row, so no row overwrites or runs another's.
    const QString program =
        script.isEmpty() ? m_missing : FakeProgram(m_tmp.path(), QString::fromLatin1(QTest::currentDataTag()), script);
    NameSounds sounds(*m_inst->db, program);
    const NameSounds::Sound s = sounds.familyName("Zbrzezny");
    // Every failure ends in the same state: unknown source, empty form and a reason. The reason
    // then has to reach the sentence the user sees.
    QCOMPARE(s.source, NameSounds::Source::Unknown);
    QVERIFY(s.form.isEmpty());
    QCOMPARE(s.unknownReason, reason);
    const QList<Finding> f =
        WholeName::Check(sounds.input("Anna", "", "Zbrzezny"), WholeNameLexicon::Load(*m_inst->db));
    QVERIFY(sentenceOf(f, "unknown-pronunciation").contains(reason));
}

// Tries the installed program. Only a lower bound on the syllables is checked, because the exact
// pronunciation is up to that program.
void tst_wholename::realEspeak() {
    const QString program = QStandardPaths::findExecutable("espeak-ng");
    if (program.isEmpty())
        QSKIP("espeak-ng is not installed");
    if (!phonemeModuleFilledIn())
        QSKIP("the phoneme module does not read IPA yet");
    NameSounds sounds(*m_inst->db, program);
    const NameSounds::Sound s = sounds.familyName("Zbrzezny");
    QCOMPARE(s.source, NameSounds::Source::Espeak);
    QVERIFY(s.form.syllables() >= 2);
}

// Covers the order of sources: a given name takes the catalogue's form first, while a family name
// asks the dictionary first and the catalogue next. The missing program makes sure that no answer
// here comes from espeak-ng.
void tst_wholename::catalogueFormBeforeDictionary() {
    if (!phonemeModuleFilledIn())
        QSKIP("the phoneme module does not read IPA yet");
    // The catalogue says Ava as "AH-vuh"; the dictionary as "AY-vuh". A given name takes the catalogue's.
    Database& db = *m_inst->db;
    // The three markers are name, sex and form; syllables, stress and source are fixed. The
    // statement is run again below with other values.
    Statement st(db, "INSERT OR REPLACE INTO tblphoneme VALUES (?, ?, ?, 2, 0, 'data')");
    QVERIFY(st.exec({"Ava", "G", "/ˈɑ.və/"}));
    NameSounds sounds(db, m_missing);
    const NameSounds::Sound given = sounds.givenName("ava", "G");
    QCOMPARE(given.source, NameSounds::Source::Catalogue);
    // The first phoneme tells the two sources apart: ɑ is in the catalogue's form, while the
    // dictionary begins with EY1. The stress mark in front of it is not part of the phoneme.
    QCOMPARE(given.form.phonemes.constFirst(), QStringLiteral("ɑ"));
    QCOMPARE(sounds.familyName("Ava").source, NameSounds::Source::Dictionary);
    // A family name the dictionary lacks but the catalogue has as a given name: the catalogue's, not espeak-ng's.
    QVERIFY(st.exec({"Jaxtyn", "B", "/ˈdʒæk.stɪn/"}));
    QCOMPARE(sounds.familyName("Jaxtyn").source, NameSounds::Source::Catalogue);
    // The store is shared, so the table is emptied again; otherwise later tests would get the
    // catalogue's form for these names.
    QVERIFY(Statement(db, "DELETE FROM tblphoneme").exec());
}

// Checks that lookups ignore case, that nicknames come back sorted, and that a name without
// nicknames gives an empty list.
void tst_wholename::lexiconFromTheStore() {
    const WholeName::Lexicon lex = WholeNameLexicon::Load(*m_inst->db);
    // The size equals that of the stored list alone, so the built-in words that isOffensive also
    // knows are not mixed into this list.
    QCOMPARE(lex.offensive.size(), kOffensive.size());
    QVERIFY(lex.isOffensive("DICK"));
    QVERIFY(lex.isOffensive("Pig")); // our own list, whatever the store holds
    QVERIFY(lex.isWord("Cat"));
    QVERIFY(!lex.isWord("dog"));
    QCOMPARE(lex.nicknamesOf("RICHARD"), (QStringList{"Dick", "Rich", "Rick"}));
    QCOMPARE(lex.nicknamesOf("Zoe"), QStringList());
}

void tst_wholename::olderStoreWithoutTheTables() {
    // Its own installation, because the tables are dropped here and the other tests still need
    // them in the shared one.
    TestInstallation inst;
    QVERIFY(inst.ok());
    QVERIFY(inst.db->runScript("DROP TABLE tblwordsound; DROP TABLE tbllexicon;"));
    const WholeName::Lexicon lex = WholeNameLexicon::Load(*inst.db);
    QVERIFY(lex.offensive.isEmpty() && lex.words.isEmpty() && lex.nicknames.isEmpty());
    NameSounds sounds(*inst.db, m_missing);
    // The initials are A.S.S. With the lexicon empty, the warning can only come from the built-in
    // list.
    const QList<Finding> f = WholeName::Check(sounds.input("Anna", "Sue", "Smith"), lex);
    // Our own short list still warns; sounds are unknown, and said so.
    QVERIFY(kindsOf(f).contains("initials-offensive:W"));
    QVERIFY(kindsOf(f).contains("unknown-pronunciation:N"));
    // Missing tables are an expected state: they lead to an empty lexicon and unknown sounds, with
    // no message to the user.
    QCOMPARE(inst.prompter.unexpected(), 0);
}

void tst_wholename::hostileText_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QStringList>("present");
    QTest::newRow("markup") << "<b>Ava</b>"
                            << "<script>alert(1)</script>" << QStringList{"length:N"};
    QTest::newRow("control characters") << "Ava\u0007\u001b[31m"
                                        << "Ad\tams\n"
                                        << QStringList{"length:N"};
    // The family name repeats a Hebrew letter, so the cut is tried on text outside ASCII as well.
    QTest::newRow("10,000 characters") << QString(10000, QLatin1Char('a')) << QString(10000, QChar(0x05D0))
                                       << QStringList{"too-long:W", "length:N"};
    // U+202E turns the direction of the text that follows and U+202C ends that; both are format
    // characters and must not come back in a sentence.
    QTest::newRow("right to left") << "\u202Eשרה"
                                   << "כהן\u202C" << QStringList{"length:N"};
    QTest::newRow("an option") << "--version"
                               << "-rf" << QStringList{"length:N"};
}

// The first name also serves as the middle name, so all three parts carry hostile text. The fake
// program is used, so names outside the dictionary can go all the way to a process.
void tst_wholename::hostileText() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QStringList, present);
    NameSounds sounds(*m_inst->db, m_fake);
    const QList<Finding> f = WholeName::Check(sounds.input(first, first, last), WholeNameLexicon::Load(*m_inst->db));
    const QStringList kinds = kindsOf(f);
    for (const QString& k : present)
        QVERIFY2(kinds.contains(k), qPrintable(k + " not in " + kinds.join(", ")));
    // The bound leaves room for four names of the longest allowed length and 200 characters of
    // wording. A name put in uncut would break it at once.
    for (const Finding& x : f) {
        // Shown as text: the names come back cut and without control or direction characters.
        QVERIFY2(x.sentence.size() < 4 * WholeName::kMaxPartLength + 200, qPrintable(x.kind));
        for (QChar c : x.sentence)
            QVERIFY2(c.category() != QChar::Other_Control && c.category() != QChar::Other_Format, qPrintable(x.kind));
    }
    // Only one row has a first name of this length. Its three names of 10,000 letters come to 180
    // after the cut, 60 for each.
    if (first.size() == 10000)
        QCOMPARE(sentenceOf(f, "length"),
                 QStringLiteral("The whole name has 180 letters: a long one to write on forms."));
}

// Covers the three parsers on small inputs: what they keep, what they drop and how they refuse a
// file of another form, with an empty list and an error text.
void tst_wholename::wordFiles() {
    QString error;
    const QList<QPair<QString, QString>> sounds = WordTables::ParseDictionary(
        "/** @type */\nexport const dictionary = {\n  \"'bout\": \"B AW1 T\",\n  \"a.d.\": \"EY2 D IY1\",\n"
        "  \"adams\": \"AE1 D AH0 M Z\",\n  \"adams(2)\": \"AE1 D AH0 M S\",\n  \"o'brien\": \"OW0 B R AY1 AH0 N\",\n"
        "  \"zywicki\": \"Z IH0 W IH1 K IY0\"\n}\n",
        &error);
    // Dropped are the entry that starts with an apostrophe, the one with dots and the second
    // pronunciation adams(2). An apostrophe inside a word, as in o'brien, is kept.
    QCOMPARE(sounds,
             (QList<QPair<QString, QString>>{
                 {"adams", "AE1 D AH0 M Z"}, {"o'brien", "OW0 B R AY1 AH0 N"}, {"zywicki", "Z IH0 W IH1 K IY0"}}));
    QVERIFY(WordTables::ParseDictionary("module.exports = 1", &error).isEmpty());
    QVERIFY(!error.isEmpty());

    // The refused file above left its text in error, which would make the check for an empty error
    // below fail.
    error.clear();
    // Entries are trimmed and put in lower case before duplicates are removed, so "Ass" and "ass"
    // become one at the place of the first. Phrases with spaces and digits stay.
    QCOMPARE(WordTables::ParseOffensive("[\"Ass\", \"2 girls 1 cup\", \"ass\", \" dick \"]", &error),
             (QStringList{"ass", "2 girls 1 cup", "dick"}));
    QVERIFY(error.isEmpty());
    // Valid JSON, but an object and not a list, so it has to be refused as well.
    QVERIFY(WordTables::ParseOffensive("{\"en\": []}", &error).isEmpty());
    QVERIFY(!error.isEmpty());

    // Lower-case entries of three to six letters: no proper nouns, possessives, short or long words.
    QCOMPARE(WordTables::ParseWordList("A\nAmy\ncat\ncat's\nox\nramble\nrambled\nsap\r\nZulu\nsap\n"),
             (QStringList{"cat", "ramble", "sap"}));
}

void tst_wholename::initialsAndMonogram_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("middle");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("initials");
    QTest::addColumn<QString>("monogram");
    QTest::newRow("three names") << "peter"
                                 << "george"
                                 << "irving"
                                 << "PGI"
                                 << "PIG";
    QTest::newRow("no middle name") << "Ava"
                                    << " "
                                    << "Adams"
                                    << "AA"
                                    << "AA";
    // Each word of the middle name gives a letter. Initials keep the spoken order, L M A W; the
    // monogram moves the family letter to second place, L W M A.
    QTest::newRow("double middle name") << "Lily"
                                        << "Mary Ann"
                                        << "Ward"
                                        << "LMAW"
                                        << "LWMA";
    QTest::newRow("hyphenated names are one word") << "Mary-Kate"
                                                   << ""
                                                   << "Smith-Jones"
                                                   << "MS"
                                                   << "MS";
    // Leading marks are skipped to reach the first letter, so the middle name "<b>" gives B, and
    // accented letters keep their accents in upper case.
    QTest::newRow("marks and accents") << "élodie"
                                       << "<b>"
                                       << "Ørsted"
                                       << "ÉBØ"
                                       << "ÉØB";
    // The direction character in front is passed over and the first Hebrew letter is taken; these
    // letters have no upper case and stay as they are.
    QTest::newRow("right to left") << QString(QChar(0x202B)) + "שרה"
                                   << ""
                                   << "כהן"
                                   << "שכ"
                                   << "שכ";
}

void tst_wholename::initialsAndMonogram() {
    QFETCH(QString, first);
    QFETCH(QString, middle);
    QFETCH(QString, last);
    QFETCH(QString, initials);
    QFETCH(QString, monogram);
    // Only the text of each part is filled in, which shows that initials and monogram need no
    // pronunciation.
    const WholeName::Input in{{first, {}, {}}, {middle, {}, {}}, {last, {}, {}}};
    QCOMPARE(WholeName::InitialsOf(in), initials);
    QCOMPARE(WholeName::MonogramOf(in), monogram);
}

// The sentences are joined with one space in the order given: a warning gets the prefix "Warning:
// " but does not move ahead of the notes. No findings give an empty line.
void tst_wholename::reportLine() {
    QCOMPARE(WholeName::ReportLine({{Finding::Level::Note, "length", "The whole name has 8 letters."},
                                    {Finding::Level::Warning, "rhyme", "Ray Gray: the first name rhymes."}}),
             QStringLiteral("The whole name has 8 letters. Warning: Ray Gray: the first name rhymes."));
    QCOMPARE(WholeName::ReportLine({}), QString());
    // An empty name gives no findings at all, not even the count of letters.
    QVERIFY(WholeName::Check({}, {}).isEmpty());
}

// Runs on QCoreApplication, so no display is needed. A test here that opened a window would need
// QTEST_MAIN, as the web tests have.
QTEST_GUILESS_MAIN(tst_wholename)
#include "tst_wholename.moc"
