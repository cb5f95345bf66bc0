// SPDX-License-Identifier: MIT
// namecard: how long the name card takes to read a name from the full catalogue, and how much of the
// catalogue it has to show. It builds the catalogue in a temporary folder from the names data package
// (as quillory-catalog does), then prints the median time of reading a card for a set of names, with
// and without the window, and the coverage of births, pronunciations and spellings.
#include "namecard/NameCard.h"
#include "BenchSupport.h"
#include "catalog/CatalogImport.h"
#include "catalog/NewInstallation.h"
#include "catalog/SpellingTable.h"
#include "data/Database.h"
#include "namecard/EspeakPhonemes.h"
#include "namecard/Speaker.h"
#include "namecard/frmNameCard.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
// The median over the names of each name's own median of a few runs, in milliseconds.
double medianMs(const QList<QPair<QString, QString>>& names, int runs,
                const std::function<void(const QString&, const QString&)>& open) {
    QList<double> all;
    QElapsedTimer t;
    for (const auto& [name, sex] : names) {
        open(name, sex); // warms the cache
        for (int i = 0; i < runs; ++i) {
            t.start();
            open(name, sex);
            all << double(t.nsecsElapsed()) / 1e6;
        }
    }
    std::sort(all.begin(), all.end());
    return all.isEmpty() ? 0 : all.at(all.size() / 2);
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCommandLineParser args;
    args.addHelpOption();
    args.addOption({"data", "The folder of the names data package.", "folder", DefaultDataFolder()});
    args.addOption({"runs", "Runs a name.", "n", "5"});
    args.process(app);
    const QDir data(args.value("data"));
    const QString details = data.filePath(QStringLiteral("us-name-details.sqlite"));
    const QString births = data.filePath(QStringLiteral("us-name-data.sqlite"));
    if (!QFileInfo::exists(details) || !QFileInfo::exists(births)) {
        say(QStringLiteral("namecard: no names data at %1; nothing measured").arg(data.path()));
        return 0;
    }

    BenchPrompter prompter("namecard");
    QTemporaryDir dir;
    Database db(prompter, dir.path());
    QString error;
    CatalogImport import;
    QElapsedTimer build;
    build.start();
    SpellingTable::Figures figures;
    CatalogWriter writer(db);
    if (!import.readDetails(details, &error) || !import.readBirths(births, &error) ||
        !CreateInstallation(db, dir.path(), {}, &error) || !import.write(writer, &error) ||
        !SpellingTable::Write(db, &figures, &error)) {
        say(QStringLiteral("namecard: cannot build the catalogue: %1").arg(error));
        return 1;
    }
    say(QStringLiteral("Catalogue built in %1 s").arg(double(build.elapsed()) / 1000.0, 0, 'f', 1));

    // Coverage: births and spellings from the tool's figures, pronunciations converted for speech.
    for (const QString& line : SpellingTable::Lines(figures))
        say(line);
    int given = 0, converted = 0;
    if (std::optional<Rowset> rs = db.OpenRecordset(Sql("select detail_pronunciation from tbldetail "))) {
        for (; !rs->isEOF(); rs->moveNext()) {
            if (rs->text(0).trimmed().isEmpty())
                continue;
            ++given;
            converted += EspeakPhonemes::fromPronunciation(rs->text(0)).converted() ? 1 : 0;
        }
    }
    say(QStringLiteral("  %1 %2 of %3 given (%4%)")
            .arg(QStringLiteral("pronunciations spoken:"), -26)
            .arg(converted)
            .arg(given)
            .arg(given ? 100.0 * converted / given : 0, 0, 'f', 1));

    const QList<QPair<QString, QString>> names = {{"Olivia", "G"},   {"Aiden", "B"},   {"Jordan", "B"}, {"Jordan", "G"},
                                                  {"Emma", "G"},     {"Liam", "B"},    {"Jana", "G"},   {"Alana", "G"},
                                                  {"Mohammed", "B"}, {"Siobhan", "G"}, {"Zzyzx", "B"},  {"Mary", "G"}};
    const int runs = args.value("runs").toInt();
    const double core = medianMs(names, runs, [&](const QString& n, const QString& s) { NameCard::Load(db, n, s); });
    Speaker speaker;
    frmNameCard card(db, &speaker);
    const double window = medianMs(names, runs, [&](const QString& n, const QString& s) {
        card.ShowName(n, s);
        QApplication::processEvents();
    });
    say(QStringLiteral("Name card, median of %1 names x %2 runs (target well under 50 ms):")
            .arg(names.size())
            .arg(runs));
    say(QStringLiteral("  %1 %2 ms").arg(QStringLiteral("read (queries and figures):"), -32).arg(core, 0, 'f', 3));
    say(QStringLiteral("  %1 %2 ms")
            .arg(QStringLiteral("open (read, fill, show, paint):"), -32)
            .arg(window, 0, 'f', 3));
    return 0;
}
