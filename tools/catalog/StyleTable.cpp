// SPDX-License-Identifier: MIT
#include "catalog/StyleTable.h"

#include "catalog/NicknameTable.h"
#include "data/BirthsBlob.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "ideas/SameStyle.h"
#include "names/NameFold.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {
// Turns the births of each name and sex into a curve of yearly shares and stores, for catalogue
// names with enough births, the names of the same sex whose curves are most alike. The stages of
// Write build on one another: the year range and the totals of each sex need all the births, the
// curves need both, and the comparison needs the curves, spellings and nicknames. Several threads
// compare, sharing tables they only read, while the database is used by the calling thread alone.
// The spelling table must be filled beforehand. Deleting and inserting form one transaction, so a
// failure keeps the old rows.
constexpr int kSmoothing = 5; // years of the moving average, centred
// Both sexes of a name can reach this: of 1,000 births split 700 to 300 the shares are 0.7 and
// 0.3, and both pass; split 900 to 100, only the first does.
constexpr double kChiefShare = 0.25;

// Four floats at once, which every x86-64 and ARM64 machine has; the compiler splits or widens as it can.
typedef float Lanes __attribute__((vector_size(16)));
// Must be the 16 bytes of Lanes divided by the 4 of a float, as year y is kept at curve[y /
// kLanes][y % kLanes].
constexpr int kLanes = 4;

// The NUL keeps sex and name apart, so that two different pairs cannot run together into one key.
// The sex comes first here, while the pairs given to readSpellings hold the name first.
QString key(const QString& sex, const QString& name) {
    return sex.toUpper() + QChar(0) + name.toLower();
}

// The other spellings of each name and sex given (key()), in lower case: the names of its spelling group.
bool readSpellings(Database& db, const QList<QPair<QString, QString>>& names, QHash<QString, QSet<QString>>* out,
                   QString* error) {
    Statement others(db, "SELECT b.spelling_name FROM tblspelling a JOIN tblspelling b ON "
                         "b.spelling_group = a.spelling_group AND b.spelling_sex = a.spelling_sex WHERE "
                         "a.spelling_name = ? AND a.spelling_sex = ? AND b.spelling_name <> a.spelling_name");
    for (const auto& [name, sex] : names) {
        if (!others.bind({name, sex}))
            break;
        // Makes an entry even when the name has no other spelling.
        QSet<QString>& set = (*out)[key(sex, name)];
        while (others.next())
            set.insert(others.text(0).toLower());
        if (others.failed())
            break;
    }
    // Both breaks above end here. Testing isValid() also reports a statement that could not be
    // prepared when names is empty and the loop never ran.
    if (others.failed() || !others.isValid()) {
        *error = others.error();
        return false;
    }
    return true;
}

// One name of one sex, with what the comparison needs worked out in advance. Spellings are matched
// by lower and nicknames by fold, so both are kept.
struct Name {
    QString name;
    QString sex;
    QString lower;
    QString fold;
    int peak = 0;             // the year of most births, over five years
    bool chiefSex = true;     // kChiefShare or more of the births of the name are of this sex
    float norm2 = 0;          // |v|²
    std::vector<Lanes> curve; // square root of the smoothed share, year by year
};

// Adds two vectors a round into separate sums, so that one addition need not wait for the other.
// With 37 vectors, 18 rounds take 0 to 35 and the last is added on its own.
float dot(const Lanes* a, const Lanes* b, int lanes) {
    Lanes s0 = {0, 0, 0, 0};
    Lanes s1 = {0, 0, 0, 0};
    int k = 0;
    for (; k + 1 < lanes; k += 2) {
        s0 += a[k] * b[k];
        s1 += a[k + 1] * b[k + 1];
    }
    if (k < lanes)
        s0 += a[k] * b[k];
    s0 += s1;
    return s0[0] + s0[1] + s0[2] + s0[3];
}

// The index points into the sorted names of one sex, so it means nothing before the sort or for
// the other sex.
struct Neighbour {
    int index;
    float score;
};
} // namespace

