// SPDX-License-Identifier: MIT
// Every hostile text through every text input and every origin: the browse filters and their
// first page and count, the tick, the three saves, the report page and the Search tab itself.
// Each must give no crash and no store error, the rows a reference computed here without the
// program's statements, and a store unchanged except for the write asked for.
#include "HostileInputs.h"
#include "StoreSnapshot.h"
#include "catalog/CatalogWriter.h"
#include "catalog/SearchColumns.h"
#include "data/Statement.h"
#include "names/NameFold.h"
#include "reports/ReportHtml.h"
#include "search/NameFilter.h"
#include "search/NameSelection.h"
#include "search/SearchTab.h"
#include "support/GridDriver.h"
#include "support/TestInstallation.h"
#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"
#include "worksheets/InitialStore.h"
#include "worksheets/Initials.h"
#include "worksheets/TopNStore.h"
#include "worksheets/WorksheetTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <map>

namespace {
// The store refuses a LIKE pattern longer than this many bytes.
constexpr qsizetype kLikePatternLimit = 50000;
// Every statement here ends within this time: past it the store stops it and says so.
constexpr int kStatementBudgetMs = 2000;

class RecordingPrompter : public Prompter {
public:
    MessageAnswer show(const Message& m) override {
        texts << m.text;
        return m.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
    QStringList texts;
};

// A row of the catalogue as a page shows it.
struct Row {
    QString first, name, sex, origin, meaning, select;
    QString joined() const { return QStringList{first, name, sex, origin, meaning, select}.join(QChar(0x1f)); }
};

// ---- the reference: what the criteria mean, computed without the program's statements

// The store's "without case": ASCII letters only.
QChar asciiLowerChar(QChar c) {
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + 32) : c;
}

QString asciiLower(QString s) {
    for (QChar& c : s)
        c = asciiLowerChar(c);
    return s;
}

// asciiLower(a) == asciiLower(b), compared in place: some texts are 64 KiB long.
bool sameText(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (asciiLowerChar(a.at(i)) != asciiLowerChar(b.at(i)))
            return false;
    return true;
}

// A text as "like" compares it: folded (NameFold, as the stored search columns and the typed texts
// are), in characters (not UTF-16 units), ASCII case ignored.
QList<uint> likeForm(const QString& text) {
    return asciiLower(NameFold::Fold(text)).toUcs4();
}

// "like" as the store reads it: "%" any run of characters, "_" one character, ASCII case ignored.
bool like(const QList<uint>& v, const QList<uint>& p) {
    qsizetype i = 0, j = 0, star = -1, mark = 0;
    while (i < v.size()) {
        if (j < p.size() && (p[j] == '_' || (p[j] != '%' && p[j] == v[i]))) {
            ++i;
            ++j;
        } else if (j < p.size() && p[j] == '%') {
            star = j++;
            mark = i;
        } else if (star >= 0) {
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == '%')
        ++j;
    return j == p.size();
}

// The forms of one text that the reference compares. Some texts are 64 KiB long and each is read
// again for every query, so a text's forms are made once for the whole run (see formsOf).
struct Forms {
    QList<uint> like;      // likeForm
    QString folded;        // NameFold, ASCII case ignored
    QByteArray foldedUtf8; // the same as UTF-8
    QByteArray lower;      // ASCII case ignored, as UTF-8
};

const Forms& formsOf(const QString& text) {
    // A node map: a reference it gives stays valid while more texts are added.
    static std::map<QString, Forms> made;
    auto it = made.find(text);
    if (it == made.end()) {
        Forms f{likeForm(text), asciiLower(NameFold::Fold(text)), {}, asciiLower(text).toUtf8()};
        f.foldedUtf8 = f.folded.toUtf8();
        it = made.emplace(text, std::move(f)).first;
    }
    return it->second;
}

// A catalogue row with the forms the reference compares.
struct Entry {
    Row row;
    QList<uint> name, origin, meaning;
    QString foldedName;
    std::tuple<QByteArray, QByteArray, QByteArray, QByteArray, QByteArray> sortKey;
};

bool genderMatches(const Row& r, int gender) {
    if (gender == 0)
        return sameText(r.sex, QStringLiteral("B"));
    if (gender == 1)
        return sameText(r.sex, QStringLiteral("G"));
    return true;
}

// The criteria with their "like" patterns in the form the reference compares, made once a query.
struct SearchReference {
    explicit SearchReference(const SearchCriteria& criteria) : c(criteria) {
        const QChar any = QLatin1Char('%');
        const QString n = c.nameCondition == 1   ? c.name + any
                          : c.nameCondition == 2 ? any + c.name
                                                 : any + c.name + any;
        name = likeForm(n);
        meaning = likeForm(any + c.meaning + any);
        foldedName = asciiLower(NameFold::Fold(c.name));
    }
    bool matches(const Entry& e) const {
        const Row& r = e.row;
        if (!genderMatches(r, c.gender))
            return false;
        // Sounds Like composed without the sound keys of a typed name meets the names folded like it.
        if (!c.name.isEmpty() && c.nameCondition >= 0 && c.nameCondition <= 4 &&
            !(c.nameCondition == 0 || c.nameCondition == 4 ? e.foldedName == foldedName : like(e.name, name)))
            return false;
        if (!c.origin.isEmpty() && c.origin != QLatin1String("All") && !sameText(r.origin, c.origin))
            return false;
        if (!c.meaning.isEmpty() && !like(e.meaning, meaning))
            return false;
        return !c.selectedOnly || sameText(r.select, QStringLiteral("Y"));
    }
    SearchCriteria c;
    QList<uint> name, meaning;
    QString foldedName;
};

struct ListReference {
    explicit ListReference(const ListCriteria& criteria)
        : c(criteria), pattern(likeForm(c.letter + QLatin1Char('%'))) {}
    bool matches(const Entry& e) const {
        if ((c.field == 0 && !like(e.name, pattern)) || (c.field == 1 && !like(e.meaning, pattern)) ||
            (c.field == 2 && !like(e.origin, pattern)))
            return false;
        return genderMatches(e.row, c.gender);
    }
    ListCriteria c;
    QList<uint> pattern;
};

// Every catalogue row, read with the C interface and a statement of its own.
QList<Entry> catalogueRows(Database& db) {
    QList<Entry> rows;
    Statement st(db, "select m.name_first, m.name_desc, m.name_sex, o.org_desc, e.meaning_name, m.name_select "
                     "from tblmaster m join tblmeaning e on e.meaning_id = m.name_mid "
                     "join tblorg o on o.org_id = m.name_orgid");
    while (st.next()) {
        Entry e;
        e.row = {st.text(0), st.text(1), st.text(2), st.text(3), st.text(4), st.text(5)};
        const Forms& name = formsOf(e.row.name);
        const Forms& origin = formsOf(e.row.origin);
        const Forms& meaning = formsOf(e.row.meaning);
        e.name = name.like;
        e.origin = origin.like;
        e.meaning = meaning.like;
        e.foldedName = name.folded;
        // The sort key's order: bytes of UTF-8 with ASCII case ignored, column by column, the folded
        // name first.
        e.sortKey = {name.foldedUtf8, name.lower, formsOf(e.row.sex).lower, origin.lower, meaning.lower};
        rows.append(std::move(e));
    }
    return rows;
}

QList<Row> sorted(QList<const Entry*> found) {
    std::sort(found.begin(), found.end(), [](const Entry* a, const Entry* b) { return a->sortKey < b->sortKey; });
    QList<Row> out;
    for (const Entry* e : found)
        out << e->row;
    return out;
}

template <typename Criteria> QList<Row> expectedRows(const QList<Entry>& all, const Criteria& c) {
    const auto reference =
        std::conditional_t<std::is_same_v<Criteria, ListCriteria>, ListReference, SearchReference>(c);
    QList<const Entry*> found;
    for (const Entry& e : all)
        if (reference.matches(e))
            found << &e;
    return sorted(found);
}

// The first page as the grid shows it: "_" for a tick, at most 100 rows.
QStringList firstPage(const QList<Row>& sorted) {
    QStringList out;
    for (const Row& r : sorted.mid(0, 100)) {
        Row shown = r;
        shown.select = sameText(r.select, QStringLiteral("Y")) ? QStringLiteral("_") : QString();
        out << shown.joined();
    }
    return out;
}

// Whether a value that the filter compares with "like" is longer than the store takes.
bool likeTooLong(const Sql& filter) {
    qsizetype from = 0;
    for (const QString& v : filter.values()) {
        const qsizetype mark = filter.text().indexOf(QLatin1Char('?'), from);
        if (filter.text().mid(from, mark - from).trimmed().endsWith(QLatin1String("like")) &&
            v.toUtf8().size() > kLikePatternLimit)
            return true;
        from = mark + 1;
    }
    return false;
}

// Whether a text holds half of a surrogate pair: a character it can't be stored as.
bool hasHalfCharacter(const QString& s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
            ++i;
        else if (s.at(i).isSurrogate())
            return true;
    }
    return false;
}

// ---- the fixture

QList<CatalogName> fixtureNames() {
    QList<CatalogName> names;
    int i = 0;
    for (const HostileInput& h : HostileInputs()) {
        // The catalogue tool's own writer: it puts each text on one line and trims it.
        names.append({h.value, i % 2 ? "B" : "G", h.value, QStringLiteral("means ") + h.value});
        names.append({QStringLiteral("Anna") + h.value, i % 2 ? "G" : "B", "Latin", h.value});
        ++i;
    }
    for (const char* plain : {"Anna", "Anne", "ANNA", "Annabel", "Zoe", "ZOË", "Joanna", "A_B", "100%", "O'Brien"})
        names.append({plain, "G", "English", "plain"});
    // Letters beyond ASCII in every text a search compares, and names that start with one.
    names.append({"Árpád", "B", "Hungarian", "seed"});
    names.append({"Arpad", "B", "Magyar", "seed"});
    names.append({"Łukasz", "B", "Polish", "from Lucania"});
    names.append({"Özlem", "G", "Türkçe", "longing"});
    names.append({"Şefâ", "G", "Türkçe", "cure"});
    names.append({"Eileen", "G", "Irish", "form of Éibhlín"});
    names.append({"Aibhlinn", "G", "Irish", "EIBHLIN, light"});
    names.append({"Σοφία", "G", "Ελληνικά", "ΣΟΦΊΑ, wisdom"});
    names.append({"Straße", "B", "German", "STRASSE"});
    // More rows than a page holds for the filters that match almost everything.
    for (int n = 0; n < 150; ++n)
        names.append(
            {QStringLiteral("Filler%1").arg(n, 3, 10, QLatin1Char('0')), n % 2 ? "B" : "G", "Latin", "filler"});
    return names;
}

// Rows as an earlier version or another tool may have stored them, every text exactly as given:
// tabs, line breaks and blanks included.
void addStoredRows(Database& db) {
    QVERIFY(db.runScript("insert into tblorg(org_id, org_desc) values(9000, 'Raw')"));
    Statement meaning(db, "insert into tblmeaning(meaning_id, meaning_name) values(?, ?)");
    Statement master(db, "insert into tblmaster(name_first, name_desc, name_sex, name_mid, name_orgid, name_select) "
                         "values(?, ?, 'G', ?, 9000, 'N')");
    int id = 9000;
    for (const HostileInput& in : HostileInputs()) {
        QVERIFY2(meaning.exec({id, in.value}), qPrintable(meaning.error()));
        QVERIFY2(master.exec({in.value.left(1), in.value, id++}), qPrintable(master.error()));
    }
    // Their search columns, as the catalogue tool makes them after any rows it writes.
    QString error;
    QVERIFY2(SearchColumns::Fill(db, &error), qPrintable(error));
}

// The values of a page query, as the access layer reads them.
QStringList shownPage(Database& db, const Sql& query) {
    QStringList out;
    std::optional<Rowset> rs = db.OpenRecordset(query);
    if (!rs)
        return out;
    for (; !rs->isEOF(); rs->moveNext())
        out << Row{rs->text(0), rs->text(1),
                   rs->text(2), rs->text(3),
                   rs->text(4), sameText(rs->text(5), QStringLiteral("Y")) ? QStringLiteral("_") : QString()}
                   .joined();
    return out;
}

// The markup the report page writes itself.
const QStringList kReportMarkup{
    QStringLiteral("<script language='JavaScript1.2'>"),
    QStringLiteral("<table border=1 cellpadding=0 cellspacing=0>"),
    QStringLiteral("<table border=0 cellpadding=1 cellspacing=1>"),
    QStringLiteral("<tr bgcolor='Silver'>"),
    QStringLiteral("<input type=button onclick='javascript:window.print()' value='Print'>"),
    QStringLiteral("<html>"),
    QStringLiteral("</html>"),
    QStringLiteral("<body>"),
    QStringLiteral("</body>"),
    QStringLiteral("</script>"),
    QStringLiteral("<center>"),
    QStringLiteral("</center>"),
    QStringLiteral("<br>"),
    QStringLiteral("<h2>"),
    QStringLiteral("</h2>"),
    QStringLiteral("</table>"),
    QStringLiteral("<tr>"),
    QStringLiteral("</tr>"),
    QStringLiteral("<td>"),
    QStringLiteral("</td>"),
};
} // namespace

