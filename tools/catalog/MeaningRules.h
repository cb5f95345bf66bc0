// SPDX-License-Identifier: MIT
#pragma once

#include <QSet>
#include <QString>

// The rules that keep only meanings in the meaning column. Each takes a cleaned meaning text (see
// CleanMeaning) and answers the text it becomes: the same text when the rule does not apply, an
// empty text when what was there is no meaning.
class MeaningRules {
public:
    // Letters only of scripts other than Latin ("ناجح", "大郎"): the name's native spelling, not its meaning.
    static bool IsNativeSpelling(const QString& meaning);
    // "The name Amron (אַמְרוֹן) means 'a song' or 'to sing'." gives "a song or to sing"; only the strict
    // sentence of quoted glosses, nothing after them.
    static QString QuotedGloss(const QString& meaning);
    // Any other sentence about "the name": "The name Jaleh means 'dew', symbolizing freshness" gives
    // "dew, symbolizing freshness", "The name is a variant of Chandler" gives "A variant of Chandler".
    static QString NameSentence(const QString& meaning);
    // "No specific meaning", "unknown", "a modern invented name with no established meaning": empty.
    static QString NoMeaning(const QString& meaning);
    // Left-overs of the data's fields: "language: Means 'meadow'" gives "Means 'meadow'", "Language:
    // German - 'bold warrior'" gives "'bold warrior'", a bare "language: English" is empty.
    static QString FieldDebris(const QString& meaning);
    // Only a word like "male", "girl", "boy" or "name": empty.
    static QString BareWord(const QString& meaning);
    // The origin again (Ivry, Hebrew: "Hebrew"): empty.
    static QString SameAsOrigin(const QString& meaning, const QString& origin);
    // Only other names of the catalogue (Valdean: "Valden, Valen, Valdane, Regla"): empty.
    static QString OnlyNames(const QString& meaning, const QSet<QString>& foldedNames);
    // The quoted gloss of a record's notes ("derived from 'tieuleor', meaning 'tile maker'" gives
    // "tile maker"); empty when the notes give none.
    static QString GlossFromNotes(const QString& notes);
    // Meanings of one name, sex and origin as one text, in their order, without repeats (compared without
    // case), joined by "; ".
    static QString Merge(const QString& meanings, const QString& more);
};
