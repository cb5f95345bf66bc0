// SPDX-License-Identifier: MIT
#include "shell/frmInfo.h"

#include "data/Database.h"
#include "data/ProgramEnd.h"
#include "ideas/frmIdeas.h"
#include "namecard/frmNameCard.h"
#include "reports/frmPrintTopN.h"
#include "search/NameSelection.h"
#include "search/SearchTab.h"
#include "shell/LinkLabel.h"
#include "shell/ProgramFont.h"
#include "shell/TabStrip.h"
#include "shell/VersionLine.h"
#include "shell/frmTerms.h"
#include "shell/frmTovinHelp.h"
#include "together/TogetherActions.h"
#include "widgets/HtmlPane.h"
#include "widgets/LayoutUtils.h"
#include "widgets/ScreenLayout.h"
#include "widgets/Twips.h"
#include "worksheets/WorksheetTab.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {
// The HTML pane of each tab that has one: its tab, name, designed place in the frame and page.
struct PanePlace {
    int tab;
    const char* name;
    int left, top, width, height;
    const char* page;
};
constexpr std::array<PanePlace, 3> kPanes{{
    {0, "dhtmThings", 120, 210, 11400, 7350, "things.htm"},
    {1, "dhtmPopular", 120, 240, 11415, 7320, "popular.htm"},
    {4, "dhtmHelp", 120, 240, 11385, 7290, "tovinhelp.htm"},
}};
} // namespace

frmInfo::frmInfo(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("frmInfo"));
    setFont(ProgramFont());

    // The layouts are fixed in twips; where the window is smaller than its layout (a desktop with
    // panels on an 800 x 600 screen) the client area scrolls instead of cutting controls off.
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidgetResizable(true);
    m_client = new QWidget;
    m_scroll->setWidget(m_client);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);

    tabInfo = new TabStrip(m_client);
    tabInfo->setObjectName(QStringLiteral("tabInfo"));
    tabInfo->setFont(ProgramFont());
    Twips::place(tabInfo, 120, 120, 11805, 8460);

    // The frames come after the tab strip, in the order of the tabs: they lie in front of it, and
    // the tab order runs from the tabs into the frame that is shown.
    const auto plainFrame = [this](int index) {
        auto* f = new QWidget(m_client);
        f->setObjectName(QStringLiteral("fraInfo(%1)").arg(index));
        return f;
    };
    m_tabs = {{
        {"Things to Consider", "t", plainFrame(0), {}},
        {"Popular", "p", plainFrame(1), {}},
        {"Search", "s", m_search = new SearchTab(db, m_client), {}},
        // Showing the worksheet sets its note and loads the shortlist.
        {"Worksheet", "w", m_worksheet = new WorksheetTab(db, m_client), [this] { m_worksheet->Activate(); }},
        {"Help", "h", plainFrame(4), {}},
        {"About", "a", plainFrame(5), [this] { DisplayAbout(); }},
    }};
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        tabInfo->addTab(QString::fromLatin1(m_tabs[i].caption), QString::fromLatin1(m_tabs[i].key));
        Twips::place(m_tabs[i].frame, 240, 480, i < 2 ? 11595 : 11580, 7695);
    }
    buildAboutFrame();
    fitClientToLayout();

    connect(tabInfo, &QTabBar::currentChanged, this, &frmInfo::tabInfo_Click);
    // A click on the tab that is already selected is a click too: the Worksheet tab reloads.
    connect(tabInfo, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && index == tabInfo->currentIndex())
            tabInfo_Click();
    });
    // Selecting the tab shows the worksheet; it loads once, through the tab switch, and the
    // worksheet first learns that its shortlist is new.
    connect(m_search, &SearchTab::worksheetRequested, m_worksheet, &WorksheetTab::ShortlistSaved);
    connect(m_search, &SearchTab::worksheetRequested, this, [this] { selectTab(tabOf(m_worksheet)); });
    connect(m_worksheet, &WorksheetTab::printPreviewRequested, this,
            [this](ReportType reportType) { frmPrintTopN::ShowPreview(m_db, reportType, m_topN); });
    // Export and compare; a name taken from the other parent's list reloads the worksheet like a Save.
    auto* together = new TogetherActions(db, this);
    connect(m_worksheet, &WorksheetTab::exportRequested, together, &TogetherActions::ExportChoices);
    connect(m_worksheet, &WorksheetTab::compareRequested, together, &TogetherActions::CompareWith);
    connect(together, &TogetherActions::shortlistChanged, m_worksheet, &WorksheetTab::ShortlistSaved);
    connect(together, &TogetherActions::shortlistChanged, this, [this] {
        if (tabInfo->currentIndex() == tabOf(m_worksheet))
            tabInfo_Click();
    });
    connect(together, &TogetherActions::nameTicked, this, [this](const QString& name, const QString& sex) {
        m_search->ShowSelection(name, sex, NameSelection::TickedOrigins(m_db, name, sex));
    });
    connect(together, &TogetherActions::printPreviewRequested, this,
            [this](ReportType reportType) { frmPrintTopN::ShowPreview(m_db, reportType, m_topN); });
    auto openCard = [this](const QString& name, const QString& sex) { nameCard()->ShowName(name, sex); };
    connect(m_search, &SearchTab::nameCardRequested, this, openCard);
    connect(m_worksheet, &WorksheetTab::nameCardRequested, this, openCard);
    connect(m_search, &SearchTab::ideasRequested, this, [this] { ideas()->ShowIdeas(); });
    connect(m_worksheet, &WorksheetTab::ideasRequested, this, [this] { ideas()->ShowIdeas(); });
    qApp->installEventFilter(this);
}

