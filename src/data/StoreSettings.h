// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class Database;

// The parent's own settings (a year chosen on the name card, a family name), kept as keys and values
// in the encrypted store so that nothing personal lies outside it, and carried over by the upgrade.
namespace StoreSettings {

// The stored value of key; fallback when it was never set or the store has no settings table yet.
QString Get(Database& db, const QString& key, const QString& fallback = {});
// Stores value under key (replacing what was there); false when the store refused it.
bool Set(Database& db, const QString& key, const QString& value);

} // namespace StoreSettings
