// SPDX-License-Identifier: MIT
// The CMU dictionary's ARPAbet read into phoneme forms: the phonemes, where the syllables part, the
// stress, and tokens that are not ARPAbet refused.
#include "names/Arpabet.h"

#include <QTest>

class tst_arpabet : public QObject {
    Q_OBJECT
private slots:
    void toForm_data() {
        QTest::addColumn<QString>("arpabet");
        QTest::addColumn<QString>("phonemes"); // blank-separated; empty: refused
        QTest::addColumn<QString>("syllableOf");
        QTest::addColumn<int>("stress");
        QTest::newRow("Katherine: ER is schwa and r") << "K AE1 TH ER0 IH0 N"
                                                      << "k æ θ ə r ɪ n"
                                                      << "0 0 1 1 2 2 2" << 0;
        QTest::newRow("Andrew: the onset dr goes with the next vowel") << "AE1 N D R UW0"
                                                                       << "æ n d r u"
                                                                       << "0 0 1 1 1" << 0;
        QTest::newRow("Ashley: sh l is no onset") << "AE1 SH L IY0"
                                                  << "æ ʃ l i"
                                                  << "0 0 1 1" << 0;
        QTest::newRow("Irving: ng closes its syllable") << "ER1 V IH0 NG"
                                                        << "ə r v ɪ ŋ"
                                                        << "0 0 1 1 1" << 0;
        QTest::newRow("Ava: AH0 is schwa") << "EY1 V AH0"
                                           << "eɪ v ə"
                                           << "0 1 1" << 0;
        QTest::newRow("stressed AH is a wedge") << "K AH1 T"
                                                << "k ʌ t"
                                                << "0 0 0" << 0;
        QTest::newRow("stress on the second syllable") << "M AH0 R IY1 AH0"
                                                       << "m ə r i ə"
                                                       << "0 0 1 1 2" << 1;
        QTest::newRow("secondary stress when no primary") << "EY2 B IY0"
                                                          << "eɪ b i"
                                                          << "0 1 1" << 0;
        QTest::newRow("no stress marked") << "AH0"
                                          << "ə"
                                          << "0" << -1;
        QTest::newRow("lower case and extra blanks") << " jh  ae1 k "
                                                     << "dʒ æ k"
                                                     << "0 0 0" << 0;
        QTest::newRow("unknown token") << "K XX1 T"
                                       << ""
                                       << "" << -1;
        QTest::newRow("vowel without stress digit") << "K AE T"
                                                    << ""
                                                    << "" << -1;
        QTest::newRow("consonant with a digit") << "K1 AE1"
                                                << ""
                                                << "" << -1;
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
        if (!f.isEmpty())
            QCOMPARE(f.syllables(), f.syllableOf.constLast() + 1);
    }
};

QTEST_GUILESS_MAIN(tst_arpabet)
#include "tst_arpabet.moc"
