// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The version of the catalogue a store holds, kept in PRAGMA user_version and written last, when the
// catalogue is complete. The first catalogues (rows as the names data gave them, SQLCipher 3's default
// settings) carry 0; 3 adds the folded texts and the sound keys that searches compare; 4 has every
// name's meaning and origin row enforced by foreign keys and checked, so that counts need no joins; 5
// keeps the counts of the browses most asked for (tblbrowsecount); 6 has its Popular page drawn for the
// program's text browser and is handed over writing ahead into a log; 7 holds the hand-checked etymologies
// of the most given names (tblreviewed), meanings that are glosses, origins that are languages; 8 adds the nicknames
// (tblnickname), the names in the same style (tblstyle), the word lists of the whole name (tblwordsound,
// tbllexicon), the names said in one notation (tblphoneme), spelling groups by sound and deflated notes.
// 9 keeps the same answers in less room: each name's neighbours in the same style in one row, the details
// and births keyed by name and sex alone, no folded copy of the details, and the pages packed full.
inline constexpr int kCatalogVersion = 9;

// The database password of an installation and the key that scrambles it into the side file.
struct StoreSecrets {
    QByteArray password;
    QByteArray key;
};

// The password and key of an installation folder; std::nullopt when a side file is missing or holds none.
std::optional<StoreSecrets> ReadStoreSecrets(const QString& folder);
