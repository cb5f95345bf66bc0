// SPDX-License-Identifier: MIT
// The name card's whole name on a real store: the family name kept in the store's settings (or taken from
// the worksheet until one is typed), the findings with it, the nickname lines, and hostile input shown
// as text.
#include "data/StoreSettings.h"
#include "namecard/Speaker.h"
#include "namecard/frmNameCard.h"
#include "support/TestInstallation.h"
#include "wholename/WholeNamePanel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <memory>

namespace {
// Builds a real name card over a TestInstallation holding the same four names, puts a name on it
// with ShowName, and reads back the card's widgets and the stored setting. A family name can come
// from two places: the setting under this key, or the last names in tblinitial. The setting wins
// as soon as it exists, even when it is empty. Rows a test depends on are therefore inserted
// before the ShowName call that should pick them up, and text is entered through the box as a
// parent would enter it.
const QString kFamilyKey = QStringLiteral("wholename.family");

struct Card {
    explicit Card(TestInstallation& inst)
        : speaker(std::make_unique<Speaker>(QStringLiteral("/nonexistent/espeak-ng"), [] { return false; })),
          card(std::make_unique<frmNameCard>(*inst.db, speaker.get())) {}
    // The body runs before the members are destroyed, so the window closes while both it and the
    // speaker still exist.
    ~Card() { card->close(); }

    // The widgets are found by object name, so a rename in the card must be repeated here.
    // findChild returns null for an unknown name.
    QLineEdit* family() const { return card->findChild<QLineEdit*>(QStringLiteral("txtFamilyName")); }
    WholeNamePanel* panel() const { return card->findChild<WholeNamePanel*>(QStringLiteral("pnlWholeName")); }
    QLabel* label(const char* name) const { return card->findChild<QLabel*>(QLatin1String(name)); }
    // The flush comes first because the text is read at once, with no event loop running in
    // between.
    QString shown() const {
        panel()->flush();
        return panel()->findChild<QTextBrowser*>(QStringLiteral("txtWholeNameFindings"))->toPlainText();
    }
    // Replaces whatever the box holds. Select all and Backspace empty it, so type("Smith") leaves
    // just Smith and an empty text leaves the box empty. Return then commits the entry.
    void type(const QString& text) const {
        family()->setFocus();
        family()->selectAll();
        QTest::keyClick(family(), Qt::Key_Backspace);
        QTest::keyClicks(family(), text);
        QTest::keyClick(family(), Qt::Key_Return);
        panel()->flush();
    }

    // The order of these two matters. The card is built with the speaker's raw pointer, so the
    // speaker has to be declared first: it is then constructed before the card and destroyed after
    // it.
    std::unique_ptr<Speaker> speaker;
    std::unique_ptr<frmNameCard> card;
};

// Ant and Antonio are left out of this list, yet the nickname test expects both on the card. Those
// lines thus do not depend on a name being in the catalogue.
QList<CatalogName> Names() {
    return {{"Anna", "G", "Hebrew", "grace"},
            {"Anthony", "B", "Latin", "priceless"},
            {"Tony", "B", "Latin", "priceless"},
            {"Cara", "G", "Italian", "dear"}};
}

// A failed QVERIFY returns from this helper alone. The failure is recorded, but the calling test
// carries on.
void addFullName(TestInstallation& inst, const QString& first, const QString& last) {
    QVERIFY(inst.db->ExecuteSQL(
        Sql("insert into tblinitial(init_first, init_second, init_third, init_other, init_desc) values(") +
        Sql::value(first) + ", '', " + Sql::value(last) + ", '', '')"));
}
// Whether the document holds anything made of markup: a link or a picture.
bool HasLinkOrPicture(const QTextDocument* doc) {
    // Links and pictures are properties of a fragment's format, so each fragment of each block is
    // asked. Typed characters such as <a href=x> form an ordinary fragment and do not count.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor() || it.fragment().charFormat().isImageFormat())
                return true;
    return false;
}
} // namespace

