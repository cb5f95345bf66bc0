// SPDX-License-Identifier: MIT
// The Ideas window and the card's lines of style and generation, in the real main window on a real
// store: opened from the Search and Worksheet tabs, every suggestion opens its card, Space ticks as the
// grid does, the empty state; the card's style links with Back, and the chosen year kept in the store.
#include "StyleFixture.h"
#include "catalog/FiguresTable.h"
#include "catalog/PopularOrder.h"
#include "data/ProgramEnd.h"
#include "data/StoreSettings.h"
#include "ideas/frmIdeas.h"
#include "namecard/NameGeneration.h"
#include "namecard/frmNameCard.h"
#include "search/CriteriaPanel.h"
#include "search/SearchTab.h"
#include "shell/frmInfo.h"
#include "widgets/FlexGrid.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

using StyleFixture::kTwenties;
using StyleFixture::kTwentyTens;

namespace {
template <class T> T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qWarning("no %s", name);
    return c;
}

QString text(QWidget* w, const char* name) {
    QLabel* l = child<QLabel>(w, name);
    return l ? l->text() : QString();
}

struct Window {
    explicit Window(StyleFixture::Store& store) : info(*store.inst.db) {
        store.inst.db->CloseDatabase();
        info.Form_Load();
        info.show();
    }
    frmIdeas* openFromSearch() {
        info.findChild<QTabBar*>("tabInfo")->setCurrentIndex(2);
        QPushButton* b = info.findChild<QPushButton*>("cmdIdeas");
        if (!b || !b->isVisible())
            return nullptr;
        b->click();
        return info.findChild<frmIdeas*>("frmIdeas");
    }
    frmInfo info;
};
} // namespace

class tst_ideas : public QObject {
    Q_OBJECT
private slots:
    void init() {
        SetProgramEndHandler(
            [](int status) { QFAIL(qPrintable(QStringLiteral("program ended with %1").arg(status))); });
    }
    void everySuggestionOpensItsCard_data();
    void everySuggestionOpensItsCard();
    void spaceTicksAsTheGridDoes();
    void emptyState();
    void openedFromTheWorksheet();
    void honoursTheSearchTabsFilters();
    void buttonsCoverNothing_data();
    void buttonsCoverNothing();
    void styleLinksAndBack();
    void generationAndChosenYear();
    void storedYearOutsideTheData_data();
    void storedYearOutsideTheData();
};

void tst_ideas::everySuggestionOpensItsCard_data() {
    QTest::addColumn<QStringList>("liked");
    QTest::addColumn<QStringList>("era");
    QTest::newRow("1920s") << StyleFixture::liked(kTwenties) << kTwenties;
    QTest::newRow("2010s") << StyleFixture::liked(kTwentyTens) << kTwentyTens;
}

void tst_ideas::everySuggestionOpensItsCard() {
    QFETCH(QStringList, liked);
    QFETCH(QStringList, era);
    StyleFixture::Store store;
    QVERIFY(store.ok);
    store.tick(liked);
    Window w(store);
    frmIdeas* ideas = w.openFromSearch();
    QVERIFY(ideas);
    QVERIFY(ideas->isVisible());
    auto* list = child<QTableWidget>(ideas, "lstIdeas");
    QVERIFY(list->isVisible());
    QCOMPARE(list->rowCount(), int(ideas->ideas().size()));
    QVERIFY(list->rowCount() >= 5);
    QVERIFY(text(ideas, "lblIdeasNote").startsWith(QStringLiteral("Names in the same style as the 5 names")));
    // The first five are the era's other names, each with why.
    for (int r = 0; r < 5; ++r) {
        QVERIFY2(era.mid(5).contains(list->item(r, 0)->text()), qPrintable(list->item(r, 0)->text()));
        QVERIFY(list->item(r, 2)->text().startsWith(QStringLiteral("same era as ")));
        QCOMPARE(list->item(r, 1)->text(), QStringLiteral("Girl"));
    }
    for (int r = 0; r < list->rowCount(); ++r)
        QVERIFY(!liked.contains(list->item(r, 0)->text()));

    // Every suggestion opens its card: Enter on the first, the button on each.
    frmNameCard* card = w.info.nameCard();
    list->setFocus();
    list->setCurrentCell(0, 0);
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(card->isVisible());
    QCOMPARE(card->card().name, list->item(0, 0)->text());
    auto* open = child<QPushButton>(ideas, "cmdIdeaCard");
    for (int r = 0; r < list->rowCount(); ++r) {
        card->close();
        list->setCurrentCell(r, 2);
        open->click();
        QVERIFY(card->isVisible());
        QCOMPARE(card->card().name, list->item(r, 0)->text());
        QCOMPARE(card->card().sex, QStringLiteral("G"));
        QVERIFY(card->card().found());
    }
    card->close();
    QVERIFY(store.inst.prompter.shown().isEmpty());
}

