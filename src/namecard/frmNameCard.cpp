// SPDX-License-Identifier: MIT
#include "namecard/frmNameCard.h"

#include "data/StoreSettings.h"
#include "namecard/BirthsChart.h"
#include "namecard/CardWholeName.h"
#include "namecard/EspeakPhonemes.h"
#include "namecard/NameGeneration.h"
#include "namecard/Speaker.h"
#include "search/FiguresText.h"
#include "widgets/Controls.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The locale is fixed, so 12345 reads "12,345" whatever the system's language is.
QString number(qlonglong n) {
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(n);
}

// A text of the card: from the catalogue, so plain, and selectable for copying.
QLabel* cardLabel(QWidget* parent, const char* name, bool wrap = true) {
    auto* l = Controls::label(parent, name);
    l->setWordWrap(wrap);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// A tooltip shows rich text whenever its text looks like markup, and the card's texts come from the
// catalogue: each goes in escaped, as the plain text it is.
void setPlainToolTip(QWidget* w, const QString& text) {
    // The pre-wrap style keeps the text's line breaks, which rich text would otherwise fold into
    // spaces. An empty text clears the tooltip instead of leaving an empty paragraph.
    w->setToolTip(text.isEmpty()
                      ? QString()
                      : QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(text.toHtmlEscaped()));
}

// Tab into a line of links lands on its first link (Shift+Tab on its last), not on the line as a whole,
// so that Enter opens a name at once.
class LinkOnTabFocus : public QObject {
public:
    using QObject::QObject;
    // The key is posted, not sent, so it arrives after the label has handled the focus event
    // itself. The event is passed on as usual, and focus gained by a click is left alone.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
            if (why == Qt::TabFocusReason || why == Qt::BacktabFocusReason)
                QCoreApplication::postEvent(
                    watched, new QKeyEvent(QEvent::KeyPress, why == Qt::TabFocusReason ? Qt::Key_Tab : Qt::Key_Backtab,
                                           Qt::NoModifier));
        }
        return QObject::eventFilter(watched, event);
    }
};

// An "&" in the text marks a shortcut letter only when a buddy is given; without one the label
// shows it as written.
QLabel* heading(QWidget* parent, const QString& text, QWidget* buddy = nullptr) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}
} // namespace

// A speaker passed in stays the caller's; one made here is a child of the window and goes with it.
// The database is held by reference, so it must outlive the window.
frmNameCard::frmNameCard(Database& db, Speaker* speaker, QWidget* parent)
    : QWidget(parent, Qt::Window), m_db(db),
      m_speaker(speaker ? speaker : new Speaker(QStringLiteral("espeak-ng"), Speaker::systemHasAudio, this)) {
    setObjectName(QStringLiteral("frmNameCard"));
    // Closing only hides the window, so its size, place and history are there for the next name.
    setAttribute(Qt::WA_DeleteOnClose, false);
    build();
}