class TestCardWholeName : public QObject {
    Q_OBJECT

private slots:
    // Uses three cards in turn on one installation. The inner scopes destroy each card before the
    // next is built, so a later card cannot take the name from an earlier one's box.
    void familyNameIsRemembered() {
        TestInstallation inst(Names());
        {
            Card c(inst);
            c.card->ShowName(QStringLiteral("Anna"), QStringLiteral("G"));
            QCOMPARE(c.family()->text(), QString());
            c.type(QStringLiteral("Smith"));
            QCOMPARE(StoreSettings::Get(*inst.db, kFamilyKey), QStringLiteral("Smith"));
            QCOMPARE(c.panel()->wholeName(), QStringLiteral("Anna Smith"));
            QVERIFY(c.shown().startsWith(QStringLiteral("Anna Smith\n")));
            // The next name on the card keeps the family name.
            c.card->ShowName(QStringLiteral("Cara"), QStringLiteral("G"));
            QCOMPARE(c.family()->text(), QStringLiteral("Smith"));
            QCOMPARE(c.panel()->wholeName(), QStringLiteral("Cara Smith"));
        }
        // A new run reads it from the store, over the worksheet's last name.
        addFullName(inst, QStringLiteral("Anna"), QStringLiteral("Lee"));
        // Reopening the database makes the next card depend on what was really written. Lee stands
        // beside Anna in the worksheet and would be shown if Smith had not been kept.
        inst.db->CloseDatabase();
        QVERIFY(inst.db->ConnectDatabase());
        {
            Card c(inst);
            c.card->ShowName(QStringLiteral("Anna"), QStringLiteral("G"));
            QCOMPARE(c.family()->text(), QStringLiteral("Smith"));
            // Emptied by the parent, it stays empty.
            c.type(QString());
            // The default tells a missing setting from an empty one: "none" would mean no entry,
            // while an empty result means the emptied box was stored.
            QCOMPARE(StoreSettings::Get(*inst.db, kFamilyKey, QStringLiteral("none")), QString());
        }
        Card c(inst);
        c.card->ShowName(QStringLiteral("Anna"), QStringLiteral("G"));
        // An empty stored name still counts as typed, so the worksheet's Lee does not come back.
        QCOMPARE(c.family()->text(), QString());
        inst.prompter.verifyDone();
    }

    // Until one is typed, the worksheet's last name: the one with the card's first name, else the first.
    void familyNameFromTheWorksheet() {
        TestInstallation inst(Names());
        // This row comes first but has no last name, so it must be passed over. Otherwise Tony,
        // who matches no row, would get an empty box instead of Lee.
        addFullName(inst, QStringLiteral("Cara"), QString());
        addFullName(inst, QStringLiteral("Cara"), QStringLiteral("Lee"));
        addFullName(inst, QStringLiteral("Anna"), QStringLiteral("Stone"));
        Card c(inst);
        c.card->ShowName(QStringLiteral("Anna"), QStringLiteral("G"));
        QCOMPARE(c.family()->text(), QStringLiteral("Stone"));
        QCOMPARE(c.panel()->wholeName(), QStringLiteral("Anna Stone"));
        // With nothing stored, the box follows the card's name: Stone for Anna, then Lee for Tony.
        c.card->ShowName(QStringLiteral("Tony"), QStringLiteral("B"));
        QCOMPARE(c.family()->text(), QStringLiteral("Lee"));
        // Shown, not stored: the store keeps what the parent types.
        QCOMPARE(StoreSettings::Get(*inst.db, kFamilyKey, QStringLiteral("none")), QStringLiteral("none"));
        inst.prompter.verifyDone();
    }

