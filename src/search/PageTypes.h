// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QVector>

// One row of a results page, in the seven columns of the results grid. select is "_" for a
// ticked name and "" otherwise: the text carries the tick from page to page.
struct PageRow {
    QString number;
    QString first;
    QString name;
    QString sex;
    QString origin;
    QString meaning;
    QString select;
    bool operator==(const PageRow&) const = default;
};
using Page = QVector<PageRow>;

// The columns of the results grid, in the order of PageRow and of kResultFormatString.
enum ResultColumn : int {
    ResultNo,
    ResultFirstChar,
    ResultName,
    ResultSex,
    ResultOrigin,
    ResultMeaning,
    ResultSelect,
    ResultColumnCount
};
inline const QString kResultFormatString = QStringLiteral(
    "^No       |<First Char|<Name                            |<Boy/Girl|<Origin                            "
    "|<Meaning                                                                                                         "
    " "
    "|<Select      ");

// 0 before the first browse, 1 after a search-mode browse, 2 after a list-mode browse.
enum class BrowseMode { None = 0, Search = 1, List = 2 };

// The sort-key values of one shown row, as stored (the folded name is made from the name); they are
// bound, never spliced.
struct PageAnchor {
    QString name;
    QString sex;
    QString origin;
    QString meaning;
};
