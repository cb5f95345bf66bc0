// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The files beside a store and what can be told about them from outside SQLite.
namespace StoreFiles {
// The store's log and its index: "<store>-wal", "<store>-shm".
QString LogPath(const QString& storePath);
QString IndexPath(const QString& storePath);

// The name of the first of the store's log, index and the folder's lock that is a symbolic link (or
// another thing than a file), else "". This SQLite cannot be told not to follow a link, so the link is
// found before the open.
QString LinkedFile(const QString& storePath);
// What the user reads when LinkedFile answered name.
QString LinkedFileMessage(const QString& folder, const QString& name);

// Takes group and other bits (and the execute bits of data files) off the folder and its data files:
// the store, its log and index, the side files, the lock and the backups. Files of another owner
// and links are left alone; nothing is ever given more rights than it has.
void MakeOwnerOnly(const QString& folder);

// What a log found beside a store before its open says about the changes in it.
enum class LogState {
    None,    // no log, or one SQLite plays back whole
    Damaged, // committed changes in it, or named by its index, cannot be played back
};
// Reads the log's header and frames (and the index's header, when there is one) as SQLite's recovery
// reads them: a log whose chain of checksums breaks before a later commit, or that is shorter than the
// commits its index names, or gone while its index names commits not yet in the store, is damaged. A log
// that another process has open is in use and tells nothing. Never called while a connection of this
// process has the store open: closing the index's descriptor would end that connection's locks on it.
LogState InspectLog(const QString& storePath);
// What the user reads once at start after InspectLog answered Damaged.
extern const QString kDamagedLogMessage;
} // namespace StoreFiles