class tst_hostileinput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void searchFilters_data() { hostileRows(); }
    void searchFilters();
    void listFilters_data() { hostileRows(); }
    void listFilters();
    void everyOrigin();
    void ticks_data() { hostileRows(); }
    void ticks();
    void shortlist_data() { hostileRows(); }
    void shortlist();
    void rankingAndFullNames_data() { hostileRows(); }
    void rankingAndFullNames();
    void reportPage_data() { hostileRows(); }
    void reportPage();
    void foldedInputs_data();
    void foldedInputs();
    void searchTab_data() { hostileRows(); }
    void searchTab();
    void fullNameGrid_data() { hostileRows(); }
    void fullNameGrid();

private:
    static void hostileRows();
    // Runs a browse's first page and count and compares them with the reference.
    void checkBrowse(BrowseMode mode, const Sql& filter, const QList<Row>& expected);
    // Ticks and unticks one triple and checks that exactly its rows changed.
    void checkTick(const QString& name, const QString& origin, const QString& sex);
    void noMessages();

    std::unique_ptr<TestInstallation> m_inst;
    RecordingPrompter m_prompter;
    std::unique_ptr<Database> m_db;
    // The Search tab's window, made by the first row of searchTab, and its condition and origin then.
    std::unique_ptr<QWidget> m_searchWindow;
    std::pair<int, int> m_searchStart;
    QStringList m_baseline;
    int m_inputs = 0;
    int m_browses = 0;
    int m_refusedPatterns = 0;
    int m_stopped = 0;
};