frmIdeas* frmInfo::ideas() {
    if (!m_ideas) {
        m_ideas = new frmIdeas(m_db, this);
        connect(m_ideas, &frmIdeas::nameCardRequested, this,
                [this](const QString& name, const QString& sex) { nameCard()->ShowName(name, sex); });
        connect(m_ideas, &frmIdeas::selectionChanged, m_search, &SearchTab::ShowSelection);
        // The suggestions pass the figures filters of the Search tab as they stand at each ranking.
        m_ideas->setFilterSource(
            [this] { return IdeasRanking::KeepMatching(m_db, m_search->figureFilters().Clause(false)); });
    }
    return m_ideas;
}

frmNameCard* frmInfo::nameCard() {
    if (!m_card) {
        m_card = new frmNameCard(m_db, nullptr, this);
        connect(m_card, &frmNameCard::selectionChanged, m_search, &SearchTab::ShowSelection);
    }
    return m_card;
}

void frmInfo::buildAboutFrame() {
    QWidget* f = m_tabs[5].frame;
    m_picture = ProgramPicture::Build(f, m_db.applicationFolder(), {{720, 1605}, {840, 1740}, {3840, 480}});
    lblTerms = new LinkLabel(QStringLiteral("(Terms and Conditions Apply)"), f);
    lblTerms->setObjectName(QStringLiteral("lblTerms"));
    Twips::place(lblTerms, 3855, 7185, 4575, 255);
    connect(lblTerms, &LinkLabel::clicked, this, &frmInfo::lblTerms_Click);
}

void frmInfo::Form_Load() {
    m_search->InitialiseNameCondition();
    for (const Tab& t : m_tabs)
        t.frame->hide();
    m_tabs[0].frame->show();
    // The splash hands over its open connection; a main window loaded without one connects itself.
    if (!m_db.isOpen() && !m_db.ConnectDatabase())
        return;
    m_search->FillOrigins();
    m_search->SetDefaultOptions();
    m_topN = m_db.GetTopN();
    m_search->setTopN(m_topN);
    m_worksheet->setTopN(m_topN);
    m_search->InitialiseAlphabet();
    const QString limit = m_db.GetFieldValue("select maxselect from tblsetup ");
    m_search->setSelectionLimit(limit);
    m_worksheet->setSelectionLimit(limit);
    setWindowTitle(ProgramTitle(m_db.GetFieldValue("select versionno from tblsetup ")));
    m_worksheet->setGridEditGuard(false);
    // The panes are made, and told their pages, when their tab is first shown; the first tab's once
    // the window has painted.
    m_pagesTold = true;
    m_search->ClearPagePosition();
    ArrangeControls();
    CenterForm(this);
}

