// SPDX-License-Identifier: MIT
#include "data/AccessDialect.h"
#include "data/PasswordFile.h"
#include "data/Statement.h"
#include "support/TestInstallation.h"

#include <QTest>

// Tests the data layer from the bottom up: the scrambling and line reading of the password file,
// the building and translating of SQL text, then queries, transactions and prepared statements on
// a test store. The early tests call plain functions; the later ones make a TestInstallation each,
// once per data row, so that no row sees the changes of another. Its prompter records the messages
// shown, and a test that provokes one calls expectAny() first. Statement shows no messages, so its
// tests ask failed() and error() instead.
class tst_accesslayer : public QObject {
    Q_OBJECT
private slots:
    void unscramble_data();
    void unscramble();
    void scrambleRoundTrip();
    void firstLine_data();
    void firstLine();
    void replaceChar_data();
    void replaceChar();
    void sqlRendering();
    void dialect_data();
    void dialect();
    void getFieldValue_data();
    void getFieldValue();
    void failingQueryShowsOneMessage();
    void getTopN_data();
    void getTopN();
    void transactionRollsBack();
    void boundValuesCannotChangeStatement();
    void likeMatches_data();
    void likeMatches();
    void statementBindsAndReads_data();
    void statementBindsAndReads();
    void statementRunsAgainAndTellsFailures();
};

void tst_accesslayer::unscramble_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("expected");
    // Ten characters with an eight-letter key use key positions 2..8, 1, 2, 3.
    const QByteArray key = "BCDEFGHA"; // codes 66..72, 65
    QByteArray text(10, '\0');
    // Positions count from 1, and the first character takes position 2: for the character at index
    // i the position is (i + 1) % 8 + 1, so index 6 takes 8 and index 7 comes round to 1.
    const int positions[] = {2, 3, 4, 5, 6, 7, 8, 1, 2, 3};
    // Scrambles by adding the code of the key letter. The first byte is 97 + 67 = 164, with C at
    // position 2; taking 67 away again gives the 'a' expected.
    for (int i = 0; i < 10; ++i)
        text[i] = char('a' + key.at(positions[i] - 1));
    QTest::newRow("key positions") << text << key << QByteArray(10, 'a');
    QTest::newRow("empty key") << QByteArray("abc") << QByteArray() << QByteArray("abc");
    // A single character already uses key position 2, here b, and the key is raised to capitals
    // first: 120 + 66 is stored, and 66, not 98, is taken away.
    QTest::newRow("lower-case key") << QByteArray(1, char('x' + 'B')) << QByteArray("abcdefgh") << QByteArray("x");
    // The subtraction works modulo 256: 1 - 66 = -65, which becomes 191.
    QTest::newRow("wraps below zero") << QByteArray(1, char(1)) << QByteArray("AB")
                                      << QByteArray(1, char(1 - 66 + 256));
    QTest::newRow("empty text") << QByteArray() << QByteArray("ABCDEFGH") << QByteArray();
}

void tst_accesslayer::unscramble() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, expected);
    QCOMPARE(UnscrambleText(text, key), expected);
}

void tst_accesslayer::scrambleRoundTrip() {
    const QByteArray pw = "Secret0123abcXYZ";
    // The key is given in capitals one way and in small letters the other, so its case must not
    // matter. Sixteen characters go round the eight-letter key twice.
    QCOMPARE(UnscrambleText(ScrambleText(pw, "QWERTYUI"), "qwertyui"), pw);
}

void tst_accesslayer::firstLine_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("hasLine");
    QTest::addColumn<QByteArray>("line");
    // No content at all gives no line, which differs from a first line that is there but empty, as
    // in the next row.
    QTest::newRow("zero bytes") << QByteArray() << false << QByteArray();
    QTest::newRow("empty first line") << QByteArray("\r\nabc") << true << QByteArray();
    QTest::newRow("CR LF") << QByteArray("abc\r\ndef") << true << QByteArray("abc");
    QTest::newRow("LF") << QByteArray("abc\ndef") << true << QByteArray("abc");
    // The end of the content ends the line as well.
    QTest::newRow("no line end") << QByteArray("abc") << true << QByteArray("abc");
}

