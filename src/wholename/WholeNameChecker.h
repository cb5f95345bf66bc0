// SPDX-License-Identifier: MIT
#pragma once

#include "names/WholeName.h"
#include "wholename/NameSounds.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// The whole-name check as a window or a report asks for it: the word lists read from the store once
// and the pronunciations kept per word, so that it may be asked again at every key press. What the
// parent typed is taken as a name: control characters and the marks that turn the direction of the
// text are left out before anything reads it.
class WholeNameChecker {
public:
    // espeak: the espeak-ng the pronunciations of unknown words come from (tests give a fake one).
    explicit WholeNameChecker(Database& db, const QString& espeak = QStringLiteral("espeak-ng"));

    QList<WholeName::Finding> check(const QString& first, const QString& middle, const QString& last,
                                    const QString& sex = {});
    const WholeName::Lexicon& lexicon();

    // The usual nicknames of name, and the given names it is a nickname of, as the nickname list writes
    // them, each once and in alphabetical order.
    QStringList nicknamesOf(const QString& name);
    QStringList shortFor(const QString& name);

private:
    Database& m_db;
    NameSounds m_sounds;
    std::optional<WholeName::Lexicon> m_lexicon;
};

// The whole name as it is shown and spoken: the parts that are given, as names, joined by single blanks.
QString WholeNameText(const QString& first, const QString& middle, const QString& last);

// A finding as one line of plain text, its level in front ("Warning: ...", "Note: ...").
QString FindingLine(const WholeName::Finding& finding);
