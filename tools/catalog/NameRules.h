// SPDX-License-Identifier: MIT
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

// The rules for the names themselves. Names are compared through NameFold.
namespace NameRules {
// The spelling a name is stored under: Cyrillic and Greek look-alike letters inside a Latin name become
// their Latin letters ("Aneiа" with a Cyrillic "а" gives "Aneia"), an initialism takes capitals ("C.j."
// gives "C.J."). Any other name is returned as it is.
QString Canonical(const QString& name);
// Whether the name only carries another's suffix: "Anthony Jr.", "Carlos Sr.", "Henry II", or "Jr" alone.
bool IsSuffixCopy(const QString& name);
// "Alec zander", "Dawn yell": a blank followed by a lower-case part that is no particle ("de", "del",
// "van") is a sound spelled out. Answers the joined spelling ("Aleczander") when the catalogue has it
// (foldedNames holds NameFold of every name), else an empty text: the row goes. Other names unchanged.
QString JoinSpelledOut(const QString& name, const QSet<QString>& foldedNames);
// "Nikky/Nikka" gives both names; any other name itself.
QStringList SplitListed(const QString& name);
// Whether the name is a placeholder or no name at all: "Unknown", "Infant", "Notnamed", "Babygirl", "Male",
// "Abcde", "Espn" (compared folded, blanks ignored).
bool IsPlaceholder(const QString& name);
// Whether the name is an insult or an obscenity ("Connard", "Pervie"), compared folded.
bool IsOffensive(const QString& name);
// Capitals inside a name that the data typed by mistake become small letters: "DImon" gives "Dimon",
// "AmeliaJames" gives "Ameliajames", as the births data spells them. The capital after a prefix that is
// written so ("McKenzie", "DeShawn", "LaToya", "O'Brien") and every word's first letter stay.
QString FixInnerCapitals(const QString& name);
// Whether a name of several words is a person's full name rather than a double given name: some word
// other than a particle ("de", "los") is given fewer than kDoubleNameBirths times to the sex as a first
// name. births answers how often a word was given to the sex ("Jane" for a girl: 378,486); "Mary Jane"
// and "Miguel Ángel" stay, "Chaka Khan" and "Kunta Kinte" do not.
inline constexpr qlonglong kDoubleNameBirths = 1000;
bool IsFullName(const QString& name, const std::function<qlonglong(const QString& word)>& births);
// Whether a sex's share of a spelling's births is too small to be the spelling's own: under 1% while the
// other sex holds at least 1,000 ("James" for a girl, "Mary" for a boy).
bool IsRareSex(qlonglong ownBirths, qlonglong otherBirths);

// Whether the name holds letters of a script other than Latin beside Latin ones.
bool MixesScripts(const QString& name);
} // namespace NameRules
