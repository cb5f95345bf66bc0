// SPDX-License-Identifier: MIT
// The table of hand-checked etymologies: its form, the refusals that name the faulty line, the words the card
// shows, and the project's own table read with the same parser.
#include "names/ReviewedEtymology.h"

#include <QFile>
#include <QTest>

namespace {
QByteArray table(const QByteArray& body) {
    return QByteArray(ReviewedEtymologies::kHeader) + "\n" + body;
}
} // namespace

class tst_reviewedetymology : public QObject {
    Q_OBJECT
private slots:
    void readsEveryField();
    void refusesWithTheLine_data();
    void refusesWithTheLine();
    void explanation_data();
    void explanation();
    void projectTableIsWellFormed();
};

void tst_reviewedetymology::readsEveryField() {
    // The first row ends in \r\n and the others in \n. The exact comparison of Caleb's note below
    // would fail if the \r stayed in the last field. Jayden appears twice on purpose: the same
    // name is allowed once for B and once for G.
    const ReviewedEtymologies::Table t =
        ReviewedEtymologies::Parse(table("Caleb\tB\tHebrew\tdog\tKalev\t\tsaid to mean 'whole-hearted'\r\n"
                                         "Jayden\tB\tEnglish\t\t\tmodern\tAmerican coinage, after Jaden\n"
                                         "Jayden\tG\tEnglish\t\t\tmodern\tAmerican coinage, after Jaden\n"
                                         "Zoë\tG\tGreek\tlife\tzōē\t\t\n"));
    QVERIFY2(t.ok(), qPrintable(t.error));
    // A failed QCOMPARE leaves the function, so the at() calls below cannot run past the end of a
    // shorter list.
    QCOMPARE(t.entries.size(), 4);
    const ReviewedEtymology& caleb = t.entries.at(0);
    QCOMPARE(caleb.name, QStringLiteral("Caleb"));
    QCOMPARE(caleb.sex, QStringLiteral("B"));
    QCOMPARE(caleb.origin, QStringLiteral("Hebrew"));
    QCOMPARE(caleb.meaning, QStringLiteral("dog"));
    QCOMPARE(caleb.source, QStringLiteral("Kalev"));
    QVERIFY(caleb.status.isEmpty());
    QCOMPARE(caleb.note, QStringLiteral("said to mean 'whole-hearted'"));
    QCOMPARE(caleb.line, 2);
    QVERIFY(t.entries.at(1).modern());
    QCOMPARE(t.entries.at(3).name, QStringLiteral("Zoë"));
    QCOMPARE(t.entries.at(3).source, QStringLiteral("zōē"));
    QCOMPARE(t.entries.at(3).line, 5);
}

// The error column holds the start of the expected message, enough to fix the line number and the
// kind of fault while the rest of the wording stays free. The text is a QByteArray because one row
// needs bytes that are not valid UTF-8.
void tst_reviewedetymology::refusesWithTheLine_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");
    // Built without table(), so a data row stands where the header belongs.
    QTest::newRow("no header") << QByteArray("Caleb\tB\tHebrew\tdog\tKalev\t\t\n") << "line 1: the header";
    QTest::newRow("header of six columns")
        << QByteArray("name\tsex\torigin\tmeaning\tsource\tstatus\n") << "line 1: the header";
    QTest::newRow("six fields") << table("Noah\tB\tHebrew\trest\tNoach\t\t\nCaleb\tB\tHebrew\tdog\tKalev\t\n")
                                << "line 3: 6 fields, not 7";
    QTest::newRow("eight fields") << table("Caleb\tB\tHebrew\tdog\tKalev\t\t\t\n") << "line 2: 8 fields, not 7";
    // An empty line between rows is refused, while the newline that ends the last row is not taken
    // for one.
    QTest::newRow("empty line") << table("Noah\tB\tHebrew\trest\tNoach\t\t\n\nCaleb\tB\tHebrew\tdog\tKalev\t\t\n")
                                << "line 3: an empty line";
    QTest::newRow("sex M") << table("Caleb\tM\tHebrew\tdog\tKalev\t\t\n") << "line 2: the sex \"M\" is neither";
    QTest::newRow("sex empty") << table("Caleb\t\tHebrew\tdog\tKalev\t\t\n") << "line 2: the sex \"\" is neither";
    QTest::newRow("no name") << table("\tB\tHebrew\tdog\tKalev\t\t\n") << "line 2: the name is empty";
    QTest::newRow("no origin") << table("Caleb\tB\t\tdog\tKalev\t\t\n") << "line 2: the origin is empty";
    QTest::newRow("unknown status") << table("Caleb\tB\tHebrew\tdog\tKalev\tdoubtful\tperhaps\n")
                                    << "line 2: the status \"doubtful\"";
    QTest::newRow("uncertain without a note")
        << table("Delilah\tG\tHebrew\tdelicate\tDelila\tuncertain\t\n") << "line 2: an entry marked uncertain needs";
    // The note is a single space, so a note of blanks must count as missing.
    QTest::newRow("modern without a note")
        << table("Jayden\tB\tEnglish\t\t\tmodern\t \n") << "line 2: an entry marked modern needs";
    QTest::newRow("name and sex twice, other case")
        << table("Noah\tB\tHebrew\trest\tNoach\t\t\nNoah\tG\tHebrew\trest\tNoach\t\t\nNOAH\tB\tHebrew\trest\t\t\t\n")
        << "line 4: NOAH (B) is given twice";
    // The byte EB is ë in Latin-1. In UTF-8 it opens a three-byte sequence, which the following
    // tab breaks.
    QTest::newRow("not UTF-8") << table("Zo\xeb\tG\tGreek\tlife\t\t\t\n") << "not UTF-8";
}

