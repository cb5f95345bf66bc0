// SPDX-License-Identifier: MIT
// Every one of the 500 most given boys' and 500 most given girls' names of the latest year of the births data
// has exactly one entry in the hand-checked etymologies the tool carries (skipped without the names data).
#include "catalog/CatalogImport.h"
#include "catalog/EtymologyRules.h"
#include "support/DataPackage.h"

#include <QFileInfo>
#include <QHash>
#include <QTest>

// Counts the reviewed entries by name and sex, then looks up each top name of the births data in
// that count; a double entry ends the test at once, while names without an entry are gathered and
// reported together.
class tst_reviewedcoverage : public QObject {
    Q_OBJECT
private slots:
    void topNamesHaveOneReviewedEntry();
};

void tst_reviewedcoverage::topNamesHaveOneReviewedEntry() {
    const QString package = DataPackageFolder();
    const QString births = package + QStringLiteral("/us-name-data.sqlite");
    if (!QFileInfo(births).isFile())
        QSKIP("The names data package is not in the cache.");
    const ReviewedEtymologies::Table table = EtymologyRules::ShippedReviewed();
    QVERIFY2(table.ok(), qPrintable(table.error));
    QHash<QString, int> entries;
    // The sex is part of the key, so a name given to both boys and girls needs an entry for each.
    // Case is folded here and in the look-up below; both must build the key alike.
    for (const ReviewedEtymology& e : table.entries)
        ++entries[e.name.toCaseFolded() + QLatin1Char('\t') + e.sex];

    CatalogImport import;
    QString error;
    QVERIFY2(import.readBirths(births, &error), qPrintable(error));
    QStringList missing;
    int checked = 0;
    for (const QString& sex : {QStringLiteral("B"), QStringLiteral("G")}) {
        const QStringList top = import.topNames(sex, 500);
        // A shorter list would let the test pass while covering fewer names.
        QCOMPARE(top.size(), 500);
        for (const QString& name : top) {
            ++checked;
            // value() gives 0 for a key that is not there, which is how a missing entry shows.
            const int n = entries.value(name.toCaseFolded() + QLatin1Char('\t') + sex);
            QVERIFY2(n <= 1, qPrintable(name));
            if (n == 0)
                missing << QStringLiteral("%1 (%2)").arg(name, sex);
        }
    }
    QCOMPARE(checked, 1000);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 of the top names of %2 have no reviewed entry: %3")
                                               .arg(missing.size())
                                               .arg(import.latestYear())
                                               .arg(missing.join(QStringLiteral(", ")))));
}

QTEST_GUILESS_MAIN(tst_reviewedcoverage)
#include "tst_reviewedcoverage.moc"