void tst_accesslayer::firstLine() {
    QFETCH(QByteArray, content);
    QFETCH(bool, hasLine);
    QFETCH(QByteArray, line);
    const auto got = FirstLine(content);
    // On a mismatch QCOMPARE leaves the test, so the value below is read only when there is one.
    QCOMPARE(got.has_value(), hasLine);
    if (hasLine)
        QCOMPARE(*got, line);
}

void tst_accesslayer::replaceChar_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("O'Neil") << "O'Neil"
                            << "O''Neil";
    // Each apostrophe of the input is doubled once; those added are not doubled again, or two
    // would become more than four.
    QTest::newRow("two apostrophes") << "''"
                                     << "''''";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("wildcards and blanks stay") << " a%_b "
                                               << " a%_b ";
}

void tst_accesslayer::replaceChar() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The last argument is added beside the character found and does not take its place: putting
    // an apostrophe for an apostrophe would leave O'Neil as it was.
    QCOMPARE(ReplaceChar(text, QLatin1Char('\''), QStringLiteral("'")), expected);
}

void tst_accesslayer::sqlRendering() {
    // The second value holds a question mark of its own, which must be rendered as text and not be
    // taken for another placeholder.
    const Sql s = Sql("where name_desc = ") + Sql::value("a'b") + " and x like " + Sql::value("%?%") + " ";
    // The text for the store carries placeholders in the order of the values; rendered() writes
    // the values in as literals, with apostrophes doubled.
    QCOMPARE(s.text(), QStringLiteral("where name_desc = ? and x like ? "));
    QCOMPARE(s.rendered(), QStringLiteral("where name_desc = 'a''b' and x like '%?%' "));
}

void tst_accesslayer::dialect_data() {
    QTest::addColumn<QString>("access");
    QTest::addColumn<QString>("sqlite");
    QTest::newRow("plain") << "select a from t "
                           << "select a from t ";
    // The count moves from behind select to the end, after the order by, since SQLite takes its
    // LIMIT there. The blank at the end stays last, so that more text could follow.
    QTest::newRow("top") << "select top 100 a, b from t where x = ? order by a "
                         << "select a, b from t where x = ? order by a LIMIT 100 ";
    QTest::newRow("insert select top") << "INSERT INTO tbltemp select top 50 a from t order by a desc "
                                       << "INSERT INTO tbltemp select a from t order by a desc LIMIT 50 ";
    QTest::newRow("upper case") << "SELECT TOP 7 * FROM t"
                                << "SELECT * FROM t LIMIT 7";
    // The word top must stand alone to be translated; topn begins with the same letters but is a
    // column.
    QTest::newRow("top inside a name is kept") << "select topn from tblsetup "
                                               << "select topn from tblsetup ";
}

void tst_accesslayer::dialect() {
    QFETCH(QString, access);
    QFETCH(QString, sqlite);
    QCOMPARE(AccessToSqlite(access), sqlite);
}

void tst_accesslayer::getFieldValue_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // The condition 0 is never true, so the query succeeds without a row. That and a null field
    // both read as empty text.
    QTest::newRow("no row") << "select versionno from tblsetup where 0 "
                            << "";
    QTest::newRow("null") << "select null from tblsetup "
                          << "";
    QTest::newRow("trimmed") << "select ' abc ' from tblsetup "
                             << "abc";
    // Counts the two names that the test puts into its store.
    QTest::newRow("count as digits") << "select count(*) from tblmaster "
                                     << "2";
}

void tst_accesslayer::getFieldValue() {
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    TestInstallation inst({{"Anna", "G", "Hebrew", "grace"}, {"Ben", "B", "Hebrew", "son"}});
    QVERIFY(inst.ok());
    QCOMPARE(inst.db->GetFieldValue(Sql(sql)), expected);
    // A missing row or a null is an ordinary answer and must not bring up a message.
    QVERIFY(inst.prompter.shown().isEmpty());
}