// Runs once, from the constructor, and makes the widgets without a name in them; fill() puts the
// texts in for each card. The tab order and the connections come last because they need the
// widgets to exist.
void frmNameCard::build() {
    setWindowTitle(QStringLiteral("Name card"));
    setAccessibleName(QStringLiteral("Name card"));
    auto* outer = new QVBoxLayout(this);

    // The name, its sex and the tick.
    auto* top = new QHBoxLayout;
    lblCardName = cardLabel(this, "lblCardName", false);
    QFont big = lblCardName->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    lblCardName->setFont(big);
    lblCardSex = cardLabel(this, "lblCardSex", false);
    QFont mid = lblCardSex->font();
    mid.setPointSizeF(mid.pointSizeF() * 1.3);
    lblCardSex->setFont(mid);
    chkCardSelected = new QCheckBox(QStringLiteral("Selected"), this);
    chkCardSelected->setObjectName(QStringLiteral("chkCardSelected"));
    top->addWidget(lblCardName, 0, Qt::AlignBottom);
    top->addSpacing(12);
    top->addWidget(lblCardSex, 0, Qt::AlignBottom);
    top->addStretch(1);
    top->addWidget(chkCardSelected, 0, Qt::AlignBottom);
    outer->addLayout(top);

    // The two columns share the width 4 to 5, so of 900 free pixels the left one gets about 400.
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);

    // Left: origins, how to say it, notes; it scrolls when the notes are long.
    m_aboutScroll = new QScrollArea(this);
    m_aboutScroll->setObjectName(QStringLiteral("scrCardAbout"));
    m_aboutScroll->setAccessibleName(QStringLiteral("About the name"));
    m_aboutScroll->setWidgetResizable(true);
    m_aboutScroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the view and its long texts wrap, so only the height needs
    // scrolling.
    m_aboutScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* about = new QWidget(m_aboutScroll);
    auto* left = new QVBoxLayout(about);
    left->setContentsMargins(0, 0, 8, 0);
    lblCardOrigins = cardLabel(about, "lblCardOrigins");
    lblCardOrigins->setAccessibleName(QStringLiteral("Origins and meanings"));
    left->addWidget(heading(about, QStringLiteral("Origins and meanings")));
    left->addWidget(lblCardOrigins);
    left->addSpacing(8);
    left->addWidget(heading(about, QStringLiteral("How to say it")));
    auto* say = new QHBoxLayout;
    lblCardPronunciation = cardLabel(about, "lblCardPronunciation");
    lblCardPronunciation->setAccessibleName(QStringLiteral("Pronunciation"));
    cmdSayIt = new QPushButton(QStringLiteral("Say it"), about);
    cmdSayIt->setObjectName(QStringLiteral("cmdSayIt"));
    say->addWidget(lblCardPronunciation, 1);
    say->addWidget(cmdSayIt, 0, Qt::AlignTop);
    left->addLayout(say);
    // Why the button is off, or why it could not speak: on screen, and in the tab order, because Tab
    // passes a disabled button by.
    lblSayItReason = cardLabel(about, "lblSayItReason");
    lblSayItReason->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Must follow the call above: setting the interaction flags also sets the label's focus
    // policy, and selectable text alone gives focus by click, not by Tab.
    lblSayItReason->setFocusPolicy(Qt::StrongFocus);
    lblSayItReason->setAccessibleDescription(QStringLiteral("Why Say it cannot speak"));
    lblSayItReason->hide();
    left->addWidget(lblSayItReason);
    left->addSpacing(8);
    // This creates lblCardStyle, which the tab order below needs.
    left->addWidget(buildStyleLine(about));
    // The whole name: the card's name with the family name typed here.
    left->addWidget(heading(about, QStringLiteral("The whole name")));
    m_wholeName = new CardWholeName(m_db, m_speaker, about);
    left->addWidget(m_wholeName);
    left->addSpacing(8);
    left->addWidget(heading(about, QStringLiteral("About the name")));
    lblCardNotes = cardLabel(about, "lblCardNotes");
    lblCardNotes->setAccessibleName(QStringLiteral("Notes"));
    left->addWidget(lblCardNotes);
    lblCardNative = cardLabel(about, "lblCardNative");
    lblCardNative->setAccessibleName(QStringLiteral("Native spelling"));
    left->addWidget(lblCardNative);
    left->addStretch(1);
    m_aboutScroll->setWidget(about);
    body->addWidget(m_aboutScroll, 4);

    // Right: the births and the other spellings.
    auto* right = new QVBoxLayout;
    picBirthsChart = new BirthsChart(this);
    picBirthsChart->setObjectName(QStringLiteral("picBirthsChart"));
    // The chart is made before its heading because the heading takes it as buddy: Alt+B then moves
    // the focus to the chart.
    right->addWidget(heading(this, QStringLiteral("&Babies given the name each year"), picBirthsChart));
    right->addWidget(picBirthsChart, 3);
    lblBirthsNone = cardLabel(this, "lblBirthsNone");
    lblBirthsNone->setAlignment(Qt::AlignCenter);
    lblBirthsNone->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    lblBirthsNone->hide();
    // The same stretch as the chart. fill() shows one of the two at a time, so the rest of the
    // column keeps its share of the height.
    right->addWidget(lblBirthsNone, 3);
    lblCardSummary = cardLabel(this, "lblCardSummary");
    lblCardSummary->setAccessibleName(QStringLiteral("Popularity"));
    lblCardReadout = cardLabel(this, "lblCardReadout");
    lblCardReadout->setAccessibleName(QStringLiteral("Marked year"));
    // The name's figures in the latest year, first: its rank among its sex, its births and its trend.
    lblCardFigures = cardLabel(this, "lblCardFigures");
    lblCardFigures->setAccessibleName(QStringLiteral("Figures"));
    right->addWidget(lblCardFigures);
    right->addWidget(lblCardSummary);
    right->addWidget(lblCardReadout);
    // Creates the year box, needed by the tab order below, and reads the stored year, needed by
    // the first fill().
    buildYear(right);
    right->addSpacing(6);
    lstSpellings = new QListWidget(this);
    lstSpellings->setObjectName(QStringLiteral("lstSpellings"));
    lstSpellings->setAccessibleName(QStringLiteral("Other spellings"));
    lstSpellings->setAccessibleDescription(QStringLiteral("Enter or a click opens the card of a spelling"));
    lblSpellingsHeading = heading(this, QStringLiteral("Other &spellings"), lstSpellings);
    right->addWidget(lblSpellingsHeading);
    right->addWidget(lstSpellings, 2);
    lblSpellingsTotal = cardLabel(this, "lblSpellingsTotal");
    right->addWidget(lblSpellingsTotal);
    body->addLayout(right, 5);

    auto* bottom = new QHBoxLayout;
    cmdCardBack = new QPushButton(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Back"), this);
    cmdCardBack->setObjectName(QStringLiteral("cmdCardBack"));
    cmdCardBack->setAccessibleName(QStringLiteral("Back"));
    cmdCardBack->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    cmdCardForward = new QPushButton(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Forward"), this);
    cmdCardForward->setObjectName(QStringLiteral("cmdCardForward"));
    cmdCardForward->setAccessibleName(QStringLiteral("Forward"));
    cmdCardForward->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    bottom->addWidget(cmdCardBack);
    bottom->addWidget(cmdCardForward);
    bottom->addStretch(1);
    cmdCardClose = new QPushButton(QStringLiteral("Close"), this);
    cmdCardClose->setObjectName(QStringLiteral("cmdCardClose"));
    bottom->addWidget(cmdCardClose);
    outer->addLayout(bottom);

    // Each call places its second widget right after its first, so the chain has to run from front
    // to back. A widget added to the window needs its own link in the chain at the place where it
    // is seen.
    setTabOrder(chkCardSelected, m_aboutScroll);
    setTabOrder(m_aboutScroll, cmdSayIt);
    setTabOrder(cmdSayIt, lblSayItReason);
    setTabOrder(lblSayItReason, lblCardStyle);
    setTabOrder(lblCardStyle, picBirthsChart);
    setTabOrder(picBirthsChart, spnCardYear);
    setTabOrder(spnCardYear, lstSpellings);
    setTabOrder(lstSpellings, cmdCardBack);
    setTabOrder(cmdCardBack, cmdCardForward);
    setTabOrder(cmdCardForward, cmdCardClose);
    m_wholeName->placeInTabOrder(lblSayItReason, picBirthsChart);

    // Connected to clicked, which only the user's action emits. showSelection() sets the box from
    // code, and with a signal for any change of state that would write the selection back.
    connect(chkCardSelected, &QCheckBox::clicked, this, &frmNameCard::chkCardSelected_Click);
    connect(cmdSayIt, &QPushButton::clicked, this, &frmNameCard::cmdSayIt_Click);
    connect(cmdCardClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdCardBack, &QPushButton::clicked, this, &frmNameCard::cmdCardBack_Click);
    connect(cmdCardForward, &QPushButton::clicked, this, &frmNameCard::cmdCardForward_Click);
    connect(picBirthsChart, &BirthsChart::currentYearChanged, this,
            [this](int, const QString& readout) { lblCardReadout->setText(readout); });
    // The list is filled anew by the card it opens: the item goes only once its signal is over.
    auto open = [this](QListWidgetItem* item) {
        const QString name = item->data(Qt::UserRole).toString();
        if (name.isEmpty()) // the count of rare spellings
            return;
        // The name is copied into the timer's function, since the item is deleted when the list is
        // cleared. With the window as context, nothing runs if the window is gone by then.
        QTimer::singleShot(0, this, [this, name] { openSpelling(name); });
    };
    // One action can give both signals, a double click for example. The later call then finds the
    // card already showing that name, and openSpelling() does nothing.
    connect(lstSpellings, &QListWidget::itemClicked, this, open);
    connect(lstSpellings, &QListWidget::itemActivated, this, open);
}

void frmNameCard::ShowName(const QString& name, const QString& sex) {
    // The arguments may refer to text inside m_style or m_card, as openStyle() passes them, and
    // showCard() replaces both. From here on the name and sex are read from m_card only.
    showCard(name, sex);
    // Forward goes once a new name is shown, as in a browser; the same name again adds nothing.
    const Shown now{m_card.name, m_card.sex};
    if (m_at < 0 || m_history.at(m_at).name != now.name || m_history.at(m_at).sex != now.sex) {
        // Cuts off what lies after the card shown before. With Anna, Beth, Clara in the history
        // and Beth shown, m_at is 1; opening Dora keeps two entries and appends, which leaves
        // Anna, Beth, Dora and m_at at 2.
        m_history.resize(m_at + 1);
        m_history.append(now);
        constexpr qsizetype kMost = 100;
        // The oldest entries go first: at 101 one is removed from the front. m_at is set after
        // this, because removing from the front shifts the positions.
        if (m_history.size() > kMost)
            m_history.remove(0, m_history.size() - kMost);
        m_at = m_history.size() - 1;
    }
    showHistory();
}

// Goes through showCard(), not ShowName(), which would cut off the entries that Forward needs. The
// history stays as it is; only m_at moves.
void frmNameCard::cmdCardBack_Click() {
    if (m_at <= 0)
        return;
    --m_at;
    showCard(m_history.at(m_at).name, m_history.at(m_at).sex);
    showHistory();
}

void frmNameCard::cmdCardForward_Click() {
    // With three entries the last is at 2, and 2 + 1 is not below 3: there is nothing ahead.
    if (m_at + 1 >= m_history.size())
        return;
    ++m_at;
    showCard(m_history.at(m_at).name, m_history.at(m_at).sex);
    showHistory();
}

void frmNameCard::showHistory() {
    // The position may lie one outside the history at either end, such as -1 for Back on the first
    // card. The button is then disabled and its texts cleared, so no old name stays on it.
    auto describe = [this](QPushButton* b, qsizetype at, const QString& to, const QString& keys) {
        const bool can = at >= 0 && at < m_history.size();
        b->setEnabled(can);
        // The four texts go in with one call, so a percent sign with a digit inside a name is not
        // taken for a place to fill.
        const QString text =
            can ? QStringLiteral("%1 %2 (%3), %4")
                      .arg(to, m_history.at(at).name,
                           m_history.at(at).sex == QLatin1String("B") ? QStringLiteral("Boy") : QStringLiteral("Girl"),
                           keys)
                : QString();
        setPlainToolTip(b, text);
        b->setAccessibleDescription(text);
    };
    describe(cmdCardBack, m_at - 1, QStringLiteral("Back to"), QStringLiteral("Alt+Left"));
    describe(cmdCardForward, m_at + 1, QStringLiteral("Forward to"), QStringLiteral("Alt+Right"));
}

// The common path of a new name and of Back and Forward: it loads, fills and brings the window up,
// and leaves the history to its callers.
void frmNameCard::showCard(const QString& name, const QString& sex) {
    m_card = NameCard::Load(m_db, name, sex);
    fill();
    if (!m_sized) {
        // Fits an 800 x 600 screen and takes more room on a larger one.
        const QRect avail = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
        // An available width of 1920 gives 1344, cut to 1000; one of 800 gives 560, raised to 760.
        // The outer minimum comes last, so on a very small screen fitting wins over the least
        // size. The height works likewise.
        const int w = std::min(avail.width() - 20, std::max(760, std::min(1000, avail.width() * 7 / 10)));
        const int h = std::min(avail.height() - 40, std::max(540, std::min(780, avail.height() * 3 / 4)));
        resize(w, h);
        // Needs the new size from the line above to find the centre. As m_sized is then set, later
        // cards stay where the user has put the window.
        move(avail.center() - rect().center());
        m_sized = true;
    }
    // The window may be closed, and so hidden, or lie behind another; show() alone would not bring
    // a covered one to the front.
    show();
    raise();
    activateWindow();
}

// The widgets are used again for card after card, so what a card lacks must be cleared or hidden
// here as well, or the text of the name before would stay. Everything shown comes from m_card,
// which must be loaded first.
void frmNameCard::fill() {
    const NameCard& c = m_card;
    setWindowTitle(QStringLiteral("Name card: %1 (%2)").arg(c.name, c.sexText()));
    lblCardName->setText(c.name);
    lblCardSex->setText(c.sexText());
    lblCardOrigins->setText(c.found() ? c.originLines() : QStringLiteral("Not in the catalogue"));

    const QString said = c.pronunciationLine();
    lblCardPronunciation->setText(said.isEmpty() ? QStringLiteral("No pronunciation given") : said);
    // The first call on a speaker may run the program and wait for it; later ones return the kept
    // answer.
    const Speaker::Availability can = m_speaker->availability();
    cmdSayIt->setEnabled(can.available);
    // The tip tests the same spokenForm() that cmdSayIt_Click() speaks, so it tells what the
    // button will do. Setting it for each card also clears an error left by a failed attempt.
    QString tip;
    if (!can.available)
        tip = can.reason;
    else if (EspeakPhonemes::fromPronunciation(spokenForm()).converted())
        tip = QStringLiteral("Says %1 as the pronunciation writes it").arg(c.name);
    else
        tip = QStringLiteral("Says %1 from its spelling: %2")
                  .arg(c.name, c.pronunciation.isEmpty() ? QStringLiteral("the catalogue gives no pronunciation")
                                                         : QStringLiteral("its pronunciation cannot be read out"));
    setPlainToolTip(cmdSayIt, tip);
    cmdSayIt->setAccessibleDescription(tip);
    showSayReason(can.available ? QString() : can.reason);

    lblCardNotes->setText(c.notes.isEmpty() ? QStringLiteral("No notes") : c.notes);
    lblCardNative->setText(QStringLiteral("Native spelling: ") + c.nativeSpelling);
    lblCardNative->setVisible(!c.nativeSpelling.isEmpty());

    picBirthsChart->setSeries(c.births, c.otherBirths, c.sex == QLatin1String("B"));
    lblCardSummary->setText(c.births.summary());
    // A name without figures keeps the full summary from the line above, and the figures line is
    // hidden.
    const std::optional<FiguresText::Figures> figures = FiguresText::Read(m_db, c.name, c.sex);
    lblCardFigures->setText(figures ? FiguresText::CardLine(*figures, c.sex) : QString());
    lblCardFigures->setVisible(figures.has_value());
    // The figures line tells the rank and the trend as the filters class them; the line above keeps the peak.
    if (figures && !c.births.isEmpty()) {
        // The peak stands as a line of its own here, so its first letter is made a capital.
        const QString peak = c.births.peakText();
        lblCardSummary->setText(peak.left(1).toUpper() + peak.mid(1));
    }
    // The chart has been given the new births above, so this readout belongs to this card and not
    // to the one before.
    lblCardReadout->setText(picBirthsChart->readout());
    // Without births an empty chart with a lone "1" on its axis looks broken: a line says so instead.
    const bool none = c.births.isEmpty();
    lblBirthsNone->setText(c.births.noneText());
    lblBirthsNone->setVisible(none);
    picBirthsChart->setVisible(!none);
    lblCardSummary->setVisible(!none);
    lblCardReadout->setVisible(!none);

    lstSpellings->clear();
    const int last = c.births.lastYear();
    // Spellings the data counts as one (Agustín's births are Agustin's) say so, not the babies twice.
    QHash<QString, QString> countedAs;
    // The card's own name goes in first, so a spelling that shares its births refers to the card.
    if (!c.birthsKey.isEmpty())
        countedAs.insert(c.birthsKey, c.name);
    for (const NameCard::Spelling& s : c.spellings) {
        // Zero births are told in words: "Sara: none in 2020" instead of "Sara: 0 in 2020".
        QString line = s.births ? QStringLiteral("%1: %2 in %3").arg(s.name, number(s.births)).arg(last)
                                : QStringLiteral("%1: none in %2").arg(s.name).arg(last);
        // The first spelling with a key is the one that later ones refer to. If Renée and Renee
        // share a key and Renée comes first, the line of Renee ends with ", the same babies as
        // Renée". Spellings without a key are not compared.
        if (!s.birthsKey.isEmpty()) {
            if (const auto it = countedAs.constFind(s.birthsKey); it != countedAs.cend())
                line += QStringLiteral(", the same babies as %1").arg(*it);
            else
                countedAs.insert(s.birthsKey, s.name);
        }
        auto* item = new QListWidgetItem(line, lstSpellings);
        // The line also holds figures, so the bare name is kept beside it for opening the card. An
        // item without this value does not open one.
        item->setData(Qt::UserRole, s.name);
    }
    if (c.rareSpellings)
        new QListWidgetItem(c.rareSpellingsLine(), lstSpellings); // a line, not a name to open
    // A current row lets the keyboard user press Enter as soon as the list has the focus.
    if (lstSpellings->count())
        lstSpellings->setCurrentRow(0);
    lstSpellings->setVisible(lstSpellings->count() > 0);
    lblSpellingsHeading->setVisible(lstSpellings->count() > 0);
    lblSpellingsTotal->setText(c.spellings.isEmpty() && !c.rareSpellings ? QStringLiteral("No other spellings")
                                                                         : c.spellingsLine());
    // These steps read m_card too, so they have to come after it is loaded, like the rest.
    fillStyleAndYear();
    showSelection();
    m_wholeName->setName(c.name, c.sex);
}

void frmNameCard::showSelection() {
    const NameCard::Selection s = m_card.selection();
    chkCardSelected->setEnabled(m_card.found());
    // The third state is allowed only while some origins are selected. Left on, it would let a
    // click stop at the half tick on a card where it means nothing.
    chkCardSelected->setTristate(s == NameCard::Selection::Some);
    chkCardSelected->setCheckState(s == NameCard::Selection::All    ? Qt::Checked
                                   : s == NameCard::Selection::Some ? Qt::PartiallyChecked
                                                                    : Qt::Unchecked);
    chkCardSelected->setAccessibleDescription(
        s == NameCard::Selection::Some ? QStringLiteral("Some of the name's origins are selected") : QString());
}

void frmNameCard::chkCardSelected_Click() {
    // A click ticks every origin of the name and sex, or unticks them all once all are ticked.
    const bool tick = m_card.selection() != NameCard::Selection::All;
    m_card.setSelected(m_db, tick);
    // Qt has already changed the box by itself on the click; this sets it to what the card holds
    // now.
    showSelection();
    // Sent after the change, so the origins it carries are the new ones.
    emit selectionChanged(m_card.name, m_card.sex, m_card.selectedOrigins());
}

// What Say it speaks: the catalogue's form where it is the data's or a checked one; espeak-ng reads
// the spelling itself as well as any form of its own.
QString frmNameCard::spokenForm() const {
    // The result may be empty or fail to convert; Speaker::inputFor() then gives the program the
    // name as written.
    return !m_card.phonemeForm.isEmpty() && m_card.phonemeSource != QLatin1String("espeak") ? m_card.phonemeForm
                                                                                            : m_card.pronunciation;
}

void frmNameCard::cmdSayIt_Click() {
    QString error;
    // True means only that speaking has begun. On failure the reason goes to the tooltip, the
    // screen reader and the line below the button; the button stays enabled for another try, and
    // the next fill() resets all three.
    if (!m_speaker->say(m_card.name, spokenForm(), &error)) {
        setPlainToolTip(cmdSayIt, error);
        cmdSayIt->setAccessibleDescription(error);
        showSayReason(error);
    }
}

void frmNameCard::showSayReason(const QString& reason) {
    lblSayItReason->setText(reason);
    // The text alone would not tell a screen reader's user which button it is about, so the
    // accessible name begins with it.
    lblSayItReason->setAccessibleName(reason.isEmpty() ? QString() : QStringLiteral("Say it: ") + reason);
    lblSayItReason->setVisible(!reason.isEmpty());
}

void frmNameCard::openSpelling(const QString& name) {
    // The same name in other letter case counts as the card already shown, so the history gets no
    // entry for it. Another spelling is opened for the same sex.
    if (name.compare(m_card.name, Qt::CaseInsensitive) != 0)
        ShowName(name, m_card.sex);
}

void frmNameCard::keyPressEvent(QKeyEvent* event) {
    // A plain QWidget does not close on Escape as a dialog does. With a modifier held, the key
    // goes on to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmNameCard::changeEvent(QEvent* event) {
    // The grids may have ticked or unticked the name meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_card.found()) {
        // The event comes both when the window gains and when it loses activation; only the first
        // matters here. Just the selection is read again, so the rest of the card stays as it was.
        m_card.reloadSelection(m_db);
        showSelection();
    }
    QWidget::changeEvent(event);
}

