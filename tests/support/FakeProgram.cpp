// SPDX-License-Identifier: MIT
#include "FakeProgram.h"

#include <QDir>
#include <QFile>

QString FakeProgram(const QString& dir, const QString& name, const QByteArray& body) {
    const QString path = QDir(dir).filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("#!/bin/sh\n" + body + "\n");
    // Closing writes out the buffered script, and Linux refuses to run a file that is still open
    // for writing.
    f.close();
    // Without the owner's execute bit the script could not be started.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
