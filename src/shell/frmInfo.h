// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <array>

class Database;
class QLabel;
class QTabBar;
class QWebEngineView;
class SearchTab;
class WorksheetTab;

// The main window: the tab strip, its six frames and the About tab. Each tab's controls and
// handlers belong to a class of its subsystem.
class frmInfo : public QWidget {
    Q_OBJECT
public:
    explicit frmInfo(Database& db, QWidget* parent = nullptr);

    void Form_Load();
    void tabInfo_Click();
    void DisplayAbout();

    const QString& topN() const { return m_topN; }
    SearchTab* searchTab() const { return m_search; }
    WorksheetTab* worksheetTab() const { return m_worksheet; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildAboutFrame();

    Database& m_db;
    QTabBar* tabInfo;
    std::array<QWidget*, 6> fraInfo{};
    QWebEngineView* dhtmThings;
    QWebEngineView* dhtmPopular;
    QWebEngineView* dhtmHelp;
    SearchTab* m_search;
    WorksheetTab* m_worksheet;
    QLabel* lblProgramName = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* ImgImage = nullptr;
    QLabel* lblImageBK = nullptr;
    QLabel* lblTerms = nullptr;
    QString m_topN;
};
