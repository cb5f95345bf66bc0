// SPDX-License-Identifier: MIT
#pragma once

#include "catalog/CatalogWriter.h"
#include "catalog/NewInstallation.h"
#include "data/Database.h"
#include "support/ScriptedPrompter.h"

#include <QList>
#include <QTemporaryDir>
#include <memory>

// An installation folder in a temporary directory, made by the same code as the catalogue tool,
// with the names of a small fixture; db is connected to it. Fails the test when it can't be made.
class TestInstallation {
public:
    explicit TestInstallation(const QList<CatalogName>& names = {}, const InstallationSettings& settings = {});

    QString folder() const { return m_dir.path(); }
    QString path(const QString& file) const;
    bool ok() const { return m_ok; }

    ScriptedPrompter prompter;
    std::unique_ptr<Database> db;

    // Reads what the store holds, for assertions.
    QStringList column(const QString& sql);
    QString value(const QString& sql);

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

// The first column of every row a query answers, for assertions on any store.
QStringList ReadColumn(Database& db, const QString& sql);

// Names A1..An (or with a prefix) for paging fixtures: sex, origin and meaning cycle.
QList<CatalogName> SyntheticNames(int count, const QString& prefix = QStringLiteral("N"));
