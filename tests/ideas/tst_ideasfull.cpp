// SPDX-License-Identifier: MIT
// The Ideas window on the full catalogue, as a parent uses it: two shortlists of five real names of different
// eras each get names of their own era, none of them ticked, a spelling or a nickname of a liked name, and
// every suggestion opens its card. Runs on a copy of the store that the tst_fullcatalogue_store run builds.
#include "data/BirthsBlob.h"
#include "data/Database.h"
#include "data/ProgramEnd.h"
#include "ideas/IdeasRanking.h"
#include "ideas/frmIdeas.h"
#include "namecard/frmNameCard.h"
#include "names/SpellingGroups.h"
#include "shell/frmInfo.h"
#include "support/ScriptedPrompter.h"
#include "support/TestInstallation.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

class tst_ideasfull : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() {
        SetProgramEndHandler(
            [](int status) { QFAIL(qPrintable(QStringLiteral("program ended with %1").arg(status))); });
    }
    void shortlists_data();
    void shortlists();

private:
    QTemporaryDir m_dir;
};

void tst_ideasfull::initTestCase() {
    const QString shared = qEnvironmentVariable("QUILLORY_FULL_CATALOGUE");
    if (shared.isEmpty() || !QFileInfo::exists(shared + QStringLiteral("/Tovin.db")))
        QSKIP("No full catalogue: the tst_fullcatalogue_store run builds it.");
    // The shared store is read by other runs at the same time: the ticks go into a copy.
    QDirIterator files(shared, QDir::Files);
    while (files.hasNext()) {
        const QString from = files.next();
        QVERIFY(QFile::copy(from, m_dir.filePath(QFileInfo(from).fileName())));
    }
}

void tst_ideasfull::shortlists_data() {
    QTest::addColumn<QStringList>("liked");
    QTest::addColumn<int>("firstPeak"); // the era: the births of every leading suggestion peak in these years
    QTest::addColumn<int>("lastPeak");
    QTest::newRow("1920s") << QStringList{"Dorothy", "Mildred", "Ruth", "Helen", "Frances"} << 1895 << 1955;
    QTest::newRow("2010s") << QStringList{"Olivia", "Ava", "Mia", "Harper", "Aria"} << 1995 << 2024;
}

void tst_ideasfull::shortlists() {
    QFETCH(QStringList, liked);
    QFETCH(int, firstPeak);
    QFETCH(int, lastPeak);
    ScriptedPrompter prompter;
    Database db(prompter, m_dir.path());
    QVERIFY(db.ConnectDatabase());
    QVERIFY(db.ExecuteSQL(Sql("update tblmaster set name_select = 'N' ")));
    QVERIFY(db.ExecuteSQL(Sql("delete from tblresult ")));
    for (const QString& n : liked) {
        QStringList origins;
        QVERIFY2(IdeasRanking::SetTicked(db, n, "G", true, &origins), qPrintable(n));
    }
    db.CloseDatabase();

    frmInfo info(db);
    info.Form_Load();
    info.show();
    info.findChild<QPushButton*>("cmdIdeas")->click();
    frmIdeas* ideas = info.findChild<frmIdeas*>("frmIdeas");
    QVERIFY(ideas && ideas->isVisible());
    const QList<IdeasRanking::Idea>& found = ideas->ideas();
    // Five names of one era share many neighbours: a few dozen at most, and never only a handful.
    QVERIFY2(found.size() >= 15 && found.size() <= IdeasRanking::kMostIdeas, qPrintable(QString::number(found.size())));
    QStringList shown;
    for (const IdeasRanking::Idea& i : found)
        shown << i.name;
    qInfo("%s: %s", qPrintable(liked.join(", ")), qPrintable(shown.join(", ")));
    for (const IdeasRanking::Idea& i : found) {
        QVERIFY2(!liked.contains(i.name, Qt::CaseInsensitive), qPrintable(i.name));
        QCOMPARE(i.sex, QStringLiteral("G"));
        for (const QString& l : liked)
            QVERIFY2(!SpellingGroups::AreSpellings(l, i.name), qPrintable(i.name + " spells " + l));
        QVERIFY(!i.because.isEmpty());
        for (const IdeasRanking::Idea& j : found)
            QVERIFY2(&i == &j || !SpellingGroups::AreSpellings(i.name, j.name),
                     qPrintable(i.name + " and " + j.name + " are spellings"));
        for (const QString& b : i.because)
            QVERIFY2(liked.contains(b), qPrintable(b));
    }
    // No nickname of a liked name, nor a name one of them is short for.
    for (const QString& l : liked) {
        const QStringList related =
            ReadColumn(db, (Sql("select nick_short from tblnickname where nick_full = ") + Sql::value(l) +
                            " union select nick_full from tblnickname where nick_short = " + Sql::value(l))
                               .rendered());
        for (const QString& r : related)
            QVERIFY2(!shown.contains(r, Qt::CaseInsensitive), qPrintable(r + " for " + l));
    }
    // The leading ten are of the era: their births peak in its years.
    for (const IdeasRanking::Idea& i : found.mid(0, 10)) {
        std::optional<Rowset> rs = db.OpenRecordset(Sql("select births_years from tblbirths where births_name = ") +
                                                    Sql::value(i.name) + " and births_sex = 'G' ");
        QVERIFY(rs && !rs->isEOF());
        const QList<BirthsBlob::Year> years = BirthsBlob::Decode(rs->field(0).toByteArray());
        const auto peak = std::max_element(years.begin(), years.end(),
                                           [](const auto& a, const auto& b) { return a.births < b.births; });
        QVERIFY(peak != years.end());
        QVERIFY2(peak->year >= firstPeak && peak->year <= lastPeak,
                 qPrintable(QStringLiteral("%1 peaked in %2").arg(i.name).arg(peak->year)));
    }
    // Every suggestion opens its card, which finds it in the catalogue.
    auto* list = ideas->findChild<QTableWidget*>("lstIdeas");
    auto* open = ideas->findChild<QPushButton*>("cmdIdeaCard");
    frmNameCard* card = info.nameCard();
    for (int r = 0; r < list->rowCount(); ++r) {
        list->setCurrentCell(r, 0);
        open->click();
        QVERIFY(card->isVisible());
        QCOMPARE(card->card().name, found.at(r).name);
        QVERIFY2(card->card().found(), qPrintable(found.at(r).name));
    }
    card->close();
    ideas->close();
    QVERIFY(prompter.shown().isEmpty());
}

QTEST_MAIN(tst_ideasfull)
#include "tst_ideasfull.moc"
