// SPDX-License-Identifier: MIT
#include "wholename/WholeNamePanel.h"

#include "namecard/Speaker.h"
#include "wholename/WholeNameChecker.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
// Shows a whole name with its findings and has it spoken on request. showWholeName stores the
// parts and either refreshes at once or starts the pause timer; refresh alone rebuilds the view,
// and it returns early when the parts are those already shown. Code here that changes something
// else in the view therefore clears m_shownParts before calling it. Whether speech works is found
// out at the first name that is not empty, and showSpeech brings the answer back into the view.
constexpr int kPauseMs = 250;
}

// A speaker made here is a child of the panel and is deleted with it. m_parts starts as four empty
// strings, so that refresh can read all four positions and sees a difference from the still empty
// m_shownParts.
WholeNamePanel::WholeNamePanel(WholeNameChecker& checker, Speaker* speaker, Qt::Orientation orientation,
                               QWidget* parent)
    : QFrame(parent), m_checker(checker),
      m_speaker(speaker ? speaker : new Speaker(QStringLiteral("espeak-ng"), Speaker::systemHasAudio, this)),
      m_parts(4), m_emptyText(QStringLiteral("Type a first and a last name to see how the whole name reads.")) {
    setObjectName(QStringLiteral("pnlWholeName"));
    setAccessibleName(QStringLiteral("Whole name"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    txtWholeNameFindings = new QTextBrowser(this);
    txtWholeNameFindings->setObjectName(QStringLiteral("txtWholeNameFindings"));
    txtWholeNameFindings->setAccessibleName(QStringLiteral("Findings for the whole name"));
    txtWholeNameFindings->setOpenLinks(false);
    // Tab moves on to the next widget instead of staying in the text view.
    txtWholeNameFindings->setTabChangesFocus(true);
    txtWholeNameFindings->setFrameShape(QFrame::NoFrame);
    // A long name without blanks still wraps inside the view.
    txtWholeNameFindings->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    cmdSayWholeName = new QPushButton(QStringLiteral("Say the whole name"), this);
    cmdSayWholeName->setObjectName(QStringLiteral("cmdSayWholeName"));
    if (orientation == Qt::Horizontal) {
        // The view's own size hint is ignored, so long findings cannot push the panel larger.
        txtWholeNameFindings->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(4, 2, 4, 4);
        row->addWidget(txtWholeNameFindings, 1);
        row->addWidget(cmdSayWholeName, 0, Qt::AlignTop);
    } else {
        txtWholeNameFindings->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // Set before the refresh that ends the constructor, so that the first text is already
        // measured for its height.
        m_fitHeight = true;
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(4, 2, 4, 4);
        column->addWidget(txtWholeNameFindings);
        column->addWidget(cmdSayWholeName, 0, Qt::AlignLeft);
    }
    setFocusProxy(txtWholeNameFindings);
    fitSayButton();

    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &WholeNamePanel::refresh);
    connect(cmdSayWholeName, &QPushButton::clicked, this, &WholeNamePanel::cmdSayWholeName_Click);
    refresh();
}

void WholeNamePanel::setEmptyText(const QString& text) {
    m_emptyText = text;
    // The parts have not changed, so without this refresh would return early; an empty list never
    // equals the four parts.
    m_shownParts.clear();
    refresh();
}

void WholeNamePanel::showWholeName(const QString& first, const QString& middle, const QString& last, const QString& sex,
                                   bool soon) {
    m_parts = {first, middle, last, sex};
    if (soon) {
        // Starting a running timer restarts it: keys at 0, 100 and 200 ms lead to one refresh, at
        // 450 ms.
        m_pause.start();
        return;
    }
    m_pause.stop();
    refresh();
}

void WholeNamePanel::flush() {
    if (m_pause.isActive()) {
        m_pause.stop();
        refresh();
    }
}

void WholeNamePanel::refresh() {
    if (m_parts == m_shownParts)
        return;
    // Noted before the rebuild, because showSpeech may clear it again further down to force a
    // second pass.
    m_shownParts = m_parts;
    m_wholeName = WholeNameText(m_parts.at(0), m_parts.at(1), m_parts.at(2));
    m_lines.clear();
    for (const WholeName::Finding& f : m_checker.check(m_parts.at(0), m_parts.at(1), m_parts.at(2), m_parts.at(3)))
        if (!m_leftOut.contains(f.kind))
            m_lines << FindingLine(f);

    // Plain text into the document, never markup: the name in bold, then one paragraph a finding.
    QTextDocument* doc = txtWholeNameFindings->document();
    doc->clear();
    QTextCursor at(doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat plain;
    QTextBlockFormat spaced;
    spaced.setTopMargin(2);
    if (m_wholeName.isEmpty()) {
        at.insertText(m_emptyText, plain);
    } else {
        at.insertText(m_wholeName, bold);
        for (const QString& line : m_lines) {
            at.insertBlock(spaced, plain);
            at.insertText(line, plain);
        }
    }
    if (!m_speechReason.isEmpty() && m_speechReasonShown) {
        at.insertBlock(spaced, plain);
        at.insertText(QStringLiteral("Say the whole name: ") + m_speechReason, plain);
    }
    // Measured only now, when all the text is in the document.
    fitFindingsHeight();
    txtWholeNameFindings->setAccessibleDescription(m_wholeName.isEmpty() ? m_emptyText : m_wholeName);
    txtWholeNameFindings->moveCursor(QTextCursor::Start);

    if (!m_speechChecked && !m_wholeName.isEmpty()) {
        // Once, when there is first something to say: the check runs the program.
        m_speechChecked = true;
        const Speaker::Availability can = m_speaker->availability();
        showSpeech(can.available ? QString() : can.reason);
    } else {
        // Later passes do not ask the speaker again: the button follows the remembered reason and
        // whether there is a name.
        cmdSayWholeName->setEnabled(m_speechChecked && m_speechReason.isEmpty() && !m_wholeName.isEmpty());
    }
}

void WholeNamePanel::showSpeech(const QString& reason) {
    const bool changed = reason != m_speechReason;
    m_speechReason = reason;
    cmdSayWholeName->setEnabled(reason.isEmpty() && !m_wholeName.isEmpty());
    // A tool tip reads a text that looks like markup as markup: the reason goes in escaped.
    cmdSayWholeName->setToolTip(
        reason.isEmpty() ? QString()
                         : QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(reason.toHtmlEscaped()));
    cmdSayWholeName->setAccessibleDescription(reason);
    // The reason is part of the view's text, so a new one needs a rebuild. An unchanged one does
    // not, which also ends the calls back and forth with refresh.
    if (changed) {
        m_shownParts.clear();
        refresh();
    }
}

void WholeNamePanel::setSpeaker(Speaker* speaker) {
    m_speaker = speaker;
    // The earlier answer belonged to the other speaker, so the check is due again, at once if a
    // name is shown and otherwise with the next one.
    m_speechChecked = false;
    m_speechReason.clear();
    m_shownParts.clear();
    refresh();
}

void WholeNamePanel::cmdSayWholeName_Click() {
    // A name typed within the pause is not in m_wholeName yet; without this the previous one would
    // be spoken.
    flush();
    if (m_wholeName.isEmpty())
        return;
    // The name goes to espeak-ng on its standard input, as the card's Say it does.
    QString error;
    // A failure shows its reason and disables the button, which stays so until setSpeaker clears
    // the reason.
    if (!m_speaker->say(m_wholeName, QString(), &error))
        showSpeech(error);
}

void WholeNamePanel::fitFindingsHeight() {
    if (!m_fitHeight)
        return;
    // Under the findings there is room to scroll (the card's column): the view shows them whole,
    // from four lines up to a dozen.
    QTextDocument* doc = txtWholeNameFindings->document();
    // The width comes first, because the wrapping at that width decides the document's height.
    doc->setTextWidth(txtWholeNameFindings->viewport()->width());
    const int line = txtWholeNameFindings->fontMetrics().lineSpacing();
    const int frame = 2 * txtWholeNameFindings->frameWidth() + 4;
    // With a line spacing of 16 and no frame, a document 100 high gives 102 + 4 = 106; one 300
    // high stops at 192 + 4 = 196, and the view scrolls.
    const int height = qBound(4 * line, int(doc->size().height()) + 2, 12 * line) + frame;
    // Setting the height can bring another resize event and so another call of this method;
    // leaving an equal height alone ends that circle.
    if (txtWholeNameFindings->height() != height)
        txtWholeNameFindings->setFixedHeight(height);
}

void WholeNamePanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // A new width wraps the text differently and so changes the height it needs.
    fitFindingsHeight();
}

void WholeNamePanel::fitSayButton() {
    // The caption whole in the program's font, whatever the style measured it in.
    QStyleOptionButton option;
    option.initFrom(cmdSayWholeName);
    const QSize text = cmdSayWholeName->fontMetrics().size(Qt::TextShowMnemonic, cmdSayWholeName->text());
    const int margins = 2 * cmdSayWholeName->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, cmdSayWholeName);
    // Only a lower bound with a little to spare, so the layout or the style may still make the
    // button wider.
    cmdSayWholeName->setMinimumWidth(text.width() + margins + 12);
}

void WholeNamePanel::changeEvent(QEvent* event) {
    // Either of these can change the measured caption or the style's margin, so the width is
    // worked out again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitSayButton();
    QFrame::changeEvent(event);
}

// Keys that the focused child leaves unhandled arrive here, since Qt passes them on to the parent
// widget.
void WholeNamePanel::keyPressEvent(QKeyEvent* event) {
    // Esc closes the worksheet's strip; elsewhere (the card) it goes on to the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        isSignalConnected(QMetaMethod::fromSignal(&WholeNamePanel::closeRequested))) {
        emit closeRequested();
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}
