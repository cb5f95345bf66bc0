// SPDX-License-Identifier: MIT
#pragma once

#include <QSet>
#include <QString>

// The rules that keep only meanings in the meaning column. Each takes a cleaned meaning text (see
// CleanMeaning) and answers the text it becomes: the same text when the rule does not apply, an
// empty text when what was there is no meaning.
namespace MeaningRules {
// Letters only of scripts other than Latin ("ناجح", "大郎"): the name's native spelling, not its meaning.
bool IsNativeSpelling(const QString& meaning);
// "The name Amron (אַמְרוֹן) means 'a song' or 'to sing'." gives "a song or to sing"; only the strict
// sentence of quoted glosses, nothing after them.
QString QuotedGloss(const QString& meaning);
// Any other sentence about "the name": "The name Jaleh means 'dew', symbolizing freshness" gives
// "dew, symbolizing freshness", "The name is a variant of Chandler" gives "A variant of Chandler".
QString NameSentence(const QString& meaning);
// "No specific meaning", "unknown", "a modern invented name with no established meaning": empty.
QString NoMeaning(const QString& meaning);
// Left-overs of the data's fields: "language: Means 'meadow'" gives "Means 'meadow'", "Language:
// German - 'bold warrior'" gives "'bold warrior'", a bare "language: English" is empty.
QString FieldDebris(const QString& meaning);
// Only a word like "male", "girl", "boy" or "name": empty.
QString BareWord(const QString& meaning);
// The origin again (Ivry, Hebrew: "Hebrew"): empty.
QString SameAsOrigin(const QString& meaning, const QString& origin);
// Only other names of the catalogue (Valdean: "Valden, Valen, Valdane, Regla"): empty.
QString OnlyNames(const QString& meaning, const QSet<QString>& foldedNames);
// The quoted gloss of a record's notes ("derived from 'tieuleor', meaning 'tile maker'" gives
// "tile maker"); empty when the notes give none.
QString GlossFromNotes(const QString& notes);
// A gloss inside a longer text: "A short form of the name Uilliam, meaning 'resolute protector'." gives
// "resolute protector"; "... means 'rest' or 'comfort'" gives "rest or comfort". Other texts unchanged.
QString MeaningQuoted(const QString& meaning);
// A text that says nothing of what the name means ("A unique, contemporary name.", "a modern invented name",
// "A female given name derived from Hebrew."): empty. Only words about kinds of names and the names of
// origins make such a text; one word more (a gloss, another name) keeps it.
QString SaysNothing(const QString& meaning);
// One untranslated word of the language the name comes from, given as its meaning (Barbara "Barbarus", Grace
// "gratia", William "Willihelm"): it shares the name's first letters and has the form of a source word (a Latin
// ending, letters English does not use, a Germanic name element), not of an English gloss.
bool IsSourceWord(const QString& meaning, const QString& name);
// The words that carry a meaning, folded, without "a", "the", "of" and the like, plurals made singular.
QStringList ContentWords(const QString& meaning);
// Whether two meanings say the same thing: the same content words, in any order.
bool SameMeaning(const QString& a, const QString& b);
// Whether meaning repeats gloss: every content word of one is a content word of the other.
bool RepeatsMeaning(const QString& meaning, const QString& gloss);
// Meanings of one name, sex and origin as one text, in their order, without repeats (compared without
// case), joined by "; ".
QString Merge(const QString& meanings, const QString& more);
} // namespace MeaningRules