void tst_accesslayer::failingQueryShowsOneMessage() {
    TestInstallation inst;
    QVERIFY(inst.ok());
    // Announced before each failing call, three times in all, to match the three messages counted
    // at the end.
    inst.prompter.expectAny();
    // The result of a failure is the same empty text as that of a missing row; only the message
    // tells them apart.
    QCOMPARE(inst.db->GetFieldValue("select nosuchcolumn from tblsetup "), QString());
    QCOMPARE(inst.prompter.shown().size(), 1);
    QCOMPARE(inst.prompter.shown().first().title, QStringLiteral("Error"));
    QCOMPARE(inst.prompter.shown().first().icon, MessageIcon::Critical);
    QVERIFY(inst.prompter.shown().first().text.contains(QStringLiteral("nosuchcolumn")));
    inst.prompter.expectAny();
    QVERIFY(!inst.db->ExecuteSQL("delete from nosuchtable"));
    inst.prompter.expectAny();
    QVERIFY(!inst.db->OpenRecordset("select * from nosuchtable").has_value());
    QCOMPARE(inst.prompter.shown().size(), 3);
}

void tst_accesslayer::getTopN_data() {
    // The column holds an SQL expression and not a plain value: the inner quotes make a text,
    // while null without quotes is the SQL null.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("10") << "10"
                        << "10";
    QTest::newRow("blanks") << "' 10 '"
                            << "10";
    // The digits at the start count and the rest is dropped; where there are none, as in the next
    // two rows, the answer is "0".
    QTest::newRow("7 picks") << "'7 picks'"
                             << "7";
    QTest::newRow("null") << "null"
                          << "0";
    QTest::newRow("empty") << "''"
                           << "0";
}

void tst_accesslayer::getTopN() {
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    TestInstallation inst;
    // Joined into the statement rather than bound, because a bound "null" would be stored as a
    // four-letter text.
    QVERIFY(inst.db->ExecuteSQL(Sql("update tblsetup set topn = " + stored)));
    QCOMPARE(inst.db->GetTopN(), expected);
}

void tst_accesslayer::transactionRollsBack() {
    TestInstallation inst;
    QVERIFY(inst.db->ExecuteSQL("insert into tbltopn(t10_id, t10_name) values('01', 'Old')"));
    inst.prompter.expectAny();
    // The delete succeeds and the insert fails on its unknown column, so the function returns
    // false and the delete must be undone with it.
    const bool ok = inst.db->RunInTransaction([&] {
        return inst.db->ExecuteSQL("delete from tbltopn") &&
               inst.db->ExecuteSQL("insert into tbltopn(t10_id, nosuch) values('01', 'New')");
    });
    QVERIFY(!ok);
    // The old row is back, and the store holds nothing of the new one.
    QCOMPARE(inst.column("select t10_name from tbltopn"), QStringList{"Old"});
}

void tst_accesslayer::boundValuesCannotChangeStatement() {
    TestInstallation inst({{"Anna", "G", "Hebrew", "grace"}});
    const Sql s = Sql("select count(*) from tblmaster where name_desc = ") + Sql::value("x'; drop table tblmaster; --");
    // The whole value is compared as one name, which no row has, so the count is 0 and not an
    // error.
    QCOMPARE(inst.db->GetFieldValue(s), QStringLiteral("0"));
    // The table still exists with its one row, so the drop inside the value was not run.
    QCOMPARE(inst.value("select count(*) from tblmaster"), QStringLiteral("1"));
}

namespace {
void likeRow(const char* name, const char* text, const char* pattern, const char* expected) {
    QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(pattern) << QString::fromUtf8(expected);
}
} // namespace

