// SPDX-License-Identifier: MIT
#pragma once

#include "names/Pronunciation.h"

#include <QHash>
#include <QString>

class Database;
class QIODevice;

// The search forms of the catalogue beside its shown texts: name_fold, meaning_fold and org_fold
// (NameFold of name_desc, meaning_name and org_desc); how every name and sex is said (tblphoneme) and
// the sound keys of every name (tblsound). Fill completes the rows that have none yet, so that it can
// follow any writer; it runs inside the caller's transaction when one is open.
namespace SearchColumns {

// espeak-ng's IPA of names, by name as the catalogue writes it: the form of a name whose data gives only
// a respelling or nothing readable. The catalogue tool ships them as a file (scripts/espeak-forms),
// so that every build holds the same forms whatever espeak-ng the machine has.
using SpokenForms = QHash<QString, QString>;
// The file's lines "name<TAB>ipa"; lines starting with "#" are comments.
SpokenForms ReadSpokenForms(QIODevice& file);

// Hand-checked forms of common names whose data pronunciation is wrong for how American parents say
// them (data/pronunciations-reviewed.tsv), by name + "\t" + sex; they come before the data's.
using ReviewedForms = QHash<QString, QString>;
// The file's lines "name<TAB>sex<TAB>form<TAB>note" under a header.
ReviewedForms ReadReviewedForms(QIODevice& file);

struct Said {
    Pronunciation::Form form;
    QString source; // "reviewed", "data" or "espeak"; empty when none gives a form
};
// How a name is said: its reviewed form, else its data pronunciation when that is IPA, else espeak-ng's
// reading of it.
Said FormOf(const QString& name, const QString& sex, const QString& pronunciation, const SpokenForms& spoken,
            const ReviewedForms& reviewed = {});

bool Fill(Database& db, QString* error);
bool Fill(Database& db, const SpokenForms& spoken, const ReviewedForms& reviewed, QString* error);

// The pairs of names spelled nearly alike whose forms are close (Pronunciation::SpelledSoundAlike), as
// keys "@" + name under the other name of each pair, so that Sounds Like finds Micheal for Michael
// whatever its source wrote of its sound. Computed over the whole catalogue, replacing the pairs there;
// the number of pairs in *pairs.
bool FillSpelledSounds(Database& db, int* pairs, QString* error);

} // namespace SearchColumns
