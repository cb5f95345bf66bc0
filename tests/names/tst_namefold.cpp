// SPDX-License-Identifier: MIT
#include "names/NameFold.h"

#include <QTest>

// Checks NameFold::Fold, which turns a name into a lower-case form without accents, by comparing
// its result with a literal for a list of names. Qt Test runs fold_data() first, then calls fold()
// once per row. A new case needs just a row, and the row's label is what a failure reports.
class tst_namefold : public QObject {
    Q_OBJECT
private slots:
    void fold_data();
    void fold();
};

void tst_namefold::fold_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("plain") << "Anna"
                           << "anna";
    QTest::newRow("acute") << "Zoé"
                           << "zoe";
    QTest::newRow("diaeresis capital") << "ÄNNE"
                                       << "anne";
    QTest::newRow("sharp s") << "Strauß"
                             << "strauss";
    QTest::newRow("capital sharp s") << "STRAUẞ"
                                     << "strauss";
    // Unicode gives ł no decomposition into l plus a mark, so stripping marks after normalising
    // would leave it as it is. The same holds for ø, æ, đ, ð, ı and œ in the rows below.
    QTest::newRow("stroke l") << "Łucja"
                              << "lucja";
    QTest::newRow("slashed o") << "Søren"
                               << "soren";
    QTest::newRow("ash") << "Æsa"
                         << "aesa";
    QTest::newRow("stroke d") << "Đurđa"
                              << "durda";
    QTest::newRow("eth") << "Guðrún"
                         << "gudrun";
    QTest::newRow("cedilla capital") << "Şule"
                                     << "sule";
    // Full Unicode lower-casing turns İ into i plus a combining dot (U+0307), and that dot must go
    // too.
    QTest::newRow("dotted capital I") << "İrem"
                                      << "irem";
    QTest::newRow("dotless i") << "Işık"
                               << "isik";
    // Here the accents are separate code points after their letters, unlike the precomposed é
    // above.
    QTest::newRow("combining marks") << QString::fromUtf8("Zoe\u0308 Ame\u0301lie") << "zoe amelie";
    QTest::newRow("ligature fi") << QString::fromUtf8("\uFB01ona") << "fiona";
    QTest::newRow("ligature oe") << "Œdipe"
                                 << "oedipe";
    // Word-final ς becomes σ, so capitals and small letters meet: ΣΟΦΙΑ and Σοφία both give σοφια.
    QTest::newRow("Greek sigmas") << "ΣΟΦΙΑ Σοφία σοφίας"
                                  << "σοφια σοφια σοφιασ";
    QTest::newRow("Greek tonos") << "Ελένη"
                                 << "ελενη";
    QTest::newRow("Cyrillic pair") << "НАТАША"
                                   << "наташа";
    QTest::newRow("Cyrillic short i loses its breve") << "Андрей"
                                                      << "андреи";
    QTest::newRow("Cyrillic yo") << "Алёна"
                                 << "алена";
    QTest::newRow("Armenian pair") << "ԱՆԻ"
                                   << "անի";
    QTest::newRow("uncased script unchanged") << "ناجح"
                                              << "ناجح";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_namefold::fold() {
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(NameFold::Fold(text), folded);
}

QTEST_APPLESS_MAIN(tst_namefold)
#include "tst_namefold.moc"