void tst_ideas::spaceTicksAsTheGridDoes() {
    StyleFixture::Store store;
    QVERIFY(store.ok);
    store.tick(StyleFixture::liked(kTwenties));
    Window w(store);
    // The Search tab shows the names, so that its grid follows a tick made in the window.
    w.info.findChild<QTabBar*>("tabInfo")->setCurrentIndex(2);
    w.info.findChild<QPushButton*>("cmdList")->click();
    frmIdeas* ideas = w.openFromSearch();
    QVERIFY(ideas);
    auto* list = child<QTableWidget>(ideas, "lstIdeas");
    int betty = -1;
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->item(r, 0)->text() == QLatin1String("Betty"))
            betty = r;
    QVERIFY(betty >= 0);
    QSignalSpy ticked(ideas, &frmIdeas::selectionChanged);
    list->setFocus();
    list->setCurrentCell(betty, 0);
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(list->item(betty, 0)->checkState(), Qt::Checked);
    // Every origin of the name, as the card's box does, and the grid's count follows.
    QCOMPARE(store.inst.value("select count(*) from tblmaster where name_desc = 'Betty' and name_select = 'Y' "),
             QStringLiteral("2"));
    QCOMPARE(ticked.size(), 1);
    QCOMPARE(ticked.first().at(2).toStringList(), (QStringList{"English", "Hebrew"}));
    auto* tick = child<QPushButton>(ideas, "cmdIdeaTick");
    QCOMPARE(tick->text(), QStringLiteral("Un&tick"));
    tick->click();
    QCOMPARE(list->item(betty, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(store.inst.value("select count(*) from tblmaster where name_desc = 'Betty' and name_select = 'Y' "),
             QStringLiteral("0"));
    // Ticked and ranked again: it is left out now.
    tick->click();
    child<QPushButton>(ideas, "cmdIdeasRefresh")->click();
    for (const IdeasRanking::Idea& i : ideas->ideas())
        QVERIFY(i.name != QLatin1String("Betty"));
    // Esc closes it.
    QTest::keyClick(ideas, Qt::Key_Escape);
    QVERIFY(!ideas->isVisible());
}

void tst_ideas::emptyState() {
    StyleFixture::Store store;
    QVERIFY(store.ok);
    Window w(store);
    frmIdeas* ideas = w.openFromSearch();
    QVERIFY(ideas);
    QCOMPARE(text(ideas, "lblIdeasNote"),
             QStringLiteral("Tick a few names you like and Quillory suggests names in the same style."));
    QVERIFY(!child<QTableWidget>(ideas, "lstIdeas")->isVisible());
    QVERIFY(!child<QPushButton>(ideas, "cmdIdeaTick")->isEnabled());
    QVERIFY(!child<QPushButton>(ideas, "cmdIdeaCard")->isEnabled());
    // A name without neighbours: liked, but nothing to suggest.
    store.tick({"Dot"});
    child<QPushButton>(ideas, "cmdIdeasRefresh")->click();
    QCOMPARE(text(ideas, "lblIdeasNote"), QStringLiteral("No names in the same style as the name you ticked or "
                                                         "shortlisted yet: tick a few more names you like."));
    // With filters that let no name pass, the note says so.
    ideas->setFilterSource([] { return [](const QString&, const QString&) { return false; }; });
    store.tick({"Olivia"});
    child<QPushButton>(ideas, "cmdIdeasRefresh")->click();
    QVERIFY(child<QTableWidget>(ideas, "lstIdeas")->isHidden());
    QVERIFY(text(ideas, "lblIdeasNote").startsWith(QStringLiteral("No names in the same style as the 2 names")));
    QVERIFY(text(ideas, "lblIdeasNote").endsWith(QStringLiteral("widen the filters on the Search tab.")));
}

void tst_ideas::openedFromTheWorksheet() {
    StyleFixture::Store store;
    QVERIFY(store.ok);
    store.tick(StyleFixture::liked(kTwentyTens));
    Window w(store);
    auto* tabs = w.info.findChild<QTabBar*>("tabInfo");
    tabs->setCurrentIndex(3);
    QPushButton* b = w.info.findChild<QPushButton*>("cmdTopNIdeas");
    QVERIFY(b);
    QVERIFY(b->isVisible());
    // Below Next, in the same column.
    QPushButton* next = w.info.findChild<QPushButton*>("cmdNext");
    QCOMPARE(b->x(), next->x());
    QVERIFY(b->y() > next->geometry().bottom());
    b->click();
    frmIdeas* ideas = w.info.findChild<frmIdeas*>("frmIdeas");
    QVERIFY(ideas && ideas->isVisible());
    QVERIFY(!ideas->ideas().isEmpty());
    QVERIFY(kTwentyTens.contains(ideas->ideas().first().name));
}

// The figures filters set under More criteria narrow the suggestions, at the next ranking.
void tst_ideas::honoursTheSearchTabsFilters() {
    StyleFixture::Store store;
    QVERIFY(store.ok);
    QString error;
    QVERIFY2(FiguresTable::Write(*store.inst.db, nullptr, &error), qPrintable(error));
    QVERIFY2(store.inst.db->RunInTransaction([&] { return PopularOrder::Write(*store.inst.db, &error); }),
             qPrintable(error));
    store.tick(StyleFixture::liked(kTwenties));
    Window w(store);
    frmIdeas* ideas = w.openFromSearch();
    QVERIFY(ideas);
    const auto names = [ideas] {
        QStringList out;
        for (const IdeasRanking::Idea& i : ideas->ideas())
            out << i.name;
        return out;
    };
    QVERIFY(names().contains("Marjorie"));
    FigureFilters f;
    f.lettersTo = 4;
    w.info.findChild<CriteriaPanel*>()->setFilters(f);
    child<QPushButton>(ideas, "cmdIdeasRefresh")->click();
    QVERIFY(!names().isEmpty());
    QCOMPARE(names().first(), QStringLiteral("Lois"));
    for (const QString& n : names())
        QVERIFY2(n.size() <= 4, qPrintable(n));
    w.info.findChild<CriteriaPanel*>()->Clear();
    child<QPushButton>(ideas, "cmdIdeasRefresh")->click();
    QVERIFY(names().contains("Marjorie"));
}

void tst_ideas::buttonsCoverNothing_data() {
    QTest::addColumn<QSize>("screen");
    QTest::newRow("designed") << QSize(800, 600);
    QTest::newRow("large") << QSize(1280, 1024);
    QTest::newRow("small") << QSize(640, 480);
}

// Each Ideas button lies in its tab, clear of the controls around it, in every layout.
void tst_ideas::buttonsCoverNothing() {
    QFETCH(QSize, screen);
    StyleFixture::Store store;
    QVERIFY(store.ok);
    Window w(store);
    w.info.ArrangeControls(screen);
    const auto check = [&](const char* button, const QStringList& around) {
        auto* b = w.info.findChild<QPushButton*>(QString::fromLatin1(button));
        QVERIFY(b);
        QVERIFY2(b->parentWidget()->rect().contains(b->geometry()), button);
        for (const QString& name : around) {
            auto* other = w.info.findChild<QWidget*>(name);
            QVERIFY2(other, qPrintable(name));
            QVERIFY2(other->parentWidget() == b->parentWidget(), qPrintable(name));
            QVERIFY2(!b->geometry().intersects(other->geometry()),
                     qPrintable(QStringLiteral("%1 covers %2").arg(QString::fromLatin1(button), name)));
        }
    };
    check("cmdIdeas", {"msSearchList", "lblRecStatus", "lblRecSelected", "lblLRecSelected", "cmdFirstPage",
                       "cmdPageDown", "lblPage", "cmdPageUp", "cmdLastPage"});
    check("cmdTopNIdeas",
          {"msfPrevTopN", "msfResult", "cmdSaveTopN", "cmdPrintTopN", "cmdNext", "cmdExportChoices", "cmdCompareWith"});
}

void tst_ideas::styleLinksAndBack() {
    StyleFixture::Store store;
    QVERIFY(store.ok);
    Window w(store);
    frmNameCard* card = w.info.nameCard();
    card->ShowName("Dorothy", "G");
    auto* style = child<QLabel>(card, "lblCardStyle");
    QVERIFY(style->isVisible());
    QVERIFY(style->text().startsWith(QStringLiteral("In the same style: ")));
    QCOMPARE(style->text().count(QStringLiteral("<a href=")), 8);
    QVERIFY(style->text().contains(QStringLiteral(">Mildred</a>")));
    // The third link opens its name; Back returns to Dorothy, Forward to it again.
    emit style->linkActivated(QStringLiteral("2"));
    QTRY_COMPARE(card->card().name, QStringLiteral("Helen"));
    QCOMPARE(text(card, "lblCardName"), QStringLiteral("Helen"));
    QVERIFY(!style->text().contains(QStringLiteral(">Helen</a>")));
    child<QPushButton>(card, "cmdCardBack")->click();
    QCOMPARE(card->card().name, QStringLiteral("Dorothy"));
    child<QPushButton>(card, "cmdCardForward")->click();
    QCOMPARE(card->card().name, QStringLiteral("Helen"));
    // By the keyboard: Tab into the line reaches its first link, Enter opens it.
    child<QPushButton>(card, "cmdCardBack")->click();
    QCOMPARE(card->card().name, QStringLiteral("Dorothy"));
    card->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(card));
    QWidget* before = style->previousInFocusChain();
    while (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible() || !before->isEnabled())
        before = before->previousInFocusChain();
    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), style);
    QTRY_COMPARE(style->selectedText(), QStringLiteral("Mildred"));
    QTest::keyClick(style, Qt::Key_Return);
    QTRY_COMPARE(card->card().name, QStringLiteral("Mildred"));
    // A name with no neighbours shows no line.
    card->ShowName("Dot", "G");
    QVERIFY(!style->isVisible());
    card->close();
}

