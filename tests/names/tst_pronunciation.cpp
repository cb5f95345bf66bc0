// SPDX-License-Identifier: MIT
#include "names/Pronunciation.h"

#include <QTest>

using Pronunciation::Form;
using Pronunciation::FromIpa;

// Checks how IPA text is read into a Form and how two names are then compared by sound. FromIpa
// feeds every comparison here, so when several tests fail together, look at forms() first.
// SpellingKey asks whether two forms give the same key, SoundAlike is a looser yes or no on two
// forms, and SpelledSoundAlike takes the written names into account as well. The first three tests
// read their rows from the _data slot of the same name, which Qt Test runs beforehand; the last
// one holds its cases inline.
class tst_pronunciation : public QObject {
    Q_OBJECT
private slots:
    // Every notation the data and espeak-ng write reads into the one form.
    void forms_data() {
        QTest::addColumn<QString>("ipa");
        QTest::addColumn<QString>("spelling");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("syllables");
        QTest::addColumn<int>("stress");
        // The dots of the source are not simply copied: a lone consonant between vowels opens the
        // next syllable, so kæθ.ər.ɪn becomes kæ.θə.rɪn. Stress is the zero-based index of the
        // stressed syllable.
        QTest::newRow("slashes, dots") << "/ˈkæθ.ər.ɪn/"
                                       << "Katherine"
                                       << "/ˈkæ.θə.rɪn/" << 3 << 0;
        // No slashes are needed when the text has IPA signs. The mark stands before the second of
        // four syllables, hence stress 1.
        QTest::newRow("bare, stress inside") << "əˈlɪviə"
                                             << "Olivia"
                                             << "/əˈlɪ.vi.ə/" << 4 << 1;
        QTest::newRow("brackets, length") << "[ʃɔːn]"
                                          << "Sean"
                                          << "/ʃɔn/" << 1 << 0;
        // The stress mark moves from before the vowel to before the syllable's first consonant,
        // kˈæ to ˈkæ, and ɹ is written r.
        QTest::newRow("espeak's marks before the vowel") << "kˈæθɹɪn"
                                                         << "Kathryn"
                                                         << "/ˈkæ.θrɪn/" << 2 << 0;
        // The notation has no final r, so it can come only from the spelling Oliver. The vowel ɒ
        // becomes ɑ.
        QTest::newRow("British vowel, r restored") << "/ˈɒlɪvə/"
                                                   << "Oliver"
                                                   << "/ˈɑ.lɪ.vər/" << 3 << 0;
        QTest::newRow("foreign vowels, American") << "/aɡusˈtin/"
                                                  << "Agustín"
                                                  << "/ɑ.gusˈtin/" << 3 << 2;
        // Both ways of writing the affricate end as the two letters dʒ. Without a stress mark the
        // stress is -1, even though the form has two syllables.
        QTest::newRow("tie bar and ligature affricates") << "d͡ʒeɪ.ʤən"
                                                         << "Jayjen"
                                                         << "/dʒeɪ.dʒən/" << 2 << -1;
        QTest::newRow("r-coloured vowel") << "/ˈdʒɝni/"
                                          << "Journey"
                                          << "/ˈdʒər.ni/" << 2 << 0;
        // The syllabic n̩ is written out as ən, which gives the second syllable its vowel.
        QTest::newRow("syllabic consonant") << "[ˈeɪdn̩]"
                                            << "Aden"
                                            << "/ˈeɪ.dən/" << 2 << 0;
        // A written break between two consonants is kept, θ.r, while the undotted θɹ of the espeak
        // row goes whole to the second syllable.
        QTest::newRow("y between consonants") << "/ˈkæθ.ryn/"
                                              << "Kathryn"
                                              << "/ˈkæθ.rɪn/" << 2 << 0;
        // Reading stops at the first transcription; the second, with its stress on the other
        // syllable, leaves no trace in the result.
        QTest::newRow("first of two alternatives") << "/ˈʃæmə/ or /ʃəˈmɑː/"
                                                   << "Shama"
                                                   << "/ˈʃæ.mə/" << 2 << 0;
        // The vowel ɛə comes out as plain ɛ before r. Its ə does not count as a syllable of its
        // own, so the total is four: mɑr, tɛ, ri, əs.
        QTest::newRow("a consonant written twice") << "/mɑːrˈtɛəriəs/"
                                                   << "Marterius"
                                                   << "/mɑrˈtɛ.ri.əs/" << 4 << 1;
        // From here on the input is not taken as IPA, and the result is the empty form: no text,
        // no syllables, stress -1.
        QTest::newRow("respelling") << "NO-lee-ah"
                                    << "Noelia"
                                    << "" << 0 << -1;
        QTest::newRow("respelling in lower case") << "zee-nah"
                                                  << "Zina"
                                                  << "" << 0 << -1;
        // The stress mark and the ə are IPA, but the hyphen still marks this as a respelling, so
        // IPA signs alone do not get a text accepted.
        QTest::newRow("hyphened j of an English respelling") << "ˈjak-sən"
                                                             << "Jaxson"
                                                             << "" << 0 << -1;
        QTest::newRow("plain letters, no slashes") << "kwayd"
                                                   << "Quaid"
                                                   << "" << 0 << -1;
        QTest::newRow("another script") << "いつき"
                                        << "Itsuki"
                                        << "" << 0 << -1;
        QTest::newRow("empty") << ""
                               << "X"
                               << "" << 0 << -1;
    }
    void forms() {
        QFETCH(QString, ipa);
        QFETCH(QString, spelling);
        QFETCH(QString, text);
        QFETCH(int, syllables);
        QFETCH(int, stress);
        // The spelling is passed on this first reading but not when the text is read back below.
        // The text must therefore already carry what the spelling added, such as the r of
        // /ˈɑ.lɪ.vər/. Empty forms skip that second reading.
        const Form f = FromIpa(ipa, spelling);
        QCOMPARE(f.text(), text);
        QCOMPARE(f.syllables(), syllables);
        QCOMPARE(f.stress, stress);
        // The card's text reads back into the same form.
        if (!f.isEmpty())
            QCOMPARE(FromIpa(f.text()), f);
    }

