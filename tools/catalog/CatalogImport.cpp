// SPDX-License-Identifier: MIT
#include "catalog/CatalogImport.h"

#include "catalog/BirthsBlobEncode.h"
#include "catalog/BirthsMatch.h"
#include "catalog/CatalogText.h"
#include "catalog/EtymologyRules.h"
#include "catalog/MeaningRules.h"
#include "catalog/NameRules.h"
#include "catalog/OriginRules.h"
#include "catalog/SourceDatabase.h"
#include "names/NameFold.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <thread>
#include <tuple>
#include <vector>

namespace {
// Turns name records and yearly births read from databases into cleaned catalogue rows, details
// and births, and hands them to a writer. Reading collects records in m_details and encoded births
// in m_births. built() then applies the rules to all of it together, because several of them weigh
// one record against the whole data, and keeps the result in m_built. The readers and
// setReviewed() drop that result, so loading belongs before rows(), write() and the other getters;
// loading afterwards makes them work from scratch again.
QString sexOfBirths(const QString& s) {
    return s.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0 ? QStringLiteral("B") : QStringLiteral("G");
}

// The counters of the rules, in the order they first count.
class Counts {
public:
    // m_index holds a rule's position in m_list, so the lookup goes by hash while the list keeps
    // the order of first use. A call with n = 0 still creates the entry, so such a rule is listed
    // with 0; apply() adds no entry for unchanged text.
    void add(const QString& rule, int n = 1) {
        if (!m_index.contains(rule)) {
            m_index.insert(rule, int(m_list.size()));
            m_list.append({rule, 0});
        }
        m_list[m_index.value(rule)].second += n;
    }
    // Counts a rule when it changed the text, and answers the new text.
    QString apply(const char* rule, const QString& before, const QString& after) {
        if (after != before)
            add(QString::fromLatin1(rule));
        return after;
    }
    QList<QPair<QString, int>> list() const { return m_list; }

private:
    QHash<QString, int> m_index;
    QList<QPair<QString, int>> m_list;
};
// A label that is a name of the catalogue and a language the data names fewer times than this is the name.
constexpr int kNameAsLanguageUses = 20;

// The origin the notes name, when they name a language; else "Unknown".
QString OriginFromNotes(const QString& notes, const std::function<bool(const QString&)>& accept) {
    const QString l = OriginRules::FromNotes(notes, accept);
    return l.isEmpty() ? QStringLiteral("Unknown") : l;
}
} // namespace

struct CatalogImport::Built {
    QList<CatalogName> rows;
    QList<CatalogDetail> details;
    // Births written again under a catalogue spelling that the data holds under another: name, sex, data key.
    struct Copy {
        QString name;
        QString sex;
        QString key;
    };
    QList<Copy> copies;
    BirthsCoverage coverage;
    Counts counts;
    QList<QPair<QString, int>> unrecognised;
};

bool CatalogImport::readDetails(const QString& path, QString* error, const Progress& progress) {
    SourceDatabase src;
    if (!src.open(path, error))
        return false;
    int total = 0;
    {
        Statement count = src.prepare("SELECT count(*) FROM usNameDetails", error);
        if (!count.isValid())
            return false;
        if (count.next())
            total = int(count.integer(0));
    }
    // The order by id fixes the order of m_details, and with it the order of the rows and rule
    // counters from run to run.
    Statement st = src.prepare("SELECT name, sex, nameData FROM usNameDetails ORDER BY id", error);
    if (!st.isValid())
        return false;
    int done = 0;
    while (st.next()) {
        addRecord(st.text(0), st.text(1), st.blob(2));
        // done moves only when there is a progress callback, as nothing else reads it. With a step
        // of 100, 250 records would report 100 and 200 here and 250 after the loop.
        if (progress && ++done % kProgressStep == 0)
            progress(done, total);
    }
    // The loop ends both at the last record and on an error, and failed() tells the two apart.
    // Records added before an error stay in m_details.
    if (st.failed()) {
        *error = src.lastError();
        return false;
    }
    if (progress && done % kProgressStep != 0)
        progress(done, total);
    return true;
}

void CatalogImport::setReviewed(const QList<ReviewedEtymology>& reviewed) {
    m_reviewed = reviewed;
    m_built.reset();
}

