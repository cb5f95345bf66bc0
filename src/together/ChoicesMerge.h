// SPDX-License-Identifier: MIT
#pragma once

#include "together/ChoicesFile.h"

#include <QList>
#include <QString>

// One origin under which a name was chosen, with the meaning it was chosen with, and by whom.
struct NameOrigin {
    QString origin;
    QString meaning;
    bool inCatalogue = true;
    bool mine = false;
    bool theirs = false;
};

// One name of a comparison: a name and sex, whatever the origins it was chosen under, with each
// parent's rank (0: shortlisted only, or not chosen).
struct ComparedName {
    QString name;
    QString sex;
    QString origin;  // the origins, joined with ", " (JoinOrigins)
    QString meaning; // their meanings, each once, joined with "; "
    int myRank = 0;
    int theirRank = 0;
    // Borda points over the names both chose, doubled so that shared places stay whole; 0 elsewhere.
    int points = 0;
    // This catalogue holds the name under at least one of its origins.
    bool inCatalogue = true;
    // Every origin either parent chose the name under, mine first; empty for a name made from one
    // origin and meaning alone, which OriginsOf reads from origin and meaning.
    QList<NameOrigin> origins = {};
};

// The origins of a compared name: its list, or its one origin and meaning when the list is empty.
QList<NameOrigin> OriginsOf(const ComparedName& name);
// Sets origin, meaning and inCatalogue from the list of origins.
void JoinOrigins(ComparedName& name);

// The names both parents chose, in merged order, and the names only one of them chose, each in
// that parent's order.
struct Comparison {
    QList<ComparedName> both;
    QList<ComparedName> onlyMine;
    QList<ComparedName> onlyTheirs;
};

// A parent's order: ranked names by rank, then the shortlisted ones by name and sex (folded as the
// store folds them). A name given twice, or under several origins, counts once, where it first
// stands in that order.
QList<ChosenName> ParentOrder(const QList<ChosenName>& names);

// Merges two parents' choices on name and sex: a name chosen under two origins is one name, with
// both origins inside it. The names both chose are ordered by a Borda count over both rankings,
// taken over those names only: each parent gives c - p points to the name at place p of the c
// common names in their order, and the shortlisted-but-unranked names, which come below the ranked
// ones, share the places left, each getting their average. Equal points: the name with the better
// single place (either parent's) first, then by name and sex. The names come out with the texts of
// mine where both chose them.
Comparison MergeChoices(const QList<ChosenName>& mine, const QList<ChosenName>& theirs);