void tst_hostileinput::hostileRows() {
    QTest::addColumn<QString>("value");
    for (const HostileInput& h : HostileInputs())
        QTest::newRow(qPrintable(h.label)) << h.value;
}

void tst_hostileinput::initTestCase() {
    m_inst = std::make_unique<TestInstallation>(fixtureNames());
    QVERIFY(m_inst->ok());
    addStoredRows(*m_inst->db);
    m_inst->db->CloseDatabase();
    // A connection of its own, whose messages are recorded rather than failed at once, so that a
    // test can name the input that caused one.
    m_db = std::make_unique<Database>(m_prompter, m_inst->folder());
    QVERIFY(m_db->ConnectDatabase());
    m_db->setStatementBudget(kStatementBudgetMs);
    m_baseline = StoreSnapshot::Dump(*m_db);
}

void tst_hostileinput::init() {
    m_prompter.texts.clear();
}

void tst_hostileinput::cleanup() {
    // Whatever a test wrote, it has taken back: the next starts from the same store.
    QCOMPARE(StoreSnapshot::Dump(*m_db), m_baseline);
}

void tst_hostileinput::cleanupTestCase() {
    m_searchWindow.reset();
    QCOMPARE(m_db->GetFieldValue("PRAGMA integrity_check"), QStringLiteral("ok"));
    qInfo("%d hostile inputs tried (%d browses compared with the reference, %d refused as too long a pattern, "
          "%d statements stopped by their budget)",
          m_inputs, m_browses, m_refusedPatterns, m_stopped);
}

