// SPDX-License-Identifier: MIT
#include "namecard/NameCard.h"

#include "data/Database.h"
#include "data/StoredNotes.h"
#include "names/Pronunciation.h"
#include "search/NameSelection.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {
// Gathers what a card shows of one name and sex, then words it. Load runs the queries one after
// another and fills the card; the first of them also settles the catalogue's spelling of the name,
// which the later ones ask with. The text methods work from the filled fields alone and do not
// touch the store. Ticks go the other way: setSelected writes them under each origin and then
// reads them back through reloadSelection, so the card shows what the store holds.
QString number(qlonglong n) {
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(n);
}
} // namespace

// Load and reloadSelection read these columns by position: 0 origin, 1 meaning, 2 tick, 3 name.
// The joins drop a row whose meaning or origin id has no partner. The order by rowid keeps the
// origins in the same order on each load.
Sql NameCard::OriginsQuery(const QString& name, const QString& sex) {
    return Sql("select org_desc, meaning_name, name_select, name_desc, name_sex from tblmaster, tblmeaning, tblorg ") +
           "where name_desc = " + Sql::value(name) + " " + "and name_sex = " + Sql::value(sex) + " " +
           "and name_mid = meaning_id " + "and name_orgid = org_id " + "order by tblmaster.rowid ";
}

Sql NameCard::DetailQuery(const QString& name, const QString& sex) {
    return Sql("select detail_pronunciation, detail_notes, detail_native from tbldetail ") +
           "where detail_name = " + Sql::value(name) + " " + "and detail_sex = " + Sql::value(sex) + " ";
}

// Not limited to one sex: Load sorts the rows into this sex's births and the other's. The third
// column falls back on the row's own name when no source spelling is stored.
Sql NameCard::BirthsQuery(const QString& name) {
    return Sql("select births_sex, births_years, coalesce(births_source, births_name) from tblbirths ") +
           "where births_name = " + Sql::value(name) + " ";
}

Sql NameCard::NotesDictionaryQuery() {
    return Sql("select dictionary_data from tblnotesdictionary where dictionary_id = 1 ");
}

Sql NameCard::YearsQuery() {
    return Sql("select years_first, years_last from tblbirthsyears ");
}

// Finds the group of the name through mine and its fellow members of the same sex through other,
// leaving out the name itself. The left join keeps a spelling that has no births row; its years
// and key are then null.
Sql NameCard::SpellingsQuery(const QString& name, const QString& sex) {
    return Sql("select other.spelling_name, births_years, other.spelling_births, coalesce(births_source, births_name) "
               "from tblspelling mine, tblspelling other "
               "left join tblbirths on births_name = other.spelling_name and births_sex = other.spelling_sex ") +
           "where mine.spelling_name = " + Sql::value(name) + " " + "and mine.spelling_sex = " + Sql::value(sex) + " " +
           "and other.spelling_group = mine.spelling_group and other.spelling_sex = mine.spelling_sex " +
           "and other.spelling_name <> mine.spelling_name ";
}

Sql NameCard::PhonemeQuery(const QString& name, const QString& sex) {
    return Sql("select phon_form, phon_source from tblphoneme ") + "where phon_name = " + Sql::value(name) + " " +
           "and phon_sex = " + Sql::value(sex) + " ";
}

