// SPDX-License-Identifier: MIT
#include "search/CriteriaPanel.h"

#include "widgets/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <algorithm>

namespace {
// Longer than any name of the catalogue.
constexpr int kMostLetters = 30;

// A choice's position in items is the number that filters() and setFilters() exchange with
// FigureFilters, so the items must keep the order of its enums.
QComboBox* choices(QWidget* parent, const char* name, const QStringList& items, const char* accessible) {
    auto* box = Controls::named(new QComboBox(parent), name);
    box->addItems(items);
    box->setAccessibleName(QString::fromLatin1(accessible));
    return box;
}

QSpinBox* letters(QWidget* parent, const char* name, const char* accessible) {
    auto* box = Controls::named(new QSpinBox(parent), name);
    // Qt shows the special text only at the minimum, so the minimum has to stay 0. A larger value
    // given to setValue is cut to kMostLetters: 40 becomes 30.
    box->setRange(0, kMostLetters);
    // 0 is no bound, shown as the lists show theirs.
    box->setSpecialValueText(QStringLiteral("Any"));
    box->setAccessibleName(QString::fromLatin1(accessible));
    return box;
}
} // namespace

// The lists are filled before any signal is connected: the first item added moves a combo box from
// index -1 to 0, which would emit changed() while the panel is still being built.
CriteriaPanel::CriteriaPanel(QWidget* parent) : QFrame(parent, Qt::Popup) {
    setObjectName(QStringLiteral("fraMoreCriteria"));
    setAccessibleName(QStringLiteral("More criteria"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);

    cboPopularity = choices(this, "cboPopularity", FigureFilters::BandChoices(), "Popularity");
    chkAllSpellings =
        Controls::named(new QCheckBox(QStringLiteral("Count all &spellings together"), this), "chkAllSpellings");
    cboTrend = choices(this, "cboTrend", FigureFilters::TrendChoices(), "Trend");
    cboBalance = choices(this, "cboBalance", FigureFilters::BalanceChoices(), "Gender balance");
    cboSyllables = choices(this, "cboSyllables", FigureFilters::SyllableChoices(), "Syllables");
    spnLettersFrom = letters(this, "spnLettersFrom", "Letters from");
    spnLettersTo = letters(this, "spnLettersTo", "Letters to");
    cboSortBy = choices(this, "cboSortBy", FigureFilters::OrderChoices(), "Sort by");
    cmdClearCriteria = Controls::button(this, "cmdClearCriteria", "&Clear", "Every filter back to Any");
    cmdCloseCriteria = Controls::button(this, "cmdCloseCriteria", "Close");

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(9, 9, 9, 9);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(5);
    int row = 0;
    // Only the second addWidget advances row, so caption and field share it. The buddy makes the
    // caption's & shortcut focus the field.
    const auto add = [&](const char* name, const char* caption, QWidget* field) {
        QLabel* l = Controls::label(this, name, QString::fromLatin1(caption));
        l->setBuddy(field);
        grid->addWidget(l, row, 0);
        grid->addWidget(field, row++, 1);
    };
    add("lblPopularity", "&Popularity:", cboPopularity);
    grid->addWidget(chkAllSpellings, row++, 1);
    add("lblTrend", "&Trend:", cboTrend);
    add("lblBalance", "Gender &balance:", cboBalance);
    add("lblSyllables", "S&yllables:", cboSyllables);
    auto* span = new QWidget(this);
    auto* spanRow = new QHBoxLayout(span);
    spanRow->setContentsMargins(0, 0, 0, 0);
    spanRow->addWidget(spnLettersFrom, 1);
    QLabel* to = Controls::label(span, "lblLettersTo", QStringLiteral("t&o"));
    to->setBuddy(spnLettersTo);
    spanRow->addWidget(to);
    spanRow->addWidget(spnLettersTo, 1);
    QLabel* from = Controls::label(this, "lblLetters", QStringLiteral("&Letters from:"));
    from->setBuddy(spnLettersFrom);
    grid->addWidget(from, row, 0);
    grid->addWidget(span, row++, 1);
    add("lblSortBy", "Sort b&y:", cboSortBy);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addStretch(1);
    buttons->addWidget(cmdClearCriteria);
    buttons->addWidget(cmdCloseCriteria);
    grid->addLayout(buttons, row++, 0, 1, 2);

    // Each pair links a control to the one before it, so a control added to the grid also needs
    // its place here.
    const QWidget* order[] = {cboPopularity,  chkAllSpellings, cboTrend,  cboBalance,       cboSyllables,
                              spnLettersFrom, spnLettersTo,    cboSortBy, cmdClearCriteria, cmdCloseCriteria};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));

    for (QComboBox* box : {cboPopularity, cboTrend, cboBalance, cboSyllables, cboSortBy})
        connect(box, &QComboBox::currentIndexChanged, this, &CriteriaPanel::changed);
    for (QSpinBox* box : {spnLettersFrom, spnLettersTo})
        connect(box, &QSpinBox::valueChanged, this, &CriteriaPanel::changed);
    connect(chkAllSpellings, &QCheckBox::toggled, this, &CriteriaPanel::changed);
    // Clear() emits changed() once for each control whose value moves, and not at all when nothing
    // moves.
    connect(cmdClearCriteria, &QPushButton::clicked, this, [this] {
        Clear();
        cboPopularity->setFocus();
    });
    connect(cmdCloseCriteria, &QPushButton::clicked, this, &QWidget::hide);
}