void tst_hostileinput::noMessages() {
    QVERIFY2(m_prompter.texts.isEmpty(), qPrintable(m_prompter.texts.join(QLatin1Char('\n')).left(500)));
}

void tst_hostileinput::checkBrowse(BrowseMode mode, const Sql& filter, const QList<Row>& expected) {
    ++m_inputs;
    ++m_browses;
    m_prompter.texts.clear();
    // Each statement ends by its budget: either with the rows of the reference or, stopped, with
    // the one message of a stopped statement and no rows.
    const QStringList page = shownPage(*m_db, NameFilter::FirstPageQuery(mode, filter));
    const bool pageStopped = m_db->lastStatementTimedOut();
    const QString count = m_db->GetFieldValue(NameFilter::CountQuery(filter));
    const bool countStopped = m_db->lastStatementTimedOut();
    if (pageStopped || countStopped) {
        m_stopped += int(pageStopped) + int(countStopped);
        QCOMPARE(m_prompter.texts, QStringList(pageStopped + countStopped, kTooComplexMessage));
        if (pageStopped)
            QVERIFY(page.isEmpty());
        else
            QCOMPARE(page, firstPage(expected));
        if (countStopped)
            QVERIFY(count.isEmpty());
        else
            QCOMPARE(count, QString::number(expected.size()));
        return;
    }
    // The store compares no "like" pattern over 50,000 bytes; it refuses one when a row reaches it.
    // The text boxes must not take a text that long (see searchTab); here the refusal is allowed.
    if (likeTooLong(filter) && !m_prompter.texts.isEmpty()) {
        ++m_refusedPatterns;
        QVERIFY2(m_prompter.texts.join(QString()).contains(QStringLiteral("pattern too complex")),
                 qPrintable(m_prompter.texts.join(QLatin1Char('\n'))));
        return;
    }
    noMessages();
    if (!m_prompter.texts.isEmpty())
        return;
    QCOMPARE(count, QString::number(expected.size()));
    QCOMPARE(page, firstPage(expected));
}

void tst_hostileinput::searchFilters() {
    QFETCH(QString, value);
    const QList<Entry> all = catalogueRows(*m_db);
    // The name in each condition, for both genders and for boys.
    for (int condition = 0; condition < 5; ++condition)
        for (int gender : {2, 0}) {
            const SearchCriteria c{gender, condition, value, QStringLiteral("All"), QString(), false};
            checkBrowse(BrowseMode::Search, NameFilter::SearchFilter(c), expectedRows(all, c));
        }
    // The meaning; the origin as typed; only the ticked names.
    const QList<SearchCriteria> others{{2, 0, QString(), QStringLiteral("All"), value, false},
                                       {2, 3, value, QStringLiteral("All"), value, false},
                                       {2, 0, QString(), value, QString(), false},
                                       {1, 3, value, CatalogWriter::singleLine(value), QString(), true}};
    for (const SearchCriteria& c : others)
        checkBrowse(BrowseMode::Search, NameFilter::SearchFilter(c), expectedRows(all, c));
}