QLabel* frmNameCard::buildStyleLine(QWidget* parent) {
    // Links, one a name: a click, or Tab to it and Enter, opens that name on this card.
    lblCardStyle = new QLabel(parent);
    lblCardStyle->setObjectName(QStringLiteral("lblCardStyle"));
    lblCardStyle->setAccessibleName(QStringLiteral("Names in the same style"));
    lblCardStyle->setAccessibleDescription(QStringLiteral("Tab to a name and press Enter to open its card"));
    lblCardStyle->setWordWrap(true);
    lblCardStyle->setTextFormat(Qt::RichText);
    // Keyboard access to the links also makes the label a stop for Tab, which the event filter
    // below relies on.
    lblCardStyle->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Links are to arrive as linkActivated and not be opened by the desktop: their targets are
    // positions in m_style, not addresses.
    lblCardStyle->setOpenExternalLinks(false);
    lblCardStyle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The filter is a child of the label and is deleted with it.
    lblCardStyle->installEventFilter(new LinkOnTabFocus(lblCardStyle));
    // The label is filled anew by the card it opens: the link goes only once its signal is over.
    connect(lblCardStyle, &QLabel::linkActivated, this,
            [this](const QString& link) { QTimer::singleShot(0, this, [this, link] { openStyle(link); }); });
    return lblCardStyle;
}

