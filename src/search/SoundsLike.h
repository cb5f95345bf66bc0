// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Database;

// The sound keys a "Sounds Like" search asks for: the forms the catalogue stores for the typed name
// (every sex of it), else the form of espeak-ng's reading of the text, else none (the search then
// meets the names spelled like it).
namespace SoundsLike {

// espeak-ng's IPA of a text, or "" when it cannot be had.
using Reader = std::function<QString(const QString& text)>;

QStringList Keys(Database& db, const QString& text, const Reader& read);

// Runs espeak-ng (American English, IPA, no sound) with the text on its input, never as an option,
// cut to a name's length and without control characters; "" when espeak-ng is missing or slow.
QString EspeakIpa(const QString& text);
inline constexpr int kLongestSaid = 64;

} // namespace SoundsLike
