// SPDX-License-Identifier: MIT
#include "catalog/CatalogWriter.h"

#include "catalog/DeferredIndexes.h"
#include "catalog/PopularOrder.h"
#include "catalog/SearchColumns.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "data/StoredNotes.h"
#include "names/NameFold.h"

#include <algorithm>
#include <thread>
#include <vector>

struct CatalogWriter::Statements {
    Statement origin;
    Statement meaning;
    Statement master;
    Statement remeaning;
    Statement unused;
    Statement detail;
    Statement births;
    Statement dictionary;
};

namespace {
const QString kNotOpen = QStringLiteral("The database is not open.");

// The first character, a surrogate pair kept whole.
QString firstCharacter(const QString& s) {
    if (s.size() >= 2 && s.at(0).isHighSurrogate() && s.at(1).isLowSurrogate())
        return s.left(2);
    return s.left(1);
}
} // namespace

CatalogWriter::CatalogWriter(Database& db) : m_db(db) {}

CatalogWriter::~CatalogWriter() {
    rollback();
}

QString CatalogWriter::singleLine(const QString& text) {
    QString out;
    out.reserve(text.size());
    bool blank = false;
    for (const QChar c : text) {
        const bool space = c.isSpace() || c.category() == QChar::Other_Control;
        if (space) {
            blank = !out.isEmpty();
            continue;
        }
        if (blank)
            out += QLatin1Char(' ');
        blank = false;
        out += c;
    }
    return out;
}

bool CatalogWriter::load(Ids& ids, const char* sql) {
    ids = Ids();
    Statement st(m_db, sql);
    while (st.next()) {
        const qlonglong id = st.integer(0);
        ids.byText.insert(st.text(1).toLower(), id);
        ids.next = std::max(ids.next, id + 1);
    }
    if (st.failed() && m_error.isEmpty())
        m_loadError = st.error();
    return !st.failed();
}

bool CatalogWriter::begin(QString* error) {
    rollback();
    m_error.clear();
    m_loadError.clear();
    if (!m_db.isOpen()) {
        if (error)
            *error = kNotOpen;
        return false;
    }
    // A name whose meaning or origin id has no row would be counted but never shown; the keys refuse it.
    // The pragma has no effect inside a transaction, so it comes first.
    m_db.runScript("PRAGMA foreign_keys = ON");
    QString failure;
    m_open = m_db.runScript("BEGIN", &failure);
    if (m_open) {
        m_st = new Statements{
            // The folded forms go in with the rows: filled in afterwards, each row and its indexes would be
            // written twice.
            Statement(m_db, "INSERT INTO tblorg (org_id, org_desc, org_fold) VALUES (?, ?, ?)"),
            Statement(m_db, "INSERT INTO tblmeaning (meaning_id, meaning_name, meaning_fold) VALUES (?, ?, ?)"),
            Statement(m_db, "INSERT INTO tblmaster (name_first, name_desc, name_sex, name_mid, name_orgid, "
                            "name_select, name_fold) VALUES (?, ?, ?, ?, ?, 'N', ?)"),
            Statement(m_db, "UPDATE tblmaster SET name_mid = ? WHERE rowid = ?"),
            Statement(m_db, "DELETE FROM tblmeaning WHERE meaning_id = ?"),
            Statement(m_db, "INSERT OR IGNORE INTO tbldetail (detail_name, detail_sex, detail_pronunciation, "
                            "detail_notes, detail_native) VALUES (?, ?, ?, ?, ?)"),
            Statement(m_db, "INSERT OR IGNORE INTO tblbirths (births_name, births_sex, births_years, births_source) "
                            "VALUES (?, ?, ?, ?)"),
            Statement(m_db, "INSERT OR REPLACE INTO tblnotesdictionary (dictionary_id, dictionary_data) VALUES (1, ?)"),
        };
        // The first statement the store refused tells why.
        for (const Statement* st : {&m_st->origin, &m_st->meaning, &m_st->master, &m_st->remeaning, &m_st->unused,
                                    &m_st->detail, &m_st->births, &m_st->dictionary})
            if (failure.isEmpty() && !st->isValid())
                failure = st->error();
    }
    // Notes added to a store that has them already are packed against the dictionary it holds.
    m_notesDictionary.clear();
    m_dictionaryStored = false;
    if (m_open && failure.isEmpty()) {
        Statement dictionary(m_db, "SELECT dictionary_data FROM tblnotesdictionary WHERE dictionary_id = 1");
        if (dictionary.next()) {
            m_notesDictionary = dictionary.blob(0);
            m_dictionaryStored = true;
        }
    }
    // Identifiers continue after what the tables already hold.
    bool ok = m_open && failure.isEmpty() && load(m_origins, "SELECT org_id, org_desc FROM tblorg") &&
              load(m_meanings, "SELECT meaning_id, meaning_name FROM tblmeaning");
    // A new catalogue's names, meanings and details go in without their plain indexes, built once at commit.
    const auto noNames = [&] {
        Statement empty(m_db, "SELECT NOT EXISTS (SELECT 1 FROM tblmaster)");
        return empty.next() && empty.integer(0) == 1;
    };
    if (ok && noNames()) {
        for (const char* table : {"tblmaster", "tblmeaning", "tbldetail"}) {
            m_deferred.push_back(std::make_unique<DeferredIndexes>(m_db, table));
            ok = ok && m_deferred.back()->drop(&failure);
        }
    }
    if (!ok) {
        if (error)
            *error = failure.isEmpty() ? m_loadError : failure;
        rollback();
    }
    return ok;
}

