// SPDX-License-Identifier: MIT
#include "shell/frmInfo.h"

#include "data/Database.h"
#include "data/ProgramEnd.h"
#include "namecard/frmNameCard.h"
#include "reports/frmPrintTopN.h"
#include "search/SearchTab.h"
#include "shell/LinkLabel.h"
#include "shell/ProgramFont.h"
#include "shell/ScreenLayout.h"
#include "shell/TabStrip.h"
#include "shell/VersionLine.h"
#include "shell/frmTerms.h"
#include "shell/frmTovinHelp.h"
#include "widgets/HtmlPane.h"
#include "widgets/LayoutUtils.h"
#include "widgets/Twips.h"
#include "worksheets/WorksheetTab.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {
struct TabSpec {
    const char* caption;
    const char* key;
};
constexpr TabSpec kTabs[] = {{"Things to Consider", "t"}, {"Popular", "p"}, {"Search", "s"},
                             {"Worksheet", "w"},          {"Help", "h"},    {"About", "a"}};

QWebEngineView* pane(QWidget* frame, const char* name, const char* accessibleName, int l, int t, int w, int h) {
    auto* view = new HtmlPane(frame);
    view->setObjectName(QString::fromLatin1(name));
    view->setAccessibleName(QString::fromLatin1(accessibleName));
    Twips::place(view, l, t, w, h);
    return view;
}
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
    for (const TabSpec& t : kTabs)
        tabInfo->addTab(QString::fromLatin1(t.caption), QString::fromLatin1(t.key));
    Twips::place(tabInfo, 120, 120, 11805, 8460);

    // The frames come after the tab strip: they lie in front of it, and the tab order runs from the
    // tabs into the frame that is shown.
    for (int i = 0; i < 6; ++i) {
        if (i == 2) {
            m_search = new SearchTab(db, m_client);
            fraInfo[i] = m_search;
        } else if (i == 3) {
            m_worksheet = new WorksheetTab(db, m_search->measuringLabel(), m_client);
            fraInfo[i] = m_worksheet;
        } else {
            fraInfo[i] = new QWidget(m_client);
            fraInfo[i]->setObjectName(QStringLiteral("fraInfo(%1)").arg(i));
        }
        Twips::place(fraInfo[i], 240, 480, i < 2 ? 11595 : 11580, 7695);
    }
    dhtmThings = pane(fraInfo[0], "dhtmThings", kTabs[0].caption, 120, 210, 11400, 7350);
    dhtmPopular = pane(fraInfo[1], "dhtmPopular", kTabs[1].caption, 120, 240, 11415, 7320);
    dhtmHelp = pane(fraInfo[4], "dhtmHelp", kTabs[4].caption, 120, 240, 11385, 7290);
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
    connect(m_search, &SearchTab::worksheetRequested, this, [this] {
        if (tabInfo->currentIndex() == 3)
            tabInfo_Click();
        else
            tabInfo->setCurrentIndex(3);
    });
    connect(m_worksheet, &WorksheetTab::printPreviewRequested, this,
            [this](const QString& reportType) { frmPrintTopN::ShowPreview(m_db, reportType, m_topN); });
    auto openCard = [this](const QString& name, const QString& sex) { nameCard()->ShowName(name, sex); };
    connect(m_search, &SearchTab::nameCardRequested, this, openCard);
    connect(m_worksheet, &WorksheetTab::nameCardRequested, this, openCard);
    qApp->installEventFilter(this);
}

frmNameCard* frmInfo::nameCard() {
    if (!m_card) {
        m_card = new frmNameCard(m_db, nullptr, this);
        connect(m_card, &frmNameCard::selectionChanged, m_search, &SearchTab::ShowSelection);
    }
    return m_card;
}

void frmInfo::buildAboutFrame() {
    QWidget* f = fraInfo[5];
    // Made before the picture, so that it lies behind it and shows as its shadow.
    lblImageBK = new QLabel(f);
    lblImageBK->setObjectName(QStringLiteral("lblImageBK"));
    lblImageBK->setAutoFillBackground(true);
    QPalette shadow = lblImageBK->palette();
    shadow.setColor(QPalette::Window, palette().color(QPalette::Dark));
    lblImageBK->setPalette(shadow);
    Twips::place(lblImageBK, 840, 1740, 2655, 4095);
    ImgImage = new QLabel(f);
    ImgImage->setObjectName(QStringLiteral("ImgImage"));
    ImgImage->setScaledContents(true);
    ImgImage->setPixmap(QPixmap(QDir(m_db.applicationFolder()).filePath(QStringLiteral("splash.jpg"))));
    Twips::place(ImgImage, 720, 1605, 2655, 4095);
    lblProgramName = new QLabel(QStringLiteral("Quillory"), f);
    lblProgramName->setObjectName(QStringLiteral("lblProgramName"));
    Twips::place(lblProgramName, 3840, 480, 4575, 255);
    lblVersion = new QLabel(f);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    // The version line is read from the store.
    lblVersion->setTextFormat(Qt::PlainText);
    lblVersion->setAccessibleDescription(QStringLiteral("Version"));
    Twips::place(lblVersion, 3840, 840, 4575, 255);
    lblTerms = new LinkLabel(QStringLiteral("(Terms and Conditions Apply)"), f);
    lblTerms->setObjectName(QStringLiteral("lblTerms"));
    Twips::place(lblTerms, 3855, 7185, 4575, 255);
    connect(lblTerms, &LinkLabel::clicked, this, &frmInfo::lblTerms_Click);
}

void frmInfo::Form_Load() {
    m_search->InitialiseNameCondition();
    for (QWidget* f : fraInfo)
        f->hide();
    fraInfo[0]->show();
    if (!m_db.ConnectDatabase())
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
    // A missing page shows the browser's own error page in its pane; nothing else reacts.
    const QDir folder(m_db.applicationFolder());
    dhtmPopular->setUrl(QUrl::fromLocalFile(folder.filePath(QStringLiteral("popular.htm"))));
    dhtmHelp->setUrl(QUrl::fromLocalFile(folder.filePath(QStringLiteral("tovinhelp.htm"))));
    dhtmThings->setUrl(QUrl::fromLocalFile(folder.filePath(QStringLiteral("things.htm"))));
    if (auto* page = m_search->findChild<QLabel*>(QStringLiteral("lblPage")))
        page->clear();
    ArrangeControls();
    CenterForm(this);
}

void frmInfo::tabInfo_Click() {
    for (QWidget* f : fraInfo)
        f->hide();
    const QString key = tabInfo->key(tabInfo->currentIndex()).toUpper();
    int frame = 0;
    if (key == QLatin1String("T"))
        frame = 0;
    else if (key == QLatin1String("P"))
        frame = 1;
    else if (key == QLatin1String("S"))
        frame = 2;
    else if (key == QLatin1String("H"))
        frame = 4;
    else if (key == QLatin1String("W")) {
        frame = 3;
        m_worksheet->Activate();
    } else if (key == QLatin1String("A")) {
        frame = 5;
        DisplayAbout();
    }
    fraInfo[frame]->show();
}

void frmInfo::DisplayAbout() {
    lblVersion->setText(ReadVersionLine(m_db));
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
    switch (ChooseScreenLayout(static_cast<short>(screenPixels.width()), static_cast<short>(screenPixels.height()))) {
    case ScreenLayout::Large:
        ApplyLargeLayout(this);
        break;
    case ScreenLayout::Small:
        ApplySmallLayout(this);
        break;
    case ScreenLayout::Designed:
        break;
    }
    m_search->AlignLabels();
    fitClientToLayout();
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
