// SPDX-License-Identifier: MIT
#pragma once

#include "names/Pronunciation.h"
#include "names/WholeName.h"

#include <QHash>
#include <QString>

#include <functional>

class Database;

// The pronunciation of any name a parent types. A given name: the catalogue's form (tblphoneme), of the
// sex asked for when it has one. A family name (or a given name the catalogue lacks): the CMU Pronouncing
// Dictionary (tblwordsound), then the catalogue, then espeak-ng's IPA. espeak-ng is GPL and runs as a
// separate process; the word goes in on its standard input, never on its command line, and a run that
// hangs is stopped. Answers are kept per word, so a window may ask again at every key press; a word new
// to it may wait for espeak-ng (some tens of milliseconds; a run that hangs is stopped after 5 seconds).
class NameSounds {
public:
    enum class Source { Catalogue, Dictionary, Espeak, Unknown };
    struct Sound {
        Pronunciation::Form form; // empty when Unknown
        Source source = Source::Unknown;
        QString unknownReason; // for Unknown: "espeak-ng is not installed", "espeak-ng did not answer", ...
    };

    // program: the espeak-ng to run (a name on PATH or a path; tests give a fake one or a missing one).
    explicit NameSounds(Database& db, QString program = QStringLiteral("espeak-ng"));

    // sex: "B", "G" or empty (either; the boys' form when both differ and none is asked for).
    Sound givenName(const QString& name, const QString& sex = {});
    Sound familyName(const QString& name);

    // The three parts with their forms, ready for WholeName::Check.
    WholeName::Input input(const QString& first, const QString& middle, const QString& last, const QString& sex = {});

    // espeak-ng's IPA of text ("ˈzɛlənski"), empty with the reason when it cannot be had. Public so that
    // the card can use the same run.
    QString espeakIpa(const QString& text, QString* reason);

private:
    Sound fromCatalogue(const QString& text, const QString& sex);
    // The dictionary, then between() when it is given, then espeak-ng.
    Sound fromDictionaryOrEspeak(const QString& text, const std::function<Sound()>& between);
    Database& m_db;
    QString m_program;
    QHash<QString, Sound> m_given;
    QHash<QString, Sound> m_family;
};