void tst_hostileinput::foldedInputs_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("least"); // rows the name, meaning and origin searches find at least, together
    QTest::newRow("éibhlín") << QStringLiteral("éibhlín") << 2;
    QTest::newRow("EIBHLIN") << QStringLiteral("EIBHLIN") << 2;
    QTest::newRow("Eibhlin") << QStringLiteral("Eibhlin") << 2;
    QTest::newRow("arpad") << QStringLiteral("arpad") << 2;
    QTest::newRow("ÁRPÁD") << QStringLiteral("ÁRPÁD") << 2;
    QTest::newRow("lukasz") << QStringLiteral("lukasz") << 1;
    QTest::newRow("ozlem") << QStringLiteral("ozlem") << 1;
    QTest::newRow("sefa") << QStringLiteral("sefa") << 1;
    QTest::newRow("turkce") << QStringLiteral("turkce") << 2;
    QTest::newRow("σοφια") << QStringLiteral("σοφια") << 2;
    QTest::newRow("STRASSE") << QStringLiteral("STRASSE") << 2;
    QTest::newRow("zoe") << QStringLiteral("zoe") << 2;
    QTest::newRow("a with combining acute") << QStringLiteral("A\u0301rpa\u0301d") << 2;
    QTest::newRow("a%d with accents") << QStringLiteral("á%d") << 2;
}

void tst_hostileinput::foldedInputs() {
    QFETCH(QString, value);
    QFETCH(int, least);
    const QList<Entry> all = catalogueRows(*m_db);
    qsizetype found = 0;
    for (int condition = 0; condition < 5; ++condition) {
        const SearchCriteria c{2, condition, value, QStringLiteral("All"), QString(), false};
        const QList<Row> expected = expectedRows(all, c);
        checkBrowse(BrowseMode::Search, NameFilter::SearchFilter(c), expected);
        found += condition == 3 ? expected.size() : 0;
    }
    for (const SearchCriteria& c : {SearchCriteria{2, 0, QString(), QStringLiteral("All"), value, false},
                                    SearchCriteria{2, 0, QString(), QStringLiteral("Türkçe"), QString(), false}}) {
        const QList<Row> expected = expectedRows(all, c);
        checkBrowse(BrowseMode::Search, NameFilter::SearchFilter(c), expected);
        found += expected.size();
    }
    // The first letter in list mode, each field.
    for (int field = 0; field < 3; ++field) {
        const ListCriteria c{field, 2, value.left(1)};
        checkBrowse(BrowseMode::List, NameFilter::ListFilter(c), expectedRows(all, c));
    }
    QVERIFY2(found >= least, qPrintable(QString::number(found)));
}

void tst_hostileinput::listFilters() {
    QFETCH(QString, value);
    const QList<Entry> all = catalogueRows(*m_db);
    for (int field = 0; field < 3; ++field)
        for (int gender : {2, 1}) {
            const ListCriteria c{field, gender, value};
            checkBrowse(BrowseMode::List, NameFilter::ListFilter(c), expectedRows(all, c));
        }
}

void tst_hostileinput::everyOrigin() {
    // Each origin the origin list offers, hostile ones included, alone and with a name.
    const QList<Entry> all = catalogueRows(*m_db);
    QStringList origins;
    for (const QString& row : StoreSnapshot::Table(*m_db, QStringLiteral("tblorg")))
        origins << row.section(QChar(0x1f), 2, 2);
    QVERIFY(origins.size() > 20);
    for (const QString& origin : origins)
        for (const QString& name : {QString(), QStringLiteral("a")}) {
            const SearchCriteria c{2, 3, name, origin, QString(), false};
            checkBrowse(BrowseMode::Search, NameFilter::SearchFilter(c), expectedRows(all, c));
        }
}

void tst_hostileinput::checkTick(const QString& name, const QString& origin, const QString& sex) {
    ++m_inputs;
    // The rows of the triple, found here by comparing texts, not by the program's statement.
    QString originId;
    for (const QString& row : StoreSnapshot::Table(*m_db, QStringLiteral("tblorg")))
        if (originId.isEmpty() && sameText(row.section(QChar(0x1f), 2, 2), origin))
            originId = row.section(QChar(0x1f), 1, 1);
    const QStringList before = StoreSnapshot::Table(*m_db, QStringLiteral("tblmaster"));
    for (bool ticked : {true, false}) {
        const bool written = NameSelection::SetSelected(*m_db, name, origin, sex, ticked);
        noMessages();
        QStringList expected;
        bool matched = false;
        for (QString row : before) {
            const QStringList f = row.split(QChar(0x1f));
            // tblmaster: name_first, name_desc, name_sex, name_mid, name_orgid, name_select, name_fold
            if (sameText(f.at(2), name) && sameText(f.at(3), sex) && f.at(5) == originId) {
                QStringList changed = f;
                changed[6] = ticked ? QStringLiteral("Y") : QStringLiteral("N");
                row = changed.join(QChar(0x1f));
                matched = true;
            }
            expected << row;
        }
        // A tick that matched no row is not reported as kept.
        QCOMPARE(written, matched);
        // The other tables: checked after each test, against the store as it began.
        QCOMPARE(StoreSnapshot::Table(*m_db, QStringLiteral("tblmaster")), expected);
    }
}

