// SPDX-License-Identifier: MIT
// The name card on a real store built from a small fixture by the catalogue tool's own writers: its
// texts, its chart, the keyboard, and the "Selected" box that writes the store as the grid does.
#include "catalog/BirthsBlobEncode.h"
#include "catalog/SpellingTable.h"
#include "data/ProgramEnd.h"
#include "namecard/BirthsChart.h"
#include "namecard/BirthsSeries.h"
#include "namecard/NameCard.h"
#include "namecard/Speaker.h"
#include "namecard/frmNameCard.h"
#include "names/ReviewedEtymology.h"
#include "search/FiguresText.h"
#include "search/SearchTab.h"
#include "shell/frmInfo.h"
#include "support/TestInstallation.h"
#include "widgets/FlexGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

namespace {
using Year = BirthsBlob::Year;

// Aiden's births: a few in 1880, then up to a peak of 16,029 in 2009 and down to 3,000 in 2024.
QList<Year> aidenYears() {
    // Each entry holds the year, the births and the rank. The lone 1880 entry leaves a gap up to
    // 2000, which lets the chart test read a year without births.
    QList<Year> y{{1880, 5, 900}};
    // The formulas come within a few births of the wanted figures and the two exact years are set
    // by hand: 2009 would give 6029 + 9 * 1111 = 16028 and is set to 16029, and 2024 would give
    // 16029 - 15 * 868 = 3009 and is set to 3000.
    for (int year = 2000; year <= 2024; ++year) {
        const int births = year <= 2009 ? 6029 + (year - 2000) * 1111 : 16029 - (year - 2009) * 868;
        y.append({year,
                  year == 2009   ? 16029
                  : year == 2024 ? 3000
                                 : births,
                  year == 2024   ? 47
                  : year == 2009 ? 7
                                 : 8 + year % 5});
    }
    return y;
}

// A store with names, details, births and spellings in it, made afresh by each test that declares
// one, so ticks or figures written by one test never reach the next. Check ok before using inst.
struct CardFixture {
    // The rows give name, sex, origin and meaning. A name with two origins takes two rows, and a
    // name given to both sexes takes a row for each, which is what the card has to gather into one
    // view or keep apart.
    CardFixture()
        : inst({{"Aiden", "B", "Irish", "little fire"},
                {"Aiden", "B", "Gaelic", "fiery one"},
                {"Aidan", "B", "Irish", "little fire"},
                {"Ayden", "B", "English", ""},
                {"Aedan", "B", "Irish", ""},
                {"Eden", "B", "Hebrew", "delight"},
                {"Abid", "B", "Arabic", "worshipper"},
                {"Jordan", "B", "Hebrew", "to flow down"},
                {"Jordan", "G", "Hebrew", "to flow down"},
                {"Olivia", "G", "Latin", "olive tree"},
                {"Olivia", "B", "Latin", "olive tree"},
                {"Olivea", "G", "Latin", "olive"},
                {"Quillon", "G", "English", ""},
                {"Quilla", "G", "English", ""},
                {"Kwilla", "G", "English", ""},
                {"Zoe", "G", "Greek", "life"},
                {"Zoë", "G", "Greek", "life"}}) {
        // The details and births go in between begin and commit. A failed QVERIFY2 returns from
        // this constructor only, not from the test that declared the fixture, so ok stays false
        // and the test must look at it.
        CatalogWriter writer(*inst.db);
        QString error;
        QVERIFY2(writer.begin(&error), qPrintable(error));
        // The third field is the pronunciation as stored and the fifth the native spelling; Abid
        // below is the one name that has the latter.
        writer.addDetail({"Aiden", "B", "/ˈeɪdən/", "A name of Irish origin.", ""});
        // The catalogue writes Olivia's pronunciation bare for the girl and between slashes for the boy.
        writer.addDetail({"Olivia", "G", "oʊˈlɪviə", "From the olive tree.", ""});
        writer.addDetail({"Olivia", "B", "/oʊˈlɪviə/", "", ""});
        writer.addDetail({"Abid", "B", "/ɑːˈbiːd/", "", "عابد"});
        // Spellings are names said alike: Aidan and Ayden are Aiden's, Eden is another name.
        writer.addDetail({"Aidan", "B", "/ˈeɪdən/", "", ""});
        // Written without slashes and with a syllable dot, yet it must still count as the same
        // sound as Aiden's "/ˈeɪdən/".
        writer.addDetail({"Ayden", "B", "ˈeɪ.dən", "", ""});
        writer.addDetail({"Aedan", "B", "/ˈeɪdən/", "", ""});
        // One vowel apart from Aiden, so it must not appear among Aiden's spellings although it
        // has 900 births in 2024.
        writer.addDetail({"Eden", "B", "/ˈiːdən/", "", ""});
        writer.addDetail({"Olivea", "G", "/oʊˈlɪ.vi.ə/", "", ""});
        // Quilla's one other spelling is a rare one.
        writer.addDetail({"Quilla", "G", "/ˈkwɪ.lə/", "", ""});
        writer.addDetail({"Kwilla", "G", "/ˈkwɪ.lə/", "", ""});
        // The data holds Zoë's babies under Zoe.
        writer.addDetail({"Zoe", "G", "/ˈzoʊ.i/", "", ""});
        writer.addDetail({"Zoë", "G", "/ˈzoʊ.i/", "", ""});
        writer.addBirths("Aiden", "B", BirthsBlob::Encode(aidenYears()));
        writer.addBirths("Aidan", "B", BirthsBlob::Encode({{2024, 5000, 30}}));
        writer.addBirths("Ayden", "B", BirthsBlob::Encode({{2024, 1200, 120}}));
        writer.addBirths("Eden", "B", BirthsBlob::Encode({{2024, 900, 160}}));
        // Rare is judged on the births since 2000: the 40 of 1999 do not count, which leaves 4,
        // below the limit of 5.
        writer.addBirths("Aedan", "B", BirthsBlob::Encode({{1999, 40, 3000}, {2024, 4, 9000}}));
        writer.addBirths("Jordan", "B", BirthsBlob::Encode({{2014, 2500, 60}, {2024, 2000, 80}}));
        writer.addBirths("Jordan", "G", BirthsBlob::Encode({{2024, 400, 500}}));
        writer.addBirths("Olivia", "G", BirthsBlob::Encode({{1963, 512, 301}, {2014, 19000, 2}, {2024, 15000, 1}}));
        // Only 2004, a year in which the fixture has no girls named Olivia, so that a readout can
        // show one sex with a figure and the other with none.
        writer.addBirths("Olivia", "B", BirthsBlob::Encode({{2004, 73, 900}}));
        writer.addBirths("Olivea", "G", BirthsBlob::Encode({{2024, 30, 4000}}));
        writer.addBirths("Quilla", "G", BirthsBlob::Encode({{2024, 12, 9000}}));
        // Two births since 2000 make this a rare spelling, and it is the only one Quilla has.
        writer.addBirths("Kwilla", "G", BirthsBlob::Encode({{2019, 2, 20000}}));
        writer.addBirths("Zoe", "G", BirthsBlob::Encode({{2024, 800, 300}}));
        // The last argument names the spelling that the babies belong to. Both names carry the
        // same 800, and a total that added them would give 1,600.
        writer.addBirths("Zoë", "G", BirthsBlob::Encode({{2024, 800, 300}}), "Zoe");
        QVERIFY2(writer.commit(&error), qPrintable(error));
        // Runs after the commit, when the details and births that make two names spellings of each
        // other are in the store.
        QVERIFY2(SpellingTable::Write(*inst.db, nullptr, &error), qPrintable(error));
        // Reached only when every check above has passed.
        ok = true;
    }
    TestInstallation inst;
    // Stays false when the constructor returns early.
    bool ok = false;
};

// A Speaker that never finds its program, so that no test depends on the machine's sound.
Speaker* silentSpeaker(QObject* parent) {
    // Audio is reported as present, so the missing program is the one reason why speech is off.
    // The parent owns the Speaker and deletes it.
    return new Speaker(
        QStringLiteral("/nonexistent/espeak-ng"), [] { return true; }, parent);
}

// Finds a widget by its object name and type. A missing one is named in the test log before null
// is returned, since a crash in the caller would not tell which name was wrong.
template <class T> T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qWarning("no %s", name);
    return c;
}

