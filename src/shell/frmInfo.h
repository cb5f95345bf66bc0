// SPDX-License-Identifier: MIT
#pragma once

#include "shell/ProgramPicture.h"
#include "widgets/LayoutGrowth.h"
#include <QPointer>

#include <QWidget>
#include <array>
#include <functional>

class Database;
class HtmlPane;
class LinkLabel;
class QLabel;
class QScrollArea;
class SearchTab;
class TabStrip;
class WorksheetTab;
enum class ScreenLayout;
class frmIdeas;
class frmNameCard;

// The main window: the tab strip, its six frames and the About tab. Each tab's controls and
// handlers belong to a class of its subsystem, which also lays them out for the screen.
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
    // The Ideas window, made at its first use and reused.
    frmIdeas* ideas();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The window sees every key before its controls do, the HTML panes included.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildAboutFrame();
    void fitClientToLayout();
    void selectTab(int index);
    // The index of the tab that shows frame, -1 for none.
    int tabOf(const QWidget* frame) const;
    // The layout of the tab strip, the frames and the HTML panes; each tab lays out its own controls.
    void applyLayout(ScreenLayout layout);
    // In a window larger than its layout, the window's free space goes to the panes and lists.
    void growToWindow();
    // The HTML pane kPanes[index], when made: the layout's size for it and the window's free space.
    void sizePane(size_t index);
    // The HTML pane of the tab at index (none for tabs without one), made and told its page the first
    // time it is needed, so that a page is read only once the window has appeared.
    void ensurePane(int index);
    // Once the window has painted: the first tab's pane, then the store's pages of the first List.
    void whenFirstPainted();

    // A tab of tabInfo: its caption, its key (stored in lower case), its frame of fraInfo and what
    // showing it does before the frame is shown.
    struct Tab {
        const char* caption;
        const char* key;
        QWidget* frame;
        std::function<void()> shown;
    };

    Database& m_db;
    LayoutGrowth m_growth;
    bool m_canGrow = false;
    QSize m_layoutSize; // twips: the tab strip with its margin all round, as the layout placed it
    QSize m_extra;      // twips: what the window has beyond the layout, as the last growth gave it
    QScrollArea* m_scroll;
    QWidget* m_client;
    TabStrip* tabInfo;
    std::array<Tab, 6> m_tabs{};
    // The HTML panes, made when their tab is first shown.
    HtmlPane* dhtmThings = nullptr;
    HtmlPane* dhtmPopular = nullptr;
    HtmlPane* dhtmHelp = nullptr;
    ScreenLayout m_layout{};
    // Set where the load tells the panes their pages; a pane made later is told its page at once.
    bool m_pagesTold = false;
    bool m_painted = false;
    SearchTab* m_search;
    WorksheetTab* m_worksheet;
    ProgramPicture m_picture;
    LinkLabel* lblTerms = nullptr;
    QString m_topN;
    QPointer<frmNameCard> m_card;
    QPointer<frmIdeas> m_ideas;
};