    void nicknameLines_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("nicknames"); // empty: the line is hidden
        QTest::addColumn<QString>("shortFor");
        QTest::newRow("a full name") << "Anthony"
                                     << "B"
                                     << "Nicknames: Ant, Tony"
                                     << "";
        QTest::newRow("a nickname") << "Tony"
                                    << "B"
                                    << ""
                                    << "Short for: Anthony, Antonio";
        QTest::newRow("neither") << "Cara"
                                 << "G"
                                 << ""
                                 << "";
    }
    void nicknameLines() {
        QFETCH(QString, name);
        QFETCH(QString, sex);
        QFETCH(QString, nicknames);
        QFETCH(QString, shortFor);
        TestInstallation inst(Names());
        // Tony belongs to two full names and Anthony has two short ones, so both lines must join
        // several names. Tony is inserted before Ant but expected after it, so the line does not
        // follow insertion order. The list's element type is deduced from the first entry, which
        // is why that one spells out std::pair.
        for (const auto& [full, nick] : {std::pair{"Anthony", "Tony"}, {"Antonio", "Tony"}, {"Anthony", "Ant"}})
            QVERIFY(inst.db->ExecuteSQL(Sql("insert into tblnickname(nick_full, nick_short) values(") +
                                        Sql::value(QString::fromLatin1(full)) + ", " +
                                        Sql::value(QString::fromLatin1(nick)) + ")"));
        Card c(inst);
        c.card->ShowName(name, sex);
        // isVisibleTo asks whether the label is hidden within the card, whether or not the window
        // itself is on screen.
        QCOMPARE(c.label("lblCardNicknames")->isVisibleTo(c.card.get()), !nicknames.isEmpty());
        QCOMPARE(c.label("lblCardShortFor")->isVisibleTo(c.card.get()), !shortFor.isEmpty());
        if (!nicknames.isEmpty())
            QCOMPARE(c.label("lblCardNicknames")->text(), nicknames);
        if (!shortFor.isEmpty())
            QCOMPARE(c.label("lblCardShortFor")->text(), shortFor);
        inst.prompter.verifyDone();
    }

    // Pasted into the box: shown as the text it is, cut with a note where the box's length ends, and
    // stored as shown.
    void hostileFamilyNameIsText_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("cut");
        QTest::newRow("markup") << "<i>Lee</i> &amp; <a href=x>y</a>"
                                << "<i>Lee</i> &amp; <a href=x>y</a>" << false;
        // The tab, U+0007 and U+001B vanish without leaving a space, and losing them does not
        // bring up the note.
        QTest::newRow("control characters") << QStringLiteral("Le\te\u0007\u001Be") << "Leee" << false;
        // The three Hebrew letters stay; the direction override U+202E and the isolate U+2067 go.
        QTest::newRow("right to left") << QStringLiteral("\u05DB\u05D4\u05DF\u202E\u2067")
                                       << QStringLiteral("\u05DB\u05D4\u05DF") << false;
        // 60 is the box's limit, and this is the one row that expects the note.
        QTest::newRow("10,000 characters") << QString(10000, QLatin1Char('y')) << QString(60, QLatin1Char('y')) << true;
    }
    void hostileFamilyNameIsText() {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QFETCH(bool, cut);
        TestInstallation inst(Names());
        Card c(inst);
        c.card->ShowName(QStringLiteral("Anna"), QStringLiteral("G"));
        c.family()->setFocus();
        QGuiApplication::clipboard()->setText(pasted);
        c.family()->paste();
        QCOMPARE(c.family()->text(), kept);
        QCOMPARE(c.label("lblFamilyNameNote")->isVisibleTo(c.card.get()), cut);
        // Had the markup row been read as HTML, its tags would be missing from the plain text and
        // &amp; would have become a bare ampersand.
        QVERIFY(c.shown().startsWith(QStringLiteral("Anna ") + kept + QLatin1Char('\n')));
        auto* view = c.panel()->findChild<QTextBrowser*>(QStringLiteral("txtWholeNameFindings"));
        QVERIFY(!HasLinkOrPicture(view->document()));
        // Return commits the pasted text, so the setting is read only after it.
        QTest::keyClick(c.family(), Qt::Key_Return);
        QCOMPARE(StoreSettings::Get(*inst.db, kFamilyKey), kept);
        inst.prompter.verifyDone();
    }
};

// Widgets and the clipboard need a full QApplication, which the guiless main does not create.
QTEST_MAIN(TestCardWholeName)
#include "tst_cardwholename.moc"