void tst_ideas::generationAndChosenYear() {
    StyleFixture::Store store;
    QVERIFY(store.ok);
    {
        Window w(store);
        frmNameCard* card = w.info.nameCard();
        card->ShowName("Dorothy", "G");
        QCOMPARE(text(card, "lblCardGeneration"), QStringLiteral("Most girls called Dorothy were born around 1925"));
        auto* year = child<QSpinBox>(card, "spnCardYear");
        // Until the parent chooses one.
        QCOMPARE(year->value(), NameGeneration::kDefaultYear);
        QCOMPARE(text(card, "lblCardInYear"), QStringLiteral("In 1990: no girls recorded"));
        QVERIFY(StoreSettings::Get(*store.inst.db, "card.year").isEmpty());
        year->setValue(1924);
        QCOMPARE(StoreSettings::Get(*store.inst.db, "card.year"), QStringLiteral("1924"));
        QCOMPARE(text(card, "lblCardInYear"), QStringLiteral("In 1924: rank 5, 9,000 girls"));
        // Another name keeps the year.
        card->ShowName("Olivia", "G");
        QCOMPARE(year->value(), 1924);
        QCOMPARE(text(card, "lblCardInYear"), QStringLiteral("In 1924: no girls recorded"));
        QCOMPARE(text(card, "lblCardGeneration"), QStringLiteral("Most girls called Olivia were born around 2015"));
        card->close();
    }
    // The store closed and opened again: the year is still there, for a new card.
    store.inst.db->CloseDatabase();
    QVERIFY(store.inst.db->ConnectDatabase());
    QCOMPARE(StoreSettings::Get(*store.inst.db, "card.year"), QStringLiteral("1924"));
    {
        Window w(store);
        frmNameCard* card = w.info.nameCard();
        card->ShowName("Helen", "G");
        QCOMPARE(child<QSpinBox>(card, "spnCardYear")->value(), 1924);
        QVERIFY(text(card, "lblCardInYear").startsWith(QStringLiteral("In 1924: rank ")));
        card->close();
    }
    // Nothing beside the store: no settings file in the installation folder.
    const QStringList files = QDir(store.inst.folder()).entryList(QDir::Files);
    for (const QString& f : files)
        QVERIFY2(!f.contains(QStringLiteral("year"), Qt::CaseInsensitive) && !f.endsWith(QStringLiteral(".ini")),
                 qPrintable(f));
}

