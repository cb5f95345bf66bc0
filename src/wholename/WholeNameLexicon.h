// SPDX-License-Identifier: MIT
#pragma once

#include "names/WholeName.h"

class Database;

// The word lists of the whole-name check, read from the catalogue: offensive words (tbllexicon, kind
// 'offensive', from the naughty-words list), ordinary English words (kind 'word', from Debian's
// wamerican list, lower-case entries of three to six letters: what initials and monograms can spell) and
// the nicknames (tblnickname). An older catalogue without these tables gives empty lists.
namespace WholeNameLexicon {

// Reads everything once (some ten thousand rows); a window keeps the result.
WholeName::Lexicon Load(Database& db);

} // namespace WholeNameLexicon
