// SPDX-License-Identifier: MIT
#pragma once

#include "data/Sql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Database;

// The Ideas window's ranking: names in the same style as everything the parent likes (ticked in the
// catalogue or saved in the shortlist), each scored by the sum of its style scores from those names.
namespace IdeasRanking {

struct Liked {
    QString name;
    QString sex;
};
struct Idea {
    QString name;
    QString sex;
    double score = 0;
    QStringList because; // the liked names that suggest it, strongest first
};
// Whether a suggestion may be shown: the filters the parent has set. An empty one keeps every name.
using Keep = std::function<bool(const QString& name, const QString& sex)>;

inline constexpr int kMostIdeas = 40;

// Every name and sex ticked or in the shortlist, each once, in name order.
QList<Liked> LikedNames(Database& db);
// The names in the same style as the liked ones, best first, at most `most`. Left out: the liked
// names themselves, any name ticked under some origin, their other spellings and their nicknames (or
// the names they are short for), a spelling of a better placed suggestion, and whatever keep refuses.
QList<Idea> Rank(Database& db, const QList<Liked>& liked, const Keep& keep = {}, int most = kMostIdeas);
// Why it is suggested: "same era as Olivia and Amelia"; "same era as Ruth, Helen, Mildred and 2 more".
QString Why(const Idea& idea);

// A keep that admits a name and sex when one of its rows of tblmaster passes clause: conditions on
// the row's own columns that begin with "and " (as the figures filters' clause does on name_desc and
// name_sex), their values bound. An empty clause keeps every name.
Keep KeepMatching(Database& db, const Sql& clause);

// Ticks or unticks the name and sex under every origin, as the grid's Select cell does each one;
// false when the store refused one. tickedOrigins gets the origins ticked afterwards.
bool SetTicked(Database& db, const QString& name, const QString& sex, bool ticked,
               QStringList* tickedOrigins = nullptr);

} // namespace IdeasRanking