void CatalogImport::addRecord(const QString& name, const QString& sex, const QByteArray& nameData) {
    ++m_records;
    m_built.reset();
    // An unreadable record is counted but still kept if it has a name and a sex. One lacking
    // either is skipped, so a record can add to both counters.
    NameDetails d = NameDetails::parse(name, sex, nameData);
    if (!d.readable)
        ++m_unreadable;
    if (d.sex.isEmpty() || d.name.isEmpty()) {
        ++m_skipped;
        return;
    }
    m_details.append(std::move(d));
}

bool CatalogImport::readBirths(const QString& path, QString* error, const Progress& progress) {
    // The result is dropped even when loading fails, because loadBirths() may have stored some
    // names before the error.
    const bool ok = loadBirths(path, error, progress);
    m_built.reset();
    return ok;
}

bool CatalogImport::readDetailsAndBirths(const QString& detailsPath, const QString& birthsPath, QString* error,
                                         const Progress& detailsProgress, const Progress& birthsProgress) {
    QString birthsError;
    bool births = false;
    QList<QPair<int, int>> birthsSteps;
    bool details = false;
    {
        // The births load on a second thread while the records are read on this one. loadBirths()
        // writes the births members, readDetails() the record members and m_built, so loadBirths()
        // must leave m_built alone. The closing brace joins the thread; births, birthsError and
        // birthsSteps may be read only after it. The steps are stored so that birthsProgress runs
        // on the caller's thread.
        const std::jthread reading([&] {
            births = loadBirths(birthsPath, &birthsError, [&](int done, int total) {
                birthsSteps.append({done, total});
            });
        });
        details = readDetails(detailsPath, error, detailsProgress);
    }
    m_built.reset();
    if (!details)
        return false;
    if (birthsProgress)
        for (const auto& [done, total] : std::as_const(birthsSteps))
            birthsProgress(done, total);
    if (!births)
        *error = birthsError;
    return births;
}