void tst_ideas::storedYearOutsideTheData_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shownYear"); // a year, or the first or last year of the data
    QTest::newRow("no number") << "nineteen ninety" << QString::number(NameGeneration::kDefaultYear);
    QTest::newRow("before the data") << "1700"
                                     << "years_first";
    QTest::newRow("after the data") << "2100"
                                    << "years_last";
}

// A stored year the card cannot show is shown at the nearest year it can, and the store keeps it until
// the parent chooses another.
void tst_ideas::storedYearOutsideTheData() {
    QFETCH(QString, stored);
    QFETCH(QString, shownYear);
    StyleFixture::Store store;
    QVERIFY(store.ok);
    const int shown = shownYear.startsWith(QLatin1String("years_"))
                          ? store.inst.value(QStringLiteral("select %1 from tblbirthsyears").arg(shownYear)).toInt()
                          : shownYear.toInt();
    QVERIFY(shown > 1800);
    QVERIFY(StoreSettings::Set(*store.inst.db, "card.year", stored));
    Window w(store);
    frmNameCard* card = w.info.nameCard();
    card->ShowName("Helen", "G");
    QCOMPARE(child<QSpinBox>(card, "spnCardYear")->value(), shown);
    QVERIFY(text(card, "lblCardInYear").startsWith(QStringLiteral("In %1: ").arg(shown)));
    QCOMPARE(StoreSettings::Get(*store.inst.db, "card.year"), stored);
    card->close();
}

QTEST_MAIN(tst_ideas)
#include "tst_ideas.moc"