void tst_hostileinput::ticks() {
    QFETCH(QString, value);
    // Every stored row that carries the text, by its stored name, origin and gender.
    for (const Entry& e : catalogueRows(*m_db))
        if (e.row.name == value || e.row.name == CatalogWriter::singleLine(value) || e.row.meaning == value)
            checkTick(e.row.name, e.row.origin, e.row.sex);
    // The text as name, origin and gender of no stored row: nothing changes.
    checkTick(value, value, value);
}

void tst_hostileinput::shortlist() {
    QFETCH(QString, value);
    ++m_inputs;
    QList<Row> ticked;
    for (const Entry& e : catalogueRows(*m_db))
        if (e.row.name == value || e.row.meaning == value || e.row.origin == CatalogWriter::singleLine(value))
            QVERIFY(NameSelection::SetSelected(*m_db, e.row.name, e.row.origin, e.row.sex, true));
    for (const Entry& e : catalogueRows(*m_db))
        if (e.row.select == QLatin1String("Y"))
            ticked << e.row;
    QVERIFY(!ticked.isEmpty());
    QVERIFY(NameSelection::SaveShortlist(*m_db));
    noMessages();
    // tblresult: name_desc, name_orgid (the origin's text), name_sex, name_meaning, name_first, name_select
    QStringList expected;
    for (const Row& r : ticked)
        expected << QStringList{"tblresult", r.name, r.origin, r.sex, r.meaning, r.first, "Y"}.join(QChar(0x1f));
    QStringList saved = StoreSnapshot::Table(*m_db, QStringLiteral("tblresult"));
    expected.sort();
    saved.sort();
    QCOMPARE(saved, expected);
    // Taken back: every tick off and the shortlist saved empty.
    for (const Row& r : ticked)
        QVERIFY(NameSelection::SetSelected(*m_db, r.name, r.origin, r.sex, false));
    QVERIFY(NameSelection::SaveShortlist(*m_db));
    QCOMPARE(StoreSnapshot::Table(*m_db, QStringLiteral("tblresult")), QStringList());
}

void tst_hostileinput::rankingAndFullNames() {
    QFETCH(QString, value);
    m_inputs += 2;
    const QList<TopNRow> ranking{
        {value, value, value, value, value}, {"1", value, "Latin", "G", "plain"}, {"2", "Anna", value, "B", value}};
    QVERIFY(TopNStore::SaveRanking(*m_db, ranking));
    QStringList expected;
    for (const TopNRow& r : ranking)
        expected << QStringList{"tbltopn", r.rank, r.name, r.origin, r.sex, r.meaning}.join(QChar(0x1f));
    QCOMPARE(StoreSnapshot::Table(*m_db, QStringLiteral("tbltopn")), expected);
    QVERIFY(TopNStore::CheckPreviousTopNExist(*m_db, value, "G", "Latin"));

    const QList<InitialRow> fullNames{{value, value, value, value, value}, {"Anna", value, "", value, "A"}};
    QVERIFY(InitialStore::SaveFullNames(*m_db, fullNames));
    expected.clear();
    for (const InitialRow& r : fullNames)
        expected << QStringList{"tblinitial", r.first, r.middle, r.last, r.other, r.initials}.join(QChar(0x1f));
    QCOMPARE(StoreSnapshot::Table(*m_db, QStringLiteral("tblinitial")), expected);
    QVERIFY(InitialStore::HasFullName(*m_db, value) || value.trimmed().isEmpty());
    noMessages();
    // Only the two tables asked for changed.
    QCOMPARE(StoreSnapshot::Without(StoreSnapshot::Dump(*m_db), {"tbltopn", "tblinitial"}),
             StoreSnapshot::Without(m_baseline, {"tbltopn", "tblinitial"}));
    QVERIFY(TopNStore::SaveRanking(*m_db, {}));
    QVERIFY(InitialStore::SaveFullNames(*m_db, {}));
}

