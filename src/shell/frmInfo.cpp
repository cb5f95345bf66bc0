// SPDX-License-Identifier: MIT
#include "shell/frmInfo.h"

#include "data/Database.h"
#include "data/ProgramEnd.h"
#include "reports/frmPrintTopN.h"
#include "search/SearchTab.h"
#include "shell/VersionLine.h"
#include "widgets/LayoutUtils.h"
#include "widgets/Twips.h"
#include "worksheets/WorksheetTab.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QTabBar>
#include <QUrl>
#include <QWebEngineView>

namespace {
struct TabSpec {
    const char* caption;
    const char* key;
};
constexpr TabSpec kTabs[] = {{"Things to Consider", "t"}, {"Popular", "p"}, {"Search", "s"},
                             {"Worksheet", "w"},          {"Help", "h"},    {"About", "a"}};

QWebEngineView* pane(QWidget* frame, const char* name, int l, int t, int w, int h) {
    auto* view = new QWebEngineView(frame);
    view->setObjectName(QString::fromLatin1(name));
    Twips::place(view, l, t, w, h);
    return view;
}
} // namespace

frmInfo::frmInfo(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("frmInfo"));
    tabInfo = new QTabBar(this);
    tabInfo->setObjectName(QStringLiteral("tabInfo"));
    for (const TabSpec& t : kTabs) {
        const int i = tabInfo->addTab(QString::fromLatin1(t.caption));
        tabInfo->setTabData(i, QString::fromLatin1(t.key));
    }
    Twips::place(tabInfo, 120, 120, 11805, 8460);

    for (int i = 0; i < 6; ++i) {
        if (i == 2) {
            m_search = new SearchTab(db, this);
            fraInfo[i] = m_search;
        } else if (i == 3) {
            m_worksheet = new WorksheetTab(db, m_search->measuringLabel(), this);
            fraInfo[i] = m_worksheet;
        } else {
            fraInfo[i] = new QWidget(this);
            fraInfo[i]->setObjectName(QStringLiteral("fraInfo(%1)").arg(i));
        }
        Twips::place(fraInfo[i], 240, 480, i < 2 ? 11595 : 11580, 7695);
    }
    dhtmThings = pane(fraInfo[0], "dhtmThings", 120, 210, 11400, 7350);
    dhtmPopular = pane(fraInfo[1], "dhtmPopular", 120, 240, 11415, 7320);
    dhtmHelp = pane(fraInfo[4], "dhtmHelp", 120, 240, 11385, 7290);
    buildAboutFrame();

    connect(tabInfo, &QTabBar::currentChanged, this, &frmInfo::tabInfo_Click);
    connect(m_search, &SearchTab::worksheetRequested, this, [this] {
        tabInfo->setCurrentIndex(3);
        m_worksheet->Activate();
    });
    connect(m_worksheet, &WorksheetTab::printPreviewRequested, this,
            [this](const QString& reportType) { frmPrintTopN::ShowPreview(m_db, reportType, m_topN); });
}

void frmInfo::buildAboutFrame() {
    QWidget* f = fraInfo[5];
    lblImageBK = new QLabel(f);
    lblImageBK->setObjectName(QStringLiteral("lblImageBK"));
    lblImageBK->setAutoFillBackground(true);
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
    Twips::place(lblVersion, 3840, 840, 4575, 255);
    lblTerms = new QLabel(QStringLiteral("(Terms and Conditions Apply)"), f);
    lblTerms->setObjectName(QStringLiteral("lblTerms"));
    Twips::place(lblTerms, 3855, 7185, 4575, 255);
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
    const QDir folder(m_db.applicationFolder());
    dhtmPopular->setUrl(QUrl::fromLocalFile(folder.filePath(QStringLiteral("popular.htm"))));
    dhtmHelp->setUrl(QUrl::fromLocalFile(folder.filePath(QStringLiteral("tovinhelp.htm"))));
    dhtmThings->setUrl(QUrl::fromLocalFile(folder.filePath(QStringLiteral("things.htm"))));
    CenterForm(this);
}

void frmInfo::tabInfo_Click() {
    for (QWidget* f : fraInfo)
        f->hide();
    const QString key = tabInfo->tabData(tabInfo->currentIndex()).toString().toUpper();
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

void frmInfo::DisplayAbout() { lblVersion->setText(ReadVersionLine(m_db)); }

void frmInfo::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!m_db.prompter().askYesNo(QStringLiteral("Are you sure you want to exit?"), windowTitle()))
        return;
    m_db.CloseDatabase();
    EndProgram(0);
}