// The letter bounds are given as typed, even 8 to 4, which Clause swaps. The spellings box is read
// even while the band is Any, where it changes nothing in the clause.
FigureFilters CriteriaPanel::filters() const {
    FigureFilters f;
    f.band = cboPopularity->currentIndex();
    f.spellingsTogether = chkAllSpellings->isChecked();
    f.trend = cboTrend->currentIndex();
    f.balance = cboBalance->currentIndex();
    f.syllables = cboSyllables->currentIndex();
    f.lettersFrom = spnLettersFrom->value();
    f.lettersTo = spnLettersTo->value();
    return f;
}

BrowseOrder CriteriaPanel::order() const {
    // Index 1 is "Most given first" in OrderChoices; any other index, -1 for no selection
    // included, reads as Name.
    return cboSortBy->currentIndex() == 1 ? BrowseOrder::MostGiven : BrowseOrder::Name;
}

// Indexes must be positions in the lists. Each control that takes a new value emits changed() by
// itself, so a listener may run while only some of the filters are in place.
void CriteriaPanel::setFilters(const FigureFilters& f) {
    cboPopularity->setCurrentIndex(f.band);
    chkAllSpellings->setChecked(f.spellingsTogether);
    cboTrend->setCurrentIndex(f.trend);
    cboBalance->setCurrentIndex(f.balance);
    cboSyllables->setCurrentIndex(f.syllables);
    spnLettersFrom->setValue(f.lettersFrom);
    spnLettersTo->setValue(f.lettersTo);
}

void CriteriaPanel::setOrder(BrowseOrder order) {
    cboSortBy->setCurrentIndex(order == BrowseOrder::MostGiven ? 1 : 0);
}

QString CriteriaPanel::summary() const {
    QStringList chosen;
    for (QComboBox* box : {cboPopularity, cboTrend, cboBalance})
        if (box->currentIndex() > 0)
            chosen << box->currentText();
    if (cboPopularity->currentIndex() > 0 && chkAllSpellings->isChecked())
        chosen.last() += QStringLiteral(" (all spellings)");
    if (cboSyllables->currentIndex() > 0)
        chosen << cboSyllables->currentText() + QStringLiteral(" syllables");
    // The smaller bound is named first, as Clause reads them: 8 and 4 show "4 to 8 letters". With
    // one bound at 0 only the other is told: 0 and 6 show "at most 6 letters".
    const int from = spnLettersFrom->value();
    const int to = spnLettersTo->value();
    if (from > 0 && to > 0)
        chosen << QStringLiteral("%1 to %2 letters").arg(std::min(from, to)).arg(std::max(from, to));
    else if (from > 0)
        chosen << QStringLiteral("at least %1 letters").arg(from);
    else if (to > 0)
        chosen << QStringLiteral("at most %1 letters").arg(to);
    // An order other than by name is told even with no filter set, so the text can be non-empty
    // while FigureFilters::count() is 0.
    if (order() == BrowseOrder::MostGiven)
        chosen << QStringLiteral("most given first");
    return chosen.join(QStringLiteral(" \u00b7 "));
}

void CriteriaPanel::Clear() {
    // A default FigureFilters holds 0 for each index and bound and unticks the spellings box; it
    // carries no order, so cboSortBy is untouched.
    setFilters(FigureFilters());
}

void CriteriaPanel::popUpBelow(QWidget* button) {
    // The limits below are worked out from width() and height(), which do not yet follow the
    // layout before the first show.
    adjustSize();
    QPoint at = button->mapToGlobal(QPoint(0, button->height()));
    // Inside the window where it fits, else inside the screen.
    const QWidget* frame = button->window();
    const QRect bounds = frame ? QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size())
                               : (button->screen() ? button->screen()->availableGeometry() : QRect());
    if (bounds.isValid()) {
        // The right limit is applied first and the left one last, so a panel wider than the bounds
        // starts at their left edge. With bounds from 100 to 899 and a panel 300 wide, a button at
        // 700 puts it at 599.
        at.setX(std::max(bounds.left(), std::min(at.x(), bounds.right() - width())));
        at.setY(std::max(bounds.top(), std::min(at.y(), bounds.bottom() - height())));
    }
    move(at);
    show();
    cboPopularity->setFocus();
}
