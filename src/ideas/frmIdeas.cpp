// SPDX-License-Identifier: MIT
#include "ideas/frmIdeas.h"

#include "widgets/Controls.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Shows the ranked suggestions in a table where each can be ticked or its card opened. Refresh
// reads the liked names, ranks from them and has fill rebuild the rows; m_ideas and m_ticked run
// parallel to the table, so one row number serves all three. The check box and the Tick button
// meet in setTicked, which writes to the store, shows what it then holds and emits
// selectionChanged. While the code itself changes cells, m_filling keeps itemChanged from being
// taken for a tick by the user.
enum Column { ColName, ColSex, ColWhy, ColumnCount };

// Lists of different length are unequal, and order counts. Both lists compared here come from
// LikedNames, which sorts them and puts the sex in upper case.
bool sameNames(const QList<IdeasRanking::Liked>& a, const QList<IdeasRanking::Liked>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.name.compare(y.name, Qt::CaseInsensitive) == 0 && x.sex == y.sex;
    });
}
} // namespace

frmIdeas::frmIdeas(Database& db, QWidget* parent) : QWidget(parent, Qt::Window), m_db(db) {
    setObjectName(QStringLiteral("frmIdeas"));
    setWindowTitle(QStringLiteral("Ideas"));
    setAccessibleName(QStringLiteral("Ideas: names in the same style"));

    lblIdeasNote = Controls::label(this, "lblIdeasNote");
    lblIdeasNote->setWordWrap(true);
    lstIdeas = new QTableWidget(this);
    lstIdeas->setObjectName(QStringLiteral("lstIdeas"));
    lstIdeas->setAccessibleName(QStringLiteral("Suggested names"));
    lstIdeas->setAccessibleDescription(QStringLiteral("Space ticks or unticks the name, Enter opens its card"));
    lstIdeas->setColumnCount(ColumnCount);
    lstIdeas->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Boy/Girl"), QStringLiteral("Why it is suggested")});
    // Stops the text from being edited; the check boxes can still be toggled.
    lstIdeas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstIdeas->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstIdeas->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab then leaves the table for the buttons instead of walking through its cells.
    lstIdeas->setTabKeyNavigation(false);
    lstIdeas->setWordWrap(false);
    lstIdeas->setAlternatingRowColors(true);
    lstIdeas->verticalHeader()->hide();
    lstIdeas->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lstIdeas->verticalHeader()->setDefaultSectionSize(lstIdeas->fontMetrics().height() + 6);
    lstIdeas->horizontalHeader()->setHighlightSections(false);
    lstIdeas->horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::ResizeToContents);
    lstIdeas->horizontalHeader()->setSectionResizeMode(ColSex, QHeaderView::ResizeToContents);
    lstIdeas->horizontalHeader()->setStretchLastSection(true);
    lblIdeasNote->setBuddy(lstIdeas);

    cmdIdeaTick = Controls::button(this, "cmdIdeaTick", "&Tick");
    cmdIdeaCard = Controls::button(this, "cmdIdeaCard", "&Open card");
    cmdIdeasRefresh = Controls::button(this, "cmdIdeasRefresh", "&Refresh");
    cmdIdeasRefresh->setToolTip(QStringLiteral("Suggests again from the names ticked and shortlisted now"));
    cmdIdeasClose = Controls::button(this, "cmdIdeasClose", "&Close");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblIdeasNote);
    layout->addWidget(lstIdeas, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(cmdIdeaTick);
    row->addWidget(cmdIdeaCard);
    row->addWidget(cmdIdeasRefresh);
    row->addStretch(1);
    row->addWidget(cmdIdeasClose);
    layout->addLayout(row);

    setTabOrder(lstIdeas, cmdIdeaTick);
    setTabOrder(cmdIdeaTick, cmdIdeaCard);
    setTabOrder(cmdIdeaCard, cmdIdeasRefresh);
    setTabOrder(cmdIdeasRefresh, cmdIdeasClose);

    // The signal comes for any change to a cell, including those made by fill and setTicked.
    // Without the m_filling test, setting a check box from code would write to the store again.
    connect(lstIdeas, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_filling || item->column() != ColName)
            return;
        setTicked(item->row(), item->checkState() == Qt::Checked);
    });
    connect(lstIdeas, &QTableWidget::currentCellChanged, this, [this] { updateButtons(); });
    // Enter or a double click opens the card; Space ticks (the check box of the row's first cell).
    connect(lstIdeas, &QTableWidget::itemActivated, this, [this] { cmdIdeaCard_Click(); });
    connect(cmdIdeaTick, &QPushButton::clicked, this, &frmIdeas::cmdIdeaTick_Click);
    connect(cmdIdeaCard, &QPushButton::clicked, this, &frmIdeas::cmdIdeaCard_Click);
    connect(cmdIdeasRefresh, &QPushButton::clicked, this, &frmIdeas::Refresh);
    connect(cmdIdeasClose, &QPushButton::clicked, this, &QWidget::close);
    setMinimumSize(480, 360);
}

