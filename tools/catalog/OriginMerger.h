// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QList>
#include <QString>

// Brings the plain spelling variants of an origin label together ("Hebrew", "hebrew ", "HEBREW."):
// every use is noted first, then each variant is shown as the spelling used most often.
class OriginMerger {
public:
    void note(const QString& label);
    // The shown form of label's group; label itself, cleaned, when it was never noted.
    QString canonical(const QString& label) const;

private:
    struct Group {
        QList<QString> spellings; // in the order first seen
        QList<int> uses;
        QString chosen;
        int chosenUses = 0;
    };
    QHash<QString, Group> m_groups;
};
