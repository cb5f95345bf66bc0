// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// How the texts of the names data are cleaned on their way into the catalogue. Many texts of the
// data carry left-overs of JSON and markup: braces, stray quotes and brackets, tags, escapes.

// A meaning: escapes and entities decoded, tags, braces, stray quotes and brackets removed, on one
// line and trimmed. Empty when nothing readable is left or when the text is a note, not a meaning.
QString CleanMeaning(const QString& raw);

// An origin label as shown: cleaned like a meaning, without quotes, brackets or trailing punctuation.
QString CleanOriginLabel(const QString& raw);

// The key under which the plain spelling variants of one origin label meet ("Hebrew", "hebrew ", "HEBREW.").
QString OriginKey(const QString& label);

// A label written all in small or all in capital letters, with each word capitalised ("old norse" gives
// "Old Norse"); any other label as it is.
QString CapitaliseLabel(const QString& label);

// Whether an object key of a meaning entry names a language ("English", "Old Norse") rather than a field
// ("meaning", "notes"), a sentence, a foreign spelling or the name itself.
bool IsLanguageLabel(const QString& key, const QString& name);

// The name as shown: the data's own spelling when it is the same name with a capital first letter
// ("McKay"), otherwise the name with its first letter in upper case ("Anna").
QString DisplayName(const QString& rowName, const QString& dataName);
