// SPDX-License-Identifier: MIT
#pragma once

#include "ideas/SameStyle.h"
#include "namecard/NameCard.h"

#include <QWidget>

class BirthsChart;
class CardWholeName;
class Database;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QVBoxLayout;
class Speaker;

// The name card: one modeless window, made once and reused, that shows a name and sex with its
// origins and meanings, how to say it, its births since the first year of the data, its notes and its
// other spellings, and ticks it as the grids' Select cells do. Back (Alt+Left) and Forward (Alt+Right)
// go over the names it has shown. Esc closes it.
class frmNameCard : public QWidget {
    Q_OBJECT
public:
    // speaker may be null: the card then makes its own, which runs espeak-ng.
    frmNameCard(Database& db, Speaker* speaker = nullptr, QWidget* parent = nullptr);

    // Fills the card with the name and sex, shows it in front and records it for Back and Forward.
    // Every way to a name, from the grids or from a link on the card, comes through here.
    void ShowName(const QString& name, const QString& sex);
    const NameCard& card() const { return m_card; }

    void cmdSayIt_Click();
    QString spokenForm() const;
    void chkCardSelected_Click();
    void cmdCardBack_Click();
    void cmdCardForward_Click();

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
    void showCard(const QString& name, const QString& sex);
    void showHistory();
    void showSayReason(const QString& reason);
    // The names in the same style and the chosen year, which the card shows beside its figures.
    QLabel* buildStyleLine(QWidget* parent);
    void buildYear(QVBoxLayout* right);
    void fillStyleAndYear();
    void showYear();
    void openStyle(const QString& link);

    Database& m_db;
    Speaker* m_speaker;
    NameCard m_card;
    bool m_sized = false;
    struct Shown {
        QString name;
        QString sex;
    };
    QList<Shown> m_history; // the names shown, oldest first
    qsizetype m_at = -1;    // the one shown now

    QLabel* lblCardName = nullptr;
    QLabel* lblCardSex = nullptr;
    QCheckBox* chkCardSelected = nullptr;
    QScrollArea* m_aboutScroll = nullptr;
    QLabel* lblCardOrigins = nullptr;
    QLabel* lblCardPronunciation = nullptr;
    QPushButton* cmdSayIt = nullptr;
    QLabel* lblSayItReason = nullptr;
    QLabel* lblCardNotes = nullptr;
    QLabel* lblCardNative = nullptr;
    BirthsChart* picBirthsChart = nullptr;
    QLabel* lblBirthsNone = nullptr;
    QLabel* lblCardSummary = nullptr;
    QLabel* lblCardFigures = nullptr;
    QLabel* lblCardReadout = nullptr;
    QList<SameStyle::Neighbour> m_style;
    int m_year = 0; // the year the parent chose, or the default until then
    QLabel* lblCardStyle = nullptr;
    QLabel* lblCardGeneration = nullptr;
    QLabel* lblCardYear = nullptr;
    QSpinBox* spnCardYear = nullptr;
    QLabel* lblCardInYear = nullptr;
    QLabel* lblSpellingsHeading = nullptr;
    QListWidget* lstSpellings = nullptr;
    QLabel* lblSpellingsTotal = nullptr;
    QPushButton* cmdCardBack = nullptr;
    QPushButton* cmdCardForward = nullptr;
    QPushButton* cmdCardClose = nullptr;
    CardWholeName* m_wholeName = nullptr; // the family name, the whole name's findings, the nicknames
};
