// SPDX-License-Identifier: MIT
#pragma once

#include "catalog/NewInstallation.h"

#include <QString>
#include <functional>

class Database;

// Builds a store beside an installation folder's files and puts it in place only when it is complete:
// the store, side file and key are made in a private staging folder inside the installation folder (the
// same file system, so a rename is atomic), checked, and renamed into place, the store last. At every
// moment the folder holds either its old store or the new one, complete. The caller holds the folder's
// lock throughout.
class SafeBuild {
public:
    // Called at each named step (created, rows, carried, checked, side-files, backup, swapped), so that a
    // caller can follow the build or stop it there.
    using Checkpoint = std::function<void(const char* point)>;

    explicit SafeBuild(QString folder, Checkpoint checkpoint = {});
    ~SafeBuild(); // removes what was not put in place
    SafeBuild(const SafeBuild&) = delete;
    SafeBuild& operator=(const SafeBuild&) = delete;

    // Removes the staging folders of builds that were stopped before they finished.
    static void RemoveLeftovers(const QString& folder);

    // Makes the staging folder and a new store in it with the schema and settings; db is left open on it.
    bool begin(Database& db, const InstallationSettings& settings, const StoreSecrets& secrets, QString* error);
    // Marks the catalogue complete (its version), closes db, and checks the closed store: it opens with its
    // side files, passes the integrity check and holds expectedNames rows and its settings row.
    bool finish(Database& db, qlonglong expectedNames, QString* error);

    // Into a folder without a store: the key and side file first, the store last.
    bool placeFirst(QString* error);
    // Over a complete store opened by the same side files: the old store stays as backupPath (a dated
    // name beside it) and the new one takes its place in one rename.
    bool swapIn(QString* backupPath, QString* error);
    // Moves a store that is not to be kept in use out of the way under a dated name, with copies of its
    // side files beside it, so that placeFirst can follow.
    bool setAside(const QString& kind, QString* kept, QString* error);

    void step(const char* point) const;
    QString stagingFolder() const { return m_staging; }

private:
    QString m_folder;
    QString m_staging;
    Checkpoint m_checkpoint;
};
