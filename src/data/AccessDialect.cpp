// SPDX-License-Identifier: MIT
#include "data/AccessDialect.h"

#include <QRegularExpression>

// Moves the row count of the first "select top N" to a LIMIT clause at the end and returns text
// without one unchanged: "select top 5 a from t;" becomes "select a from t LIMIT 5;".
QString AccessToSqlite(const QString& accessSql) {
    static const QRegularExpression top(QStringLiteral("\\bselect\\s+(top\\s+(\\d+)\\s+)"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = top.match(accessSql);
    if (!m.hasMatch())
        return accessSql;
    QString out = accessSql;
    const QString limit = m.captured(2);
    out.remove(m.capturedStart(1), m.capturedLength(1));
    // Trailing blanks and a closing semicolon stay outside the limit clause.
    qsizetype end = out.size();
    while (end > 0 && (out.at(end - 1).isSpace() || out.at(end - 1) == QLatin1Char(';')))
        --end;
    out.insert(end, QStringLiteral(" LIMIT ") + limit);
    return out;
}