void frmInfo::tabInfo_Click() {
    for (const Tab& t : m_tabs)
        t.frame->hide();
    // Keys are stored in lower case and compared in upper case.
    const QString key = tabInfo->key(tabInfo->currentIndex()).toUpper();
    const Tab* chosen = &m_tabs[0];
    for (const Tab& t : m_tabs)
        if (QString::fromLatin1(t.key).toUpper() == key)
            chosen = &t;
    if (chosen->shown)
        chosen->shown();
    ensurePane(int(chosen - m_tabs.data()));
    chosen->frame->show();
}

void frmInfo::ensurePane(int index) {
    for (size_t i = 0; i < kPanes.size(); ++i) {
        const PanePlace& place = kPanes[i];
        HtmlPane*& view = i == 0 ? dhtmThings : i == 1 ? dhtmPopular : dhtmHelp;
        if (place.tab != index || view)
            continue;
        view = new HtmlPane(m_tabs[index].frame);
        view->setObjectName(QString::fromLatin1(place.name));
        view->setAccessibleName(QString::fromLatin1(m_tabs[index].caption));
        Twips::place(view, place.left, place.top, place.width, place.height);
        // A name on a page (the popular names) opens its card: quillory:card?name=Olivia&sex=G.
        connect(view, &HtmlPane::internalLinkActivated, this, [this](const QUrl& url) {
            if (url.scheme() != QLatin1String(HtmlPane::kProgramScheme) || url.path() != QLatin1String("card"))
                return;
            const QUrlQuery query(url);
            const QString name = query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded).trimmed();
            const QString sex = query.queryItemValue(QStringLiteral("sex")).toUpper();
            if (!name.isEmpty() && (sex == QLatin1String("B") || sex == QLatin1String("G")))
                nameCard()->ShowName(name, sex);
        });
        // The screen's layout, laid once at load, reaches the new pane too, with the window's free space.
        sizePane(i);
        // A missing page shows an error page in its pane; nothing else reacts.
        if (m_pagesTold)
            view->showPage(m_db.applicationFolder(), QString::fromLatin1(place.page));
        view->show();
    }
}

void frmInfo::whenFirstPainted() {
    // Each in an idle slot of its own, so that input that came meanwhile is handled between them;
    // the first slot only lets whatever the paint queued go before the first page is read.
    QTimer::singleShot(0, this, [this] {
        QTimer::singleShot(0, this, [this] {
            ensurePane(0);
            QTimer::singleShot(0, this, [this] { m_search->WarmFirstList(); });
        });
    });
}

int frmInfo::tabOf(const QWidget* frame) const {
    for (size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i].frame == frame)
            return int(i);
    return -1;
}

void frmInfo::DisplayAbout() {
    m_picture.lblVersion->setText(ReadVersionLine(m_db));
}

void frmInfo::Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift) {
    Q_UNUSED(shift);
    if (keyCode != 112 || tabInfo->key(tabInfo->currentIndex()).toUpper() == QLatin1String("H"))
        return;
    keyCode = 0;
    frmTovinHelp::ShowHelp(m_db.applicationFolder(), this);
}

void frmInfo::lblTerms_Click() {
    frmTerms::ShowTerms(m_db.applicationFolder(), this);
}

void frmInfo::ArrangeControls() {
    short width = 0;
    short height = 0;
    GetScreenResolution(width, height);
    ArrangeControls(QSize(width, height));
}

void frmInfo::ArrangeControls(QSize screenPixels) {
    // The thresholds compare the pixel counts as the 16-bit values that the screen query gives.
    const ScreenLayout layout =
        ChooseScreenLayout(static_cast<short>(screenPixels.width()), static_cast<short>(screenPixels.height()));
    m_growth.reset();
    m_extra = QSize();
    m_layout = layout;
    applyLayout(layout);
    m_search->ApplyLayout(layout);
    m_worksheet->ApplyLayout(layout);
    const QRect tab = Twips::geometry(tabInfo);
    m_layoutSize = QSize(tab.right() + 1 + tab.left(), tab.bottom() + 1 + tab.top());
    // From now on a window larger than its layout gives its free space to the panes and lists.
    m_canGrow = true;
    fitClientToLayout();
    growToWindow();
}

void frmInfo::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    growToWindow();
}