// A missing label gives an empty string, so the comparison in the test fails with both texts shown
// instead of crashing.
QString text(QWidget* w, const char* name) {
    QLabel* l = child<QLabel>(w, name);
    return l ? l->text() : QString();
}

// The rows in the order they are shown, so that comparing with a QStringList checks the order as
// well as the texts.
QStringList items(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// What a tooltip shows: Qt renders it as rich text whenever it looks like markup.
QString shownToolTip(QWidget* w) {
    const QString tip = w->toolTip();
    // The same check Qt makes before it draws a tooltip. Plain text is returned as it stands, and
    // markup goes through a document so that tags vanish and escaped characters come back as
    // themselves.
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument doc;
    doc.setHtml(tip);
    return doc.toPlainText();
}

// Enter as a keyboard sends it, with its text.
void pressEnter(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // sendEvent delivers at once and leaves the event with the caller, so both events can live on
    // the stack and the handlers have run when this returns. Work that a handler puts off still
    // needs a QTRY_ check.
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// Finds a row by name and origin, since a name may fill several rows. Row 0 is the header, so the
// search starts at 1, and -1 means no such row. The result counts the header, while setCurrentCell
// and the model do not: they take the result less 1.
int rowOf(FlexGrid* grid, const QString& name, const QString& origin) {
    for (int row = 1; row < grid->rows(); ++row)
        if (grid->textMatrix(row, 2) == name && grid->textMatrix(row, 4) == origin)
            return row;
    return -1;
}
} // namespace

// Each private slot is a test, except init and the slots ending in _data. A _data slot fills a
// table, and Qt Test runs the slot of the same name once for each row of it, so a fixture declared
// in the test body is built anew for every row.
class tst_namecard : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test and every data row. Code that asks for the program to
    // end then records a failure with its status; QFAIL returns from the handler only, so the test
    // itself goes on.
    void init() {
        SetProgramEndHandler(
            [](int status) { QFAIL(qPrintable(QStringLiteral("program ended with %1").arg(status))); });
    }

    // The rows set births of 2012 to 2014 against those of 2022 to 2024, with 2024 as the last
    // year of the data. The rank is 1 throughout most rows because the trend is about births.
    void trend_data() {
        QTest::addColumn<QList<Year>>("years");
        QTest::addColumn<int>("trend");
        QTest::newRow("up by a half") << QList<Year>{{2012, 100, 1}, {2013, 100, 1}, {2014, 100, 1},
                                                     {2022, 150, 1}, {2023, 150, 1}, {2024, 150, 1}}
                                      << int(BirthsSeries::Trend::Rising);
        QTest::newRow("down by a half") << QList<Year>{{2012, 100, 1}, {2013, 100, 1}, {2014, 100, 1},
                                                       {2022, 50, 1},  {2023, 50, 1},  {2024, 50, 1}}
                                        << int(BirthsSeries::Trend::Falling);
        // The last three years add up to 309 against 300, a mean of 103 against 100. Single years
        // stray by up to 9 either way, and the trend still has to be steady.
        QTest::newRow("within a tenth") << QList<Year>{{2012, 100, 1}, {2013, 100, 1}, {2014, 100, 1},
                                                       {2022, 109, 1}, {2023, 105, 1}, {2024, 95, 1}}
                                        << int(BirthsSeries::Trend::Steady);
        // Nothing stands in the earlier years to compare with, so a name that has just appeared
        // must come out as rising and not as having no trend.
        QTest::newRow("new in the last years") << QList<Year>{{2024, 7, 9000}} << int(BirthsSeries::Trend::Rising);
        // The reverse case: births in the earlier years and none in the later ones is a fall to
        // nothing. The missing 2013 must do no harm.
        QTest::newRow("gone ten years ago")
            << QList<Year>{{2012, 40, 1}, {2014, 40, 1}} << int(BirthsSeries::Trend::Falling);
        // No births in either group of years leaves nothing to compare, which is a result of its
        // own and not the same as steady.
        QTest::newRow("not given lately") << QList<Year>{{1950, 40, 1}} << int(BirthsSeries::Trend::None);
    }
    void trend() {
        QFETCH(QList<Year>, years);
        QFETCH(int, trend);
        // Both sides are compared as int because the data column is an int. 1880 and 2024 are the
        // first and last years that the data covers, and the trend is reckoned back from the last.
        QCOMPARE(int(BirthsSeries(years, 1880, 2024).trend()), trend);
    }

    // The top is the first multiple of the step that reaches the maximum: 16,029 with a step of
    // 5,000 needs four steps, so 20,000.
    void axis_data() {
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("top");
        QTest::newRow("16,029") << 16029 << 5000 << 20000;
        // A maximum that falls on a step is its own top; no empty step is added above it.
        QTest::newRow("exactly a step") << 1000 << 200 << 1000;
        QTest::newRow("small") << 7 << 2 << 8;
        // Births are whole babies, so the step never goes below 1 here, although a fifth of 1
        // would be smaller.
        QTest::newRow("one") << 1 << 1 << 1;
        // Without births the axis still runs from 0 to 1, so that its height is not zero.
        QTest::newRow("none") << 0 << 1 << 1;
        QTest::newRow("99,689") << 99689 << 20000 << 100000;
    }
    void axis() {
        QFETCH(int, max);
        QFETCH(int, step);
        QFETCH(int, top);
        QCOMPARE(BirthsSeries::AxisStep(max), step);
        QCOMPARE(BirthsSeries::AxisTop(max), top);
    }

    // One row for each card. The origins are joined by line breaks in the order shown, and the
    // summary column also holds the line that takes the chart's place when there are no births.
    void cardTexts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("origins");
        QTest::addColumn<QString>("pronunciation");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QStringList>("spellings");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("native");
        // A spelling hardly given since 2000 (Aedan) is counted below the others, not listed.
        QTest::newRow("two origins, other spellings but not Eden")
            << "Aiden"
            << "B"
            << "Irish: little fire\nGaelic: fiery one"
            << "/ˈeɪ.dən/"
            << "rank 47 in 2024; peak 16,029 babies in 2009; falling"
            << QStringList{"Aidan: 5,000 in 2024", "Ayden: 1,200 in 2024", "and 1 rare spelling"}
            << "Aiden and its other spellings: 9,200 babies in 2024"
            << "";
        // An origin without a meaning stands alone, with no colon after it. Quillon has no detail
        // row either, so there is no sound to match with Quilla or Kwilla.
        QTest::newRow("no births, no pronunciation, no meaning")
            << "Quillon"
            << "G"
            << "English"
            << "No pronunciation given"
            << "No babies recorded in 1880-2024" << QStringList{} << "No other spellings"
            << "";
        // The boy's figures must not take in the girl's 400 babies of 2024. 2,000 after 2,500 is a
        // drop of a fifth, hence falling.
        QTest::newRow("both sexes: the boy")
            << "Jordan"
            << "B"
            << "Hebrew: to flow down"
            << "No pronunciation given"
            << "rank 80 in 2024; peak 2,500 babies in 2014; falling" << QStringList{} << "No other spellings"
            << "";
        // Name and sex are matched without regard to case. The 400 babies of 2024 have nothing ten
        // years before them, hence rising.
        QTest::newRow("both sexes: the girl, asked in lower case")
            << "jordan"
            << "g"
            << "Hebrew: to flow down"
            << "No pronunciation given"
            << "rank 500 in 2024; peak 400 babies in 2024; rising" << QStringList{} << "No other spellings"
            << "";
        // Stored bare and without dots, while Olivea is stored between slashes and with them. The
        // two still match, and 15,000 + 30 makes 15,030.
        QTest::newRow("one spelling only")
            << "Olivia"
            << "G"
            << "Latin: olive tree"
            << "/oʊˈlɪ.vi.ə/"
            << "rank 1 in 2024; peak 19,000 babies in 2014; falling" << QStringList{"Olivea: 30 in 2024"}
            << "Olivia and its other spellings: 15,030 babies in 2024"
            << "";
        // The only births are from 2004, outside both groups of years that the trend compares, so
        // the summary ends after the peak with no word for the trend. Olivea is stored for girls
        // only and is no spelling here.
        QTest::newRow("the less usual sex, its pronunciation between slashes")
            << "Olivia"
            << "B"
            << "Latin: olive tree"
            << "/oʊˈlɪ.vi.ə/"
            << "not given in 2024; peak 73 babies in 2004" << QStringList{} << "No other spellings"
            << "";
        // Spellings work both ways. The total is the same 15,030 as on Olivia's card, with this
        // card's name in front.
        QTest::newRow("a spelling seen from the other side")
            << "Olivea"
            << "G"
            << "Latin: olive"
            << "/oʊˈlɪ.vi.ə/"
            << "rank 4,000 in 2024; peak 30 babies in 2024; rising" << QStringList{"Olivia: 15,000 in 2024"}
            << "Olivea and its other spellings: 15,030 babies in 2024"
            << "";
        // With nothing listed before it, the rare count stands without its "and", and the line
        // below explains the limit instead of giving a total.
        QTest::newRow("only a rare spelling: counted, and not called none")
            << "Quilla"
            << "G"
            << "English"
            << "/ˈkwɪ.lə/"
            << "rank 9,000 in 2024; peak 12 babies in 2024; rising" << QStringList{"1 rare spelling"}
            << "Other spellings, each given fewer than 5 times since 2000"
            << "";
        // Zoë is listed with a note that its babies are Zoe's, and the total stays at 800.
        QTest::newRow("a spelling whose babies are this name's, not counted twice")
            << "Zoe"
            << "G"
            << "Greek: life"
            << "/ˈzoʊ.i/"
            << "rank 300 in 2024; peak 800 babies in 2024; rising"
            << QStringList{"Zoë: 800 in 2024, the same babies as Zoe"}
            << "Zoe and its other spellings: 800 babies in 2024"
            << "";
        // The stored /ɑːˈbiːd/ loses its length marks on the card. The native spelling has a line
        // only when there is one, so the rows above expect an empty text.
        QTest::newRow("native spelling") << "Abid"
                                         << "B"
                                         << "Arabic: worshipper"
                                         << "/ɑˈbid/"
                                         << "No babies recorded in 1880-2024" << QStringList{} << "No other spellings"
                                         << "Native spelling: عابد";
    }
    void cardTexts() {
        QFETCH(QString, name);
        QFETCH(QString, sex);
        QFETCH(QString, origins);
        QFETCH(QString, pronunciation);
        QFETCH(QString, summary);
        QFETCH(QStringList, spellings);
        QFETCH(QString, total);
        QFETCH(QString, native);
        CardFixture f;
        QVERIFY(f.ok);
        // Declared before the card so that it is destroyed after it: the Speaker belongs to owner
        // and must outlive the card that uses it.
        QWidget owner;
        frmNameCard card(*f.inst.db, silentSpeaker(&owner));
        card.ShowName(name, sex);
        // Compared in lower case because one row asks for "jordan".
        QCOMPARE(text(&card, "lblCardName").toLower(), name.toLower());
        QCOMPARE(text(&card, "lblCardSex"), sex.toUpper() == "B" ? QStringLiteral("Boy") : QStringLiteral("Girl"));
        QCOMPARE(text(&card, "lblCardOrigins"), origins);
        QCOMPARE(text(&card, "lblCardPronunciation"), pronunciation);
        // Without births a line takes the chart's place, and neither the summary nor the marked year shows.
        auto* chart = child<BirthsChart>(&card, "picBirthsChart");
        // Taken from the chart itself, so the visibility checks below follow what the card has
        // loaded and not the expected texts.
        const bool none = chart->series().isEmpty();
        // The whole card need not be on screen for this: isVisibleTo tells whether a widget would
        // show if the card did.
        QCOMPARE(chart->isVisibleTo(&card), !none);
        QCOMPARE(child<QLabel>(&card, "lblBirthsNone")->isVisibleTo(&card), none);
        QCOMPARE(child<QLabel>(&card, "lblCardSummary")->isVisibleTo(&card), !none);
        QCOMPARE(child<QLabel>(&card, "lblCardReadout")->isVisibleTo(&card), !none);
        // The summary column is checked against whichever of the two labels is in use for this
        // name.
        QCOMPARE(text(&card, none ? "lblBirthsNone" : "lblCardSummary"), summary);
        // A screen reader cannot read the drawn line, so the chart carries the same sentence as
        // its description, with births or without.
        QCOMPARE(chart->accessibleDescription(), summary);
        // An empty list of spellings is not shown, only the line that says there are none.
        auto* list = child<QListWidget>(&card, "lstSpellings");
        QCOMPARE(items(list), spellings);
        QCOMPARE(list->isVisibleTo(&card), !spellings.isEmpty());
        QCOMPARE(text(&card, "lblSpellingsTotal"), total);
        QCOMPARE(child<QLabel>(&card, "lblCardNative")->isVisibleTo(&card), !native.isEmpty());
        if (!native.isEmpty())
            QCOMPARE(text(&card, "lblCardNative"), native);
        // Without espeak-ng the button is off and says why.
        auto* say = child<QPushButton>(&card, "cmdSayIt");
        QVERIFY(!say->isEnabled());
        QVERIFY(shownToolTip(say).contains(QStringLiteral("espeak-ng")));
        // Loading and showing a card must not raise a message, even for a name that lacks births
        // or a pronunciation.
        QVERIFY(f.inst.prompter.shown().isEmpty());
    }

    // The highest point tops the axis, both lines share it, and the mouse reads any year.
    void chartExtremesAndReadout() {
        CardFixture f;
        QVERIFY(f.ok);
        QWidget owner;
        frmNameCard card(*f.inst.db, silentSpeaker(&owner));
        card.ShowName("Aiden", "B");
        auto* chart = child<BirthsChart>(&card, "picBirthsChart");
        // Aiden's peak of 16,029 gives the same step and top as the first row of axis_data, here
        // after the way through the store and the card.
        QCOMPARE(chart->axisStep(), 5000);
        QCOMPARE(chart->axisTop(), 20000);
        QCOMPARE(chart->series().peak(), (Year{2009, 16029, 7}));
        // Pixels count downwards, so more births means a smaller y. The next two checks keep the
        // top and the zero line inside the widget.
        QVERIFY(chart->yOf(16029) < chart->yOf(3000));
        QVERIFY(chart->yOf(chart->axisTop()) >= 0);
        QVERIFY(chart->yOf(0) < chart->height());
        QVERIFY(chart->xOf(1880) < chart->xOf(2024));
        // Before the mouse has moved, the last year of the data is marked.
        QCOMPARE(text(&card, "lblCardReadout"), QStringLiteral("2024: 3,000 boys, rank 47"));
        QCOMPARE(chart->legend(), QStringList());
        QCOMPARE(chart->peakLabel(), QStringLiteral("peak 16,029 babies in 2009"));

        // xOf gives the pixel of a year, so the test does not depend on the chart's width or
        // margins.
        QTest::mouseMove(chart, QPoint(chart->xOf(2009), chart->height() / 2));
        QCOMPARE(chart->currentYear(), 2009);
        QCOMPARE(text(&card, "lblCardReadout"), QStringLiteral("2009: 16,029 boys, rank 7"));
        // The far left edge must read as the first year and not as one before the data begins; the
        // right edge below likewise gives 2024.
        QTest::mouseMove(chart, QPoint(0, chart->height() / 2));
        QCOMPARE(text(&card, "lblCardReadout"), QStringLiteral("1880: 5 boys, rank 900"));
        // A year that has no entry says so and gives no rank.
        QTest::mouseMove(chart, QPoint(chart->xOf(1950), chart->height() / 2));
        QCOMPARE(text(&card, "lblCardReadout"), QStringLiteral("1950: no boys"));
        QTest::mouseMove(chart, QPoint(chart->width() - 1, chart->height() / 2));
        QCOMPARE(chart->currentYear(), 2024);

        // A name given to one sex has no other line.
        card.ShowName("Olivea", "G");
        QVERIFY(card.card().otherBirths.isEmpty());
        QCOMPARE(chart->legend(), QStringList());
    }

    // A name given to both sexes: the axis is scaled to the card's own sex, the other line is named in
    // the legend (and said to be cut when it runs above the axis), and the readout gives both figures.
    void chartOfBothSexes_data() {
        // The rows pair a small sex with a large one both ways round, so the other line is cut in
        // two of them and fits in the other two.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<int>("top");
        QTest::addColumn<QStringList>("legend");
        QTest::addColumn<QString>("peak");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("readout");
        // The boys' peak of 73 sets the top at 80. The girls reach 19,000 and would flatten the
        // boys' line if they had a say in the scale, so their line is cut at 80 and the legend
        // says so.
        QTest::newRow("Olivia, the boy") << "Olivia"
                                         << "B" << 80 << QStringList{"Boys", "Girls (cut at 80)"}
                                         << "peak 73 babies in 2004" << 1963 << "1963: no boys; 512 girls, rank 301";
        // The girls' 19,000 gives 20,000, and 73 boys fit below it, so nothing is cut. The card's
        // own sex comes first in the legend and readout, even in a year when it has no births.
        QTest::newRow("Olivia, the girl")
            << "Olivia"
            << "G" << 20000 << QStringList{"Girls", "Boys"} << "peak 19,000 babies in 2014" << 2004
            << "2004: no girls; 73 boys, rank 900";
        // 400 is itself a step, so the peak touches the top. The boys' 2,500 runs far above it.
        QTest::newRow("Jordan, the girl")
            << "Jordan"
            << "G" << 400 << QStringList{"Girls", "Boys (cut at 400)"} << "peak 400 babies in 2024" << 2024
            << "2024: 400 girls, rank 500; 2,000 boys, rank 80";
        // Seen from the boys' side the top is 2,500 and the girls' 400 fits. In 2014 the girls
        // have no births, so their part of the readout has no rank.
        QTest::newRow("Jordan, the boy") << "Jordan"
                                         << "B" << 2500 << QStringList{"Boys", "Girls"} << "peak 2,500 babies in 2014"
                                         << 2014 << "2014: 2,500 boys, rank 60; no girls";
    }
    void chartOfBothSexes() {
        QFETCH(QString, name);
        QFETCH(QString, sex);
        QFETCH(int, top);
        QFETCH(QStringList, legend);
        QFETCH(QString, peak);
        QFETCH(int, year);
        QFETCH(QString, readout);
        CardFixture f;
        QVERIFY(f.ok);
        QWidget owner;
        frmNameCard card(*f.inst.db, silentSpeaker(&owner));
        card.ShowName(name, sex);
        auto* chart = child<BirthsChart>(&card, "picBirthsChart");
        QCOMPARE(chart->axisTop(), top);
        QCOMPARE(chart->legend(), legend);
        QCOMPARE(chart->peakLabel(), peak);
        // The card's own peak stands in the upper half of the chart, not flat at 0.
        const int peakBirths = card.card().births.peak().births;
        // Half the sum of the two positions is the middle of the axis. For Olivia the boy, 73 of
        // 80 lies well above it; on an axis made for 19,000 girls it would lie on the zero line.
        QVERIFY(chart->yOf(peakBirths) < (chart->yOf(0) + chart->yOf(top)) / 2);
        // Marks the year without the mouse; the readout label has to follow this call as it
        // follows a movement.
        chart->setCurrentYear(year);
        QCOMPARE(text(&card, "lblCardReadout"), readout);
    }

    // Forms the catalogue stores, each shown in the one notation: between slashes, syllables parted by
    // dots, the stress before its syllable, American phonemes; a respelling or another script is none.
    void pronunciationText_data() {
        // The empty string is the answer for text that is no transcription, and the card then
        // shows its line for a name without a pronunciation.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("between slashes") << "/əˈlɪviə/"
                                         << "/əˈlɪ.vi.ə/";
        // The slashes make no difference: the same sounds as in the row above must give the same
        // text.
        QTest::newRow("bare") << "əˈlɪviə"
                              << "/əˈlɪ.vi.ə/";
        QTest::newRow("British vowel as American") << "/mɒˈhæməd/"
                                                   << "/mɑˈhæ.məd/";
        QTest::newRow("Muhammad") << "məˈhæməd"
                                  << "/məˈhæ.məd/";
        // Only the final ɪ becomes i; the one in the first syllable stays.
        QTest::newRow("in brackets, final i") << "[ˈdʒɪmɪ]"
                                              << "/ˈdʒɪ.mi/";
        QTest::newRow("blanks around, length marks") << "  /ˈeɪdən/ "
                                                     << "/ˈeɪ.dən/";
        // Each alternative is converted by itself and gets its own slashes. The ː goes, as
        // American vowels are written here without length.
        QTest::newRow("alternatives with or") << "/ˈʃæmə/ or /ʃəˈmɑː/"
                                              << "/ˈʃæ.mə/ or /ʃəˈmɑ/";
        // The hyphen is a syllable break and is dropped before the stress mark, the open "le"
        // becomes "leɪ", and ɒ becomes ɑ, which leaves the two forms still different from each
        // other.
        QTest::newRow("bare alternatives") << "le-ˈɒnɪs or le-ˈoʊnɪs"
                                           << "/leɪˈɑ.nɪs/ or /leɪˈoʊ.nɪs/";
        // The comma is turned into "or", the secondary stress mark is left out, and the ŋɡ is
        // parted between two syllables.
        QTest::newRow("alternatives with a comma") << "/ˌændʒəˈmɑːriə/, /ˌɑːŋɡləˈmɑːriə/"
                                                   << "/æn.dʒəˈmɑ.ri.ə/ or /ɑŋ.gləˈmɑ.ri.ə/";
        // Two groups of slashes with just a blank between them are parts of one name, not
        // alternatives, so they are joined by a dot inside one pair.
        QTest::newRow("two names, each in slashes") << "/ˈɛz.rə/ /dʒeɪmz/"
                                                    << "/ˈɛz.rə.dʒeɪmz/";
        // The single character ʤ is written out as dʒ, and ɝː becomes ər.
        QTest::newRow("affricates and r-coloured vowels") << "/ˈdʒɝː.ʤi/"
                                                          << "/ˈdʒər.dʒi/";
        QTest::newRow("or inside a sound is no alternative") << "/ɔr/"
                                                             << "/ɔr/";
        // Plain letters with hyphens and capitals show nothing, as printing them between slashes
        // would pass them off as phonemes.
        QTest::newRow("a respelling is no transcription") << "NO-lee-ah"
                                                          << "";
        QTest::newRow("another script") << "いつき (itsuki)"
                                        << "";
        // θ must not make the text count as another script, even when no slashes mark it as a
        // transcription.
        QTest::newRow("Greek letters are phonemic") << "ˈθiə"
                                                    << "/ˈθi.ə/";
        QTest::newRow("empty") << ""
                               << "";
        // With nothing between the slashes the result is empty, not a pair of bare slashes.
        QTest::newRow("only marks") << "//"
                                    << "";
    }
    void pronunciationText() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // PronunciationText needs only the text, so this test builds no store.
        QCOMPARE(NameCard::PronunciationText(stored), shown);
    }

    // A greyed-out Say it tells why on screen, in a label a screen reader reaches by Tab.
    void sayItReasonShown_data() {
        // /bin/true and /bin/false stand in for a program that runs and one that fails, so the
        // rows do not need espeak-ng on the machine. An empty reason means that speech works.
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<QString>("reason");
        // The program runs in this row, so the missing audio is the one thing that can be named.
        QTest::newRow("no audio output") << "/bin/true" << false << "No audio output was found.";
        QTest::newRow("no espeak-ng") << "/nonexistent/espeak-ng" << true
                                      << "Speech needs the espeak-ng program, which is not installed.";
        QTest::newRow("espeak-ng does not run") << "/bin/false" << true << "The espeak-ng program does not run.";
        QTest::newRow("it can speak") << "/bin/true" << true << "";
    }
    void sayItReasonShown() {
        QFETCH(QString, program);
        QFETCH(bool, audio);
        QFETCH(QString, reason);
        CardFixture f;
        QVERIFY(f.ok);
        QWidget owner;
        frmNameCard card(*f.inst.db, new Speaker(
                                         program, [audio] { return audio; }, &owner));
        card.ShowName("Aiden", "B");
        auto* say = child<QPushButton>(&card, "cmdSayIt");
        auto* why = child<QLabel>(&card, "lblSayItReason");
        // The button and the reason exclude each other: an enabled button has no reason beside it,
        // and a disabled one always has.
        QCOMPARE(say->isEnabled(), reason.isEmpty());
        QCOMPARE(why->isVisibleTo(&card), !reason.isEmpty());
        // The checks below are about the reason label, which is hidden when speech works.
        if (reason.isEmpty())
            return;
        QCOMPARE(why->text(), reason);
        // The label is reached on its own by Tab, so its accessible name has to say which button
        // the reason belongs to.
        QCOMPARE(why->accessibleName(), QStringLiteral("Say it: ") + reason);
        QVERIFY(!why->accessibleDescription().isEmpty());
        QCOMPARE(say->accessibleDescription(), reason);
        QCOMPARE(shownToolTip(say), reason);
        QVERIFY(why->focusPolicy() & Qt::TabFocus);
        // A disabled button is passed over by Tab, so the label next in the chain is where the
        // keyboard lands instead.
        QCOMPARE(say->nextInFocusChain(), why);
    }

    // A hand-checked etymology leads the card whatever order the rows stand in, with its source form and note
    // below it in plain words; a name without one, and a store without the table, show their rows as before.
    void reviewedEtymologyLeads_data() {
        // The expected text is the whole origins label: the reviewed origin, a sentence from its
        // entry, then the remaining rows.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("lines");
        // The source form "Kalev" and the note are joined into one sentence with a full stop
        // added, and the English row follows below it.
        QTest::newRow("source and note") << "Caleb"
                                         << "B"
                                         << "Hebrew: dog\nFrom Hebrew Kalev; often explained as 'whole-hearted'.\n"
                                            "English: faithful";
        // The certainty "uncertain" changes how the sentence opens; the form and the note are
        // still both given.
        QTest::newRow("uncertain") << "Delilah"
                                   << "G"
                                   << "Hebrew: delicate\nOrigin uncertain: from Hebrew Delila; the etymology is "
                                      "disputed.";
        // Without a meaning the first line is the origin alone, and without a source form the
        // sentence consists of the note after its opening words.
        QTest::newRow("modern coinage") << "Jayden"
                                        << "B"
                                        << "English\nModern name: American coinage, after Jaden.";
        // Aiden has no reviewed entry though the table exists, so the rows keep their own order.
        QTest::newRow("not reviewed") << "Aiden"
                                      << "B"
                                      << "English: fiery\nIrish: little fire";
    }
    void reviewedEtymologyLeads() {
        QFETCH(QString, name);
        QFETCH(QString, sex);
        QFETCH(QString, lines);
        // The usage row was written first: only the reviewed entry puts Hebrew first.
        TestInstallation inst({{"Caleb", "B", "English", "faithful"},
                               {"Caleb", "B", "Hebrew", "dog"},
                               {"Delilah", "G", "Hebrew", "delicate"},
                               {"Jayden", "B", "English", ""},
                               {"Aiden", "B", "English", "fiery"},
                               {"Aiden", "B", "Irish", "little fire"}});
        QVERIFY(inst.ok());
        // Loaded once before the reviewed table is written: a store without it must still find the
        // name.
        QVERIFY(NameCard::Load(*inst.db, name, sex).found());
        QVERIFY(ReviewedEtymologies::Write(
            *inst.db, {{"Caleb", "B", "Hebrew", "dog", "Kalev", "", "often explained as 'whole-hearted'", 2},
                       {"Delilah", "G", "Hebrew", "delicate", "Delila", "uncertain", "the etymology is disputed", 3},
                       {"Jayden", "B", "English", "", "", "modern", "American coinage, after Jaden", 4}}));
        // Checked on the loaded data first and on the label below, which tells a mistake in the
        // text from one in showing it.
        QCOMPARE(NameCard::Load(*inst.db, name, sex).originLines(), lines);
        QWidget owner;
        frmNameCard card(*inst.db, silentSpeaker(&owner));
        card.ShowName(name, sex);
        QCOMPARE(text(&card, "lblCardOrigins"), lines);
    }

    // Catalogue text in a tooltip is shown as the text it is, never as markup.
    void toolTipsArePlainText() {
        // A name that is itself a valid table. Shown as rich text it would lose its tags and leave
        // just "Zed", so a tooltip that takes it for markup fails the comparison.
        const QString name = QStringLiteral("<table border=1><tr><td>Zed</td></tr></table>");
        TestInstallation inst({{name, "B", "English", ""}, {"Aiden", "B", "Irish", "little fire"}});
        QWidget owner;
        // A program that runs, so the tooltip describes the speaking and not the reason why it is
        // off.
        frmNameCard card(*inst.db, new Speaker(
                                       QStringLiteral("/bin/true"), [] { return true; }, &owner));
        card.ShowName(name, "B");
        // The card keeps the name as stored. Any escaping belongs to the tooltip, or the name
        // would no longer match its row.
        QCOMPARE(card.card().name, name);
        auto* say = child<QPushButton>(&card, "cmdSayIt");
        // The name has no detail row, so the tooltip takes its wording for a missing
        // pronunciation, with the name in the middle of the sentence.
        QCOMPARE(shownToolTip(say),
                 QStringLiteral("Says %1 from its spelling: the catalogue gives no pronunciation").arg(name));
        // Moving to a second name puts the first one into the tooltip of the Back button, the
        // other place where it appears.
        card.ShowName("Aiden", "B");
        QCOMPARE(shownToolTip(child<QPushButton>(&card, "cmdCardBack")),
                 QStringLiteral("Back to %1 (Boy), Alt+Left").arg(name));
    }

    // Back and Forward go over the names the card has shown, by button and by Alt+Left and Alt+Right;
    // a spelling's link and a card opened from outside both record the name.
    void backAndForward() {
        CardFixture f;
        QVERIFY(f.ok);
        QWidget owner;
        frmNameCard card(*f.inst.db, silentSpeaker(&owner));
        auto* back = child<QPushButton>(&card, "cmdCardBack");
        auto* forward = child<QPushButton>(&card, "cmdCardForward");
        QCOMPARE(back->accessibleName(), QStringLiteral("Back"));
        QCOMPARE(forward->accessibleName(), QStringLiteral("Forward"));
        QCOMPARE(back->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Left));
        QCOMPARE(forward->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Right));
        card.ShowName("Aiden", "B");
        // Shortcuts act only in the active window, so the key presses below would be lost without
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(&card));
        QVERIFY(!back->isEnabled());
        QVERIFY(!forward->isEnabled());
        // With nowhere to go, Alt+Left leaves the chart's marked year alone.
        auto* chart = child<BirthsChart>(&card, "picBirthsChart");
        // The arrow keys move the chart's year when it has the focus, so this is where a stray
        // Alt+Left would show: the year would become 2023.
        chart->setFocus();
        QTest::keyClick(chart, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(chart->currentYear(), 2024);

        auto* list = child<QListWidget>(&card, "lstSpellings");
        list->setFocus();
        // The list begins with Aidan, so one step down is Ayden.
        QTest::keyClick(list, Qt::Key_Down);
        pressEnter(list);
        // The link may open its card after the key press has returned, so the check is repeated
        // while events run.
        QTRY_COMPARE(card.card().name, QStringLiteral("Ayden"));
        QVERIFY(back->isEnabled());
        QVERIFY(!forward->isEnabled());
        QCOMPARE(back->accessibleDescription(), QStringLiteral("Back to Aiden (Boy), Alt+Left"));

        // A button's shortcut presses it as a click would be seen, and the click follows a moment later.
        QTest::keyClick(list, Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(card.card().name, QStringLiteral("Aiden"));
        QCOMPARE(text(&card, "lblCardName"), QStringLiteral("Aiden"));
        QVERIFY(!back->isEnabled());
        QCOMPARE(forward->accessibleDescription(), QStringLiteral("Forward to Ayden (Boy), Alt+Right"));
        QTest::keyClick(list, Qt::Key_Right, Qt::AltModifier);
        QTRY_COMPARE(card.card().name, QStringLiteral("Ayden"));
        // click() acts before it returns, unlike the shortcut, so a plain comparison is enough.
        back->click();
        QCOMPARE(card.card().name, QStringLiteral("Aiden"));

        // The same name again adds nothing; a new one ends what lay forward.
        card.ShowName("aiden", "b");
        QVERIFY(!back->isEnabled());
        QVERIFY(forward->isEnabled());
        // The history was Aiden, then Ayden ahead. Olivia takes Ayden's place, so Forward has
        // nothing left and Back leads to Aiden.
        card.ShowName("Olivia", "G");
        QVERIFY(!forward->isEnabled());
        back->click();
        QCOMPARE(card.card().name, QStringLiteral("Aiden"));
        QVERIFY(!back->isEnabled());
        forward->click();
        QCOMPARE(card.card().name, QStringLiteral("Olivia"));
        QCOMPARE(card.card().sex, QStringLiteral("G"));
    }

    // Enter on a grid row opens the card; the arrows move along the chart; Enter on a spelling opens
    // its card in the same window; Esc closes it.
    void keyboard() {
        CardFixture f;
        QVERIFY(f.ok);
        // Closed first, so that the form goes through its own start with Form_Load and not on the
        // fixture's open database.
        f.inst.db->CloseDatabase();
        frmInfo info(*f.inst.db);
        info.Form_Load();
        info.show();
        info.findChild<QTabBar*>("tabInfo")->setCurrentIndex(2);
        // Fills the grid; before this there are no rows to find.
        info.findChild<QPushButton*>("cmdList")->click();
        auto* grid = info.findChild<FlexGrid*>("msSearchList");
        const int row = rowOf(grid, "Aiden", "Irish");
        QVERIFY(row > 0);
        grid->setFocus();
        // The cell numbers leave out the header, hence row - 1; column 2 is the name.
        grid->setCurrentCell(row - 1, 2);
        pressEnter(grid);
        frmNameCard* card = info.nameCard();
        QVERIFY(card->isVisible());
        QCOMPARE(card->card().name, QStringLiteral("Aiden"));
        QCOMPARE(grid->rows() > row, true); // the grid kept its rows: Enter is not a tick
        // Column 6 holds the tick. It must still be empty, as opening a card selects nothing.
        QCOMPARE(grid->textMatrix(row, 6), QString());

        auto* chart = child<BirthsChart>(card, "picBirthsChart");
        chart->setFocus();
        // One year back from 2024. The formula of aidenYears gives 16029 - 14 * 868 = 3,877 births
        // and rank 8 + 3 = 11.
        QTest::keyClick(chart, Qt::Key_Left);
        QCOMPARE(text(card, "lblCardReadout"), QStringLiteral("2023: %1 boys, rank %2")
                                                   .arg(QLocale(QLocale::English).toString(16029 - 14 * 868))
                                                   .arg(8 + 2023 % 5));
        // A page is ten years, from 2023 to 2013.
        QTest::keyClick(chart, Qt::Key_PageUp);
        QCOMPARE(chart->currentYear(), 2013);
        QTest::keyClick(chart, Qt::Key_Home);
        QCOMPARE(text(card, "lblCardReadout"), QStringLiteral("1880: 5 boys, rank 900"));
        QTest::keyClick(chart, Qt::Key_End);
        QCOMPARE(chart->currentYear(), 2024);

        auto* list = child<QListWidget>(card, "lstSpellings");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        pressEnter(list);
        QTRY_COMPARE(card->card().name, QStringLiteral("Ayden"));
        // The grid's window and the spelling's link lead to the same card object, so the pointer
        // taken earlier stays good.
        QCOMPARE(info.nameCard(), card); // one window, reused
        QCOMPARE(text(card, "lblCardName"), QStringLiteral("Ayden"));

        // Closing hides the window and keeps the object, which is used again below.
        QTest::keyClick(card, Qt::Key_Escape);
        QVERIFY(!card->isVisible());

        // A double-click on a row opens it again.
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, 2));
        // A real double-click begins with a single press and release, so one is sent first.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QVERIFY(card->isVisible());
        QCOMPARE(card->card().name, QStringLiteral("Aiden"));
        card->close();
        QVERIFY(f.inst.prompter.shown().isEmpty());
    }

    // The figures stand where a parent looks for them: the card's figures line, the tip of a result row, and
    // the names of the Popular page, each of which opens its card. The fixture writes tblfigures itself.
    void figuresWhereExpected() {
        CardFixture f;
        QVERIFY(f.ok);
        // Quillon has a row with no births, no rank and no trend, while Eden has no row at all;
        // the two cases must read differently.
        QVERIFY(f.inst.db->ExecuteSQL(
            "insert into tblfigures (fig_name, fig_sex, fig_latest_births, fig_latest_rank, fig_births10, fig_trend) "
            "values ('Olivia', 'G', 15000, 1, 170000, 'falling'), ('Aiden', 'B', 16029, 8, 150000, 'steady'), "
            "('Quillon', 'G', 0, null, 3, null) "));
        QCOMPARE(FiguresText::RowTip(*f.inst.db, "Olivia", "G"), u"Rank 1 of girls' names in 2024 \u00b7 Falling");
        // The null rank and trend are left out and not shown as 0 or as blanks between dots.
        QCOMPARE(FiguresText::RowTip(*f.inst.db, "Quillon", "G"), u"Not given in 2024");
        // A name without figures has no tip, and asking tells the parent nothing.
        QCOMPARE(FiguresText::RowTip(*f.inst.db, "Eden", "B"), QString());
        f.inst.db->CloseDatabase();
        frmInfo info(*f.inst.db);
        info.Form_Load();
        info.show();
        auto* tabs = info.findChild<QTabBar*>("tabInfo");
        // Tab 1 is the Popular page; the search grid is on tab 2.
        tabs->setCurrentIndex(1);
        auto* popular = info.findChild<QTextBrowser*>("dhtmPopular");
        QVERIFY(popular);
        // A name's link, as the catalogue tool writes it on the page.
        emit popular->anchorClicked(QUrl("quillory:card?name=Olivia&sex=G"));
        frmNameCard* card = info.nameCard();
        QVERIFY(card->isVisible());
        QCOMPARE(card->card().name, QStringLiteral("Olivia"));
        QCOMPARE(card->card().sex, QStringLiteral("G"));
        QCOMPARE(text(card, "lblCardFigures"), u"Rank 1 of girls' names in 2024 \u00b7 15,000 babies \u00b7 Falling");
        // Rank and trend are said once, as the filters class them; the line above keeps the peak.
        QCOMPARE(text(card, "lblCardSummary"), QStringLiteral("Peak 19,000 babies in 2014"));
        // A link that names no sex of the catalogue opens nothing.
        card->close();
        emit popular->anchorClicked(QUrl("quillory:card?name=Olivia&sex=X"));
        QVERIFY(!card->isVisible());
        // Eden has births but no figures row, so the line is hidden and Olivia's figures do not
        // linger in it.
        card->ShowName("Eden", "B");
        QVERIFY(!child<QLabel>(card, "lblCardFigures")->isVisibleTo(card));
        card->close();
        QVERIFY(f.inst.prompter.shown().isEmpty());
    }

    // The box ticks every origin of the name and sex in the store, and the grid's boxes and the count follow.
    void selectedBoxWritesTheStore() {
        CardFixture f;
        QVERIFY(f.ok);
        f.inst.db->CloseDatabase();
        frmInfo info(*f.inst.db);
        info.Form_Load();
        info.show();
        info.findChild<QTabBar*>("tabInfo")->setCurrentIndex(2);
        info.findChild<QPushButton*>("cmdList")->click();
        auto* grid = info.findChild<FlexGrid*>("msSearchList");
        auto* count = info.findChild<QLabel*>("lblRecSelected");
        const int irish = rowOf(grid, "Aiden", "Irish"), gaelic = rowOf(grid, "Aiden", "Gaelic");
        QVERIFY(irish > 0 && gaelic > 0);
        // Reads the ticks from the store at each call, one value for each origin of Aiden, so the
        // checks do not rely on what the grid or the box shows.
        auto stored = [&] {
            return f.inst.column("select name_select from tblmaster where name_desc = 'Aiden' order by name_orgid");
        };

        // Sends the search tab's own request signal, so the card is opened by way of frmInfo and
        // its changes reach the grid.
        emit info.searchTab()->nameCardRequested("Aiden", "B");
        frmNameCard* card = info.nameCard();
        auto* box = child<QCheckBox>(card, "chkCardSelected");
        QCOMPARE(box->checkState(), Qt::Unchecked);
        box->click();
        QCOMPARE(stored(), (QStringList{"Y", "Y"}));
        QCOMPARE(box->checkState(), Qt::Checked);
        // The grid writes a tick as "_" and an unticked row as an empty text.
        QCOMPARE(grid->textMatrix(irish, 6), QStringLiteral("_"));
        QCOMPARE(grid->textMatrix(gaelic, 6), QStringLiteral("_"));
        QCOMPARE(count->text(), QStringLiteral("2"));
        // Aidan is one of Aiden's spellings, but the box speaks for the card's name alone.
        QCOMPARE(grid->textMatrix(rowOf(grid, "Aidan", "Irish"), 6), QString());

        box->click();
        QCOMPARE(stored(), (QStringList{"N", "N"}));
        QCOMPARE(grid->textMatrix(irish, 6), QString());
        QCOMPARE(count->text(), QStringLiteral("0"));

        // One origin ticked in the grid: the card shows it partly selected, and a click ticks the rest.
        grid->setCurrentCell(irish - 1, 6);
        info.searchTab()->msSearchList_Click();
        // Shown again so that the box takes up the tick made in the grid.
        card->ShowName("Aiden", "B");
        QCOMPARE(box->checkState(), Qt::PartiallyChecked);
        // From partly selected, a click has to end in all ticked and not in none: the Irish tick
        // stays and the Gaelic one is added.
        box->click();
        QCOMPARE(stored(), (QStringList{"Y", "Y"}));
        QCOMPARE(grid->textMatrix(gaelic, 6), QStringLiteral("_"));
        QCOMPARE(count->text(), QStringLiteral("2"));
        card->close();
        QVERIFY(f.inst.prompter.shown().isEmpty());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_namecard)
#include "tst_namecard.moc"
