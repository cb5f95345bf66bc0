// SPDX-License-Identifier: MIT
#pragma once

#include "reports/ReportType.h"
#include "together/PartnerStore.h"

#include <QWidget>

class Database;
class QLabel;
class QPushButton;
class QTableWidget;

// The comparison with the other parent's choices: the names both chose in merged order with each
// parent's rank, and the names only one of them chose, each in that parent's order. A viewer,
// modeless, made once; it shows what the store keeps of the last comparison.
class frmCompare : public QWidget {
    Q_OBJECT
public:
    explicit frmCompare(Database& db, QWidget* parent = nullptr);

    // Shows the comparison the store keeps; false when it keeps none (the window is left as it was).
    bool DisplayComparison();
    // Looks at the kept comparison's file again, reads it again when it has changed and shows the
    // comparison, telling the user when the file changed, is gone or is refused now; false when the
    // store keeps no comparison.
    bool ShowKeptComparison();
    // Asks for the other parent's file and compares with it; false when the user cancelled or the
    // file was refused (the user has been told why), and the last comparison then stays.
    bool OpenPartnerFile();
    // Brings the window up, in front.
    void ShowWindow();

    void cmdAddToShortlist_Click();
    void cmdPrintTogether_Click();
    void cmdOpenOther_Click();

    // The names of the comparison shown, for the part given (PartnerStore::kBoth, kMine, kTheirs).
    const QList<ComparedName>& names(const QString& part) const;

signals:
    // A name of the other parent's went onto the shortlist: its tick and the worksheet changed.
    void shortlistChanged();
    // The name just added to the shortlist was ticked.
    void nameTicked(const QString& name, const QString& sex);
    // The comparison's report is to be previewed.
    void printPreviewRequested(ReportType reportType);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillGrid(QTableWidget* grid, const QList<ComparedName>& names, bool myRank, bool theirRank);
    void gridSelectionChanged(QTableWidget* grid);
    // Each origin of a name with its meaning, one a line, when it has several; empty otherwise.
    QString originsTip(const ComparedName& name, bool both) const;
    void updateButtons();
    const ComparedName* selectedTheirs() const;

    Database& m_db;
    std::optional<StoredComparison> m_shown;
    QLabel* lblCompareNote;
    QLabel* lblBoth;
    QTableWidget* lstBoth;
    QLabel* lblMine;
    QTableWidget* lstMine;
    QLabel* lblTheirs;
    QTableWidget* lstTheirs;
    QLabel* lblStatus;
    QPushButton* cmdAddToShortlist;
    QPushButton* cmdPrintTogether;
    QPushButton* cmdOpenOther;
    QPushButton* cmdClose;
};