bool CatalogImport::loadBirths(const QString& path, QString* error, const Progress& progress) {
    SourceDatabase src;
    if (!src.open(path, error))
        return false;
    QString name, sex;
    QList<BirthsBlob::Year> years;
    // Stores the years gathered for the current name and sex as one blob. The key is the
    // lower-case name, a zero character and the sex, and lookups in m_births must build it the
    // same way: "Anna" for girls is "anna", U+0000, "G". The first call comes before a name is set
    // and does nothing, as does a name without a usable year.
    auto flush = [&] {
        if (name.isEmpty() || years.isEmpty())
            return;
        const QString key = name.toLower() + QChar(0) + sex;
        // The keys of m_births are lower case, so the name as displayed is kept here, once per
        // key, for write().
        if (!m_births.contains(key))
            m_birthsKeys.append({name, sex});
        m_births.insert(key, BirthsBlob::Encode(years));
        years.clear();
    };
    // One row of the data in the order of name, sex and year, its name already as the catalogue writes it.
    auto take = [&](const QString& n, const QString& s, int year, int births, int rank) {
        if (n.compare(name, Qt::CaseInsensitive) != 0 || s != sex) {
            flush();
            name = n;
            sex = s;
        }
        // A repeated year keeps its first figures: years must rise in a blob.
        if (year > BirthsBlob::kBaseYear && (years.isEmpty() || year > years.constLast().year))
            years.append({year, births, rank});
        // The rows come in name order, so the latest year is not known until the end. If the first
        // names stop at 2021 and a later one reaches 2022, the lists gathered for 2021 are thrown
        // away here.
        if (year > m_latestYear) {
            m_latestYear = year;
            m_latestBoys.clear();
            m_latestGirls.clear();
        }
        if (year == m_latestYear)
            (s == QLatin1String("B") ? m_latestBoys : m_latestGirls)[rank].append(n);
    };

    // The data's index on name alone makes its ORDER BY look up two million rows one by one: the table is
    // read in its own order and sorted here, with the store's binary order of the texts. A table whose
    // columns are not all of the usual types, or that repeats a year of a name, is left to the store's own
    // ORDER BY, so that the order stays the store's in every case.
    struct Row {
        // name and sex are numbers that intern() gives in the order the texts are first met. They
        // index the text lists but must not be compared for order.
        int name, sex, year, births, rank;
    };
    std::vector<Row> rows;
    QHash<QByteArray, int> nameIds, sexIds;
    QList<QByteArray> nameBytes, sexBytes;
    QList<QString> nameTexts, sexTexts;
    bool plain = true;
    int done = 0;
    {
        Statement all = src.prepare("SELECT name, sex, year, births, rank, typeof(name) = 'text' AND typeof(sex) = "
                                    "'text' AND typeof(year) = 'integer' FROM usNameData",
                                    error);
        if (!all.isValid())
            return false;
        // Gives equal bytes the same number and decodes the text once per distinct value. The raw
        // bytes are kept beside the text because the sort has to compare them, not the decoded
        // characters.
        auto intern = [&](int column, QHash<QByteArray, int>& ids, QList<QByteArray>& bytes, QList<QString>& texts) {
            const QByteArray b = all.blob(column);
            const auto it = ids.constFind(b);
            if (it != ids.constEnd())
                return *it;
            const int id = int(bytes.size());
            ids.insert(b, id);
            bytes.append(b);
            texts.append(all.text(column));
            return id;
        };
        while (plain && all.next()) {
            if (all.integer(5) == 0) {
                plain = false;
                break;
            }
            rows.push_back({intern(0, nameIds, nameBytes, nameTexts), intern(1, sexIds, sexBytes, sexTexts),
                            int(all.integer(2)), int(all.integer(3)), int(all.integer(4))});
        }
        if (all.failed()) {
            *error = src.lastError();
            return false;
        }
    }
    if (plain) {
        // Turns the numbers into sorted positions, so that sorting the rows compares integers
        // instead of texts. For 0 "Zoe", 1 "Ann", 2 "Mia", order becomes {1, 2, 0} and rank {2, 0,
        // 1}.
        auto ranks = [](const QList<QByteArray>& bytes) {
            std::vector<int> order(size_t(bytes.size()));
            for (size_t i = 0; i < order.size(); ++i)
                order[i] = int(i);
            std::sort(order.begin(), order.end(), [&](int a, int b) { return bytes.at(a) < bytes.at(b); });
            std::vector<int> rank(order.size());
            for (size_t i = 0; i < order.size(); ++i)
                rank[size_t(order[i])] = int(i);
            return rank;
        };
        const std::vector<int> nameRank = ranks(nameBytes), sexRank = ranks(sexBytes);
        const auto key = [&](const Row& r) {
            return std::tuple(nameRank[size_t(r.name)], sexRank[size_t(r.sex)], r.year);
        };
        std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return key(a) < key(b); });
        // Equal neighbours are a name, sex and year that occur twice. std::sort does not keep the
        // order of equal rows, while take() keeps the first figures of a year, so the winner would
        // depend on the sort; the query below is used instead.
        for (size_t i = 1; i < rows.size() && plain; ++i)
            plain = key(rows[i - 1]) != key(rows[i]);
    }
    if (plain) {
        QList<QString> shown(nameTexts.size()), sexes(sexTexts.size());
        for (qsizetype i = 0; i < nameTexts.size(); ++i)
            shown[i] = DisplayName(nameTexts.at(i), QString());
        for (qsizetype i = 0; i < sexTexts.size(); ++i)
            sexes[i] = sexOfBirths(sexTexts.at(i));
        for (const Row& r : rows) {
            take(shown.at(r.name), sexes.at(r.sex), r.year, r.births, r.rank);
            if (progress && ++done % (kProgressStep * 50) == 0)
                progress(done, 0);
        }
    } else {
        Statement st =
            src.prepare("SELECT name, sex, year, births, rank FROM usNameData ORDER BY name, sex, year", error);
        if (!st.isValid())
            return false;
        while (st.next()) {
            take(DisplayName(st.text(0), QString()), sexOfBirths(st.text(1)), int(st.integer(2)), int(st.integer(3)),
                 int(st.integer(4)));
            if (progress && ++done % (kProgressStep * 50) == 0)
                progress(done, 0);
        }
        if (st.failed()) {
            *error = src.lastError();
            return false;
        }
    }
    // take() stores a name when the next one begins, so the last name needs this call.
    flush();
    return true;
}

