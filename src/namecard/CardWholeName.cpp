// SPDX-License-Identifier: MIT
#include "namecard/CardWholeName.h"

#include "data/StoreSettings.h"
#include "wholename/WholeNameChecker.h"
#include "wholename/WholeNamePanel.h"
#include "widgets/Controls.h"
#include "worksheets/InitialStore.h"
#include "worksheets/Initials.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Lets the parent type a family name beside the card's name and shows how the two read together.
// setName() fills the box for each new card, from the stored name or else the worksheet, and
// refreshes the panel and the nickname lines. Typing goes through familyEdited(), which cleans the
// text and marks it as typed; from then on setName() leaves the box alone. saveFamilyName() writes
// typed text only, when editing ends or the block is hidden.
const QString kFamilyKey = QStringLiteral("wholename.family");
// Never a stored value: what is stored is a name, without control characters.
const QString kNotStored = QStringLiteral("\u0001");

QLabel* line(QWidget* parent, const char* name) {
    auto* l = Controls::label(parent, name);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// The worksheet's last name for the card's first name, else the first last name it holds.
QString worksheetLastName(Database& db, const QString& name) {
    // The fallback, used only when no row's first name matches. With rows Anna Berg and Emma Holt,
    // the card "emma" gets Holt and the card "Lily" gets Berg.
    QString any;
    for (const InitialRow& r : InitialStore::ReadFullNames(db)) {
        const QString last = CutNameText(CleanNameText(r.last)).trimmed();
        // A row without a last name is passed over, even when its first name matches.
        if (last.isEmpty())
            continue;
        if (r.first.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return last;
        if (any.isEmpty())
            any = last;
    }
    return any;
}
} // namespace

CardWholeName::CardWholeName(Database& db, Speaker* speaker, QWidget* parent)
    : QWidget(parent), m_db(db), m_checker(std::make_unique<WholeNameChecker>(db)) {
    setObjectName(QStringLiteral("fraCardWholeName"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* box = new QHBoxLayout;
    txtFamilyName = new QLineEdit(this);
    txtFamilyName->setObjectName(QStringLiteral("txtFamilyName"));
    txtFamilyName->setAccessibleName(QStringLiteral("Family name"));
    txtFamilyName->setMaxLength(kNameCellLength);
    auto* caption = new QLabel(QStringLiteral("&Family name"), this);
    caption->setBuddy(txtFamilyName);
    box->addWidget(caption);
    box->addWidget(txtFamilyName, 1);
    column->addLayout(box);
    // What a paste beyond the box's length left out: said under the box, where the eye is.
    lblFamilyNameNote = line(this, "lblFamilyNameNote");
    lblFamilyNameNote->setText(
        QStringLiteral("A family name holds at most %1 characters; the rest was left out.").arg(kNameCellLength));
    lblFamilyNameNote->hide();
    column->addWidget(lblFamilyNameNote);
    pnlWholeName = new WholeNamePanel(*m_checker, speaker, Qt::Vertical, this);
    pnlWholeName->setEmptyText(QStringLiteral("Type the family name to see how the whole name reads."));
    // The lines under the panel say them.
    pnlWholeName->setKindsLeftOut({QStringLiteral("nicknames")});
    pnlWholeName->setSpeechReasonShown(false);
    column->addWidget(pnlWholeName);
    lblCardNicknames = line(this, "lblCardNicknames");
    lblCardNicknames->setAccessibleName(QStringLiteral("Nicknames"));
    lblCardShortFor = line(this, "lblCardShortFor");
    lblCardShortFor->setAccessibleName(QStringLiteral("Short for"));
    column->addWidget(lblCardNicknames);
    column->addWidget(lblCardShortFor);

    // textEdited is sent for the user's changes but not for setText(), so filling the box in
    // setName() does not count as typing.
    connect(txtFamilyName, &QLineEdit::textEdited, this, &CardWholeName::familyEdited);
    connect(txtFamilyName, &QLineEdit::inputRejected, this, [this] {
        // Shown only when the box is full; familyEdited() hides the note again once the text is
        // shorter than the limit.
        if (txtFamilyName->text().size() >= kNameCellLength)
            lblFamilyNameNote->show();
    });
    connect(txtFamilyName, &QLineEdit::editingFinished, this, &CardWholeName::saveFamilyName);
}

// Defined here, where WholeNameChecker is a complete type, as the unique_ptr needs it to delete
// the checker.
CardWholeName::~CardWholeName() = default;

void CardWholeName::placeInTabOrder(QWidget* before, QWidget* after) {
    // Each call puts its second widget right after its first, so the chain is built from front to
    // back. The button is found by its object name, which must match the one the panel gives it.
    QWidget::setTabOrder(before, txtFamilyName);
    QWidget::setTabOrder(txtFamilyName, pnlWholeName);
    QWidget::setTabOrder(pnlWholeName, pnlWholeName->findChild<QWidget*>(QStringLiteral("cmdSayWholeName")));
    QWidget::setTabOrder(pnlWholeName->findChild<QWidget*>(QStringLiteral("cmdSayWholeName")), after);
}

QString CardWholeName::familyName() const {
    return txtFamilyName->text();
}

void CardWholeName::setName(const QString& name, const QString& sex) {
    m_name = name;
    m_sex = sex;
    // Read until a stored name is found, then kept in m_stored, so later cards do not ask the
    // store again.
    if (!m_storedSet) {
        // The marker default tells a missing setting from a stored empty name. A parent who
        // cleared the box keeps it empty, and the worksheet's name does not come back.
        const QString stored = StoreSettings::Get(m_db, kFamilyKey, kNotStored);
        m_storedSet = stored != kNotStored;
        m_stored = m_storedSet ? CutNameText(CleanNameText(stored)) : QString();
    }
    // Until the parent types one, the worksheet's last name for this name is the family name.
    if (!m_typed)
        txtFamilyName->setText(m_storedSet ? m_stored : worksheetLastName(m_db, name));
    lblFamilyNameNote->hide();

    const QStringList nicknames = m_checker->nicknamesOf(name);
    const QStringList shortFor = m_checker->shortFor(name);
    lblCardNicknames->setText(QStringLiteral("Nicknames: ") + nicknames.join(QStringLiteral(", ")));
    lblCardShortFor->setText(QStringLiteral("Short for: ") + shortFor.join(QStringLiteral(", ")));
    // The captions are set even for empty lists, so the lines are hidden rather than left as a
    // bare "Nicknames: ".
    lblCardNicknames->setVisible(!nicknames.isEmpty());
    lblCardShortFor->setVisible(!shortFor.isEmpty());
    showWholeName(false);
}

void CardWholeName::familyEdited(const QString& text) {
    m_typed = true;
    // A pasted line end, tab or direction mark has no place in a name.
    const QString clean = CleanNameText(text);
    if (clean != text) {
        // Read before setText(), which moves the cursor to the end. Pasting six characters with
        // one tab among them leaves the cursor at 6 - 1 = 5. The qMax covers more characters
        // removed than stand before the cursor.
        const int at = txtFamilyName->cursorPosition() - int(text.size() - clean.size());
        txtFamilyName->setText(clean);
        txtFamilyName->setCursorPosition(qMax(0, at));
    }
    if (clean.size() < kNameCellLength)
        lblFamilyNameNote->hide();
    // Comes after the cleaning, because showWholeName() reads the text from the box.
    showWholeName(true);
}

void CardWholeName::showWholeName(bool soon) {
    pnlWholeName->showWholeName(m_name, QString(), txtFamilyName->text(), m_sex, soon);
}

void CardWholeName::saveFamilyName() {
    // A name taken from the worksheet is not stored until the parent edits the box, so it can
    // still differ from card to card.
    if (!m_typed)
        return;
    const QString family = CutNameText(CleanNameText(txtFamilyName->text())).trimmed();
    // Saving is asked for at several moments; an unchanged name is not written again. Without a
    // stored name even an empty one is written.
    if (m_storedSet && family == m_stored)
        return;
    // The copy changes only when the write succeeds, so after a failure the next call tries again.
    if (StoreSettings::Set(m_db, kFamilyKey, family)) {
        m_stored = family;
        m_storedSet = true;
    }
}

void CardWholeName::hideEvent(QHideEvent* event) {
    // Covers a card closed while the box still has the focus and unsaved text.
    saveFamilyName();
    QWidget::hideEvent(event);
}
