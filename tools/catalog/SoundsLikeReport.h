// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

// How well "Sounds Like" answers on a judged set of common names (data/soundalikes-judged.tsv): of the
// names it finds that are given at least kGiven times since 2000 (the names the set was judged among),
// how many the set calls sound-alikes (precision), and of the set's sound-alikes how many it finds
// (recall). Names the set leaves undecided count neither way.
namespace SoundsLikeReport {

inline constexpr int kGiven = 100;

struct Judged {
    QString name, sex;
    QStringList alike, falseFriends, unsure;
};
QList<Judged> Parse(const QByteArray& tsv);
// The set built into the tool.
QList<Judged> Shipped();

struct Target {
    QString name, sex;
    QStringList found;  // the judged pool's names found, the target left out
    QStringList missed; // sound-alikes not found
    QStringList wrong;  // found, neither sound-alike nor undecided
};
struct Result {
    int targets = 0;
    int truePositives = 0, falsePositives = 0, falseNegatives = 0;
    int falseFriendsFound = 0;
    int notHeld = 0; // judged sound-alikes the catalogue does not hold, which no search can find
    QList<Target> perTarget;
    double precision() const;
    double recall() const;
};
Result Measure(Database& db, const QList<Judged>& judged);
QStringList Lines(const Result& r, bool everyTarget);

} // namespace SoundsLikeReport