void tst_hostileinput::reportPage() {
    QFETCH(QString, value);
    for (const ReportType type : {ReportType::TopN, ReportType::Initial}) {
        ++m_inputs;
        ReportRows rows;
        rows.ranked = {{value, value, value, value}, {"Anna", value, "G", std::nullopt}};
        rows.saved = {{value, "Latin", value, value}};
        rows.initial = {{value, value, value, value, value}, {"Anna", std::nullopt, value, "", value}};
        const QString path = ReportLogoFolder(QStringLiteral("/tmp/") + value);
        const QString page = BuildReportHtml(type, path, value, rows);
        // Nothing but the page's own markup is markup.
        const QString logo = QStringLiteral("<img src='") + EscapeHtml(path) + QStringLiteral("\\logocust.jpg'>");
        QCOMPARE(page.count(logo), 1);
        QString rest = page;
        rest.remove(logo);
        for (const QString& markup : kReportMarkup)
            rest.remove(markup);
        QVERIFY2(!rest.contains(QLatin1Char('<')) && !rest.contains(QLatin1Char('>')), qPrintable(rest.left(300)));
        for (const char* reference : {"&amp;", "&lt;", "&gt;", "&nbsp;"})
            rest.remove(QLatin1String(reference));
        QVERIFY(!rest.contains(QLatin1Char('&')));
        // And every value is on the page, escaped, as often as the rows hold it.
        const int expected = type == ReportType::TopN ? 9 : 7;
        if (!value.isEmpty() && value != QLatin1String("Anna"))
            QVERIFY(page.count(EscapeHtml(value)) >= expected);
    }
}