void tst_accesslayer::likeMatches_data() {
    QTest::addColumn<QString>("text"); // an SQL expression, so that it may hold bytes that are no UTF-8
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    likeRow("contains, case ignored", "'JoANNa'", "%ann%", "1");
    likeRow("contains, the whole text", "'ann'", "%ann%", "1");
    // The first a is followed by another a, so the match must start again at the second character
    // to find ann.
    likeRow("contains, after a false start", "'aannn'", "%ann%", "1");
    likeRow("contains, too short", "'an'", "%ann%", "0");
    likeRow("contains, apart", "'an-na'", "%ann%", "0");
    likeRow("contains, between accents", "'Ännä'", "%nn%", "1");
    likeRow("contains, not an accented letter", "'Ännä'", "%ann%", "0");
    // The byte c3 opens a two-byte character in UTF-8. A reader that swallowed the next byte with
    // it would lose the a and miss the match.
    likeRow("contains, after a broken byte", "cast(x'c3' || 'ann' as text)", "%ann%", "1");
    likeRow("contains, nothing", "''", "%%", "1");
    likeRow("starts with", "'ANNA'", "ann%", "1");
    likeRow("starts with, later", "'xanna'", "ann%", "0");
    likeRow("ends with", "'joANN'", "%ann", "1");
    likeRow("ends with, earlier", "'annx'", "%ann", "0");
    likeRow("exact", "'ANN'", "ann", "1");
    likeRow("exact, longer", "'anna'", "ann", "0");
    likeRow("accented pattern", "'renée'", "%ée%", "1");
    // Case is ignored for the plain letters a to z, as the rows above show, but not for accented
    // ones.
    likeRow("accent case is not ignored", "'é'", "%É%", "0");
    likeRow("one character", "'anon'", "%a_o%", "1");
    // A null text gives null, neither 1 nor 0, and GetFieldValue reads that as empty text.
    likeRow("null text", "null", "%a%", "");
}

// The store's like() on the pattern shapes that take the byte-wise way and on those that do not.
void tst_accesslayer::likeMatches() {
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    TestInstallation inst({{"Anna", "G", "Hebrew", "grace"}});
    QVERIFY(inst.ok());
    // The text is joined in as an expression while the pattern is bound. The sum further down runs
    // over the text, 'x' and the text again: for %ann% on 'JoANNa' it is 1 + 0 + 1 = 2, and for %%
    // on an empty text 3, as 'x' matches too. Nulls are skipped by sum, which leaves the 0 of 'x'
    // in the last row of the data.
    QCOMPARE(inst.db->GetFieldValue(Sql("select ") + Sql(text) + " like " + Sql::value(pattern)), expected);
    // Row after row with the same pattern, as a scan meets it.
    QCOMPARE(inst.db->GetFieldValue(Sql("select sum(t like ") + Sql::value(pattern) + ") from (select " + Sql(text) +
                                    " as t union all select 'x' union all select " + Sql(text) + ")"),
             QString::number(2 * expected.toInt() +
                             inst.db->GetFieldValue(Sql("select 'x' like ") + Sql::value(pattern)).toInt()));
}

void tst_accesslayer::statementBindsAndReads_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariant>("read");
    QTest::newRow("null") << QVariant() << "null" << QVariant();
    // 2 to the power of 40 does not fit into 32 bits, so a value cut to an int on the way would
    // show.
    QTest::newRow("whole number") << QVariant(qlonglong(1) << 40) << "integer" << QVariant(qlonglong(1) << 40);
    // Goes in as an int and comes back as a 64-bit number, the one width in which whole numbers
    // are read.
    QTest::newRow("int") << QVariant(-7) << "integer" << QVariant(qlonglong(-7));
    QTest::newRow("real") << QVariant(2.5) << "real" << QVariant(2.5);
    QTest::newRow("text") << QVariant(QStringLiteral("O'Neil")) << "text" << QVariant(QStringLiteral("O'Neil"));
    // A null QString is bound as an empty text; only an invalid QVariant becomes the SQL null.
    QTest::newRow("empty text") << QVariant(QString()) << "text" << QVariant(QString(""));
    QTest::newRow("byte order mark kept")
        << QVariant(QStringLiteral("\uFEFFAnna")) << "text" << QVariant(QStringLiteral("\uFEFFAnna"));
    // The length is given because the data begins with a zero byte, where a plain C string would
    // end. The byte ff is not valid UTF-8, so a detour through text would change it.
    QTest::newRow("blob") << QVariant(QByteArray("\0\1\xff", 3)) << "blob" << QVariant(QByteArray("\0\1\xff", 3));
}