void frmNameCard::buildYear(QVBoxLayout* right) {
    lblCardGeneration = cardLabel(this, "lblCardGeneration");
    lblCardGeneration->setAccessibleName(QStringLiteral("Generation"));
    right->addWidget(lblCardGeneration);
    auto* row = new QHBoxLayout;
    spnCardYear = new QSpinBox(this);
    spnCardYear->setObjectName(QStringLiteral("spnCardYear"));
    spnCardYear->setAccessibleName(QStringLiteral("Year"));
    spnCardYear->setAccessibleDescription(QStringLiteral("The name's rank and births in this year"));
    // Typing a year changes nothing until Enter or leaving the box: no rank of year 19 on the way.
    spnCardYear->setKeyboardTracking(false);
    lblCardYear = new QLabel(QStringLiteral("&Year:"), this);
    lblCardYear->setBuddy(spnCardYear);
    lblCardInYear = cardLabel(this, "lblCardInYear", false);
    lblCardInYear->setAccessibleName(QStringLiteral("In the chosen year"));
    // On the line of the box's text, not at its top.
    lblCardInYear->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(lblCardYear);
    row->addWidget(spnCardYear);
    row->addSpacing(6);
    row->addWidget(lblCardInYear, 1);
    right->addLayout(row);

    bool ok = false;
    // A year that was never stored, or a text that is not a number, leaves ok false and gives the
    // default. The box gets its value later, from fillStyleAndYear(), once a card brings its range
    // of years.
    m_year = StoreSettings::Get(m_db, QString::fromLatin1(NameGeneration::kYearKey)).toInt(&ok);
    if (!ok)
        m_year = NameGeneration::kDefaultYear;
    connect(spnCardYear, &QSpinBox::valueChanged, this, [this](int year) {
        if (year == m_year)
            return;
        // Set before showYear(), and stored at once, so the choice holds for later cards and later
        // windows too.
        m_year = year;
        StoreSettings::Set(m_db, QString::fromLatin1(NameGeneration::kYearKey), QString::number(year));
        showYear();
    });
}

