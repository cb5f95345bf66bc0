// SPDX-License-Identifier: MIT
#include "search/KeysetPredicate.h"

namespace {
// The two predicates differ only in the direction of their strict comparisons.
Sql keysetPredicate(const PageAnchor& a, const char* op) {
    const QString cmp = QString::fromLatin1(op);
    const Sql n = Sql::value(a.name);
    const Sql s = Sql::value(a.sex);
    const Sql o = Sql::value(a.origin);
    const Sql m = Sql::value(a.meaning);
    Sql p;
    p += Sql(QStringLiteral(" and ((name_desc %1 ").arg(cmp)) + n + ") ";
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
    return Sql(" and name_desc >= ") + Sql::value(anchor.name) + " ";
}

Sql BackwardSeekBound(const PageAnchor& anchor) {
    return Sql(" and name_desc <= ") + Sql::value(anchor.name) + " ";
}
