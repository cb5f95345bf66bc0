// SPDX-License-Identifier: MIT
// The CMU dictionary's ARPAbet read into phoneme forms: the phonemes, where the syllables part, the
// stress, and tokens that are not ARPAbet refused.
#include "names/Arpabet.h"

#include <QTest>

// Checks two uses of ARPAbet text: ToForm() turns it into phonemes with a syllable number for each
// and the place of the stress, and Pack() with Unstored() takes it to a compact stored value and
// back. Each test slot runs once for each row of its _data slot. Text that ToForm() refuses gives
// an empty form, while text that Pack() refuses gives an empty array and is stored as it stands.
class tst_arpabet : public QObject {
    Q_OBJECT
private slots:
    // syllableOf has one number for each phoneme, not for each token, counted from 0. stress is
    // the number of the stressed syllable, or -1 when there is none or the text is refused.
    void toForm_data() {
        QTest::addColumn<QString>("arpabet");
        QTest::addColumn<QString>("phonemes"); // blank-separated; empty: refused
        QTest::addColumn<QString>("syllableOf");
        QTest::addColumn<int>("stress");
        // Six tokens give seven phonemes because ER0 yields both ə and r. The syllables are k æ, θ
        // ə r and ɪ n: θ opens the second, while r stays with its schwa.
        QTest::newRow("Katherine: ER is schwa and r") << "K AE1 TH ER0 IH0 N"
                                                      << "k æ θ ə r ɪ n"
                                                      << "0 0 1 1 2 2 2" << 0;
        // Of the three consonants between the vowels, n closes the first syllable, since n d r
        // cannot begin one but d r can.
        QTest::newRow("Andrew: the onset dr goes with the next vowel") << "AE1 N D R UW0"
                                                                       << "æ n d r u"
                                                                       << "0 0 1 1 1" << 0;
        QTest::newRow("Ashley: sh l is no onset") << "AE1 SH L IY0"
                                                  << "æ ʃ l i"
                                                  << "0 0 1 1" << 0;
        // ER splits into ə and r even when stressed, unlike AH, whose vowel changes with the
        // stress.
        QTest::newRow("Irving: ng closes its syllable") << "ER1 V IH0 NG"
                                                        << "ə r v ɪ ŋ"
                                                        << "0 0 1 1 1" << 0;
        QTest::newRow("Ava: AH0 is schwa") << "EY1 V AH0"
                                           << "eɪ v ə"
                                           << "0 1 1" << 0;
        QTest::newRow("stressed AH is a wedge") << "K AH1 T"
                                                << "k ʌ t"
                                                << "0 0 0" << 0;
        // Two vowels side by side make two syllables, so the last ə stands alone as number 2.
        QTest::newRow("stress on the second syllable") << "M AH0 R IY1 AH0"
                                                       << "m ə r i ə"
                                                       << "0 0 1 1 2" << 1;
        QTest::newRow("secondary stress when no primary") << "EY2 B IY0"
                                                          << "eɪ b i"
                                                          << "0 1 1" << 0;
        // The digit 0 makes the vowel valid but marks no stress. The form is filled and its stress
        // is -1, so -1 alone does not mean refusal.
        QTest::newRow("no stress marked") << "AH0"
                                          << "ə"
                                          << "0" << -1;
        QTest::newRow("lower case and extra blanks") << " jh  ae1 k "
                                                     << "dʒ æ k"
                                                     << "0 0 0" << 0;
        // One bad token empties the whole form; the good tokens around it are not kept.
        QTest::newRow("unknown token") << "K XX1 T"
                                       << ""
                                       << "" << -1;
        // ToForm() insists on the digit, though Pack() accepts a bare AA in the rows further down.
        QTest::newRow("vowel without stress digit") << "K AE T"
                                                    << ""
                                                    << "" << -1;
        QTest::newRow("consonant with a digit") << "K1 AE1"
                                                << ""
                                                << "" << -1;
        // Both tokens are valid, but without a vowel there is no syllable to put them in.
        QTest::newRow("no vowel") << "S T"
                                  << ""
                                  << "" << -1;
        QTest::newRow("empty") << ""
                               << ""
                               << "" << -1;
    }
    void toForm() {
        QFETCH(QString, arpabet);
        QFETCH(QString, phonemes);
        QFETCH(QString, syllableOf);
        QFETCH(int, stress);
        const Pronunciation::Form f = Arpabet::ToForm(arpabet);
        QCOMPARE(f.phonemes.join(QLatin1Char(' ')), phonemes);
        QStringList syllables;
        for (int s : f.syllableOf)
            syllables += QString::number(s);
        QCOMPARE(syllables.join(QLatin1Char(' ')), syllableOf);
        QCOMPARE(f.stress, stress);
        // The numbers rise from 0, so the last one plus one is the count. The guard is needed
        // because constLast() must not be called on the empty list of a refused row.
        if (!f.isEmpty())
            QCOMPARE(f.syllables(), f.syllableOf.constLast() + 1);
    }

    // The stored form gives back the very text: packed where every token is ARPAbet with one blank between,
    // kept as text otherwise; a packed value of a place beyond the table reads as nothing.
    void stored_data() {
        QTest::addColumn<QString>("arpabet");
        QTest::addColumn<int>("packedBytes"); // 0: kept as text
        QTest::newRow("Katherine") << "K AE1 TH ER0 IH0 N" << 6;
        // One byte holds a symbol together with its stress, so five tokens take five bytes, and
        // "no digit" must stay distinct from digit 0.
        QTest::newRow("every stress and none") << "AXR0 AXR1 AXR2 ZH AA" << 5;
        QTest::newRow("one token") << "AH0" << 1;
        // Packing would lose the small letters, and the text has to come back exactly, so it is
        // not packed.
        QTest::newRow("lower case") << "k ae1 t" << 0;
        QTest::newRow("two blanks") << "K  AE1 T" << 0;
        QTest::newRow("trailing blank") << "K AE1 T " << 0;
        QTest::newRow("stress 3") << "K AE3 T" << 0;
        QTest::newRow("two digits") << "K AE01 T" << 0;
        QTest::newRow("not a symbol") << "K Q T" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void stored() {
        QFETCH(QString, arpabet);
        QFETCH(int, packedBytes);
        const QByteArray packed = Arpabet::Pack(arpabet);
        QCOMPARE(packed.size(), packedBytes);
        // An empty array from Pack() means "keep the text". The type inside the QVariant tells
        // Unstored() what it has: a string comes back unchanged, a byte array is unpacked.
        QCOMPARE(Arpabet::Unstored(packed.isEmpty() ? QVariant(arpabet) : QVariant(packed)), arpabet);
        if (!packed.isEmpty())
            QCOMPARE(Arpabet::ToForm(Arpabet::Unstored(packed)).phonemes, Arpabet::ToForm(arpabet).phonemes);
    }
    void unstoredOutOfTable() {
        // The length is given so that the array holds exactly one byte. An unset QVariant, as in
        // the next line, likewise gives an empty string.
        QCOMPARE(Arpabet::Unstored(QVariant(QByteArray("\x3f", 1))), QString());
        QCOMPARE(Arpabet::Unstored(QVariant()), QString());
    }
};

QTEST_GUILESS_MAIN(tst_arpabet)
#include "tst_arpabet.moc"
