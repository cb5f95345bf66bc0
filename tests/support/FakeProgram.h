// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// A shell script standing in for a program the tests must not depend on (espeak-ng): the body runs under
// /bin/sh. Returns the script's path, or an empty string when it cannot be written.
QString FakeProgram(const QString& dir, const QString& name, const QByteArray& body);

// A file's whole content; empty when it cannot be read (what a fake program wrote, or never wrote).
QByteArray ReadAll(const QString& path);
