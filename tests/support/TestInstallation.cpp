// SPDX-License-Identifier: MIT
#include "support/TestInstallation.h"

#include <QDir>
#include <QTest>

TestInstallation::TestInstallation(const QList<CatalogName>& names, const InstallationSettings& settings) {
    db = std::make_unique<Database>(prompter, m_dir.path());
    QString error;
    if (!CreateInstallation(*db, m_dir.path(), settings, &error)) {
        // qFail does not leave the constructor, so each failed step returns by itself; m_ok then
        // stays false, which is what ok() answers.
        QTest::qFail(qPrintable(error), __FILE__, __LINE__);
        return;
    }
    CatalogWriter writer(*db);
    if (!writer.begin(&error)) {
        QTest::qFail(qPrintable(error), __FILE__, __LINE__);
        return;
    }
    for (const CatalogName& n : names)
        writer.add(n);
    if (!writer.commit(&error)) {
        QTest::qFail(qPrintable(error), __FILE__, __LINE__);
        return;
    }
    // Connected afresh after the commit, so m_ok tells whether the finished installation can be
    // opened.
    db->CloseDatabase();
    m_ok = db->ConnectDatabase();
}

QString TestInstallation::path(const QString& file) const {
    return QDir(m_dir.path()).filePath(file);
}

QStringList ReadColumn(Database& db, const QString& sql) {
    QStringList out;
    std::optional<Rowset> rs = db.OpenRecordset(Sql(sql));
    // A query that opens no recordset gives an empty list, the same as one without rows.
    for (; rs && !rs->isEOF(); rs->moveNext())
        out << rs->text(0);
    return out;
}

QStringList TestInstallation::column(const QString& sql) {
    return ReadColumn(*db, sql);
}

QString TestInstallation::value(const QString& sql) {
    return db->GetFieldValue(Sql(sql));
}

QList<CatalogName> SyntheticNames(int count, const QString& prefix) {
    static const char* origins[] = {"English", "Hebrew", "Latin", "Greek"};
    QList<CatalogName> out;
    // Padding to five digits makes text order number order up to 99999. With the default prefix, 1
    // gives N00001, B, Hebrew, "meaning 1"; 4 gives N00004, G, English, "meaning 4".
    for (int i = 1; i <= count; ++i)
        out.append({prefix + QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), i % 2 ? "B" : "G",
                    QString::fromLatin1(origins[i % 4]), QStringLiteral("meaning %1").arg(i % 7)});
    return out;
}