void tst_hostileinput::searchTab() {
    QFETCH(QString, value);
    // One window for every row, made at the first: building one is most of a row's time under the
    // sanitizers. Each row starts as a fresh window would, with the fields cleared as a user would.
    if (!m_searchWindow) {
        m_searchWindow = std::make_unique<QWidget>();
        QWidget& window = *m_searchWindow;
        window.resize(820, 640);
        auto* tab = new SearchTab(*m_db, &window);
        Twips::place(tab, 240, 480, 11580, 7695);
        tab->InitialiseNameCondition();
        tab->FillOrigins();
        tab->SetDefaultOptions();
        tab->InitialiseAlphabet();
        tab->setSelectionLimit(QStringLiteral("50"));
        tab->setTopN(QStringLiteral("10"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        m_searchStart = {window.findChild<QComboBox*>("cboNameCondition")->currentIndex(),
                         window.findChild<QComboBox*>("cboOrigin")->currentIndex()};
    }
    QWidget& window = *m_searchWindow;
    auto* name = window.findChild<QLineEdit*>("txtSearchName");
    auto* meaning = window.findChild<QLineEdit*>("txtMeaning");
    auto* origin = window.findChild<QComboBox*>("cboOrigin");
    auto* condition = window.findChild<QComboBox*>("cboNameCondition");
    auto* search = window.findChild<QPushButton*>("cmdSearch");
    auto* grid = window.findChild<FlexGrid*>("msSearchList");
    auto* status = window.findChild<QLabel*>("lblRecStatus");
    QVERIFY(name && meaning && origin && condition && search && grid && status);
    name->clear();
    meaning->clear();
    condition->setCurrentIndex(m_searchStart.first);
    origin->setCurrentIndex(m_searchStart.second);
    window.findChild<QRadioButton*>("optSearch(2)")->setChecked(true);

    // The search with the controls as they stand, compared with the reference for the texts the
    // controls hold (a line edit keeps at most its maximum length).
    const auto run = [&] {
        ++m_inputs;
        m_prompter.texts.clear();
        search->click();
        const SearchCriteria c{2,    condition->currentIndex(), name->text(), origin->currentText(), meaning->text(),
                               false};
        const QList<Row> expected = expectedRows(catalogueRows(*m_db), c);
        // The boxes keep a pattern short enough for the store to accept.
        QVERIFY(!likeTooLong(NameFilter::SearchFilter(c)));
        if (m_db->lastStatementTimedOut()) {
            // Stopped by the budget: said once, and no rows.
            ++m_stopped;
            QCOMPARE(m_prompter.texts, QStringList{kTooComplexMessage});
            QCOMPARE(grid->rows(), 1);
            QCOMPARE(status->text(), QStringLiteral("0 record(s) found"));
            return;
        }
        noMessages();
        if (!m_prompter.texts.isEmpty())
            return;
        QCOMPARE(grid->cols(), 7);
        QStringList shown;
        for (int r = 1; r < grid->rows(); ++r)
            shown << Row{grid->textMatrix(r, 1), grid->textMatrix(r, 2), grid->textMatrix(r, 3),
                         grid->textMatrix(r, 4), grid->textMatrix(r, 5), grid->textMatrix(r, 6)}
                         .joined();
        QCOMPARE(shown, firstPage(expected));
        QCOMPARE(status->text(), QStringLiteral("%1 record(s) found").arg(expected.size()));
    };

    // The name, contained and exact.
    name->setText(value);
    for (int c : {3, 0}) {
        condition->setCurrentIndex(c);
        run();
    }
    // The meaning alone.
    name->clear();
    meaning->setText(value);
    run();
    // The origin, when the list offers it.
    meaning->clear();
    const int item = origin->findText(CatalogWriter::singleLine(value), Qt::MatchExactly);
    if (item > 0) {
        origin->setCurrentIndex(item);
        run();
    }

    // A tick of a shown row reaches the store for that row's name, origin and gender only.
    name->setText(value);
    condition->setCurrentIndex(3);
    origin->setCurrentIndex(0);
    run();
    if (QTest::currentTestFailed() || grid->rows() < 2)
        return;
    const QString shownName = grid->textMatrix(1, 2);
    const QString shownOrigin = grid->textMatrix(1, 4);
    const QString shownSex = grid->textMatrix(1, 3);
    for (bool on : {true, false}) {
        GridDriver(grid).clickCell(1, 6);
        noMessages();
        int ticked = 0;
        for (const Entry& e : catalogueRows(*m_db))
            if (e.row.select == QLatin1String("Y")) {
                ++ticked;
                QVERIFY(sameText(e.row.name, shownName) && sameText(e.row.origin, shownOrigin) &&
                        sameText(e.row.sex, shownSex));
            }
        QVERIFY(on ? ticked > 0 : ticked == 0);
    }
}

void tst_hostileinput::fullNameGrid() {
    // The middle, last and other names are typed into the full-name grid; what the editor holds,
    // kept as a name (no control or direction characters, at most 60 characters, a longer text
    // cut with a word to the user), is what the grid, the store and the grid loaded again show,
    // each text in its own cell.
    using namespace Initials;
    QFETCH(QString, value);
    QVERIFY(TopNStore::SaveRanking(*m_db, {{"01", "Anna", "English", "G", "plain"}}));
    QWidget window;
    auto* tab = new WorksheetTab(*m_db, &window);
    Twips::place(tab, 0, 0, 11580, 7695);
    tab->setTopN(QStringLiteral("10"));
    tab->setSelectionLimit(QStringLiteral("50"));
    tab->setGridEditGuard(false);
    window.resize(tab->size());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    tab->Activate();
    window.findChild<QPushButton*>("cmdNext")->click();
    auto* grid = window.findChild<FlexGrid*>("msfInitial");
    QVERIFY(grid && grid->rows() >= 2);
    QCOMPARE(grid->textMatrix(1, kFirstColumn), QStringLiteral("Anna"));
    const int columns = grid->cols();

    QStringList typed;
    for (int col : {kMiddleColumn, kLastColumn, kOtherColumn}) {
        ++m_inputs;
        GridDriver(grid).clickCell(1, col);
        auto* editor = qobject_cast<QLineEdit*>(grid->activeEditor());
        QVERIFY(editor);
        // Put in as a paste would: a typed tab or line end would move the focus instead.
        editor->setText(value);
        bool cut = false;
        typed << CutNameText(CleanNameText(editor->text()), &cut);
        m_prompter.texts.clear();
        grid->finishEdit();
        QCOMPARE(grid->textMatrix(1, col), typed.last());
        QCOMPARE(m_prompter.texts,
                 cut ? QStringList{"The text was longer than 60 characters; only its first 60 were kept."}
                     : QStringList());
        m_prompter.texts.clear();
    }
    QCOMPARE(grid->cols(), columns);
    const QString initials = InitialsOf(QStringLiteral("Anna"), typed.at(0), typed.at(1), typed.at(2));
    QCOMPARE(grid->textMatrix(1, kInitialsColumn), initials);

    m_prompter.texts.clear();
    window.findChild<QPushButton*>("cmdSaveInitial")->click();
    QCOMPARE(m_prompter.texts, QStringList{"Record saved!"});
    m_prompter.texts.clear();
    // Initials take whole characters, so a name outside the BMP is stored as it is shown.
    QVERIFY(!hasHalfCharacter(initials));
    QCOMPARE(
        StoreSnapshot::Table(*m_db, QStringLiteral("tblinitial")),
        QStringList{
            QStringList({"tblinitial", "Anna", typed.at(0), typed.at(1), typed.at(2), initials}).join(QChar(0x1f))});
    // Loaded again after the save: the same texts, in the same cells.
    QCOMPARE(grid->cols(), columns);
    QCOMPARE((QStringList{grid->textMatrix(1, kFirstColumn), grid->textMatrix(1, kMiddleColumn),
                          grid->textMatrix(1, kLastColumn), grid->textMatrix(1, kOtherColumn),
                          grid->textMatrix(1, kInitialsColumn)}),
             (QStringList{"Anna", typed.at(0), typed.at(1), typed.at(2), initials}));

    QVERIFY(InitialStore::SaveFullNames(*m_db, {}));
    QVERIFY(TopNStore::SaveRanking(*m_db, {}));
    noMessages();
}

QTEST_MAIN(tst_hostileinput)
#include "tst_hostileinput.moc"