void frmIdeas::ShowIdeas() {
    Refresh();
    // Only the first showing sets size and place; later ones keep what the user has chosen.
    if (!m_sized) {
        // Fits an 800 x 600 screen with its frame and a panel; a little more room on a larger one.
        const QRect avail = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
        // An available width of 800 gives 400, raised to 560; 1920 gives 960, cut to 720. The
        // outer limit keeps the window 40 pixels narrower than the screen area even when that is
        // below 560.
        const int w = std::min(avail.width() - 40, std::max(560, std::min(720, avail.width() / 2)));
        // An available height of 600 gives 360, raised to 420; 1080 gives 648, cut to 600.
        const int h = std::min(avail.height() - 60, std::max(420, std::min(600, avail.height() * 3 / 5)));
        resize(w, h);
        move(avail.center() - rect().center());
        m_sized = true;
    }
    // Refresh has already run, so the activation that follows finds m_liked up to date and
    // changeEvent need not rank again. Raising and activating bring forward a window that was
    // already open behind others.
    show();
    raise();
    activateWindow();
    lstIdeas->setFocus();
}

void frmIdeas::Refresh() {
    m_liked = IdeasRanking::LikedNames(m_db);
    // The filter is asked for at each refresh, so the ranking uses the filters as they stand now.
    const IdeasRanking::Keep keep = m_filter ? m_filter() : IdeasRanking::Keep();
    // Remembered so that fill can tell "nothing passes the filters" from "nothing found".
    m_filtered = bool(keep);
    m_ideas = IdeasRanking::Rank(m_db, m_liked, keep);
    // All start unticked because Rank leaves out every ticked name. This must be done before fill,
    // whose cell changes can lead to updateButtons, which reads m_ticked.
    m_ticked = QList<bool>(m_ideas.size(), false);
    fill();
}

void frmIdeas::fill() {
    m_filling = true;
    // Emptying the table first drops the old items and the current cell, so nothing of the former
    // list remains.
    lstIdeas->setRowCount(0);
    lstIdeas->setRowCount(int(m_ideas.size()));
    for (int r = 0; r < m_ideas.size(); ++r) {
        const IdeasRanking::Idea& idea = m_ideas.at(r);
        auto* name = new QTableWidgetItem(idea.name);
        // Only the name cell carries a check box, which is why the itemChanged handler looks at
        // that column alone.
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        name->setCheckState(m_ticked.at(r) ? Qt::Checked : Qt::Unchecked);
        auto* sex =
            new QTableWidgetItem(idea.sex == QLatin1String("B") ? QStringLiteral("Boy") : QStringLiteral("Girl"));
        sex->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        const QString why = IdeasRanking::Why(idea);
        auto* because = new QTableWidgetItem(why);
        because->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // The column names at most three reasons, the tooltip all of them. As rich text it can
        // wrap, and the conversion escapes characters that would otherwise be read as markup.
        because->setToolTip(Qt::convertFromPlainText(
            QStringLiteral("Same era as ") + idea.because.join(QStringLiteral(", ")), Qt::WhiteSpaceNormal));
        lstIdeas->setItem(r, ColName, name);
        lstIdeas->setItem(r, ColSex, sex);
        lstIdeas->setItem(r, ColWhy, because);
    }
    m_filling = false;

    const qsizetype liked = m_liked.size();
    QString note;
    // Tested first: without liked names the ideas are empty too, and the later notes would speak
    // of names that were never ticked.
    if (liked == 0)
        note = QStringLiteral("Tick a few names you like and Quillory suggests names in the same style.");
    else if (m_ideas.isEmpty() && m_filtered)
        note = QStringLiteral("No names in the same style as the %1 you ticked or shortlisted pass the filters: "
                              "tick a few more names you like, or widen the filters on the Search tab.")
                   .arg(liked == 1 ? QStringLiteral("name") : QStringLiteral("%1 names").arg(liked));
    else if (m_ideas.isEmpty())
        note = QStringLiteral("No names in the same style as the %1 you ticked or shortlisted yet: "
                              "tick a few more names you like.")
                   .arg(liked == 1 ? QStringLiteral("name") : QStringLiteral("%1 names").arg(liked));
    else
        note = QStringLiteral("Names in the same style as the %1 you ticked or shortlisted, closest first. "
                              "Space ticks a name, Enter opens its card.")
                   .arg(liked == 1 ? QStringLiteral("name") : QStringLiteral("%1 names").arg(liked));
    lblIdeasNote->setText(note);
    lblIdeasNote->setAccessibleName(note);
    lstIdeas->setVisible(!m_ideas.isEmpty());
    // Makes the first row current, so Space and Enter work at once.
    if (!m_ideas.isEmpty())
        lstIdeas->setCurrentCell(0, ColName);
    // Needed for the empty list as well, where no cell becomes current and the buttons have to be
    // disabled.
    updateButtons();
}

