// SPDX-License-Identifier: MIT
#include "catalog/QualityReport.h"

#include "catalog/CatalogImport.h"
#include "catalog/CatalogWriter.h"
#include "catalog/MeaningRules.h"
#include "catalog/NameRules.h"
#include "catalog/OriginRules.h"
#include "data/Statement.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>

namespace {
// Counts what a finished catalogue store holds and turns the counts into report lines. Measure
// sends its queries through each, which hands every row to a lambda that adds to the report, while
// MeaningRules, OriginRules and NameRules judge the texts. It then looks up the import's top names
// in what the store holds. The method lines only formats: it joins these fields with figures asked
// of CatalogImport and CatalogWriter, so Measure has to run first, on the finished store.
void each(Database& db, const char* sql, const std::function<void(const Statement&)>& row) {
    Statement st(db, sql);
    while (st.next())
        row(st);
}

// The locale is fixed so that the report reads the same on every machine: 12345 becomes 12,345.
QString n(qlonglong v) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(v);
}

// Gives "Latin (3), Greek (2)" in the order of the list; an empty list gives an empty text.
QString joined(const QList<QPair<QString, int>>& list) {
    QStringList out;
    for (const auto& [label, uses] : list)
        out << QStringLiteral("%1 (%2)").arg(label).arg(uses);
    return out.join(QStringLiteral(", "));
}
} // namespace

