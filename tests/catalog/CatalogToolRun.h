// SPDX-License-Identifier: MIT
#pragma once

// The built catalogue tool run as the scripts run it, for the tests that need its target's
// QUILLORY_CATALOG_TOOL definition.
#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

// How a run of the tool ended: its exit code (-1 when it crashed or did not end) and its output.
struct ToolRun {
    int exitCode = -1;
    bool killed = false;
    QString out;
    QString err;
};

// A table of reviewed etymologies with none in it: the fixtures' rows stay what the rules make of them, whatever
// names the tool's own table holds. A test of that table passes "--reviewed" itself.
inline QString EmptyReviewedTable() {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("etymologies.tsv"));
    if (!QFile::exists(path)) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("name\tsex\torigin\tmeaning\tsource\tstatus\tnote\n");
    }
    return path;
}

// Starts the tool; hook, when given, goes to it in QUILLORY_CATALOG_HOOK (never inherited otherwise).
inline QProcess* StartCatalogTool(QStringList args, const QByteArray& hook = {}, QObject* parent = nullptr) {
    // "--shipped-reviewed" is this helper's own word: the tool then applies the table it carries.
    if (!args.contains(QStringLiteral("--reviewed")) && !args.contains(QStringLiteral("--shipped-reviewed")))
        args = QStringList{QStringLiteral("--reviewed"), EmptyReviewedTable()} + args;
    args.removeAll(QStringLiteral("--shipped-reviewed"));
    auto* p = new QProcess(parent);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!hook.isEmpty())
        env.insert("QUILLORY_CATALOG_HOOK", QString::fromLatin1(hook));
    else
        env.remove("QUILLORY_CATALOG_HOOK");
    p->setProcessEnvironment(env);
    p->start(QStringLiteral(QUILLORY_CATALOG_TOOL), args);
    return p;
}

// Runs the tool to its end, for two minutes at the most.
inline ToolRun RunCatalogTool(const QStringList& args, const QByteArray& hook = {}) {
    QProcess* p = StartCatalogTool(args, hook);
    ToolRun r;
    if (p->waitForFinished(120000)) {
        r.killed = p->exitStatus() == QProcess::CrashExit;
        r.exitCode = r.killed ? -1 : p->exitCode();
        r.out = QString::fromUtf8(p->readAllStandardOutput());
        r.err = QString::fromUtf8(p->readAllStandardError());
    }
    delete p;
    return r;
}

// The SHA-256 of a file, empty when it cannot be read.
inline QByteArray HashOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}
