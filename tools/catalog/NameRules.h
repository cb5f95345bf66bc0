// SPDX-License-Identifier: MIT
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The rules for the names themselves. Names are compared through NameFold.
class NameRules {
public:
    // The spelling a name is stored under: Cyrillic and Greek look-alike letters inside a Latin name become
    // their Latin letters ("Aneiа" with a Cyrillic "а" gives "Aneia"), an initialism takes capitals ("C.j."
    // gives "C.J."). Any other name is returned as it is.
    static QString Canonical(const QString& name);
    // Whether the name only carries another's suffix: "Anthony Jr.", "Carlos Sr.", "Henry II", or "Jr" alone.
    static bool IsSuffixCopy(const QString& name);
    // "Alec zander", "Dawn yell": a blank followed by a lower-case part that is no particle ("de", "del",
    // "van") is a sound spelled out. Answers the joined spelling ("Aleczander") when the catalogue has it
    // (foldedNames holds NameFold of every name), else an empty text: the row goes. Other names unchanged.
    static QString JoinSpelledOut(const QString& name, const QSet<QString>& foldedNames);
    // "Nikky/Nikka" gives both names; any other name itself.
    static QStringList SplitListed(const QString& name);
    // Whether the name holds letters of a script other than Latin beside Latin ones.
    static bool MixesScripts(const QString& name);
};
