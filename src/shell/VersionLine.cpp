// SPDX-License-Identifier: MIT
#include "shell/VersionLine.h"

#include "data/Database.h"

#include <QDate>
#include <QLocale>

// Composes the title and the version line shown to the user; ReadVersionLine fetches both fields
// from tblsetup and hands them to VersionLine.
QString ProgramTitle(const QString& versionno) {
    return QStringLiteral("Quillory ") + versionno.trimmed();
}

QString VersionLine(const QString& versionno, const QString& versiondate) {
    // Only the first ten characters are parsed, so "2024-03-05 00:00:00" shows as "05 Mar 2024" in
    // an English locale. Text that is no ISO date is shown unchanged.
    const QDate date = QDate::fromString(versiondate.left(10), Qt::ISODate);
    const QString shown = date.isValid() ? QLocale().toString(date, QStringLiteral("dd MMM yyyy")) : versiondate;
    return versionno + QStringLiteral(" - ") + shown;
}

QString ReadVersionLine(Database& db) {
    const QString no = db.GetFieldValue("select versionno from tblsetup ");
    const QString date = db.GetFieldValue("select versiondate from tblsetup ");
    return VersionLine(no, date);
}
