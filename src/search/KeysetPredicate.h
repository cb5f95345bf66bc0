// SPDX-License-Identifier: MIT
#pragma once

#include "data/Sql.h"
#include "search/PageTypes.h"

// The keyset predicates over the sort key (name_fold, name_desc, name_sex, org_desc, meaning_name): the rows
// strictly after (forward) or strictly before (backward) the anchor row. Each continues a name
// filter, so it opens with " and ((". The anchor's values are bound; rendered() shows them quoted.
Sql ForwardKeysetPredicate(const PageAnchor& anchor);
Sql BackwardKeysetPredicate(const PageAnchor& anchor);

// A bound on name_fold alone that every row of the predicate beside it meets anyway: stated in
// front of the predicate it lets the store seek the sort index at the anchor instead of reading
// the whole result and sorting it, so that a page costs the same at any depth.
Sql ForwardSeekBound(const PageAnchor& anchor);
Sql BackwardSeekBound(const PageAnchor& anchor);
