// SPDX-License-Identifier: MIT
#pragma once

#include "namecard/NameCard.h"

#include <QWidget>

class BirthsChart;
class Database;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class Speaker;

// The name card: one modeless window, made once and reused, that shows a name and sex with its
// origins and meanings, how to say it, its births since the first year of the data, its notes and its
// other spellings, and ticks it as the grids' Select cells do. Esc closes it.
class frmNameCard : public QWidget {
    Q_OBJECT
public:
    // speaker may be null: the card then makes its own, which runs espeak-ng.
    frmNameCard(Database& db, Speaker* speaker = nullptr, QWidget* parent = nullptr);

    // Fills the card with the name and sex and shows it in front.
    void ShowName(const QString& name, const QString& sex);
    const NameCard& card() const { return m_card; }

    void cmdSayIt_Click();
    void chkCardSelected_Click();

signals:
    // The "Selected" box wrote the store: these origins of the name and sex are ticked now.
    void selectionChanged(const QString& name, const QString& sex, const QStringList& tickedOrigins);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build();
    void fill();
    void showSelection();
    void openSpelling(const QString& name);

    Database& m_db;
    Speaker* m_speaker;
    NameCard m_card;
    bool m_sized = false;

    QLabel* lblCardName = nullptr;
    QLabel* lblCardSex = nullptr;
    QCheckBox* chkCardSelected = nullptr;
    QScrollArea* m_aboutScroll = nullptr;
    QLabel* lblCardOrigins = nullptr;
    QLabel* lblCardPronunciation = nullptr;
    QPushButton* cmdSayIt = nullptr;
    QLabel* lblCardNotes = nullptr;
    QLabel* lblCardNative = nullptr;
    BirthsChart* picBirthsChart = nullptr;
    QLabel* lblCardSummary = nullptr;
    QLabel* lblCardReadout = nullptr;
    QListWidget* lstSpellings = nullptr;
    QLabel* lblSpellingsTotal = nullptr;
    QPushButton* cmdCardClose = nullptr;
};
