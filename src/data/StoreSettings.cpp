// SPDX-License-Identifier: MIT
#include "data/StoreSettings.h"

#include "data/Database.h"
#include "data/Statement.h"

// Reads and writes single rows of tblsettings, preparing a statement for each call. A closed
// store, a failed statement and a missing key all give the fallback, so a caller of Get cannot
// tell them apart.
QString StoreSettings::Get(Database& db, const QString& key, const QString& fallback) {
    if (!db.isOpen())
        return fallback;
    Statement st(db, "SELECT setting_value FROM tblsettings WHERE setting_key = ?");
    if (!st.isValid() || !st.bind({key}) || !st.next())
        return fallback;
    return st.text(0);
}

bool StoreSettings::Set(Database& db, const QString& key, const QString& value) {
    if (!db.isOpen())
        return false;
    Statement st(db, "INSERT OR REPLACE INTO tblsettings (setting_key, setting_value) VALUES (?, ?)");
    return st.isValid() && st.exec({key, value});
}
