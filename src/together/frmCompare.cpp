// SPDX-License-Identifier: MIT
#include "together/frmCompare.h"

#include "data/Database.h"
#include "search/NameSelection.h"
#include "search/SaveRules.h"
#include "together/ChoicesStore.h"
#include "together/FileChooser.h"
#include "widgets/BusyCursor.h"
#include "widgets/Controls.h"
#include "widgets/LayoutUtils.h"
#include "worksheets/TopNRanks.h"

#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString kWarning = QStringLiteral("Warning");

// A user's text as a caption whose "&" shows as itself, not as a mnemonic.
QString literal(const QString& text) {
    // Works on a copy, as replace changes the string in place: "Sam & Jo" becomes "Sam && Jo".
    QString out = text;
    return out.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Every text of the other parent's file is shown through ChoicesFile::shown: it cannot turn the
// program's own words around it.
QString fromFile(const QString& text) {
    return ChoicesFile::shown(text);
}

// The label is passed through fromFile here, so callers must not do it again. An "&" is left
// single: wrap the result in literal() where the caption has a buddy and so reads mnemonics.
QString possessive(const QString& label) {
    return fromFile(label) + QStringLiteral("'s");
}

// A tool tip shows its text as written: Qt reads a tip that looks like markup as rich text.
QString plainTip(const QString& text) {
    // WhiteSpaceNormal lets long lines wrap, while the line breaks that originsTip puts between
    // origins are kept.
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

// Turns the stored ISO time into local time for display. Text that doesn't parse gives an empty
// string, which DisplayComparison uses to leave the date out of its note.
QString openedText(const QString& iso) {
    const QDateTime opened = QDateTime::fromString(iso, Qt::ISODate).toLocalTime();
    return opened.isValid() ? QLocale().toString(opened, QStringLiteral("dd MMM yyyy HH:mm")) : QString();
}

// Ranks count from 1; zero or less means the name has no rank and shows the placeholder instead.
QString rankText(int rank) {
    return rank > 0 ? FormatRank(rank) : TopNRanks::kNoRank;
}

// Builds the read-only table shared by the three lists. A whole row is selected at a time and one
// row at most, so the row of the first selected item identifies the name.
QTableWidget* grid(QWidget* parent, const char* name) {
    auto* g = new QTableWidget(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the next control instead of walking through its cells; the window's
    // tab order depends on this.
    g->setTabKeyNavigation(false);
    // One line a name keeps the lists even; a long meaning shows whole in its tool tip.
    g->setWordWrap(false);
    g->verticalHeader()->hide();
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->horizontalHeader()->setHighlightSections(false);
    g->setAlternatingRowColors(true);
    return g;
}
} // namespace

// Builds the controls once; the names arrive later through DisplayComparison, which loads the
// stored comparison into m_shown and fills the lists from it. Qt::Window makes this a window of
// its own although it has a parent. Until something is loaded m_shown is empty, and the closing
// updateButtons call turns off adding and printing.
frmCompare::frmCompare(Database& db, QWidget* parent) : QWidget(parent, Qt::Window), m_db(db) {
    setObjectName(QStringLiteral("frmCompare"));
    setWindowTitle(QStringLiteral("Compare choices"));
    // The labels show the other parent's texts as typed, never read as markup.
    lblCompareNote = Controls::label(this, "lblCompareNote");
    lblCompareNote->setWordWrap(true);
    lblBoth = Controls::label(this, "lblBoth");
    lstBoth = grid(this, "lstBoth");
    lblMine = Controls::label(this, "lblMine");
    lstMine = grid(this, "lstMine");
    lblTheirs = Controls::label(this, "lblTheirs");
    lstTheirs = grid(this, "lstTheirs");
    // A label's "&" works as a shortcut only with a buddy, and then moves the focus to that list.
    // The letters B, M and N used in the captions must stay distinct from A, P, O and C on the
    // buttons.
    lblBoth->setBuddy(lstBoth);
    lblMine->setBuddy(lstMine);
    lblTheirs->setBuddy(lstTheirs);
    lblStatus = Controls::label(this, "lblStatus");
    lblStatus->setWordWrap(true);
    cmdAddToShortlist = Controls::button(this, "cmdAddToShortlist", "&Add to my shortlist");
    cmdPrintTogether = Controls::button(this, "cmdPrintTogether", "&Print Preview");
    cmdOpenOther = Controls::button(this, "cmdOpenOther", "&Open another file...");
    cmdClose = Controls::button(this, "cmdClose", "&Close");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCompareNote);
    layout->addWidget(lblBoth);
    // The stretch factors 4, 3 and 3 share out the spare height, with the largest part going to
    // the names both chose.
    layout->addWidget(lstBoth, 4);
    layout->addWidget(lblMine);
    layout->addWidget(lstMine, 3);
    layout->addWidget(lblTheirs);
    layout->addWidget(lstTheirs, 3);
    layout->addWidget(lblStatus);
    auto* row = new QHBoxLayout;
    row->addWidget(cmdAddToShortlist);
    row->addWidget(cmdPrintTogether);
    row->addWidget(cmdOpenOther);
    row->addStretch(1);
    row->addWidget(cmdClose);
    layout->addLayout(row);

    // Each call places its second widget straight after its first, so the pairs must be chained in
    // this order.
    setTabOrder(lstBoth, lstMine);
    setTabOrder(lstMine, lstTheirs);
    setTabOrder(lstTheirs, cmdAddToShortlist);
    setTabOrder(cmdAddToShortlist, cmdPrintTogether);
    setTabOrder(cmdPrintTogether, cmdOpenOther);
    setTabOrder(cmdOpenOther, cmdClose);

    for (QTableWidget* g : {lstBoth, lstMine, lstTheirs})
        connect(g, &QTableWidget::itemSelectionChanged, this, [this, g] { gridSelectionChanged(g); });
    // Enter on a name of the other parent's adds it, as the button does.
    connect(lstTheirs, &QTableWidget::itemActivated, this, [this] {
        // Activation reaches this slot whatever the button's state, so the check keeps out names
        // that are not in the catalogue.
        if (cmdAddToShortlist->isEnabled())
            cmdAddToShortlist_Click();
    });
    connect(cmdAddToShortlist, &QPushButton::clicked, this, &frmCompare::cmdAddToShortlist_Click);
    connect(cmdPrintTogether, &QPushButton::clicked, this, &frmCompare::cmdPrintTogether_Click);
    connect(cmdOpenOther, &QPushButton::clicked, this, &frmCompare::cmdOpenOther_Click);
    // Closing only hides the window, as WA_DeleteOnClose is not set here; m_shown and the lists
    // survive until it is shown again.
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    // Fits an 800 x 600 screen with the window's frame and a panel.
    setMinimumSize(560, 420);
    resize(760, 520);
    updateButtons();
}

// The result refers into m_shown, so it must not be kept across a call of DisplayComparison, which
// replaces that value. With nothing shown it refers to a static empty list. A part other than
// kBoth or kMine gets the other parent's names.
const QList<ComparedName>& frmCompare::names(const QString& part) const {
    static const QList<ComparedName> none;
    if (!m_shown)
        return none;
    const Comparison& c = m_shown->comparison;
    return part == PartnerStore::kBoth ? c.both : part == PartnerStore::kMine ? c.onlyMine : c.onlyTheirs;
}

bool frmCompare::DisplayComparison() {
    std::optional<StoredComparison> stored = PartnerStore::LoadComparison(m_db);
    if (!stored)
        return false;
    // Replaced before any list is filled, because fillGrid and originsTip take the other parent's
    // label from m_shown. Nothing has been touched up to this point, so an empty store leaves the
    // window unchanged.
    m_shown = std::move(stored);
    const QString label = m_shown->file.label;
    setWindowTitle(QStringLiteral("Compare with ") + fromFile(label));
    const QString opened = openedText(m_shown->file.opened);
    QString note = QStringLiteral("Your choices and ") + possessive(label);
    if (!opened.isEmpty())
        note += QStringLiteral(", from the file opened ") + opened;
    note += QStringLiteral(". A name marked \"") + PartnerStore::kNotInCatalogue +
            QStringLiteral("\" can be compared but not added.");
    lblCompareNote->setText(note);
    lblBoth->setText(QStringLiteral("Chosen by &both (%1), in merged order").arg(m_shown->comparison.both.size()));
    lblMine->setText(QStringLiteral("Only &mine (%1)").arg(m_shown->comparison.onlyMine.size()));
    // The label is joined on rather than passed through arg, so a "%1" typed in it cannot be taken
    // for the count's place. literal() is needed because this caption has a buddy, and the
    // mnemonic is N since O belongs to the open button.
    lblTheirs->setText(QStringLiteral("O&nly ") + literal(possessive(label)) +
                       QStringLiteral(" (%1)").arg(m_shown->comparison.onlyTheirs.size()));
    lstBoth->setAccessibleName(QStringLiteral("Chosen by both"));
    lstMine->setAccessibleName(QStringLiteral("Only mine"));
    lstTheirs->setAccessibleName(QStringLiteral("Only ") + possessive(label));
    fillGrid(lstBoth, m_shown->comparison.both, true, true);
    fillGrid(lstMine, m_shown->comparison.onlyMine, true, false);
    fillGrid(lstTheirs, m_shown->comparison.onlyTheirs, false, true);
    // Called even if no selection signal came, since the print button depends on m_shown and not
    // on a selection.
    updateButtons();
    return true;
}

// Rebuilds one list from scratch, row r holding list entry r; selectedTheirs relies on that match,
// so the tables must not be sorted. Columns 0 to 4 are fixed and the ranks follow from 5: lstBoth
// has seven columns, with mine at 5 and theirs at 6, while the other two lists have six.
void frmCompare::fillGrid(QTableWidget* g, const QList<ComparedName>& list, bool myRank, bool theirRank) {
    QStringList headers{QStringLiteral("No."), QStringLiteral("Name"), QStringLiteral("Boy/Girl"),
                        QStringLiteral("Origin"), QStringLiteral("Meaning")};
    if (myRank)
        headers << QStringLiteral("Mine");
    if (theirRank)
        headers << possessive(m_shown->file.label);
    g->clearContents();
    g->setColumnCount(int(headers.size()));
    g->setHorizontalHeaderLabels(headers);
    g->setRowCount(int(list.size()));
    for (int r = 0; r < list.size(); ++r) {
        const ComparedName& n = list.at(r);
        QStringList cells{QString::number(r + 1), fromFile(n.name), n.sex, fromFile(n.origin), fromFile(n.meaning)};
        if (myRank)
            cells << rankText(n.myRank);
        if (theirRank)
            cells << rankText(n.theirRank);
        if (!n.inCatalogue)
            cells[1] += QStringLiteral(" (") + PartnerStore::kNotInCatalogue + QLatin1Char(')');
        // Only lstBoth shows both ranks, so the two flags together tell originsTip to say whose
        // choice each origin was.
        const QString tip = originsTip(n, myRank && theirRank);
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            // A name with several origins gets the full list on both its origin and meaning cells;
            // otherwise only a non-empty meaning gets a tip, with its own text.
            if ((c == 3 || c == 4) && !tip.isEmpty())
                item->setToolTip(plainTip(tip));
            else if (c == 4 && !cells.at(c).isEmpty())
                item->setToolTip(plainTip(cells.at(c)));
            if (c == 0 || c >= 5)
                item->setTextAlignment(Qt::AlignCenter);
            if (!n.inCatalogue) {
                QFont italic = item->font();
                italic.setItalic(true);
                item->setFont(italic);
            }
            g->setItem(r, c, item);
        }
    }
    QHeaderView* header = g->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call above, which sets the mode of every column and would undo the stretch
    // of the meaning column.
    header->setSectionResizeMode(4, QHeaderView::Stretch);
    // Gives the keyboard a starting cell without selecting it, so filling a list does not choose a
    // name for the buttons to act on.
    if (g->rowCount() > 0)
        g->setCurrentCell(0, 1, QItemSelectionModel::NoUpdate);
}