// Each kind of value is stored as its own type and reads back unchanged, by index and by name.
void tst_accesslayer::statementBindsAndReads() {
    QFETCH(QVariant, value);
    QFETCH(QString, type);
    QFETCH(QVariant, read);
    TestInstallation inst;
    QVERIFY(inst.ok());
    // The ?1 refers to the first placeholder again, so the statement has one parameter, and typeof
    // looks at the very value that is read back.
    Statement st(*inst.db, "select ? as Value, typeof(?1) as Kind");
    QVERIFY2(st.isValid(), qPrintable(st.error()));
    QCOMPARE(st.parameterCount(), 1);
    QVERIFY(st.bind({value}));
    QVERIFY(st.next());
    QCOMPARE(st.columnCount(), 2);
    QCOMPARE(st.columnName(0), QStringLiteral("Value"));
    // Column names are found without regard to case: kind here and VALUE below match Kind and
    // Value.
    QCOMPARE(st.text("kind"), type);
    QCOMPARE(st.value(0), read);
    QCOMPARE(st.value("VALUE"), read);
    QCOMPARE(st.isNull(0), !read.isValid());
    QVERIFY(!st.next());
    // next() returns false at the end of the rows and on an error alike; failed() tells which it
    // was.
    QVERIFY(!st.failed());
    // A name that no column has.
    QCOMPARE(st.columnIndex("nosuchcolumn"), -1);
}

// A statement is prepared once and runs again with new values; a failure leaves the store's text and
// the statement usable.
void tst_accesslayer::statementRunsAgainAndTellsFailures() {
    TestInstallation inst;
    QVERIFY(inst.ok());
    QVERIFY(inst.db->runScript("create table t (k integer primary key, v text not null)"));
    Statement insert(*inst.db, "insert into t (v) values (?)");
    QVERIFY(insert.exec({"one"}));
    // SQLite numbers an integer primary key itself when the insert leaves it out, starting at 1 in
    // an empty table.
    QCOMPARE(insert.lastInsertId(), 1);
    QVERIFY(insert.exec({"two"}));
    QCOMPARE(insert.changes(), 1);
    // An invalid QVariant is bound as null, which the column v refuses when the statement runs.
    QVERIFY(!insert.exec({QVariant()}));
    QVERIFY(insert.failed());
    QVERIFY2(insert.error().contains(QStringLiteral("NOT NULL")), qPrintable(insert.error()));
    // The number of values must match the parameters exactly; a surplus value is refused and not
    // dropped.
    QVERIFY(!insert.exec({"a", "b"}));
    QVERIFY(insert.error().contains(QStringLiteral("2 values for 1 parameters")));
    QVERIFY(insert.exec({"three"}));
    // A run that succeeds clears the failure left by the one before.
    QVERIFY(!insert.failed());

    Statement read(*inst.db, "select v from t order by k");
    QStringList seen;
    while (read.next())
        seen << read.text(0);
    // The two refused inserts left no row behind.
    QCOMPARE(seen, QStringList({"one", "two", "three"}));
    // The loop above read to the end; reset() takes the statement back to its start, so the next
    // row is the first again.
    read.reset();
    QVERIFY(read.next());
    QCOMPARE(read.text("v"), QStringLiteral("one"));
    // Moved, it keeps its place; the one moved from is empty.
    Statement moved = std::move(read);
    QVERIFY(!read.isValid()); // NOLINT(bugprone-use-after-move)
    // Row one was read before the move, so the moved statement goes on with the second.
    QVERIFY(moved.next());
    QCOMPARE(moved.text(0), QStringLiteral("two"));

    Statement wrong(*inst.db, "select nosuchcolumn from t");
    // SQL that cannot be prepared shows in the constructor already, and next() then returns false
    // without a row.
    QVERIFY(!wrong.isValid());
    QVERIFY(wrong.failed());
    QVERIFY(wrong.error().contains(QStringLiteral("nosuchcolumn")));
    QVERIFY(!wrong.next());
    // The statements report nothing: the user saw no message.
    QVERIFY(inst.prompter.shown().isEmpty());

    inst.db->CloseDatabase();
    // Made after the close, the statement is invalid from the start and carries a text of the data
    // layer.
    Statement closed(*inst.db, "select 1");
    QVERIFY(!closed.isValid());
    QCOMPARE(closed.error(), QStringLiteral("The database is not open."));
}

QTEST_GUILESS_MAIN(tst_accesslayer)
#include "tst_accesslayer.moc"
