// SPDX-License-Identifier: MIT
#pragma once

#include "ideas/IdeasRanking.h"

#include <QWidget>
#include <functional>

class Database;
class QLabel;
class QPushButton;
class QTableWidget;

// The Ideas window: names in the same style as everything the parent has ticked or shortlisted, with why
// each is suggested. A suggestion is ticked here as in the grids, or opened in the name card. Modeless,
// made once; it ranks again whenever it comes to the front and the liked names have changed.
class frmIdeas : public QWidget {
    Q_OBJECT
public:
    // The filters a suggestion must pass, asked at every ranking (the Search tab's, as they stand then).
    using FilterSource = std::function<IdeasRanking::Keep()>;

    explicit frmIdeas(Database& db, QWidget* parent = nullptr);

    void setFilterSource(FilterSource source) { m_filter = std::move(source); }
    // Ranks, fills the window and shows it in front.
    void ShowIdeas();
    // Ranks again from the store as it stands and fills the window.
    void Refresh();
    const QList<IdeasRanking::Idea>& ideas() const { return m_ideas; }

    void cmdIdeaTick_Click();
    void cmdIdeaCard_Click();

signals:
    void nameCardRequested(const QString& name, const QString& sex);
    // A tick written here: these origins of the name and sex are ticked now.
    void selectionChanged(const QString& name, const QString& sex, const QStringList& tickedOrigins);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fill();
    void updateButtons();
    void setTicked(int row, bool ticked);
    int currentIdea() const;

    Database& m_db;
    FilterSource m_filter;
    QList<IdeasRanking::Liked> m_liked;
    QList<IdeasRanking::Idea> m_ideas;
    QList<bool> m_ticked; // per idea: ticked in this window since it was ranked
    bool m_filling = false;
    bool m_filtered = false; // the last ranking had filters to pass
    bool m_sized = false;

    QLabel* lblIdeasNote = nullptr;
    QTableWidget* lstIdeas = nullptr;
    QPushButton* cmdIdeaTick = nullptr;
    QPushButton* cmdIdeaCard = nullptr;
    QPushButton* cmdIdeasRefresh = nullptr;
    QPushButton* cmdIdeasClose = nullptr;
};
