// SPDX-License-Identifier: MIT
#pragma once

#include "together/frmCompare.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Database;
class QWidget;

// What the Worksheet tab's "Export my choices..." and "Compare with..." do: the export with its
// label and file, and the comparison window, made once and kept for the run.
class TogetherActions : public QObject {
    Q_OBJECT
public:
    // window is the main window: the dialogs belong to it, and the comparison window lives with it.
    TogetherActions(Database& db, QWidget* window);

    // Asks the label and the file, then writes the stored shortlist and ranking there.
    void ExportChoices();
    // Shows the last comparison when the store keeps one, its file read again when it changed; else
    // asks for the other parent's file.
    void CompareWith();

    // The comparison window, once it has been made.
    frmCompare* compareWindow() const { return m_compare; }

signals:
    // Forwarded from the comparison window.
    void shortlistChanged();
    void nameTicked(const QString& name, const QString& sex);
    void printPreviewRequested(ReportType reportType);

private:
    frmCompare* window();

    Database& m_db;
    QWidget* m_window;
    QPointer<frmCompare> m_compare;
    // The label typed last in this run, offered again; it is kept nowhere else.
    QString m_label;
};