    // Spellings are names said alike once unstressed vowels are reduced and a schwa before a consonant
    // that can carry the syllable is dropped; other names stay apart.
    void spellingKeys_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        // The first form has a schwa before r, the second has none; dropping it makes the keys
        // equal.
        QTest::newRow("Katherine, Kathryn") << "/ˈkæθ.ər.ɪn/"
                                            << "/ˈkæθrɪn/" << true;
        QTest::newRow("Mohammed, Muhammad") << "/mɒˈhæməd/"
                                            << "məˈhæməd" << true;
        QTest::newRow("Jackson, Jaxson") << "/ˈdʒæksən/"
                                         << "/ˈdʒæk.sən/" << true;
        // The first vowels, ɑ and oʊ, are unstressed and reduce to the same thing. The stressed
        // vowels æ and ɑ differ too, and must still give one key in this second syllable.
        QTest::newRow("Mohammed, Mohamed") << "/mɑˈhæ.məd/"
                                           << "/moʊˈhɑ.məd/" << true;
        QTest::newRow("Sean, Shawn") << "/ʃɔːn/"
                                     << "ʃɔːn" << true;
        QTest::newRow("Michael, syllabic l") << "/ˈmaɪ.kəl/"
                                             << "/ˈmaɪkl̩/" << true;
        QTest::newRow("Olivia, Olive") << "əˈlɪviə"
                                       << "/ˈɒlɪv/" << false;
        QTest::newRow("Aiden, Auden") << "/ˈeɪdən/"
                                      << "/ˈɔːdən/" << false;
        QTest::newRow("Katherine, Katerina") << "/ˈkæθ.ər.ɪn/"
                                             << "/ˌkætəˈriːnə/" << false;
        QTest::newRow("Emma, Emmy") << "/ˈɛmə/"
                                    << "/ˈɛmi/" << false;
        // Reduction must spare a final oʊ. Otherwise it would become ə and Milo would share the
        // key of Myla.
        QTest::newRow("Milo, Myla: a final o is no schwa") << "/ˈmaɪ.loʊ/"
                                                           << "/ˈmaɪ.lə/" << false;
        // Reducing æ to ə and then dropping it before m would turn ræm into rm, so a word's first
        // vowel must not be lost this way.
        QTest::newRow("Ramatoulaye keeps its first vowel") << "/ræməˈtuːlaɪ/"
                                                           << "/rməˈtuːlaɪ/" << false;
    }
    void spellingKeys() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        const QString ka = Pronunciation::SpellingKey(FromIpa(a)), kb = Pronunciation::SpellingKey(FromIpa(b));
        // Two empty keys would be equal, so a row expecting true could pass on notation that was
        // never read.
        QVERIFY(!ka.isEmpty());
        QCOMPARE(ka == kb, same);
    }

    // Sound-alikes: equal forms, a close vowel, one weak sound more, the same first sound.
    void soundAlike_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("alike");
        // ɔ and ɑ count as close vowels; in the Camila row below, so do iː and ɪ.
        QTest::newRow("Sean, Shaun") << "/ʃɔːn/"
                                     << "/ʃɑn/" << true;
        QTest::newRow("Katherine, Kathryn") << "/ˈkæθ.ər.ɪn/"
                                            << "/ˈkæθrɪn/" << true;
        QTest::newRow("Camila, Camilla") << "/kəˈmiː.lə/"
                                         << "/kəˈmɪ.lə/" << true;
        // The j is the one weak sound that one side has more.
        QTest::newRow("William, Willam") << "/ˈwɪ.ljəm/"
                                         << "/ˈwɪ.ləm/" << true;
        QTest::newRow("the same sounds stressed elsewhere") << "/ɛ.liˈɑ.nə/"
                                                            << "/ˈɛ.li.ɑ.nə/" << true;
        QTest::newRow("Aiden, Ethan") << "/ˈeɪdən/"
                                      << "/ˈiːθən/" << false;
        // What follows the dʒ is identical, but the names begin with different sounds, which is
        // enough to refuse them.
        QTest::newRow("Aiden, Jayden") << "/ˈeɪdən/"
                                       << "/ˈdʒeɪdən/" << false;
        QTest::newRow("Emma, Jamie") << "/ˈɛmə/"
                                     << "/ˈdʒeɪmi/" << false;
        QTest::newRow("Michael, Makayla") << "/ˈmaɪ.kəl/"
                                          << "/məˈkeɪ.lə/" << false;
        // One extra sound is not forgiven when it is the final vowel, since that is what tells
        // Anna from Ann.
        QTest::newRow("Anna, Ann: the last sound is no weak one") << "/ˈænə/"
                                                                  << "/æn/" << false;
        // The extra sound here is the vowel i, a syllable of its own, so it is not let through as
        // the j of William is.
        QTest::newRow("Amelia, Amila") << "/əˈmiː.li.ə/"
                                       << "/əˈmiː.lə/" << false;
        QTest::newRow("Eliana, Alana") << "/ɛ.liˈɑ.nə/"
                                       << "/əˈlɑ.nə/" << false;
        QTest::newRow("Eliana, Ulyana: the vowel before the secondary stress is kept") << "/ˌɛ.liˈɑ.nə/"
                                                                                       << "/ʊˈljɑ.nə/" << false;
        // Two differences are accepted together here: i against ɪ, and a j between the vowels that
        // the other side lacks.
        QTest::newRow("Leah, Liya: the glide after a short i") << "/ˈli.ə/"
                                                               << "/ˈlɪ.jə/" << true;
        // æ and ɑ match in a stressed second syllable. The next row has the same pair in the first
        // syllable, where it must keep Danny and Donny apart.
        QTest::newRow("Muhammad, Mohamed: a stressed a after the first syllable") << "/məˈhæ.məd/"
                                                                                  << "/moʊˈhɑ.məd/" << true;
        QTest::newRow("Danny, Donny: not in the first") << "/ˈdæ.ni/"
                                                        << "/ˈdɑ.ni/" << false;
        // A final ə matches neither oʊ here nor eɪ in the next row, although unstressed vowels
        // elsewhere are treated loosely.
        QTest::newRow("Mia, Mio") << "/ˈmi.ə/"
                                  << "/ˈmi.oʊ/" << false;
        QTest::newRow("Camila, Kamile: nor a final e said ay") << "/kəˈmi.lə/"
                                                               << "/kəˈmi.leɪ/" << false;
        // ɪ and ɛ match as the unstressed first vowel, whereas ɛ and ʊ in the Ulyana row do not.
        QTest::newRow("Isabella, Esabella: its front vowels are one") << "/ɪ.zəˈbɛ.lə/"
                                                                      << "/ɛ.zəˈbɛ.lə/" << true;
    }
    void soundAlike() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, alike);
        QCOMPARE(Pronunciation::SoundAlike(FromIpa(a), FromIpa(b)), alike);
        // Swapping the arguments must not change the answer, so a rule about one side having an
        // extra sound has to work in both directions.
        QCOMPARE(Pronunciation::SoundAlike(FromIpa(b), FromIpa(a)), alike);
    }

    // The spelled path: a rare spelling whose source wrote its sound from its letters.
    void spelledSoundAlike() {
        // The stressed vowels aɪ and iː are far apart, but the consonants agree and the spellings
        // differ just in the order of a and e.
        QVERIFY(Pronunciation::SpelledSoundAlike(QStringLiteral("Michael"), FromIpa(u"/ˈmaɪ.kəl/"),
                                                 QStringLiteral("Micheal"), FromIpa(u"/ˈmiː.kəl/")));
        // Close spellings do not excuse a different final vowel, ə against i.
        QVERIFY(!Pronunciation::SpelledSoundAlike(QStringLiteral("Emma"), FromIpa(u"/ˈɛmə/"), QStringLiteral("Emmy"),
                                                  FromIpa(u"/ˈɛmi/")));
        // Nor do they excuse a different consonant, d against t.
        QVERIFY(!Pronunciation::SpelledSoundAlike(QStringLiteral("Jayden"), FromIpa(u"/ˈdʒeɪdən/"),
                                                  QStringLiteral("Jayton"), FromIpa(u"/ˈdʒeɪtən/")));
        // One letter differs, and so does the stressed vowel; unlike Michael and Micheal, this
        // pair must stay apart.
        QVERIFY(!Pronunciation::SpelledSoundAlike(QStringLiteral("Luna"), FromIpa(u"/ˈluːnə/"), QStringLiteral("Lana"),
                                                  FromIpa(u"/ˈlɑːnə/")));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_pronunciation)
#include "tst_pronunciation.moc"