// The bound is checked against m_ideas, since the table may briefly hold a different number of
// rows while it is refilled.
int frmIdeas::currentIdea() const {
    const int r = lstIdeas->currentRow();
    return r >= 0 && r < m_ideas.size() ? r : -1;
}

void frmIdeas::updateButtons() {
    const int r = currentIdea();
    cmdIdeaTick->setEnabled(r >= 0);
    cmdIdeaCard->setEnabled(r >= 0);
    const bool ticked = r >= 0 && m_ticked.at(r);
    // Both captions keep T as the shortcut letter, so the same key ticks and unticks.
    cmdIdeaTick->setText(ticked ? QStringLiteral("Un&tick") : QStringLiteral("&Tick"));
    if (r >= 0) {
        const QString who = m_ideas.at(r).name;
        cmdIdeaTick->setAccessibleDescription((ticked ? QStringLiteral("Unticks ") : QStringLiteral("Ticks ")) + who);
        cmdIdeaCard->setAccessibleDescription(QStringLiteral("Opens the card of ") + who);
    }
}

// Leaves m_liked as it was. The newly ticked name therefore stays in the list, where it can be
// unticked, until a refresh; the next activation of the window notices the difference and ranks
// again.
void frmIdeas::setTicked(int row, bool ticked) {
    if (row < 0 || row >= m_ideas.size())
        return;
    const IdeasRanking::Idea& idea = m_ideas.at(row);
    QStringList origins;
    // The return value is not needed, because origins tells what the store holds afterwards,
    // whether or not every write succeeded.
    IdeasRanking::SetTicked(m_db, idea.name, idea.sex, ticked, &origins);
    // The row shows what the store holds.
    m_ticked[row] = !origins.isEmpty();
    if (QTableWidgetItem* item = lstIdeas->item(row, ColName); item) {
        // If the store refused the change, this puts the check box back; the flag keeps that from
        // calling setTicked again.
        m_filling = true;
        item->setCheckState(m_ticked.at(row) ? Qt::Checked : Qt::Unchecked);
        m_filling = false;
    }
    updateButtons();
    // Sent even when nothing changed, with the origins read back, so a receiver can simply take
    // over that state.
    emit selectionChanged(idea.name, idea.sex, origins);
}

// Toggles from m_ticked, the state last read back from the store, not from the check box.
void frmIdeas::cmdIdeaTick_Click() {
    const int r = currentIdea();
    if (r >= 0)
        setTicked(r, !m_ticked.at(r));
}

void frmIdeas::cmdIdeaCard_Click() {
    const int r = currentIdea();
    if (r >= 0)
        emit nameCardRequested(m_ideas.at(r).name, m_ideas.at(r).sex);
}

void frmIdeas::keyPressEvent(QKeyEvent* event) {
    // A plain window does not close on Escape by itself as a dialog does. Escape with a modifier
    // goes on to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmIdeas::changeEvent(QEvent* event) {
    // Names ticked in the grids or on a card meanwhile: the suggestions follow, the current one kept.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() &&
        !sameNames(IdeasRanking::LikedNames(m_db), m_liked)) {
        // Remembered by name, since Refresh replaces the rows and a row number may then mean
        // another name.
        const int r = currentIdea();
        const QString was = r >= 0 ? m_ideas.at(r).name : QString();
        Refresh();
        // If the name is no longer suggested, the first row, chosen by fill, stays current.
        for (int i = 0; i < m_ideas.size(); ++i)
            if (m_ideas.at(i).name == was)
                lstIdeas->setCurrentCell(i, ColName);
    }
    QWidget::changeEvent(event);
}
