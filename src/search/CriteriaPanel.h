// SPDX-License-Identifier: MIT
#pragma once

#include "search/FigureFilters.h"

#include <QFrame>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

// The "More criteria" panel of the Search tab: the filters on a name's figures and the order of the
// results, in a small popup that opens below its button. What it holds is read at the next List or
// Search; it runs nothing itself.
class CriteriaPanel : public QFrame {
    Q_OBJECT
public:
    explicit CriteriaPanel(QWidget* parent = nullptr);

    FigureFilters filters() const;
    BrowseOrder order() const;
    void setFilters(const FigureFilters& filters);
    void setOrder(BrowseOrder order);
    // What is chosen, for the button's tip: "Top 1,000 · Rising · most given first"; empty when nothing is.
    QString summary() const;
    // Every filter back to Any; the order stays as chosen.
    void Clear();
    // Opens below the button, inside the button's window where it fits, with the first choice focused.
    void popUpBelow(QWidget* button);

signals:
    // A choice changed: the button's caption counts the filters set.
    void changed();

private:
    QComboBox* cboPopularity = nullptr;
    QCheckBox* chkAllSpellings = nullptr;
    QComboBox* cboTrend = nullptr;
    QComboBox* cboBalance = nullptr;
    QComboBox* cboSyllables = nullptr;
    QSpinBox* spnLettersFrom = nullptr;
    QSpinBox* spnLettersTo = nullptr;
    QComboBox* cboSortBy = nullptr;
    QPushButton* cmdClearCriteria = nullptr;
    QPushButton* cmdCloseCriteria = nullptr;
};
