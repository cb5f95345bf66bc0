// SPDX-License-Identifier: MIT
// The checks of the shortlist Save over numbers: rows shown, names selected, the selection limit.
#include "search/SaveRules.h"

#include <QTest>

using namespace SaveRules;

class TestSaveRules : public QObject {
    Q_OBJECT
private slots:
    void checkSave_data() {
        QTest::addColumn<int>("shownRows");
        QTest::addColumn<qlonglong>("selected");
        QTest::addColumn<qlonglong>("limit");
        QTest::addColumn<int>("check");
        QTest::addColumn<bool>("goesAhead");
        // The outcome travels through the table as an int, so the enum needs no metatype of its
        // own for addColumn and QFETCH.
        const int ok = int(SaveCheck::Ok);
        // Nothing shown wins over a store that holds selected names.
        QTest::newRow("nothing shown, names selected") << 0 << 5LL << 50LL << int(SaveCheck::NoRows) << false;
        QTest::newRow("nothing shown, nothing selected") << 0 << 0LL << 50LL << int(SaveCheck::NoRows) << false;
        QTest::newRow("nothing selected") << 100 << 0LL << 50LL << int(SaveCheck::NoneSelected) << false;
        // 0 selected is not more than a limit of 0, so a test of the limit alone would call this
        // row Ok; the empty selection needs its own check.
        QTest::newRow("nothing selected, zero limit") << 1 << 0LL << 0LL << int(SaveCheck::NoneSelected) << false;
        QTest::newRow("under the limit") << 1 << 3LL << 50LL << ok << true;
        QTest::newRow("at the limit") << 1 << 20LL << 20LL << ok << true;
        // 25 is more than 20, yet goesAhead is true: the limit leads to a warning and not to a
        // refusal. The row above it, 20 of 20, fixes the limit itself as still Ok.
        QTest::newRow("25 over a limit of 20: warned, saved") << 1 << 25LL << 20LL << int(SaveCheck::OverLimit) << true;
        QTest::newRow("zero limit") << 1 << 1LL << 0LL << int(SaveCheck::OverLimit) << true;
    }
    void checkSave() {
        QFETCH(int, shownRows);
        QFETCH(qlonglong, selected);
        QFETCH(qlonglong, limit);
        QFETCH(int, check);
        QFETCH(bool, goesAhead);
        const SaveCheck c = CheckSave(shownRows, selected, limit);
        QCOMPARE(int(c), check);
        // Compared apart from the check because two outcomes let the save run, Ok and OverLimit.
        QCOMPARE(SaveGoesAhead(c), goesAhead);
    }

    void messages() {
        // The limit goes in as text and is expected back in the OverLimit wording alone.
        QCOMPARE(SaveCheckMessage(SaveCheck::NoRows, QStringLiteral("20")), QStringLiteral("No record found!"));
        QCOMPARE(SaveCheckMessage(SaveCheck::NoneSelected, QStringLiteral("20")),
                 QStringLiteral("No record selected!"));
        QCOMPARE(SaveCheckMessage(SaveCheck::OverLimit, QStringLiteral("20")),
                 QStringLiteral("Warning: You have selected more than 20 names.\r\nPlease limit your choices to less "
                                "than or equal 20 otherwise\r\nyou will have too many names to choose from."));
        // Ok has nothing to tell the user, so its text is empty.
        QVERIFY(SaveCheckMessage(SaveCheck::Ok, QStringLiteral("20")).isEmpty());
    }
};

QTEST_MAIN(TestSaveRules)
#include "tst_saverules.moc"