void frmInfo::growToWindow() {
    if (!m_canGrow)
        return;
    if (m_growth.isEmpty()) {
        m_growth.add(tabInfo, LayoutGrowth::Wider | LayoutGrowth::Taller);
        for (const Tab& t : m_tabs)
            m_growth.add(t.frame, LayoutGrowth::Wider | LayoutGrowth::Taller);
    }
    const int dx = qMax(0, Twips::fromPixels(m_scroll->width(), this) - m_layoutSize.width());
    const int dy = qMax(0, Twips::fromPixels(m_scroll->height(), this) - m_layoutSize.height());
    m_growth.apply(dx, dy);
    m_extra = QSize(dx, dy);
    for (size_t i = 0; i < kPanes.size(); ++i)
        sizePane(i);
    m_search->Grow(dx, dy);
    m_worksheet->Grow(dx, dy);
    const QRect tab = Twips::geometry(tabInfo);
    m_client->setMinimumSize(Twips::toPixels(tab.right() + 1, this), Twips::toPixels(tab.bottom() + 1, this));
}

void frmInfo::applyLayout(ScreenLayout layout) {
    if (layout == ScreenLayout::Designed)
        return;
    const bool large = layout == ScreenLayout::Large;
    Twips::setWidth(tabInfo, large ? 15000 : 9400);
    Twips::setHeight(tabInfo, large ? 11000 : 6300);
    for (const Tab& t : m_tabs) {
        Twips::setWidth(t.frame, large ? 14800 : 9200);
        Twips::setHeight(t.frame, large ? 10500 : 5900);
    }
    // A pane not made yet is laid out when it is made.
    for (size_t i = 0; i < kPanes.size(); ++i)
        sizePane(i);
}

void frmInfo::sizePane(size_t index) {
    QWidget* view = index == 0 ? dhtmThings : index == 1 ? dhtmPopular : dhtmHelp;
    if (!view)
        return;
    // The designed layout gives each pane a size of its own, the others one size for all three.
    const QSize own = m_layout == ScreenLayout::Designed ? QSize(kPanes[index].width, kPanes[index].height)
                                                         : LayoutPaneSize(m_layout);
    Twips::setWidth(view, own.width() + m_extra.width());
    Twips::setHeight(view, own.height() + m_extra.height());
}

void frmInfo::fitClientToLayout() {
    const QRect tab = Twips::geometry(tabInfo);
    m_client->setMinimumSize(Twips::toPixels(tab.right() + 1, this), Twips::toPixels(tab.bottom() + 1, this));
    // Restored from maximised, the window shows the tab strip with the same margin all round.
    if (!isVisible())
        resize(Twips::toPixels(tab.right() + 1 + tab.left(), this),
               Twips::toPixels(tab.bottom() + 1 + tab.top(), this));
}

void frmInfo::selectTab(int index) {
    if (index == tabInfo->currentIndex())
        tabInfo_Click();
    else
        tabInfo->setCurrentIndex(index);
}

bool frmInfo::eventFilter(QObject* watched, QEvent* event) {
    if (!m_painted && m_pagesTold && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        m_painted = true;
        whenFirstPainted();
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != this)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_F1) {
        int keyCode = 112;
        Form_KeyDown(keyCode, mods);
        return keyCode == 0;
    }
    // Ctrl+Tab and Ctrl+PgDn go to the next tab, Ctrl+Shift+Tab and Ctrl+PgUp to the previous one,
    // from wherever the focus is; the focus then sits on the tabs.
    int step = 0;
    if (mods == Qt::ControlModifier && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_PageDown))
        step = 1;
    else if ((mods == (Qt::ControlModifier | Qt::ShiftModifier) &&
              (key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Tab)) ||
             (mods == Qt::ControlModifier && key->key() == Qt::Key_PageUp))
        step = -1;
    if (step == 0)
        return QWidget::eventFilter(watched, event);
    const int n = tabInfo->count();
    selectTab((tabInfo->currentIndex() + step + n) % n);
    tabInfo->setFocus(Qt::TabFocusReason);
    return true;
}

void frmInfo::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!m_db.prompter().askYesNo(QStringLiteral("Are you sure you want to exit?"), windowTitle()))
        return;
    m_db.CloseDatabase();
    EndProgram(0);
}
