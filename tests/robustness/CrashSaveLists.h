// SPDX-License-Identifier: MIT
#pragma once

#include "catalog/CatalogWriter.h"
#include "worksheets/InitialStore.h"
#include "worksheets/TopNStore.h"

#include <QList>
#include <QString>
#include <QStringList>

// The lists the crash-save child writes, generation by generation, and the parent checks against.
// Every list of generation g is recognisable as a whole: its length depends on g and every row
// carries g, so a torn or mixed list can never pass for a complete one.
namespace CrashSaveLists {
// The catalogue of the installation: Base names stay ticked, the marker names change per generation.
QList<CatalogName> Catalogue();
QStringList BaseNames();
QStringList MarkerNames();
// The names the shortlist of generation g holds: every base name and every marker but one, a
// different one in consecutive generations.
QStringList ShortlistNames(qlonglong g);
bool MarkerTicked(int markerIndex, qlonglong g);

QList<TopNRow> Ranking(qlonglong g);
QList<InitialRow> FullNames(qlonglong g);
// The generation a stored row names; -1 when it names none.
qlonglong GenerationOfRanking(const QString& meaning);
qlonglong GenerationOfFullName(const QString& initials);
} // namespace CrashSaveLists
