// SPDX-License-Identifier: MIT
#include "search/KeysetPredicate.h"

#include "names/NameFold.h"

namespace {
// The two predicates differ only in the direction of their strict comparisons. A name equal to the
// anchor's has its folded form too, so that the later steps need not state it.
Sql keysetPredicate(const PageAnchor& a, const char* op) {
    const QString cmp = QString::fromLatin1(op);
    const Sql f = Sql::value(NameFold::Fold(a.name));
    const Sql n = Sql::value(a.name);
    const Sql s = Sql::value(a.sex);
    const Sql o = Sql::value(a.origin);
    const Sql m = Sql::value(a.meaning);
    Sql p;
    p += Sql(QStringLiteral(" and ((name_fold %1 ").arg(cmp)) + f + ") ";
    p += Sql(" or (name_fold = ") + f + Sql(QStringLiteral(" and name_desc %1 ").arg(cmp)) + n + ") ";
    p += Sql(" or (name_desc = ") + n + Sql(QStringLiteral(" and name_sex %1 ").arg(cmp)) + s + ") ";
    p += Sql(" or (name_desc = ") + n + " and name_sex = " + s + Sql(QStringLiteral(" and org_desc %1 ").arg(cmp)) + o +
         ") ";
    p += Sql(" or (name_desc = ") + n + " and name_sex = " + s + " and org_desc = " + o +
         Sql(QStringLiteral(" and meaning_name %1 ").arg(cmp)) + m + ")) ";
    return p;
}
} // namespace

Sql ForwardKeysetPredicate(const PageAnchor& anchor) {
    return keysetPredicate(anchor, ">");
}

Sql BackwardKeysetPredicate(const PageAnchor& anchor) {
    return keysetPredicate(anchor, "<");
}

Sql ForwardSeekBound(const PageAnchor& anchor) {
    return Sql(" and name_fold >= ") + Sql::value(NameFold::Fold(anchor.name)) + " ";
}

Sql BackwardSeekBound(const PageAnchor& anchor) {
    return Sql(" and name_fold <= ") + Sql::value(NameFold::Fold(anchor.name)) + " ";
}