bool CatalogWriter::step(Statement& st, const QVariantList& values) {
    const bool ok = st.exec(values);
    if (!ok && m_error.isEmpty())
        m_error = st.error();
    return ok;
}

qlonglong CatalogWriter::idOf(Ids& ids, const QString& text, bool origin) {
    const QString key = text.toLower();
    auto it = ids.byText.constFind(key);
    if (it != ids.byText.constEnd())
        return it.value();
    const qlonglong id = ids.next;
    if (!step(origin ? m_st->origin : m_st->meaning, {id, text, NameFold::Fold(text)}))
        return -1;
    ++ids.next;
    ids.byText.insert(key, id);
    if (!origin)
        m_createdMeanings.insert(id);
    return id;
}

bool CatalogWriter::add(const CatalogName& entry) {
    if (!m_st || failed())
        return false;
    CatalogName e{singleLine(entry.name), singleLine(entry.sex), singleLine(entry.origin), singleLine(entry.meaning)};
    if (e.name.isEmpty())
        return false;
    if (e.origin.isEmpty())
        e.origin = QStringLiteral("Unknown");
    const QString key = e.name.toLower() + QChar(0) + e.sex.toLower() + QChar(0) + e.origin.toLower();
    if (const auto it = m_seen.find(key); it != m_seen.end())
        return mergeInto(*it, e.meaning);
    const qlonglong org = idOf(m_origins, e.origin, true);
    const qlonglong mid = org < 0 ? -1 : idOf(m_meanings, e.meaning, false);
    if (mid < 0)
        return false;
    if (!step(m_st->master, {firstCharacter(e.name), e.name, e.sex, mid, org, NameFold::Fold(e.name)}))
        return false;
    m_seen.insert(key, {m_st->master.lastInsertId(), mid, e.meaning});
    ++m_meaningUses[mid];
    m_names.insert(e.name.toLower() + QChar(0) + e.sex.toLower());
    ++m_rows;
    return true;
}

// One row per name, sex and origin: a sibling's meaning joins the row's own, in order, without repeats.
bool CatalogWriter::mergeInto(Row& row, const QString& meaning) {
    QStringList parts = row.text.isEmpty() ? QStringList() : row.text.split(QStringLiteral("; "));
    bool added = false;
    for (const QString& p : meaning.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        bool seen = false;
        for (const QString& q : parts)
            seen = seen || q.compare(p, Qt::CaseInsensitive) == 0;
        if (!seen) {
            parts << p;
            added = true;
        }
    }
    if (!added) {
        ++m_dropped;
        return false;
    }
    const QString text = parts.join(QStringLiteral("; "));
    const qlonglong mid = idOf(m_meanings, text, false);
    if (mid < 0)
        return false;
    if (!step(m_st->remeaning, {mid, row.rowid}))
        return false;
    // A meaning this writer made for the row alone goes with it, so that every meaning row is used.
    if (const auto it = m_meaningUses.find(row.meaning);
        it != m_meaningUses.end() && --*it == 0 && m_createdMeanings.contains(row.meaning)) {
        m_meaningUses.erase(it);
        if (!step(m_st->unused, {row.meaning}))
            return false;
        m_meanings.byText.remove(row.text.toLower());
    }
    ++m_meaningUses[mid];
    row.meaning = mid;
    row.text = text;
    ++m_merged;
    return false;
}

bool CatalogWriter::addDetail(const CatalogDetail& detail) {
    const QString notes = singleLine(detail.notes);
    if (notes.isEmpty())
        return storeDetail(detail, QVariant());
    // Without a dictionary of a batch a single note is kept as text, which the card reads as well.
    return storeDetail(detail,
                       m_dictionaryStored ? QVariant(StoredNotes::Pack(notes, m_notesDictionary)) : QVariant(notes));
}

