// SPDX-License-Identifier: MIT
#pragma once

#include "data/Sql.h"
#include "namecard/BirthsSeries.h"
#include "names/ReviewedEtymology.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// Everything the name card shows of one name and sex, read from the store in a few bound statements,
// with the texts it shows. Nothing here needs a window, so tests read a card without one.
class NameCard {
public:
    struct Origin {
        QString origin;
        QString meaning;
        bool selected = false;
    };
    struct Spelling {
        QString name;
        int births = 0;    // in the last year of the births
        QString birthsKey; // the data's spelling of its births, lower case; empty without births
    };
    enum class Selection { None, Some, All };

    // The card of a name and sex ("B" or "G"); found() is false when the catalogue has no such row.
    static NameCard Load(Database& db, const QString& name, const QString& sex);

    bool found() const { return !origins.isEmpty(); }
    QString sexText() const; // "Boy" or "Girl"
    // One line per origin: "Irish: little fire"; an origin without a meaning stands alone. A hand-checked
    // etymology comes first, followed by a line of its source form and note ("From Hebrew Kalev; ...").
    QString originLines() const;
    // "Aiden and its other spellings: 12,345 babies in 2024"; empty without other spellings.
    QString spellingsLine() const;
    // "and 12 rare spellings" below the listed ones; empty without rare spellings.
    QString rareSpellingsLine() const;
    // A stored pronunciation in the one notation (Pronunciation::Form::text): each alternative the data
    // gives as IPA, whatever its marks ("/əˈlɪ.vi.ə/", "/ˈʃæ.mə/ or /ʃəˈmɑ/"); a respelling or another
    // script is no phonemic form and is left out. Empty when nothing converts.
    static QString PronunciationText(const QString& stored, const QString& name = {});
    // What "How to say it" shows: the catalogue's form of the name (hand-checked, from the data, or read
    // from the spelling by espeak-ng, which the line says), then the data's other IPA alternatives.
    QString pronunciationLine() const;
    // Spellings given fewer than SpellingTable's handful of babies since 2000, counted, not listed.
    int rareSpellings = 0;
    QString phonemeForm;   // tblphoneme's form, "" when the catalogue has none
    QString phonemeSource; // "reviewed", "data" or "espeak"
    qlonglong groupBirths() const;
    Selection selection() const;

    // Ticks or unticks the name and sex under every origin, as the grid's Select cell does each one
    // (NameSelection::SetSelected); false when the store refused one. The card's origins follow.
    bool setSelected(Database& db, bool ticked);
    // Reads the ticks of the name and sex again.
    void reloadSelection(Database& db);
    // The origins ticked now, as the grids show them.
    QStringList selectedOrigins() const;

    QString name;
    QString sex;
    QList<Origin> origins;
    QString pronunciation;
    QString notes;
    QString nativeSpelling;
    std::optional<ReviewedEtymology> reviewed; // the hand-checked etymology, for the most given names
    BirthsSeries births;                       // this sex
    BirthsSeries otherBirths;                  // the other sex, empty when the name is not given to it
    QString birthsKey;                         // the data's spelling of this sex's births, lower case ("zoe" for Zoë)
    QList<Spelling> spellings;                 // most given first, the rare ones left out

    static Sql OriginsQuery(const QString& name, const QString& sex);
    static Sql DetailQuery(const QString& name, const QString& sex);
    static Sql BirthsQuery(const QString& name);
    static Sql YearsQuery();
    static Sql NotesDictionaryQuery();
    static Sql SpellingsQuery(const QString& name, const QString& sex);
    static Sql PhonemeQuery(const QString& name, const QString& sex);
    // Fewer babies than this since 2000 make a spelling rare.
    static constexpr int kRareBirths = 5;
};