void frmNameCard::fillStyleAndYear() {
    const NameCard& c = m_card;
    const bool boys = c.sex == QLatin1String("B");
    m_style = c.found() ? SameStyle::Nearest(m_db, c.name, c.sex) : QList<SameStyle::Neighbour>();
    QStringList links;
    // The link holds the position in m_style, not the name, and openStyle() looks the name up
    // there. The list and the label must therefore change together, as they do here. The visible
    // name is escaped because the label reads its text as rich text.
    for (qsizetype i = 0; i < m_style.size(); ++i)
        links << QStringLiteral("<a href=\"%1\">%2</a>").arg(i).arg(m_style.at(i).name.toHtmlEscaped());
    lblCardStyle->setText(links.isEmpty() ? QString()
                                          : QStringLiteral("In the same style: ") + links.join(QStringLiteral(", ")));
    lblCardStyle->setVisible(!links.isEmpty());

    const QString generation = NameGeneration::Line(c.name, boys, c.births);
    lblCardGeneration->setText(generation);
    lblCardGeneration->setVisible(!generation.isEmpty());
    // Without births there are no years to choose from, so the whole row is hidden.
    const bool any = !c.births.isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{lblCardYear, spnCardYear, lblCardInYear})
        w->setVisible(any);
    // The years of the data; the chosen year itself stays as the parent set it.
    const QSignalBlocker quiet(spnCardYear);
    // Narrowing the range can move the box's value, and unblocked that would be stored as the
    // parent's choice. With 1990 chosen and data from 1880 to 1950 the box shows 1950, m_year
    // stays 1990, and the next card that has 1990 shows it again. The maximum keeps the range from
    // running backwards.
    spnCardYear->setRange(c.births.firstYear(), std::max(c.births.firstYear(), c.births.lastYear()));
    spnCardYear->setValue(m_year);
    // Called directly, because the blocked signal does not reach the handler that would do it.
    showYear();
}

void frmNameCard::showYear() {
    // Taken from the box and not from m_year: where the chosen year lies outside the data, the
    // text must match the year on screen.
    const int year = spnCardYear->value();
    lblCardInYear->setText(NameGeneration::YearLine(m_card.births, year, m_card.sex == QLatin1String("B")));
}

void frmNameCard::openStyle(const QString& link) {
    bool ok = false;
    const int i = link.toInt(&ok);
    // Only a whole number within the current list opens a card; other text does nothing. The new
    // card is for the same sex, and filling it replaces m_style.
    if (ok && i >= 0 && i < m_style.size())
        ShowName(m_style.at(i).name, m_card.sex);
}