// With fewer than two origins the result is empty, and fillGrid falls back to the meaning alone.
// For a label "Sam", two origins could give "Hebrew: laughter (mine)" and, below it, "Greek
// (Sam's)" when the second has no meaning.
QString frmCompare::originsTip(const ComparedName& n, bool both) const {
    const QList<NameOrigin> origins = OriginsOf(n);
    if (origins.size() < 2)
        return QString();
    QStringList lines;
    for (const NameOrigin& o : origins) {
        QString line = fromFile(o.origin);
        if (!o.meaning.isEmpty())
            line += QStringLiteral(": ") + fromFile(o.meaning);
        if (both)
            line += o.mine && o.theirs ? QStringLiteral(" (both)")
                    : o.mine           ? QStringLiteral(" (mine)")
                                       : QStringLiteral(" (") + possessive(m_shown->file.label) + QLatin1Char(')');
        if (!o.inCatalogue)
            line += QStringLiteral(" (") + PartnerStore::kNotInCatalogue + QLatin1Char(')');
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

void frmCompare::gridSelectionChanged(QTableWidget* g) {
    // One name is selected in the whole window: what the buttons act on is never in doubt.
    if (!g->selectedItems().isEmpty())
        for (QTableWidget* other : {lstBoth, lstMine, lstTheirs})
            if (other != g) {
                // Keeps the cleared list from calling this slot again. Only the table's own
                // signals are blocked, not those of its selection model, so the highlight still
                // disappears from the screen.
                const QSignalBlocker block(other);
                other->clearSelection();
            }
    updateButtons();
}

// Returns a pointer into m_shown, valid only until the next DisplayComparison, or nullptr when no
// name of the other parent's is selected. The range check covers the moment when m_shown is
// already new but the table still holds the old rows.
const ComparedName* frmCompare::selectedTheirs() const {
    const QList<QTableWidgetItem*> selected = lstTheirs->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    const int row = selected.first()->row();
    const QList<ComparedName>& theirs = names(PartnerStore::kTheirs);
    return row >= 0 && row < theirs.size() ? &theirs.at(row) : nullptr;
}

// Because one list at most holds a selection, choosing a name in lstBoth or lstMine turns the add
// button off.
void frmCompare::updateButtons() {
    const ComparedName* n = selectedTheirs();
    cmdAddToShortlist->setEnabled(n && n->inCatalogue);
    cmdPrintTogether->setEnabled(m_shown.has_value());
}

void frmCompare::cmdAddToShortlist_Click() {
    const ComparedName* selected = selectedTheirs();
    if (!selected)
        return;
    // A copy is needed: DisplayComparison below replaces m_shown, which the pointer leads into,
    // and the name is still used afterwards for the status text and the signal.
    const ComparedName name = *selected;
    // Taken now, as refilling the list loses the selection.
    const int row = lstTheirs->selectedItems().first()->row();
    // As Save warns: the name is added all the same, and the worksheet lists no more than the limit.
    const int limit = ChoicesStore::SelectionLimit(m_db);
    // A name of theirs goes on under each of its origins this catalogue holds.
    const QList<NameOrigin> origins = OriginsOf(name);
    const auto adding =
        std::count_if(origins.begin(), origins.end(), [](const NameOrigin& o) { return o.inCatalogue; });
    // The addition counts as at least one. With 9 names selected, two origins in the catalogue
    // give 11, and none gives 10.
    const qlonglong selectedAfter = LeadingNumber(NameSelection::SelectedCount(m_db)) + qMax<qlonglong>(adding, 1);
    if (SaveRules::OverLimit(selectedAfter, limit))
        m_db.prompter().information(
            SaveRules::SaveCheckMessage(SaveRules::SaveCheck::OverLimit, QString::number(limit)), windowTitle());
    QString error;
    bool added = false;
    {
        // The inner block ends the busy cursor before a message can open.
        BusyCursor busy;
        added = PartnerStore::AddToShortlist(m_db, name, &error);
    }
    if (!added) {
        if (!error.isEmpty())
            m_db.prompter().information(error, kWarning);
        return;
    }
    // Loads the comparison again from the store, so the lists, counts and m_shown are renewed
    // before the signals go out to listeners.
    DisplayComparison();
    lblStatus->setText(fromFile(name.name) + QStringLiteral(" is on your shortlist now."));
    emit nameTicked(name.name, name.sex);
    // The keyboard stays on the other parent's list, at the name that came next.
    if (lstTheirs->rowCount() > 0) {
        // If the added name leaves the list, the next one moves into its row. Adding row 2 of five
        // selects row 2 again; adding the last, row 4, selects row 3 of the four that remain.
        lstTheirs->selectRow(qMin(row, lstTheirs->rowCount() - 1));
        lstTheirs->setFocus();
    }
    emit shortlistChanged();
}

void frmCompare::cmdPrintTogether_Click() {
    if (m_shown)
        emit printPreviewRequested(ReportType::Together);
}

void frmCompare::cmdOpenOther_Click() {
    // A cancelled or refused file keeps the status text, since the comparison it speaks of is
    // still the one shown.
    if (OpenPartnerFile())
        lblStatus->clear();
}

bool frmCompare::ShowKeptComparison() {
    RefreshedComparison r;
    {
        BusyCursor busy;
        r = PartnerStore::RefreshComparison(m_db);
    }
    if (r.result == RefreshedComparison::None)
        return false;
    // Taken from r.before, so the messages name the label and time of the file as it was opened
    // earlier, even if a changed file has since been read.
    const QString whose = possessive(r.before.label);
    const QString opened = openedText(r.before.opened);
    if (r.result == RefreshedComparison::Refused)
        m_db.prompter().information(
            whose + QStringLiteral(" file can't be read again: ") + r.error +
                QStringLiteral("\r\nThe comparison shown is the one kept from the file opened ") + opened +
                QLatin1Char('.'),
            kWarning);
    if (!DisplayComparison())
        return false;
    // The status is set after DisplayComparison has succeeded, so it describes the lists now on
    // screen. Refused also gets a status line, which remains once the message box is closed.
    switch (r.result) {
    case RefreshedComparison::Changed:
        lblStatus->setText(whose + QStringLiteral(" file has changed since it was opened ") + opened +
                           QStringLiteral(": it was read again."));
        break;
    case RefreshedComparison::Gone:
        lblStatus->setText(whose + QStringLiteral(" file is no longer at ") +
                           fromFile(QDir::toNativeSeparators(r.before.path)) +
                           QStringLiteral(": this is the comparison kept from it."));
        break;
    case RefreshedComparison::Refused:
        lblStatus->setText(whose + QStringLiteral(" file can't be read again: this is the comparison kept from it."));
        break;
    default:
        // Clears what an earlier action left, such as the line about a name just added.
        lblStatus->clear();
        break;
    }
    return true;
}

bool frmCompare::OpenPartnerFile() {
    // While this window is hidden, the file dialog belongs to the main window instead, as it does
    // when the user is asked for a file before any comparison is shown.
    QWidget* parent = isVisible() ? this : parentWidget();
    const QString path = CurrentFileChooser().openFileName(parent, QStringLiteral("Compare with..."), QDir::homePath(),
                                                           ChoicesFile::kFileFilter);
    if (path.isEmpty())
        return false;
    QString error;
    bool imported = false;
    {
        BusyCursor busy;
        imported = PartnerStore::ImportChoices(m_db, path, &error);
    }
    if (!imported) {
        if (!error.isEmpty())
            m_db.prompter().information(error, kWarning);
        return false;
    }
    // The import reports only success, and the result is read back from the store. The returns
    // above skip this call, so a failed import leaves the lists as they were.
    return DisplayComparison();
}

void frmCompare::keyPressEvent(QKeyEvent* event) {
    // Esc closes the viewer from wherever the focus is: no control of it takes the key.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmCompare::ShowWindow() {
    // Comes first because Qt counts a minimised window as visible, so the show() below would not
    // restore it.
    if (isMinimized())
        showNormal();
    // Centres only a window that was hidden; one already open stays where the user has put it.
    if (!isVisible())
        CenterForm(this);
    show();
    raise();
    activateWindow();
    // Keeps the focus on the control that had it last, and starts at the first list when there is
    // none.
    if (!focusWidget() || !isAncestorOf(focusWidget()))
        lstBoth->setFocus();
}
