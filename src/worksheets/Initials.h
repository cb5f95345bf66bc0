// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// The rules of the full-name worksheet, stated over cell texts.
namespace Initials {
// The columns of the full-name grid, in the order of InitialFormatString.
enum Column : int { kNoColumn, kFirstColumn, kMiddleColumn, kLastColumn, kOtherColumn, kInitialsColumn, kColumnCount };
} // namespace Initials

// The header of the full-name grid: No, First, Middle, Last, Other Initial, Initials.
QString InitialFormatString();

// The first characters of first, middle and last, then the whole other text without its outer
// blanks; an empty part adds nothing, and case stays as typed: anna, "", Smith, XY give aSXY.
QString InitialsOf(const QString& first, const QString& middle, const QString& last, const QString& other);

// The most characters a full-name cell holds: room for any real name, and a report row that fits.
constexpr int kNameCellLength = 60;

// A typed or pasted name without control characters (tab, line ends, Esc, ...), line and paragraph
// separators, and the embeddings, overrides and isolates that turn the direction of the text
// after them; everything else, letters of any script and emoji included, stays.
QString CleanNameText(const QString& text);

// text cut to kNameCellLength characters, a character of two halves (an emoji) kept whole or left
// out, a first half left alone at its end (by an editor that cut there) dropped; cut tells whether
// anything beyond the length was left out.
QString CutNameText(const QString& text, bool* cut = nullptr);

// The items of the First editor: " " when withEmpty, then the first names of firstCells that are
// not blank and not oldValue (once per row), then oldValue when it is not blank; joined by "|".
QString GetInitialiseList(const QStringList& firstCells, bool withEmpty, const QString& oldValue);
