// SPDX-License-Identifier: MIT
#pragma once

#include "together/ChoicesFile.h"

#include <QList>
#include <QString>

// One name of a comparison, with each parent's rank (0: shortlisted only, or not chosen).
struct ComparedName {
    QString name;
    QString sex;
    QString origin;
    QString meaning;
    int myRank = 0;
    int theirRank = 0;
    // Borda points over the names both chose, doubled so that shared places stay whole; 0 elsewhere.
    int points = 0;
    bool inCatalogue = true;
};

// The names both parents chose, in merged order, and the names only one of them chose, each in
// that parent's order.
struct Comparison {
    QList<ComparedName> both;
    QList<ComparedName> onlyMine;
    QList<ComparedName> onlyTheirs;
};

// A parent's order: ranked names by rank, then the shortlisted ones by name, sex and origin (folded
// as the store folds them). A name given twice counts once, where it first stands in that order.
QList<ChosenName> ParentOrder(const QList<ChosenName>& names);

// Merges two parents' choices. The names both chose are ordered by a Borda count over both
// rankings, taken over those names only: each parent gives c - p points to the name at place p of
// the c common names in their order, and the shortlisted-but-unranked names, which come below the
// ranked ones, share the places left, each getting their average. Equal points: the name with the
// better single place (either parent's) first, then by name, sex and origin. The names come out
// with the texts of mine where both chose them.
Comparison MergeChoices(const QList<ChosenName>& mine, const QList<ChosenName>& theirs);