QStringList CatalogImport::topNames(const QString& sex, int count) const {
    QStringList out;
    // The map runs from the lowest rank up, and the inner test cuts tied names off at count: with
    // one name at rank 1 and two at rank 2, a count of 2 gives the first and one of the tied. A
    // sex other than "B" reads the girls' lists.
    const QMap<int, QStringList>& ranks = sex == QLatin1String("B") ? m_latestBoys : m_latestGirls;
    for (auto it = ranks.begin(); it != ranks.end() && out.size() < count; ++it)
        for (const QString& n : *it)
            if (out.size() < count)
                out << n;
    return out;
}

// Runs the rules once and keeps the result until a reader or setReviewed() resets m_built, which
// also ends the life of the returned reference. The work goes from facts about the whole data
// (folded names, births, uses of languages) to one record after another, then to the steps that
// need all rows together: merged origins, reviewed etymologies and births coverage.
const CatalogImport::Built& CatalogImport::built() const {
    if (m_built)
        return *m_built;
    auto b = std::make_shared<Built>();
    Counts& counts = b->counts;

    QSet<QString> folded; // every name of the data, for joins and lists of names
    for (const NameDetails& d : m_details)
        folded.insert(NameFold::Fold(d.name));

    // Births of each spelling and sex over all years, and of each word given as a first name, for the rules
    // on rare sexes and full names.
    QHash<QString, qlonglong> birthsOf; // NameFold + "\t" + sex
    for (auto it = m_births.begin(); it != m_births.end(); ++it) {
        qlonglong sum = 0;
        for (const BirthsBlob::Year& y : BirthsBlob::Decode(it.value()))
            sum += y.births;
        // The key is split again at its zero character. Spellings that fold alike add up: boys'
        // births of "agustín" and "agustin" both go under "agustin", a tab and "B".
        const QString name = it.key().section(QChar(0), 0, 0);
        const QString sex = it.key().section(QChar(0), 1, 1);
        birthsOf[NameFold::Fold(name) + QLatin1Char('\t') + sex] += sum;
    }
    // Without births all sums would be 0, so the rules that judge by them are skipped.
    const bool haveBirths = !birthsOf.isEmpty();
    // A spelling among a sex's most given names of the latest year is that sex's name, however few its share.
    QSet<QString> latestTop;
    for (const QString& sex : {QStringLiteral("B"), QStringLiteral("G")})
        for (const QString& n : topNames(sex, kLatestTopNames))
            latestTop.insert(NameFold::Fold(n) + QLatin1Char('\t') + sex);

    // Origin labels that no rule recognises, spelled one or two letters away from a language used often.
    QHash<QString, QString> misspelled;
    QHash<QString, int> knownUses;
    {
        QHash<QString, int>& known = knownUses;
        QHash<QString, int> other;
        for (const NameDetails& d : m_details)
            for (const NameDetails::Entry& e : d.entries) {
                // An entry without an origin counts under the record's fallback. knownUses
                // outlives this block because the tests for names used as origins read it.
                const OriginRules::Result r = OriginRules::Map(e.origin.isEmpty() ? d.fallbackOrigin : e.origin);
                if (r.kind == OriginRules::Kind::Language)
                    ++known[r.origin];
                else if (r.kind == OriginRules::Kind::Unrecognised)
                    ++other[r.origin];
            }
        misspelled = EtymologyRules::MisspelledOrigins(known, other);
    }

    // A language the notes name, unless it is a name of the catalogue that the data seldom names as a language.
    const auto notesLanguage = [&](const QString& l) {
        // A language that is also a name of the catalogue is refused at 19 uses and accepted from
        // 20; one that is no such name is accepted however rare.
        return !folded.contains(NameFold::Fold(l)) || knownUses.value(l) >= kNameAsLanguageUses;
    };

    // An origin: the rules first; a country's people, a nationality, a word or a name used as an origin then
    // give way to the language the notes name, else the record's own language, else "Unknown".
    QHash<QString, int> unrecognised;
    auto mapOrigin = [&](const QString& label, const QString& recordLanguage, const QString& notes,
                         bool count) -> QString {
        OriginRules::Result r = OriginRules::Map(label);
        // This comes before the name and nationality tests, so a misspelled label gives its
        // language even when it is also a name of the catalogue.
        if (r.kind == OriginRules::Kind::Unrecognised && misspelled.contains(r.origin)) {
            if (count)
                counts.add(QStringLiteral("origins: misspelling merged into its language"));
            return misspelled.value(r.origin);
        }
        // A name of the catalogue used as a label ("Maria", "Laura") is no origin, though a rare language may
        // share its spelling; a language the data names that often is one.
        const bool isName =
            folded.contains(NameFold::Fold(r.origin)) &&
            (r.kind == OriginRules::Kind::Unrecognised ||
             (r.kind == OriginRules::Kind::Language && knownUses.value(r.origin) < kNameAsLanguageUses));
        // A country's people stand only when they are a language themselves (Japan: Japanese).
        const bool nationality =
            OriginRules::IsNationality(r.origin) ||
            (r.kind == OriginRules::Kind::Country && OriginRules::Map(r.origin).kind != OriginRules::Kind::Language);
        if (r.kind == OriginRules::Kind::NotOrigin || isName || r.kind == OriginRules::Kind::Unrecognised ||
            nationality) {
            if (count && r.kind == OriginRules::Kind::Unrecognised && !isName && !nationality)
                ++unrecognised[r.origin];
            // The notes are asked before the record's own language, and a nationality is not
            // passed on as a language. If neither gives anything, the answer is "Unknown".
            QString own = OriginRules::FromNotes(notes, notesLanguage);
            if (own.isEmpty() && !OriginRules::IsNationality(recordLanguage))
                own = recordLanguage;
            // One label adds to one counter, and the order of the tests decides which: a
            // nationality that is also a name counts as a nationality.
            if (count)
                counts.add(
                    nationality ? QStringLiteral("origins: country or nationality to the notes' language or Unknown")
                    : isName    ? QStringLiteral("origins: name used as origin to the notes' language or Unknown")
                    : r.kind == OriginRules::Kind::NotOrigin
                        ? QStringLiteral("origins: meaning or word used as origin to the notes' language or Unknown")
                        : QStringLiteral("origins: unrecognised label to the notes' language or Unknown"));
            return own.isEmpty() ? QStringLiteral("Unknown") : own;
        }
        if (count) {
            if (r.kind == OriginRules::Kind::Country)
                counts.add(QStringLiteral("origins: country to its language"));
            else if (r.kind == OriginRules::Kind::Placeholder && r.changed)
                counts.add(QStringLiteral("origins: placeholder to Unknown"));
            else if (r.changed)
                counts.add(QStringLiteral("origins: other spelling merged"));
        }
        return r.origin;
    };

    // Origins are noted row by row in the loop and made canonical after it, so the merger has met
    // all of them before it is asked.
    OriginMerger merger;
    QList<CatalogName> rows;
    for (const NameDetails& source : m_details) {
        // Names: a list splits, a suffix copy goes, look-alikes and initialisms mend, spelled-out sounds join.
        QStringList names;
        const QStringList listed = NameRules::SplitListed(source.name);
        if (listed.size() > 1)
            counts.add(QStringLiteral("names: list split into its names"));
        for (const QString& n : listed) {
            // The suffix test reads the name as listed. The tests further down read the mended
            // text, so Canonical() and FixInnerCapitals() have to stay ahead of them.
            if (NameRules::IsSuffixCopy(n)) {
                counts.add(QStringLiteral("names: Jr./Sr./II copy dropped"));
                continue;
            }
            QString c = counts.apply("names: look-alike letters and initialisms", n, NameRules::Canonical(n));
            c = counts.apply("names: inner capitals fixed", c, NameRules::FixInnerCapitals(c));
            if (NameRules::IsPlaceholder(c)) {
                counts.add(QStringLiteral("names: placeholder or non-name dropped"));
                continue;
            }
            if (NameRules::IsOffensive(c)) {
                counts.add(QStringLiteral("names: offensive name dropped"));
                continue;
            }
            if (haveBirths && NameRules::IsFullName(c, [&](const QString& word) {
                    return birthsOf.value(NameFold::Fold(word) + QLatin1Char('\t') + source.sex);
                })) {
                counts.add(QStringLiteral("names: a person's full name dropped"));
                continue;
            }
            if (haveBirths) {
                const QString f = NameFold::Fold(c) + QLatin1Char('\t');
                const QString other = source.sex == QLatin1String("B") ? QStringLiteral("G") : QStringLiteral("B");
                if (!latestTop.contains(f + source.sex) &&
                    NameRules::IsRareSex(birthsOf.value(f + source.sex), birthsOf.value(f + other))) {
                    counts.add(QStringLiteral("names: sex under 1% of the spelling's births dropped"));
                    continue;
                }
            }
            const QString joined = NameRules::JoinSpelledOut(c, folded);
            if (joined.isEmpty()) {
                counts.add(QStringLiteral("names: spelled-out sound dropped"));
                continue;
            }
            c = counts.apply("names: spelled-out sound joined", c, joined);
            names << c;
        }
        // With no name left, the record gives neither rows nor a detail, and its meanings and
        // origins add to no rule counter.
        if (names.isEmpty())
            continue;

        // The record's own language: the first entry that names a real origin, else its language field or
        // first country.
        QString recordLanguage;
        for (const NameDetails::Entry& e : source.entries)
            if (recordLanguage.isEmpty() && !e.origin.isEmpty()) {
                const OriginRules::Result r = OriginRules::Map(e.origin);
                if (r.kind == OriginRules::Kind::Language || r.kind == OriginRules::Kind::Country)
                    recordLanguage = r.origin;
            }
        if (recordLanguage.isEmpty() && !source.fallbackOrigin.isEmpty()) {
            const OriginRules::Result r = OriginRules::Map(source.fallbackOrigin);
            if (r.kind == OriginRules::Kind::Language || r.kind == OriginRules::Kind::Country)
                recordLanguage = r.origin;
        }
        // A nationality names no language: a later country of the record may ("United States", "England").
        if (OriginRules::IsNationality(recordLanguage))
            for (const QString& c : source.countries) {
                const OriginRules::Result r = OriginRules::Map(c);
                // The last test maps the answer once more: a country gives its people, who serve
                // here only if that word is a language itself. If no country passes, the
                // nationality stays and mapOrigin() ignores it.
                if ((r.kind == OriginRules::Kind::Language || r.kind == OriginRules::Kind::Country) &&
                    !OriginRules::IsNationality(r.origin) &&
                    OriginRules::Map(r.origin).kind == OriginRules::Kind::Language) {
                    recordLanguage = r.origin;
                    break;
                }
            }

        // The rules work on a copy. m_details must keep the text as read, because after a reset
        // built() runs over it again, and mended text would give other counts.
        NameDetails d = source;
        QStringList native;
        for (const QString& v : d.native)
            if (MeaningRules::IsNativeSpelling(v))
                native << v;
        // Each step takes the text the one before it left, so their order matters. Field debris
        // goes first so that the later rules meet the text without it, and a text moved to native
        // is cleared so that it does not stay as a meaning too.
        for (NameDetails::Entry& e : d.entries) {
            QString m = e.meaning;
            if (m.isEmpty())
                continue;
            m = counts.apply("meanings: field debris removed", m, MeaningRules::FieldDebris(m));
            if (MeaningRules::IsNativeSpelling(m)) {
                counts.add(QStringLiteral("meanings: native spelling moved to the details"));
                if (!native.contains(m))
                    native << m;
                m.clear();
            }
            m = counts.apply("meanings: strict \"The name X means 'Y'\" to Y", m, MeaningRules::QuotedGloss(m));
            m = counts.apply("meanings: other \"The name ...\" sentence shortened", m, MeaningRules::NameSentence(m));
            m = counts.apply("meanings: gloss inside \"meaning 'Y'\" taken", m, MeaningRules::MeaningQuoted(m));
            m = counts.apply("meanings: no specific meaning emptied", m, MeaningRules::NoMeaning(m));
            m = counts.apply("meanings: text saying nothing emptied", m, MeaningRules::SaysNothing(m));
            if (MeaningRules::IsSourceWord(m, d.name)) {
                counts.add(QStringLiteral("meanings: one-word source form moved to the details"));
                if (!native.contains(m))
                    native << m;
                m.clear();
            }
            m = counts.apply("meanings: bare word emptied", m, MeaningRules::BareWord(m));
            m = counts.apply("meanings: same as the origin emptied", m,
                             MeaningRules::SameAsOrigin(
                                 m, OriginRules::Canonical(e.origin.isEmpty() ? d.fallbackOrigin : e.origin)));
            m = counts.apply("meanings: only other names emptied", m, MeaningRules::OnlyNames(m, folded));
            // A meaning that merely repeats the name is emptied without a counter, unlike the
            // other changes in this loop.
            if (m.compare(d.name, Qt::CaseInsensitive) == 0)
                m.clear();
            e.meaning = m;
        }
        QList<CatalogName> own = d.rows();
        for (CatalogName& r : own) {
            r.origin = mapOrigin(r.origin, recordLanguage, d.notes, true);
            // mapOrigin() has already searched the notes for labels it rejected, but a placeholder
            // comes back as "Unknown" without that search, and this second look serves it. For a
            // rejected label the same search finds nothing again, the text stays the same and
            // apply() counts nothing.
            if (r.origin == QLatin1String("Unknown"))
                r.origin = counts.apply("origins: Unknown, the origin the notes name", r.origin,
                                        OriginFromNotes(d.notes, notesLanguage));
        }
        // With several rows there would be no telling which one the gloss of the notes belongs to,
        // so it is taken only for a single row. Comparing with an empty text moves the counter
        // only when a gloss was found.
        if (own.size() == 1 && own.first().meaning.isEmpty()) {
            own.first().meaning = counts.apply("meanings: empty, gloss of the notes taken", QString(),
                                               MeaningRules::GlossFromNotes(d.notes));
        }
        // Two names and three rows give six rows but two details, since the notes go with the name
        // and not with an origin. r is a copy, so own serves the next name unchanged.
        for (const QString& n : names) {
            for (CatalogName r : own) {
                r.name = n;
                merger.note(r.origin);
                rows.append(r);
            }
            b->details.append({n, d.sex, d.pronunciation, d.notes, native.join(QStringLiteral("; "))});
        }
    }
    for (CatalogName& row : rows)
        row.origin = merger.canonical(row.origin);
    // MergeRepeatedMeanings() changes rows in place and answers the number to count. It runs on
    // canonical origins, before the reviewed etymologies go in.
    counts.add(QStringLiteral("origins: usage-language row repeating a meaning merged"),
               EtymologyRules::MergeRepeatedMeanings(rows));
    const EtymologyRules::ReviewedCounts reviewed =
        EtymologyRules::ApplyReviewed(rows, m_reviewed, [&](const QString& name, const QString& sex) {
            return birthsOf.value(NameFold::Fold(name) + QLatin1Char('\t') + sex) > 0;
        });
    counts.add(QStringLiteral("reviewed: names applied"), reviewed.applied);
    counts.add(QStringLiteral("reviewed: names added (births, no record)"), reviewed.added);
    counts.add(QStringLiteral("reviewed: rows under the reviewed origin replaced"), reviewed.replaced);
    counts.add(QStringLiteral("reviewed: other rows repeating it or empty dropped"), reviewed.repeatsDropped);
    counts.add(QStringLiteral("reviewed: other rows with other meanings dropped"), reviewed.othersDropped);
    b->rows = std::move(rows);
    {
        // Each name of the rows once, for both sexes, so that the card's other sex shows too: its births under
        // its own spelling, else a copy of those the data holds under its folded or joined spelling, written
        // under the catalogue's name.
        QSet<QString> inRows; // lower-case name and sex
        QStringList names;    // each name once, as first written
        for (const CatalogName& row : b->rows) {
            const QString name = CatalogWriter::singleLine(row.name);
            if (name.isEmpty())
                continue;
            const QString lower = name.toLower();
            // Both sexes are checked before the insert, so a name is listed once: rows for Anna as
            // G, G and B give one name and two entries in inRows. The key is lower case, so the
            // first spelling met stands for those that differ in case.
            if (!inRows.contains(lower + QChar(0) + QStringLiteral("B")) &&
                !inRows.contains(lower + QChar(0) + QStringLiteral("G")))
                names << name;
            inRows.insert(lower + QChar(0) + CatalogWriter::singleLine(row.sex));
        }
        for (const QString& name : names)
            for (const QString& sex : {QStringLiteral("B"), QStringLiteral("G")}) {
                const BirthsMatch::Found found = BirthsMatch::Find(
                    name, [&](const QString& spelling) { return m_births.contains(spelling + QChar(0) + sex); });
                // A match under the name's own spelling needs no copy, as m_birthsKeys already
                // carries it. Copies are made for both sexes, so this has to come before the test
                // that limits the coverage to the sexes found in the rows.
                if (found.by == BirthsMatch::By::Folded || found.by == BirthsMatch::By::Joined)
                    b->copies.append({name, sex, found.key});
                if (!inRows.contains(name.toLower() + QChar(0) + sex))
                    continue;
                BirthsCoverage& c = b->coverage;
                // A name and sex counted here goes to exactly one of own, folded, joined and
                // without, so those four add up to names.
                ++c.names;
                switch (found.by) {
                case BirthsMatch::By::Own:
                    ++c.own;
                    break;
                case BirthsMatch::By::Folded:
                    ++c.folded;
                    break;
                case BirthsMatch::By::Joined:
                    ++c.joined;
                    break;
                case BirthsMatch::By::None:
                    c.without << QStringLiteral("%1 (%2)").arg(name, sex);
                    break;
                }
            }
        std::sort(b->coverage.without.begin(), b->coverage.without.end(),
                  [](const QString& a, const QString& c) { return a.compare(c, Qt::CaseInsensitive) < 0; });
    }
    for (auto it = unrecognised.begin(); it != unrecognised.end(); ++it)
        b->unrecognised.append({it.key(), it.value()});
    // The hash has no fixed order, so ties are broken by the label: labels used 2, 5 and 2 times
    // come out with the 5 first, then the other two in text order.
    std::sort(b->unrecognised.begin(), b->unrecognised.end(), [](const auto& a, const auto& c) {
        return a.second != c.second ? a.second > c.second : a.first < c.first;
    });
    m_built = std::move(b);
    return *m_built;
}