// A name the catalogue lacks still gives a card, with no origins, so found() is false. A query
// that cannot be opened leaves its fields at their defaults and the rest are still read.
NameCard NameCard::Load(Database& db, const QString& name, const QString& sex) {
    NameCard card;
    card.name = name;
    card.sex = sex.toUpper();
    if (std::optional<Rowset> rs = db.OpenRecordset(OriginsQuery(name, card.sex))) {
        for (; !rs->isEOF(); rs->moveNext()) {
            // The catalogue's own spelling of the name, whatever case it was asked in.
            card.name = rs->text(3);
            card.origins.append(
                {rs->text(0), rs->text(1), rs->text(2).compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0});
        }
    }
    // The hand-checked etymology leads, whatever order the rows were written in.
    card.reviewed = ReviewedEtymologies::Load(db, card.name, card.sex);
    if (card.reviewed) {
        const auto it = std::find_if(card.origins.begin(), card.origins.end(), [&](const Origin& o) {
            return o.origin.compare(card.reviewed->origin, Qt::CaseInsensitive) == 0;
        });
        // Moves the one origin to the front and keeps the others in order: A, B, C with C reviewed
        // becomes C, A, B. originLines counts on it being first.
        if (it != card.origins.end())
            std::rotate(card.origins.begin(), it, it + 1);
    }
    if (std::optional<Rowset> rs = db.OpenRecordset(DetailQuery(card.name, card.sex)); rs && !rs->isEOF()) {
        card.pronunciation = rs->text(0);
        card.nativeSpelling = rs->text(2);
        // Notes are stored deflated against the catalogue's one dictionary.
        const QVariant notes = rs->field(1);
        QByteArray dictionary;
        // The dictionary is fetched only for notes stored as bytes; notes of another type go to
        // Unpack with an empty one.
        if (notes.typeId() == QMetaType::QByteArray)
            if (std::optional<Rowset> d = db.OpenRecordset(NotesDictionaryQuery()); d && !d->isEOF())
                dictionary = d->field(0).toByteArray();
        card.notes = StoredNotes::Unpack(notes, dictionary);
    }
    // An empty range, last before first, stands until the years have been read.
    int first = 0, last = -1;
    if (std::optional<Rowset> rs = db.OpenRecordset(YearsQuery()); rs && !rs->isEOF()) {
        first = rs->field(0).toInt();
        last = rs->field(1).toInt();
    }
    if (std::optional<Rowset> rs = db.OpenRecordset(BirthsQuery(card.name))) {
        for (; !rs->isEOF(); rs->moveNext()) {
            const BirthsSeries s(BirthsBlob::Decode(rs->field(1).toByteArray()), first, last);
            if (rs->text(0).compare(card.sex, Qt::CaseInsensitive) == 0) {
                card.births = s;
                card.birthsKey = rs->text(2).toLower();
            } else
                card.otherBirths = s;
        }
    }
    // With no usable range, as when no row of this sex was read, the series is replaced by one
    // without counts over the data's years, so that the texts have a last year to name.
    if (card.births.lastYear() < card.births.firstYear())
        card.births = BirthsSeries({}, first, last);
    if (std::optional<Rowset> rs = db.OpenRecordset(SpellingsQuery(card.name, card.sex))) {
        for (; !rs->isEOF(); rs->moveNext()) {
            // A spelling hardly any baby has had in decades is counted, not listed.
            if (rs->field(2).toLongLong() < kRareBirths) {
                ++card.rareSpellings;
                continue;
            }
            // Only the last year's count is wanted, so the range is narrowed to that one year.
            const BirthsSeries s(BirthsBlob::Decode(rs->field(1).toByteArray()), last, last);
            card.spellings.append({rs->text(0), s.births(last), rs->text(3).toLower()});
        }
    }
    if (std::optional<Rowset> rs = db.OpenRecordset(PhonemeQuery(card.name, card.sex)); rs && !rs->isEOF()) {
        card.phonemeForm = rs->text(0);
        card.phonemeSource = rs->text(1);
    }
    // The query sets no order. Equal counts go by name, so the list comes out the same each time.
    std::sort(card.spellings.begin(), card.spellings.end(), [](const Spelling& a, const Spelling& b) {
        if (a.births != b.births)
            return a.births > b.births;
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return card;
}

QString NameCard::sexText() const {
    // Compares with a capital B; Load has put the sex in upper case. Anything else reads as a
    // girl.
    return sex == QLatin1String("B") ? QStringLiteral("Boy") : QStringLiteral("Girl");
}

QString NameCard::originLines() const {
    QStringList lines;
    for (const Origin& o : origins) {
        lines << (o.meaning.isEmpty() ? o.origin : o.origin + QStringLiteral(": ") + o.meaning);
        // The size is 1 only just after the first origin was added, so the explanation can follow
        // no other line.
        if (reviewed && lines.size() == 1 && o.origin.compare(reviewed->origin, Qt::CaseInsensitive) == 0)
            if (const QString why = reviewed->explanation(); !why.isEmpty())
                lines << why;
    }
    return lines.join(QLatin1Char('\n'));
}

// Adds up the last year's births of the name and its listed spellings; the rare ones are not in
// the sum. With Zoe at 100, Zoë at 100 under the same key "zoe" and Zoey at 300, the result is
// 400.
qlonglong NameCard::groupBirths() const {
    // Spellings the data holds as one (Zoe and Zoë under "zoe") share their births: counted once.
    QSet<QString> counted;
    if (!birthsKey.isEmpty())
        counted.insert(birthsKey);
    qlonglong sum = births.births(births.lastYear());
    for (const Spelling& s : spellings) {
        // A spelling without a key shares its births with no other, so an empty key is never taken
        // as counted before.
        if (!s.birthsKey.isEmpty() && counted.contains(s.birthsKey))
            continue;
        counted.insert(s.birthsKey);
        sum += s.births;
    }
    return sum;
}

QString NameCard::rareSpellingsLine() const {
    if (rareSpellings == 0)
        return {};
    // Alone in the list it is no addition to the names above it.
    const QString count =
        rareSpellings == 1 ? QStringLiteral("1 rare spelling") : QStringLiteral("%1 rare spellings").arg(rareSpellings);
    return spellings.isEmpty() ? count : QStringLiteral("and ") + count;
}

QString NameCard::spellingsLine() const {
    if (spellings.isEmpty())
        return rareSpellings
                   ? QStringLiteral("Other spellings, each given fewer than %1 times since 2000").arg(kRareBirths)
                   : QString();
    const qlonglong n = groupBirths();
    return QStringLiteral("%1 and its other spellings: %2 %3 in %4")
        .arg(name, number(n), n == 1 ? QStringLiteral("baby") : QStringLiteral("babies"))
        .arg(births.lastYear());
}

// Duplicates are found by the converted text, so two ways of writing the same sounds show once, at
// the place of the first.
QString NameCard::PronunciationText(const QString& stored, const QString& name) {
    static const QRegularExpression alternatives(QStringLiteral("\\s*[,;]\\s*|\\s+or\\s+"));
    QStringList out;
    for (const QString& part : stored.split(alternatives, Qt::SkipEmptyParts))
        if (const QString t = Pronunciation::FromIpa(part, name).text(); !t.isEmpty() && !out.contains(t))
            out << t;
    return out.join(QStringLiteral(" or "));
}

QString NameCard::pronunciationLine() const {
    QStringList out;
    if (!phonemeForm.isEmpty())
        out << (phonemeSource == QLatin1String("espeak") ? phonemeForm + QStringLiteral(" (read from the spelling)")
                                                         : Pronunciation::FromIpa(phonemeForm).text());
    // Splits at the same " or " that PronunciationText joins with; the two have to change
    // together.
    for (const QString& t : PronunciationText(pronunciation, name).split(QStringLiteral(" or "), Qt::SkipEmptyParts))
        if (!out.contains(t))
            out << t;
    return out.join(QStringLiteral(" or "));
}

NameCard::Selection NameCard::selection() const {
    const auto ticked = std::count_if(origins.begin(), origins.end(), [](const Origin& o) { return o.selected; });
    // Tested first because a card without origins has 0 of 0 ticked and would otherwise count as
    // All.
    if (ticked == 0)
        return Selection::None;
    return ticked == origins.size() ? Selection::All : Selection::Some;
}

bool NameCard::setSelected(Database& db, bool ticked) {
    bool ok = true;
    for (Origin& o : origins)
        ok = NameSelection::SetSelected(db, name, o.origin, sex, ticked) && ok;
    reloadSelection(db);
    return ok;
}

// Updates the ticks of the origins already on the card and adds none. Rows are matched by origin
// text, since Load may have moved the reviewed origin to the front. When the query fails the ticks
// stay as they were.
void NameCard::reloadSelection(Database& db) {
    std::optional<Rowset> rs = db.OpenRecordset(OriginsQuery(name, sex));
    if (!rs)
        return;
    for (; !rs->isEOF(); rs->moveNext())
        for (Origin& o : origins)
            if (o.origin == rs->text(0))
                o.selected = rs->text(2).compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
}

QStringList NameCard::selectedOrigins() const {
    QStringList out;
    for (const Origin& o : origins)
        if (o.selected)
            out << o.origin;
    return out;
}
