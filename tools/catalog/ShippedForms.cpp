// SPDX-License-Identifier: MIT
#include "catalog/ShippedForms.h"

#include "catalog/CatalogWriter.h"

#include <QFile>

// Loads two tab-separated resources built into the program and hands what is read from them to the
// writer; both must open before either is set, so a failure leaves the writer as it was, and error
// may be null.
bool UseShippedForms(CatalogWriter& writer, QString* error) {
    QFile spoken(QStringLiteral(":/data/espeak-ipa.tsv"));
    QFile checked(QStringLiteral(":/data/pronunciations-reviewed.tsv"));
    if (!spoken.open(QIODevice::ReadOnly) || !checked.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("the names' shipped pronunciations are missing from the tool");
        return false;
    }
    writer.setSpokenForms(SearchColumns::ReadSpokenForms(spoken));
    writer.setReviewedForms(SearchColumns::ReadReviewedForms(checked));
    return true;
}
