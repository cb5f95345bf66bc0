// SPDX-License-Identifier: MIT
#pragma once

#include "catalog/BirthsBlobEncode.h"
#include "catalog/NicknameTable.h"
#include "catalog/SpellingTable.h"
#include "catalog/StyleTable.h"
#include "data/Statement.h"
#include "ideas/SameStyle.h"
#include "support/TestInstallation.h"

#include <QTest>
#include <cmath>

// Girls' names of two eras, each with births in a wave around its era, and the style table that the
// catalogue tool writes for them: each name's nearest names are those of its own era, closest first,
// then a few of the other era far behind. Besides: a nickname and a spelling of a name of each era,
// and Evelyn, given in both eras.
namespace StyleFixture {

inline const QStringList kTwenties{"Dorothy", "Mildred", "Ruth",   "Helen",    "Frances",
                                   "Betty",   "Doris",   "Gladys", "Marjorie", "Lois"};
inline const QStringList kTwentyTens{"Olivia", "Ava",  "Mia",  "Harper", "Aria",
                                     "Amelia", "Isla", "Luna", "Nora",   "Chloe"};
// The first five of each era are the parent's liked names in the tests.
inline QStringList liked(const QStringList& era) {
    return era.mid(0, 5);
}

// Births of a wave around centre, year by year from 1880 to 2024.
inline QList<BirthsBlob::Year> wave(int centre, int peak, int rankAtPeak) {
    QList<BirthsBlob::Year> out;
    for (int y = 1880; y <= 2024; ++y) {
        const double d = (y - centre) / 12.0;
        const int births = int(std::lround(peak * std::exp(-d * d)));
        if (births >= 5)
            out.append({y, births, rankAtPeak + std::abs(y - centre) * 3});
    }
    return out;
}

struct Store {
    // With computed, the style and nickname tables are the catalogue tool's own, computed from the births
    // and the shipped nicknames; else the rows written here.
    explicit Store(bool computed = false) : inst(names()) {
        if (!inst.ok())
            return;
        CatalogWriter writer(*inst.db);
        QString error;
        QVERIFY2(writer.begin(&error), qPrintable(error));
        int i = 0;
        for (const QString& n : kTwenties)
            writer.addBirths(n, "G", BirthsBlob::Encode(wave(1924 + i % 3, 9000 - 300 * i, 5 + i))), ++i;
        i = 0;
        for (const QString& n : kTwentyTens)
            writer.addBirths(n, "G", BirthsBlob::Encode(wave(2016 + i % 3, 15000 - 500 * i, 1 + i))), ++i;
        writer.addBirths("Dorthy", "G", BirthsBlob::Encode(wave(1925, 300, 400)));
        writer.addBirths("Dot", "G", BirthsBlob::Encode(wave(1922, 200, 600)));
        writer.addBirths("Liv", "G", BirthsBlob::Encode(wave(2018, 200, 700)));
        writer.addBirths("Arya", "G", BirthsBlob::Encode(wave(2017, 2000, 90)));
        // Nicknames of the shipped data, of the era of their full names.
        writer.addBirths("Dora", "G", BirthsBlob::Encode(wave(1921, 3000, 80)));
        writer.addBirths("Ollie", "G", BirthsBlob::Encode(wave(2018, 1500, 120)));
        QList<BirthsBlob::Year> evelyn = wave(1918, 7000, 12);
        evelyn += wave(2019, 9000, 10);
        std::sort(evelyn.begin(), evelyn.end(), [](const auto& a, const auto& b) { return a.year < b.year; });
        writer.addBirths("Evelyn", "G", BirthsBlob::Encode(evelyn));
        QVERIFY2(writer.commit(&error), qPrintable(error));
        QVERIFY2(SpellingTable::Write(*inst.db, nullptr, &error), qPrintable(error));
        if (computed) {
            const NicknameTable::Resolution nicknames = NicknameTable::Shipped();
            QVERIFY2(nicknames.ok(), qPrintable(nicknames.error));
            QVERIFY2(NicknameTable::Write(*inst.db, nicknames, &error), qPrintable(error));
            StyleTable::Figures figures;
            QVERIFY2(StyleTable::Write(*inst.db, nicknames, &figures, &error), qPrintable(error));
            ok = true;
            return;
        }

        // Each name's neighbours closest first, as the tool packs them.
        QList<QPair<QString, QList<SameStyle::Neighbour>>> rows;
        auto write = [&](const QString& name, const QStringList& own, const QStringList& other, const QString& extra) {
            QList<SameStyle::Neighbour> row;
            QStringList near = own;
            near.removeAll(name);
            // The nearest first; the names of the other era far behind.
            for (int k = 0; k < near.size(); ++k)
                row.append({near.at(k), 0.95 - 0.02 * k});
            if (!extra.isEmpty())
                row.append({extra, 0.7});
            for (int k = 0; k < 3; ++k)
                row.append({other.at(k), 0.2 - 0.01 * k});
            rows.append({name, row});
        };
        // Evelyn is near every name of both eras, never first.
        for (const QString& n : kTwenties)
            write(n, kTwenties, kTwentyTens, QStringLiteral("Evelyn"));
        for (const QString& n : kTwentyTens)
            write(n, kTwentyTens, kTwenties, QStringLiteral("Evelyn"));
        // A spelling and a nickname stand as near as can be, last in the list: the ranking must still leave
        // them out.
        for (auto& [name, row] : rows)
            for (const auto& [of, other] :
                 {std::pair{"Helen", "Dorthy"}, {"Ruth", "Dot"}, {"Mia", "Liv"}, {"Ava", "Arya"}})
                if (name == QLatin1String(of))
                    row.append({QString::fromLatin1(other), 0.99});
        Statement style(*inst.db, "INSERT INTO tblstyle (style_name, style_sex, style_near) VALUES (?, 'G', ?)");
        QVERIFY(style.isValid());
        for (const auto& [name, row] : std::as_const(rows))
            QVERIFY(style.exec({name, SameStyle::Pack(row)}));
        Statement nick(*inst.db, "INSERT INTO tblnickname (nick_full, nick_short) VALUES (?, ?)");
        QVERIFY(nick.exec({"Dorothy", "Dot"}));
        QVERIFY(nick.exec({"Olivia", "Liv"}));
        ok = true;
    }

    static QList<CatalogName> names() {
        QList<CatalogName> out;
        for (const QString& n :
             kTwenties + kTwentyTens + QStringList{"Dorthy", "Dot", "Liv", "Arya", "Evelyn", "Dora", "Ollie"})
            out.append({n, "G", "English", QStringLiteral("meaning of ") + n});
        // Two origins for one name: a tick covers both.
        out.append({"Betty", "G", "Hebrew", "pledged to God"});
        return out;
    }

    // Ticks every origin of the names, as the grid's Select cells do.
    void tick(const QStringList& names) {
        for (const QString& n : names)
            QVERIFY(inst.db->ExecuteSQL(Sql("update tblmaster set name_select = 'Y' where name_desc = ") +
                                        Sql::value(n) + " and name_sex = 'G' "));
    }

    TestInstallation inst;
    bool ok = false;
};

} // namespace StyleFixture
