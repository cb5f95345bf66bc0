// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

// The one key under which spellings of a name meet in a search: "Zoë", "ZOE" and "zoe" fold alike.
namespace NameFold {

// Canonical decomposition with the combining marks removed, then full case folding; letters that
// carry no mark to remove are spelled out ("ß" gives "ss", "ł" "l", "ø" "o", "æ" "ae", "đ" "d"),
// and so are ligatures ("ﬁ" gives "fi"). Works for every cased script: "Σ", "σ" and "ς" fold together.
QString Fold(QStringView text);

} // namespace NameFold
