// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Origins are languages or cultures. A label of the names data is recognised through the ISO 639
// language names and ISO 3166 country names of the iso-codes package and a short table of our own:
// a country becomes its people or language, a placeholder "Unknown", and a word that is no origin at
// all (an adjective, a meaning, a kind of name) is marked so that the record's own language can stand in.
namespace OriginRules {
enum class Kind {
    Language,     // a language or culture, in its shown spelling
    Country,      // a country or region, turned into its people or language
    Placeholder,  // "Unknown", "Various", "N/A": shown as "Unknown"
    NotOrigin,    // an adjective, a meaning, a name or a kind of name ("Fictional")
    Unrecognised, // none of the above: kept as it is and reported
};
struct Result {
    QString origin; // the shown origin; "Unknown" for a placeholder or a word that is no origin
    Kind kind = Kind::Unrecognised;
    bool changed = false; // origin differs from the cleaned label
};

// Maps one origin label of the data (or an origin text stored by an earlier catalogue) to the origin
// the catalogue shows.
Result Map(const QString& label);
// The shown origin alone: the text an old stored origin becomes in this catalogue.
QString Canonical(const QString& origin);

// Whether the origin names the people of a country or region rather than a language or a culture of its own
// ("Nigerian", "Indian", "American", "West African"): such an origin gives way to the language the record's
// notes name, else to "Unknown", never to a language guessed from the country.
bool IsNationality(const QString& origin);
// The language a record's notes name as the name's origin ("Sutton is an English surname", "of Latin
// origin", "means 'princess' in Hebrew"); empty when they name none or only a country or a people. A
// language that accept refuses (a name of the catalogue spelled as a rare language: "from Laura") is passed by.
QString FromNotes(const QString& notes, const std::function<bool(const QString& language)>& accept = {});

// Where the iso-codes JSON files are looked for (QUILLORY_ISO_CODES overrides the Debian folder).
QString IsoCodesFolder();
// Whether the ISO data was found and read; without it only the table of our own is known.
bool IsoCodesLoaded();
} // namespace OriginRules
