// SPDX-License-Identifier: MIT
#pragma once
// A process and its descendants as /proc shows them, and their memory, for the benchmarks that start
// programs as child processes.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMultiMap>
#include <QString>

// A field of a process's memory summary in kB ("Pss", "Private_Dirty"...), from /proc; -1 when it
// cannot be read.
inline long long rollupKb(qint64 pid, const QByteArray& field) {
    QFile f(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
    return -1;
}

// The process and all its descendants (the browser engine's helpers), from the parents in /proc.
inline QList<qint64> processTree(qint64 root) {
    QMultiMap<qint64, qint64> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = f.readAll();
        // The command name may hold blanks and parentheses: the fields go on after the last ")".
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children.insert(fields.at(1).toLongLong(), pid);
    }
    QList<qint64> out{root};
    for (int i = 0; i < out.size(); ++i)
        out << children.values(out.at(i));
    return out;
}

// A process that has not ended; one that has ended and waits for its parent to reap it has.
inline bool isRunning(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray stat = f.readAll();
    const qsizetype state = stat.lastIndexOf(')') + 2;
    return state < stat.size() && stat.at(state) != 'Z' && stat.at(state) != 'X';
}

// The private memory of a process tree in kB: the pages that only one of its processes maps
// (Private_Clean + Private_Dirty), summed over the processes; of it the written pages (Private_Dirty),
// and the PSS for comparison, which also shares out the pages its processes map together.
struct TreeMemory {
    long long privateKb = 0;
    long long dirtyKb = 0;
    long long pssKb = 0;
    int processes = 0;
    int unreadable = 0;
};

inline TreeMemory treePrivate(qint64 root) {
    TreeMemory t;
    for (qint64 pid : processTree(root)) {
        const long long clean = rollupKb(pid, "Private_Clean");
        const long long dirty = rollupKb(pid, "Private_Dirty");
        const long long pss = rollupKb(pid, "Pss");
        ++t.processes;
        if (clean < 0 || dirty < 0 || pss < 0) {
            ++t.unreadable;
            continue;
        }
        t.privateKb += clean + dirty;
        t.dirtyKb += dirty;
        t.pssKb += pss;
    }
    return t;
}
