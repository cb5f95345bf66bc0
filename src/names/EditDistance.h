// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <vector>

// The Levenshtein distance between two sequences (letters of a spelling, phonemes of a form): the fewest
// insertions, deletions and substitutions that turn one into the other.
template <class Sequence> int EditDistance(const Sequence& a, const Sequence& b) {
    std::vector<int> row(size_t(b.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (size_t i = 1; i <= size_t(a.size()); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (size_t j = 1; j <= size_t(b.size()); ++j) {
            const int above = row[j];
            const bool same = a[qsizetype(i - 1)] == b[qsizetype(j - 1)];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}
