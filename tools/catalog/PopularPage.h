// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

// The most given names of the latest year in us-name-data.sqlite, for the page popular.htm.
struct PopularName {
    QString name; // as shown, "Olivia"
    qlonglong births = 0;
    int rank = 0;     // rank in the latest year
    int rankThen = 0; // rank ten years before; 0 when the name was not given then
};

struct PopularNames {
    int year = 0;     // the latest year of the data
    int baseYear = 0; // the year the movement is measured from
    QList<PopularName> girls;
    QList<PopularName> boys;
};

// Reads the count most given girls' and boys' names of the latest year, with their ranks ten years before.
bool ReadPopularNames(const QString& path, int count, PopularNames* out, QString* error);

// The whole page: valid HTML with inline CSS, UTF-8, every value escaped.
QString PopularPageHtml(const PopularNames& names);

inline constexpr int kPopularCount = 25;
inline constexpr int kPopularYearsBack = 10;
