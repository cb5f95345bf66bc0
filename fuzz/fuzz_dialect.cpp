// SPDX-License-Identifier: MIT
// The dialect adapter sees every statement: it must never fault, must leave a statement without
// a row limit untouched, and must keep every bound-value placeholder.
#include "data/AccessDialect.h"
#include "data/Sql.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString out = AccessToSqlite(text);
    if (out.count(QLatin1Char('?')) != text.count(QLatin1Char('?')))
        std::abort();
    if (!text.contains(QLatin1String("top"), Qt::CaseInsensitive) && out != text)
        std::abort();
    // Rendering a statement with arbitrary values keeps each value inside its quotes.
    const Sql s = Sql("select ") + Sql::value(text) + " from t where a = " + Sql::value(out);
    const QString r = s.rendered();
    if (!r.startsWith(QLatin1String("select '")) || r.count(QLatin1Char('\'')) % 2 != 0)
        std::abort();
    return 0;
}