// The notes of a list of details, deflated on a few threads against the dictionary they will be stored with.
struct CatalogWriter::Packing {
    const CatalogDetail* source = nullptr;
    qsizetype count = 0;
    QList<QString> notes;
    QByteArray dictionary;
    std::vector<QByteArray> packed;
    std::vector<std::jthread> workers; // last, so that they end before what they read goes
};

void CatalogWriter::packDetails(const QList<CatalogDetail>& details) {
    m_packing.reset();
    auto p = std::make_unique<Packing>();
    p->source = details.constData();
    p->count = details.size();
    p->notes.reserve(details.size());
    for (const CatalogDetail& d : details)
        p->notes.append(singleLine(d.notes));
    p->dictionary = m_dictionaryStored ? m_notesDictionary : StoredNotes::Dictionary(p->notes);
    p->packed.resize(size_t(p->notes.size()));
    // Deflating against a preset dictionary costs a few tens of microseconds a note: the notes are packed
    // on a few threads, then written in order.
    const qsizetype threads = std::clamp<qsizetype>(std::thread::hardware_concurrency(), 1, 4);
    for (qsizetype t = 0; t < threads; ++t)
        p->workers.emplace_back([p = p.get(), t, threads] {
            StoredNotes::Packer packer(p->dictionary);
            for (qsizetype i = t; i < p->notes.size(); i += threads)
                p->packed[size_t(i)] = packer.pack(p->notes.at(i));
        });
    m_packing = std::move(p);
}

int CatalogWriter::addDetails(const QList<CatalogDetail>& details) {
    if (!m_st || failed())
        return 0;
    if (!m_packing || m_packing->source != details.constData() || m_packing->count != details.size())
        packDetails(details);
    const std::unique_ptr<Packing> p = std::move(m_packing);
    p->workers.clear();
    if (!m_dictionaryStored) {
        m_notesDictionary = p->dictionary;
        // Without a note there is nothing to pack against, and nothing to store.
        if (!m_notesDictionary.isEmpty() && !step(m_st->dictionary, {m_notesDictionary}))
            return 0;
        m_dictionaryStored = !m_notesDictionary.isEmpty();
    }
    int added = 0;
    for (qsizetype i = 0; i < details.size() && !failed(); ++i)
        added +=
            storeDetail(details.at(i), p->packed[size_t(i)].isEmpty() ? QVariant() : QVariant(p->packed[size_t(i)]));
    return added;
}

bool CatalogWriter::storeDetail(const CatalogDetail& detail, const QVariant& notes) {
    if (!m_st || failed())
        return false;
    const QString name = singleLine(detail.name);
    if (name.isEmpty())
        return false;
    if (!step(m_st->detail, {name, singleLine(detail.sex), singleLine(detail.pronunciation), notes,
                             singleLine(detail.nativeSpelling)}))
        return false;
    const bool added = m_st->detail.changes() > 0;
    m_details += added;
    return added;
}

bool CatalogWriter::addBirths(const QString& name, const QString& sex, const QByteArray& years, const QString& source) {
    if (!m_st || failed())
        return false;
    if (!step(m_st->births, {singleLine(name), singleLine(sex), years, source.isEmpty() ? QVariant() : source}))
        return false;
    const bool added = m_st->births.changes() > 0;
    m_births += added;
    m_copiedBirths += added && !source.isEmpty();
    return added;
}

bool CatalogWriter::commit(QString* error) {
    const bool open = m_db.isOpen();
    if (!m_open || !open || failed()) {
        if (error)
            *error = failed() ? m_error : !open ? kNotOpen : QStringLiteral("No catalogue transaction is open.");
        rollback();
        return false;
    }
    delete m_st;
    m_st = nullptr;
    // The search forms of every new row go in with the rows.
    QString fillError;
    const bool restored = std::all_of(m_deferred.begin(), m_deferred.end(),
                                      [&](const auto& deferred) { return deferred->restore(&fillError); });
    if (!restored || !SearchColumns::Fill(m_db, m_spoken, m_reviewedForms, &fillError) ||
        (!m_leavePopularOrder && !PopularOrder::Write(m_db, &fillError))) {
        if (error)
            *error = fillError;
        rollback();
        return false;
    }
    if (QString commitError; !m_db.runScript("COMMIT", &commitError)) {
        if (error)
            *error = commitError;
        rollback();
        return false;
    }
    m_open = false;
    m_deferred.clear();
    return true;
}

void CatalogWriter::rollback() {
    m_packing.reset();
    delete m_st;
    m_st = nullptr;
    if (m_open && m_db.isOpen())
        m_db.runScript("ROLLBACK");
    for (const auto& deferred : m_deferred)
        deferred->forget();
    m_deferred.clear();
    m_open = false;
}
