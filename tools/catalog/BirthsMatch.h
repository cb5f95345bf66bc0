// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>
#include <functional>

// The births of a catalogue name: the births data spells every name in lower-case ASCII letters alone, so
// a name is looked up by its own spelling, then folded (NameFold: "Agustín" under "agustin", "Łukasz"
// under "lukasz"), then folded with its blanks, hyphens and apostrophes left out ("Adam James" under
// "adamjames", "Anne-Marie" under "annemarie").
namespace BirthsMatch {
enum class By { Own, Folded, Joined, None };
struct Found {
    By by = By::None;
    QString key; // the data's spelling, lower case; empty for None
};
// has answers whether the data holds births of the sex under a lower-case spelling.
Found Find(const QString& name, const std::function<bool(const QString& key)>& has);
// The folded name without blanks, hyphens and apostrophes.
QString Joined(QStringView name);
} // namespace BirthsMatch
