// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>

class Database;
class LinkLabel;
class QLabel;
class QScrollArea;
class QWebEngineView;
class SearchTab;
class TabStrip;
class WorksheetTab;
class frmNameCard;

// The main window: the tab strip, its six frames and the About tab. Each tab's controls and
// handlers belong to a class of its subsystem; the screen layouts live in ScreenLayout.
class frmInfo : public QWidget {
    Q_OBJECT
public:
    explicit frmInfo(Database& db, QWidget* parent = nullptr);

    void Form_Load();
    void tabInfo_Click();
    void DisplayAbout();
    // F1 (112) on any tab but Help opens the help window and sets keyCode to 0, so that no control
    // receives the key. Every other key passes on unchanged.
    void Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift);
    void lblTerms_Click();

    // Lays the window out once for the screen: designed, large or small.
    void ArrangeControls();
    void ArrangeControls(QSize screenPixels);

    const QString& topN() const { return m_topN; }
    SearchTab* searchTab() const { return m_search; }
    WorksheetTab* worksheetTab() const { return m_worksheet; }
    // The name card window, made at its first use and reused.
    frmNameCard* nameCard();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The window sees every key before its controls do, a page of a browser pane included.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildAboutFrame();
    void fitClientToLayout();
    void selectTab(int index);

    Database& m_db;
    QScrollArea* m_scroll;
    QWidget* m_client;
    TabStrip* tabInfo;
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
    LinkLabel* lblTerms = nullptr;
    QString m_topN;
    QPointer<frmNameCard> m_card;
};