QualityReport QualityReport::Measure(Database& db, const CatalogImport& import, int topCount) {
    QualityReport q;
    // Counts groups, not their rows: three rows with the same name, sex and origin add 1.
    each(db,
         "SELECT count(*) FROM (SELECT 1 FROM tblmaster GROUP BY name_desc, name_sex, name_orgid HAVING count(*) > 1)",
         [&](const Statement& st) { q.siblingRows = int(st.integer(0)); });
    // A name given to both sexes counts as two names. The slash keeps name and sex apart in the
    // joined text.
    each(db, "SELECT count(*), count(DISTINCT name_desc || '/' || name_sex) FROM tblmaster", [&](const Statement& st) {
        q.rows = int(st.integer(0));
        q.names = int(st.integer(1));
    });
    static const QRegularExpression means(QStringLiteral("^the\\s+name\\b.*\\bmeans\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression theName(QStringLiteral("^the\\s+name\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Grouping by meaning has each text judged once, and its number of rows is added: a text used
    // by 40 rows adds 40.
    each(db, "SELECT meaning_name, count(*) FROM tblmaster, tblmeaning WHERE name_mid = meaning_id GROUP BY meaning_id",
         [&](const Statement& st) {
             const QString m = st.text(0);
             const int uses = int(st.integer(1));
             // Each text falls into one branch at most. The pattern with "means" has to be tried
             // before the wider one, which matches all that it matches and would leave it nothing.
             if (m.isEmpty())
                 q.emptyMeanings += uses;
             else if (MeaningRules::IsNativeSpelling(m))
                 q.nativeMeanings += uses;
             else if (means.match(m).hasMatch())
                 q.nameMeansSentences += uses;
             else if (theName.match(m).hasMatch())
                 q.otherNameSentences += uses;
             // Stands outside the chain, so a text counted above can count here as well. Empty
             // meanings are kept out because NoMeaning is judged by an empty result, and they
             // already have their own count.
             if (!m.isEmpty() && MeaningRules::NoMeaning(m).isEmpty())
                 q.noMeaning += uses;
         });
    // The rarest origins come first and equal counts go by name, which is also the order of the
    // lists filled below.
    each(db,
         "SELECT org_desc, count(*) FROM tblmaster, tblorg WHERE name_orgid = org_id GROUP BY org_id "
         "ORDER BY count(*), org_desc",
         [&](const Statement& st) {
             const QString o = st.text(0);
             const int uses = int(st.integer(1));
             // The stored origin goes through the rules once more: one that they still take for a
             // country, a placeholder or no origin counts as bad.
             const OriginRules::Result r = OriginRules::Map(o);
             // Tested before the kinds, since "Unknown" is itself a placeholder and is the one
             // that the catalogue may hold.
             if (o == QLatin1String("Unknown"))
                 q.unknownOrigins += uses;
             else if (r.kind == OriginRules::Kind::Country || r.kind == OriginRules::Kind::Placeholder ||
                      r.kind == OriginRules::Kind::NotOrigin) {
                 q.badOrigins += uses;
                 q.badOriginTexts << o;
             }
             if (uses < 5)
                 q.rareOrigins.append({o, uses});
             // Wider than the bad origins: it also takes words that no rule recognises and
             // nationalities, even where Map calls them a language.
             if (o != QLatin1String("Unknown") &&
                 (r.kind != OriginRules::Kind::Language || OriginRules::IsNationality(o))) {
                 q.notLanguageOrigins.append({o, uses});
                 // Six rows or more count here and fewer than five make an origin rare, so one
                 // with exactly five rows is in neither group.
                 if (uses > 5)
                     ++q.notLanguageOriginsOverFive;
             }
         });
    // DISTINCT counts a name once, however many sexes and origins it has.
    each(db, "SELECT DISTINCT name_desc FROM tblmaster", [&](const Statement& st) {
        if (NameRules::MixesScripts(st.text(0)))
            ++q.mixedScriptNames;
    });

    // A births row whose years are empty counts as no births, and births of the other sex do not
    // help a card.
    each(db,
         "SELECT name_desc, name_sex FROM (SELECT DISTINCT name_desc, name_sex FROM tblmaster) WHERE NOT EXISTS "
         "(SELECT 1 FROM tblbirths WHERE births_name = name_desc AND births_sex = name_sex AND length(births_years) > "
         "0) "
         "ORDER BY name_desc, name_sex",
         [&](const Statement& st) {
             // The counter goes up for each card, but only the first 20 are kept as text: card 21
             // raises the count and adds no label. The query's order makes these the first by
             // name.
             if (++q.cardsWithoutBirths <= kCardsWithoutBirthsShown)
                 q.cardsWithoutBirthsShown
                     << st.text(0) + (st.text(1).compare(QLatin1String("B"), Qt::CaseInsensitive) == 0
                                          ? QStringLiteral(", boy")
                                          : QStringLiteral(", girl"));
         });

    // name and sex -> has a meaning, has an origin
    struct Known {
        bool meaning = false;
        bool origin = false;
    };
    // Gathers all rows of a name and sex under one key, since a name may have a row for each of
    // its origins.
    QHash<QString, Known> known;
    each(db,
         "SELECT name_desc, name_sex, meaning_name, org_desc FROM tblmaster, tblmeaning, tblorg "
         "WHERE name_mid = meaning_id AND name_orgid = org_id",
         [&](const Statement& st) {
             // The first row of a key creates its entry with both flags false. Name and sex are
             // brought to one case, as in "olivia/G", and the lookup below must build its key in
             // the same way.
             Known& k = known[st.text(0).toLower() + QLatin1Char('/') + st.text(1).toUpper()];
             // One row is enough: a name without a meaning under one origin but with one under
             // another counts as having a meaning.
             k.meaning = k.meaning || !st.text(2).isEmpty();
             k.origin = k.origin || st.text(3) != QLatin1String("Unknown");
         });
    for (const QString& sex : {QStringLiteral("B"), QStringLiteral("G")})
        for (const QString& name : import.topNames(sex, topCount)) {
            ++q.topChecked;
            const QString label = QStringLiteral("%1 (%2)").arg(name, sex);
            // constFind adds nothing to the table, so a name that is not in the catalogue is still
            // told apart from one whose flags are false.
            const auto it = known.constFind(name.toLower() + QLatin1Char('/') + sex);
            // A missing name is listed only as missing; one that is found can be listed both for
            // its meaning and for its origin.
            if (it == known.constEnd())
                q.topMissing << label;
            else {
                if (!it->meaning)
                    q.topWithoutMeaning << label;
                if (!it->origin)
                    q.topWithoutOrigin << label;
            }
        }
    return q;
}

QStringList QualityReport::lines(const CatalogImport& import, const CatalogWriter& writer) const {
    QStringList out;
    out << QStringLiteral("Origins that no rule recognises: %1").arg(joined(import.unrecognisedOrigins()));
    out << QStringLiteral("Origins used fewer than five times (%1): %2")
               .arg(rareOrigins.size())
               .arg(joined(rareOrigins));
    out << QStringLiteral("Origins that are no language or people: %1").arg(joined(notLanguageOrigins));
    // Left out when there is nothing to name, unlike the lists around it, which keep their line
    // even when empty.
    if (!badOriginTexts.isEmpty())
        out << QStringLiteral("Origins that are no origin: %1").arg(badOriginTexts.join(QStringLiteral(", ")));
    out << QStringLiteral("Top names without a meaning: %1").arg(topWithoutMeaning.join(QStringLiteral(", ")));
    out << QStringLiteral("Top names without an origin: %1").arg(topWithoutOrigin.join(QStringLiteral(", ")));
    out << QStringLiteral("Top names not in the catalogue: %1").arg(topMissing.join(QStringLiteral(", ")));
    out << QStringLiteral("cards without births: %1").arg(n(cardsWithoutBirths));
    // Gives for example "(20 of 1,234)", because the list stops at its limit while the count goes
    // on.
    if (cardsWithoutBirths > 0)
        out << QStringLiteral("Cards without births (%1 of %2): %3")
                   .arg(cardsWithoutBirthsShown.size())
                   .arg(n(cardsWithoutBirths), cardsWithoutBirthsShown.join(QStringLiteral("; ")));
    out << QString();
    out << QStringLiteral("Quality report");
    // The negative width pads the label on the right to 44 characters, so the figures start in one
    // column: "origins:" gets 36 spaces. A longer label is not cut and pushes its figure to the
    // right.
    auto line = [&](const QString& label, qlonglong v) {
        out << QStringLiteral("  %1 %2").arg(label + QLatin1Char(':'), -44).arg(n(v));
    };
    line(QStringLiteral("records read"), import.records());
    line(QStringLiteral("records left out"), import.skipped());
    line(QStringLiteral("rows written"), writer.rows());
    line(QStringLiteral("names (name and sex)"), names);
    line(QStringLiteral("meanings merged into a sibling row"), writer.merged());
    line(QStringLiteral("repeats dropped"), writer.dropped());
    line(QStringLiteral("origins"), writer.origins());
    line(QStringLiteral("meanings"), writer.meanings());
    line(QStringLiteral("details rows"), writer.details());
    line(QStringLiteral("births rows (name and sex)"), writer.births());
    line(QStringLiteral("  of them copies for a catalogue spelling"), writer.copiedBirths());
    const CatalogImport::BirthsCoverage births = import.birthsCoverage();
    line(QStringLiteral("cards with births under their own spelling"), births.own);
    line(QStringLiteral("cards with births under the folded spelling"), births.folded);
    line(QStringLiteral("cards with births under the joined spelling"), births.joined);
    // Cards that would have no births if only their own spelling counted: of 100 names with 80
    // found that way, 20.
    line(QStringLiteral("cards without births by own spelling alone"), births.names - births.own);
    // This figure comes from the import's coverage, while the line above the report's heading
    // gives the count made in the store.
    line(QStringLiteral("cards without births"), births.without.size());
    // The labels come from the import, so the number of lines here follows its rules.
    for (const auto& [rule, count] : import.ruleCounts())
        line(rule, count);
    line(QStringLiteral("origins no rule recognises"), import.unrecognisedOrigins().size());
    line(QStringLiteral("origins used fewer than five times"), rareOrigins.size());
    line(QStringLiteral("origins no language or people"), notLanguageOrigins.size());
    line(QStringLiteral("  of them used by more than five rows"), notLanguageOriginsOverFive);
    line(QStringLiteral("rows without a meaning"), emptyMeanings);
    line(QStringLiteral("rows with the origin Unknown"), unknownOrigins);
    line(QStringLiteral("other meanings starting \"The name\""), otherNameSentences);
    out << QStringLiteral("  Checks (each must be 0)");
    line(QStringLiteral("rows sharing name, sex and origin"), siblingRows);
    line(QStringLiteral("meanings only in a non-Latin script"), nativeMeanings);
    line(QStringLiteral("meanings \"The name X means ...\""), nameMeansSentences);
    line(QStringLiteral("meanings saying there is no meaning"), noMeaning);
    line(QStringLiteral("rows with a country, placeholder or non-origin"), badOrigins);
    line(QStringLiteral("Latin names with a Cyrillic or Greek letter"), mixedScriptNames);
    // The number of names looked up, as the base for the three lines after it; it includes the
    // missing ones.
    line(QStringLiteral("top names checked (latest year)"), topChecked);
    line(QStringLiteral("  of them without a meaning"), topWithoutMeaning.size());
    line(QStringLiteral("  of them without an origin"), topWithoutOrigin.size());
    line(QStringLiteral("  of them not in the catalogue"), topMissing.size());
    return out;
}
