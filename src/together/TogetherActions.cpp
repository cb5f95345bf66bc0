// SPDX-License-Identifier: MIT
#include "together/TogetherActions.h"

#include "data/Database.h"
#include "together/ChoicesStore.h"
#include "together/FileChooser.h"
#include "together/frmChoicesLabel.h"
#include "together/frmCompare.h"
#include "widgets/BusyCursor.h"

#include <QDir>

// Runs the two commands for sharing choices: exporting the user's own to a file, and comparing
// them with the other parent's. An export passes from the check for an empty list through the
// label and path questions to ChoicesStore, and an empty answer ends it. Comparing takes place in
// a frmCompare window that is made on first use and whose signals are passed on as this object's
// own.
TogetherActions::TogetherActions(Database& db, QWidget* window) : QObject(window), m_db(db), m_window(window) {}

frmCompare* TogetherActions::window() {
    // The signals are connected only where the window is made; connecting on each call would pass
    // every signal on several times.
    if (!m_compare) {
        m_compare = new frmCompare(m_db, m_window);
        connect(m_compare, &frmCompare::shortlistChanged, this, &TogetherActions::shortlistChanged);
        connect(m_compare, &frmCompare::nameTicked, this, &TogetherActions::nameTicked);
        connect(m_compare, &frmCompare::printPreviewRequested, this, &TogetherActions::printPreviewRequested);
    }
    return m_compare;
}

void TogetherActions::ExportChoices() {
    // An empty shortlist is told before anything is asked.
    const std::optional<QList<ChosenName>> mine = ChoicesStore::MyChoices(m_db);
    if (!mine)
        return;
    if (mine->isEmpty()) {
        m_db.prompter().information(ChoicesStore::kEmptyShortlist, QStringLiteral("Warning"));
        return;
    }
    const QString label = frmChoicesLabel::AskLabel(m_window, m_label);
    if (label.isEmpty())
        return;
    // Remembered before the path is asked, so the next export offers this label even if the file
    // dialog is cancelled.
    m_label = label;
    const QString path = CurrentFileChooser().saveFileName(m_window, QStringLiteral("Export my choices"),
                                                           QDir::home().filePath(ChoicesFile::fileNameFor(label)),
                                                           ChoicesFile::kFileFilter);
    if (path.isEmpty())
        return;
    QString error;
    bool exported = false;
    {
        // The inner block ends the busy cursor before a message box opens.
        BusyCursor busy;
        exported = ChoicesStore::ExportChoices(m_db, path, label, &error);
    }
    // A failure with an empty error came from the store, which has already reported it, so nothing
    // more is shown.
    if (exported)
        m_db.prompter().information(
            QStringLiteral("Your choices were exported to ") + QDir::toNativeSeparators(path) +
                QStringLiteral(".\r\nThe other parent opens the file with \"Compare with...\"."),
            QStringLiteral("Tovin"));
    else if (!error.isEmpty())
        m_db.prompter().information(error, QStringLiteral("Warning"));
}

void TogetherActions::CompareWith() {
    frmCompare* w = window();
    // A file is asked for only when no kept comparison can be shown, and the window opens only if
    // one of the two succeeded.
    if (w->ShowKeptComparison() || w->OpenPartnerFile())
        w->ShowWindow();
}
