// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class Database;

// "Quillory" + " " + the version text, blanks trimmed.
QString ProgramTitle(const QString& versionno);
// versionno + " - " + versiondate as "dd MMM yyyy" in the current locale; the stored date is ISO.
QString VersionLine(const QString& versionno, const QString& versiondate);
// Reads versionno and then versiondate from the settings and composes the version line.
QString ReadVersionLine(Database& db);