bool StyleTable::Write(Database& db, const NicknameTable::Resolution& nicknames, Figures* figures, QString* error) {
    QElapsedTimer timer;
    timer.start();
    Figures f;
    // Also serves failures before BEGIN, where the ROLLBACK has nothing to undo and its result is
    // ignored.
    auto failed = [&](const QString& why) {
        if (error)
            *error = why;
        db.runScript("ROLLBACK");
        return false;
    };

    // Births of every name and sex, year by year; the totals of each sex count every name.
    struct Raw {
        QString name, sex;
        QList<BirthsBlob::Year> years;
        qint64 total = 0;
    };
    QList<Raw> raws;
    int first = 0, last = 0;
    QHash<QString, qint64> byNameAndSex; // key() -> births in all
    {
        Statement births(db, "SELECT births_name, births_sex, births_years FROM tblbirths");
        while (births.next()) {
            Raw r{births.text(0), births.text(1).toUpper(), BirthsBlob::Decode(births.blob(2)), 0};
            if (r.years.isEmpty())
                continue;
            for (const BirthsBlob::Year& y : std::as_const(r.years))
                r.total += y.births;
            // A first of 0 means no year yet. Only the ends of each list are looked at, so the
            // years must come in ascending order: the indexes y.year - first below rely on it.
            first = first ? std::min(first, r.years.first().year) : r.years.first().year;
            last = std::max(last, r.years.last().year);
            byNameAndSex[key(r.sex, r.name)] += r.total;
            raws.append(std::move(r));
        }
        if (births.failed())
            return failed(births.error());
    }
    // SQLite does not nest BEGIN, so the caller must have no transaction open.
    if (QString why; !db.runScript("BEGIN; DELETE FROM tblstyle", &why))
        return failed(why);
    // With no births the table is left empty, and figures stays as the caller passed it.
    if (raws.isEmpty())
        return db.runScript("COMMIT", error);

    const int years = last - first + 1;
    // Rounded up: 144 years fill 36 vectors, 145 need 37, and the three floats left over stay zero
    // and add nothing to a product.
    const int lanes = (years + kLanes - 1) / kLanes;
    QHash<QString, std::vector<double>> totals; // sex -> births of the year
    for (const Raw& r : std::as_const(raws)) {
        std::vector<double>& t = totals[r.sex];
        t.resize(size_t(years));
        for (const BirthsBlob::Year& y : r.years)
            t[size_t(y.year - first)] += y.births;
    }

    // Only names of the catalogue: each one given or suggested has its card. Every name counts in the totals.
    QSet<QString> catalogue;
    {
        Statement names(db, "SELECT DISTINCT name_desc, name_sex FROM tblmaster");
        while (names.next())
            catalogue.insert(key(names.text(1), names.text(0)));
        if (names.failed())
            return failed(names.error());
    }
    QHash<QString, std::vector<Name>> bySex;
    for (const Raw& r : std::as_const(raws)) {
        if (r.total < kMinimumBirths || !catalogue.contains(key(r.sex, r.name)))
            continue;
        const std::vector<double>& t = totals[r.sex];
        const size_t span = size_t(years);
        std::vector<double> births(span), share(span);
        for (const BirthsBlob::Year& y : r.years)
            births[size_t(y.year - first)] = y.births;
        // A year without any births of this sex gives a share of 0 instead of a division by zero.
        for (int y = 0; y < years; ++y)
            share[size_t(y)] = t[size_t(y)] > 0 ? births[size_t(y)] / t[size_t(y)] : 0.0;
        Name n{r.name, r.sex, r.name.toLower(), NameFold::Fold(r.name), 0, true, 0, {}};
        n.curve.assign(size_t(lanes), Lanes{0, 0, 0, 0});
        // Starting at -1 lets the first year win even without births; the strict comparison below
        // keeps the earliest of equal peaks.
        double best = -1;
        for (int y = 0; y < years; ++y) {
            double s = 0, b = 0;
            int count = 0;
            // -5 / 2 is -2 in C++, so the window runs from two years before to two years after,
            // cut at the ends of the range. The curve takes the mean of the years present, the
            // peak their plain sum: a name rising steadily up to a last year of 2023 peaks in
            // 2021, whose window holds the five latest years.
            for (int d = -kSmoothing / 2; d <= kSmoothing / 2; ++d)
                if (y + d >= 0 && y + d < years) {
                    s += share[size_t(y + d)];
                    b += births[size_t(y + d)];
                    ++count;
                }
            // The root narrows ratios: shares of 1% and 0.01% become 0.1 and 0.01, ten to one
            // instead of a hundred to one.
            const float v = float(std::sqrt(s / count));
            n.curve[size_t(y / kLanes)][y % kLanes] = v;
            n.norm2 += v * v;
            if (b > best) {
                best = b;
                n.peak = first + y;
            }
        }
        qint64 all = 0;
        for (const QString& sex : totals.keys())
            all += byNameAndSex.value(key(sex, r.name));
        n.chiefSex = all == 0 || double(r.total) >= kChiefShare * double(all);
        bySex[r.sex].push_back(std::move(n));
    }

    QList<QPair<QString, QString>> given;
    for (const std::vector<Name>& names : std::as_const(bySex))
        for (const Name& n : names)
            given.append({n.name, n.sex});
    QHash<QString, QSet<QString>> spellings;
    // Read for all names before the threads start, so that none of them needs the database.
    if (QString why; !readSpellings(db, given, &spellings, &why))
        return failed(why);
    QHash<QString, QSet<QString>> nicks; // lower-case name -> its nicknames, full names and related forms
    for (const auto* list : {&nicknames.nicknames, &nicknames.related})
        for (const auto& [a, b] : *list) {
            // Both sides are folded, as the lookup with n.fold expects. No sex is kept, so a pair
            // counts for girls' and boys' names alike.
            nicks[NameFold::Fold(a)].insert(NameFold::Fold(b));
            nicks[NameFold::Fold(b)].insert(NameFold::Fold(a));
        }

    Statement insert(db, "INSERT INTO tblstyle (style_name, style_sex, style_near) VALUES (?, ?, ?)");
    if (!insert.isValid())
        return failed(insert.error());
    std::atomic<qint64> comparisons{0};
    for (auto it = bySex.begin(); it != bySex.end(); ++it) {
        std::vector<Name>& names = it.value();
        std::sort(names.begin(), names.end(),
                  [](const Name& a, const Name& b) { return a.peak != b.peak ? a.peak < b.peak : a.lower < b.lower; });
        const int count = int(names.size());
        // Sized before the threads start and not resized by them. The counter below hands each
        // index to one thread, so the slots need no lock.
        std::vector<std::vector<Neighbour>> nearest(static_cast<size_t>(count));
        std::atomic<int> next{0};
        const auto work = [&] {
            std::vector<Neighbour> found;
            qint64 compared = 0;
            for (int i = next++; i < count; i = next++) {
                const Name& n = names[size_t(i)];
                found.clear();
                // The names are in the order of their peak: the era is one run of them.
                int from = i, to = i;
                // A peak of 1950 takes in the names that peaked from 1935 to 1965, both ends
                // included.
                while (from > 0 && names[size_t(from - 1)].peak >= n.peak - kEraYears)
                    --from;
                while (to + 1 < count && names[size_t(to + 1)].peak <= n.peak + kEraYears)
                    ++to;
                for (int j = from; j <= to; ++j) {
                    const Name& o = names[size_t(j)];
                    if (j == i || (!o.chiefSex && n.chiefSex))
                        continue;
                    const float ab = dot(n.curve.data(), o.curve.data(), lanes);
                    // The divisor is above zero, as each name here has births. A curve of the same
                    // shape but twice as high scores 2 * 2 / (1 + 4) = 0.8.
                    found.push_back({j, 2 * ab / (n.norm2 + o.norm2)});
                }
                compared += to - from;
                // All are sorted, since how many the filter below drops is not known yet. Ties go
                // by name, so the result does not depend on the sort.
                std::sort(found.begin(), found.end(), [&](const Neighbour& a, const Neighbour& b) {
                    return a.score != b.score ? a.score > b.score
                                              : names[size_t(a.index)].lower < names[size_t(b.index)].lower;
                });
                // value() only reads; operator[] could insert into a table the other threads are
                // reading.
                const QSet<QString> own = spellings.value(key(n.sex, n.name));
                const QSet<QString> nick = nicks.value(n.fold);
                std::vector<Neighbour>& kept = nearest[size_t(i)];
                QSet<QString> taken; // the kept names and their spellings
                for (const Neighbour& c : found) {
                    if (int(kept.size()) == kNeighbours)
                        break;
                    const Name& o = names[size_t(c.index)];
                    if (o.fold == n.fold || own.contains(o.lower) || nick.contains(o.fold) || taken.contains(o.lower) ||
                        taken.contains(o.fold))
                        continue;
                    kept.push_back(c);
                    taken.insert(o.lower);
                    taken.insert(o.fold);
                    // When Catherine is kept and Katherine is in her spelling group, a Katherine
                    // further down the list is passed over.
                    for (const QString& s : spellings.value(key(o.sex, o.name)))
                        taken.insert(s);
                }
            }
            comparisons += compared;
        };
        // hardware_concurrency() may answer 0 when the number is not known; the clamp makes that
        // one thread.
        const int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
        std::vector<std::thread> pool;
        // Starts at 1 because the calling thread takes its share of the work too.
        for (int t = 1; t < threads; ++t)
            pool.emplace_back(work);
        work();
        // The results are complete, and the locals that work refers to may go, only when each
        // thread has ended.
        for (std::thread& t : pool)
            t.join();

        for (int i = 0; i < count; ++i) {
            const Name& n = names[size_t(i)];
            QList<SameStyle::Neighbour> near;
            for (const Neighbour& c : nearest[size_t(i)])
                near.append({names[size_t(c.index)].name, double(c.score)});
            // A name left without neighbours gets no row and is not counted in the figures.
            if (!near.isEmpty() && !insert.exec({n.name, n.sex, SameStyle::Pack(near)}))
                return failed(insert.error());
            f.neighbours += int(near.size());
            f.names += !near.isEmpty();
        }
    }
    if (QString why; !db.runScript("COMMIT", &why))
        return failed(why);
    f.comparisons = comparisons;
    f.milliseconds = timer.elapsed();
    if (figures)
        *figures = f;
    return true;
}

QStringList StyleTable::Lines(const Figures& f) {
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    return {QStringLiteral("  %1 %2 names with %3 neighbours, %4 curves compared in %5 s")
                .arg(QStringLiteral("names in the same style:"), -26)
                .arg(en.toString(f.names), en.toString(f.neighbours), en.toString(f.comparisons))
                .arg(double(f.milliseconds) / 1000.0, 0, 'f', 1)};
}