QList<CatalogName> CatalogImport::rows() const {
    return built().rows;
}

QList<CatalogDetail> CatalogImport::details() const {
    return built().details;
}

CatalogImport::BirthsCoverage CatalogImport::birthsCoverage() const {
    return built().coverage;
}

QList<QPair<QString, int>> CatalogImport::ruleCounts() const {
    return built().counts.list();
}

QList<QPair<QString, int>> CatalogImport::unrecognisedOrigins() const {
    return built().unrecognised;
}

// Writes the rows, the details, the births as read and then the copies. The writer begins before
// built() is asked, so a failure there costs no run of the rules. When the writer fails later the
// loops stop, but commit() is still called and its answer decides the result.
bool CatalogImport::write(CatalogWriter& writer, QString* error, const Progress& progress) const {
    if (!writer.begin(error))
        return false;
    const Built& b = built();
    // The notes are deflated on other threads while the names go in.
    writer.packDetails(b.details);
    const int total = int(b.rows.size() + b.details.size() + m_birthsKeys.size() + b.copies.size());
    int done = 0;
    auto step = [&] {
        if (progress && ++done % (kProgressStep * 5) == 0)
            progress(done, total);
    };
    for (const CatalogName& row : b.rows) {
        writer.add(row);
        if (writer.failed())
            break;
        step();
    }
    if (!writer.failed()) {
        writer.addDetails(b.details);
        // The details go in with one call, so done jumps by their number instead of passing
        // through step().
        done += int(b.details.size());
        if (progress)
            progress(done, total);
    }
    for (const auto& [name, sex] : m_birthsKeys) {
        if (writer.failed())
            break;
        // The key must be built as flush() in loadBirths() builds it, or value() finds nothing and
        // an empty blob is passed on.
        writer.addBirths(name, sex, m_births.value(name.toLower() + QChar(0) + sex));
        step();
    }
    for (const Built::Copy& c : b.copies) {
        if (writer.failed())
            break;
        // The blob is looked up under the data's spelling but written under the catalogue's name.
        // c.key was lower case when Find() matched it, so it is used as it is.
        writer.addBirths(c.name, c.sex, m_births.value(c.key + QChar(0) + c.sex), c.key);
        step();
    }
    if (!writer.commit(error))
        return false;
    if (progress && done % kProgressStep != 0)
        progress(done, total);
    return true;
}