void tst_reviewedetymology::refusesWithTheLine() {
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    const ReviewedEtymologies::Table t = ReviewedEtymologies::Parse(text);
    QVERIFY(!t.ok());
    // Messages are compared from their start, except for the encoding error, whose text may stand
    // anywhere in the message.
    QVERIFY2(t.error.startsWith(error) || (error == QLatin1String("not UTF-8") && t.error.contains(error)),
             qPrintable(t.error));
    // A refused table applies nothing at all, not the lines before the fault.
    QVERIFY(t.entries.isEmpty());
}

// The origin is Hebrew in each row, set where explanation() builds the entry, which is why the
// word turns up in texts whose source does not contain it.
void tst_reviewedetymology::explanation_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("text");
    // Source and note are joined by a semicolon, and the closing full stop is added.
    QTest::newRow("source and note") << ""
                                     << "Kalev"
                                     << "often explained as 'whole-hearted'"
                                     << "From Hebrew Kalev; often explained as 'whole-hearted'.";
    QTest::newRow("source alone") << ""
                                  << "Noach"
                                  << ""
                                  << "From Hebrew Noach.";
    // The source already begins with a language, so the entry's origin is not put before it.
    QTest::newRow("source naming its own language") << ""
                                                    << "Old French Olivier, from Latin oliva"
                                                    << ""
                                                    << "From Old French Olivier, from Latin oliva.";
    // Here the language named is the origin itself, which must not appear twice.
    QTest::newRow("source in the origin's language") << ""
                                                     << "Hebrew Yochanan"
                                                     << ""
                                                     << "From Hebrew Yochanan.";
    // A source that is a description gets neither "From" nor the origin, just a capital letter.
    QTest::newRow("source that is a phrase") << ""
                                             << "diminutive of Marie"
                                             << ""
                                             << "Diminutive of Marie.";
    // Germanicus begins with the letters of German, so a language has to be matched as a whole
    // word.
    QTest::newRow("a form that only begins like a language") << ""
                                                             << "Germanicus"
                                                             << ""
                                                             << "From Hebrew Germanicus.";
    // The note opens with "modern" itself, so the "Modern name:" prefix of the last row is left
    // out and the first letter is raised.
    QTest::newRow("modern, the note saying so") << "modern"
                                                << ""
                                                << "modern American coinage, after Jaden"
                                                << "Modern American coinage, after Jaden.";
    QTest::newRow("nothing to add") << ""
                                    << ""
                                    << ""
                                    << "";
    // After the "Origin uncertain:" prefix the sentence continues, so "from" is in lower case.
    QTest::newRow("uncertain") << "uncertain"
                               << "Delila"
                               << "the etymology is disputed"
                               << "Origin uncertain: from Hebrew Delila; the etymology is disputed.";
    // The note brings its own full stop, and no second one is added.
    QTest::newRow("modern") << "modern"
                            << ""
                            << "American coinage, after Jaden."
                            << "Modern name: American coinage, after Jaden.";
}

void tst_reviewedetymology::explanation() {
    QFETCH(QString, status);
    QFETCH(QString, source);
    QFETCH(QString, note);
    QFETCH(QString, text);
    // The values follow the declaration order of the fields. The meaning is in none of the
    // expected texts, so it must stay out of the explanation.
    const ReviewedEtymology e{"Name", "B", "Hebrew", "meaning", source, status, note, 2};
    QCOMPARE(e.explanation(), text);
}

void tst_reviewedetymology::projectTableIsWellFormed() {
    // The macro has to expand to a string literal, since it is joined to the path at compile time.
    QFile f(QStringLiteral(QUILLORY_SOURCE_DIR "/data/etymologies.tsv"));
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    const ReviewedEtymologies::Table t = ReviewedEtymologies::Parse(f.readAll());
    QVERIFY2(t.ok(), qPrintable(t.error));
    // Without this check a table holding nothing but its header would go through the loop below
    // untested.
    QVERIFY(!t.entries.isEmpty());
    for (const ReviewedEtymology& e : t.entries) {
        // A meaning is a short gloss, never a sentence about the name.
        QVERIFY2(e.meaning.size() <= 60, qPrintable(QStringLiteral("line %1: %2").arg(e.line).arg(e.meaning)));
        QVERIFY2(!e.meaning.startsWith(QLatin1String("The name"), Qt::CaseInsensitive), qPrintable(e.name));
        // size() counts UTF-16 units, not bytes, so an accented letter such as ō does not use up
        // more of the limit than a plain one.
        QVERIFY2(e.note.size() <= 200, qPrintable(QStringLiteral("line %1: the note is long").arg(e.line)));
    }
}

QTEST_GUILESS_MAIN(tst_reviewedetymology)
#include "tst_reviewedetymology.moc"
