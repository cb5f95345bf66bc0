// SPDX-License-Identifier: MIT
#include "reports/frmPrintTopN.h"

#include "data/Database.h"
#include "data/InstalledFiles.h"
#include "reports/PrintSeam.h"
#include "reports/ReportHtml.h"
#include "reports/ReportRows.h"
#include "web/WebEngine.h"
#include "web/WebModule.h"
#include "widgets/BusyCursor.h"
#include "widgets/ContextMenuGuard.h"
#include "widgets/LayoutUtils.h"
#include "widgets/ScreenLayout.h"
#include "widgets/Twips.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QUrl>

namespace {
frmPrintTopN* s_instance = nullptr;
// The report view outlives its window: the next preview takes it over, with the renderer it has
// running, rather than start a browser of its own.
QPointer<QWidget> s_keptView;

// The kept view goes before the browser engine's own end, which would find its page still open.
void dropKeptView() {
    delete s_keptView.data();
}

// The page text as a script string literal: nothing of it can end the literal or run as script.
QString scriptString(const QString& text) {
    QString json = QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    json = json.mid(1, json.size() - 2);
    json.replace(QChar(0x2028), QStringLiteral("\\u2028"));
    json.replace(QChar(0x2029), QStringLiteral("\\u2029"));
    return json;
}
} // namespace

frmPrintTopN::frmPrintTopN(Database& db, WebEngine& web, ReportType reportType, const QString& topN)
    : QWidget(nullptr), m_db(db), m_web(web), m_reportType(reportType), m_topN(topN) {
    setObjectName(QStringLiteral("frmPrintTopN"));
    setAttribute(Qt::WA_DeleteOnClose);
    WebBrowser1 = s_keptView ? s_keptView.data() : m_web.newView(nullptr);
    s_keptView = nullptr;
    WebBrowser1->setParent(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->show();
    Twips::place(WebBrowser1, 0, 0, 11800, 8000);
    m_web.onLoadFinished(WebBrowser1, this, [this](bool ok) { WebBrowser1_DocumentComplete(ok); });
    m_web.onPrintRequested(WebBrowser1, this, [this] { PrintPage(*WebBrowser1, m_db.prompter()); });
}

frmPrintTopN::~frmPrintTopN() {
    if (s_instance == this)
        Form_Unload();
    KeepView();
}

void frmPrintTopN::KeepView() {
    if (s_keptView || !WebBrowser1)
        return;
    WebBrowser1->disconnect(this);
    WebBrowser1->setParent(nullptr);
    // The closed report is dropped, so that the next window never shows it while its own page loads;
    // no navigation, whose end would be taken for the next window's blank page.
    m_web.runJavaScript(WebBrowser1, QStringLiteral("if (document.body) document.body.innerHTML = '';"), {});
    static const bool dropAtEnd = [] {
        qAddPostRoutine(dropKeptView);
        return true;
    }();
    Q_UNUSED(dropAtEnd);
    s_keptView = WebBrowser1;
    WebBrowser1 = nullptr;
}

frmPrintTopN* frmPrintTopN::Instance() {
    return s_instance;
}

frmPrintTopN* frmPrintTopN::ShowPreview(Database& db, ReportType reportType, const QString& topN) {
    if (s_instance) {
        if (s_instance->isMinimized())
            s_instance->showNormal();
        s_instance->show();
        s_instance->raise();
        s_instance->activateWindow();
        return s_instance;
    }
    WebEngine* web = WebModule::Engine(db.prompter(),
                                       QStringLiteral("The report preview is not available without the page viewer."));
    if (!web)
        return nullptr;
    s_instance = new frmPrintTopN(db, *web, reportType, topN);
    s_instance->Form_Load();
    s_instance->show();
    return s_instance;
}

void frmPrintTopN::Form_Load() {
    // The blank document carries the application folder as its address, so that the page built
    // into it may show the logo file from there; a page at about:blank may not load local files.
    // Its head keeps the report's style sheet, which the page put into its body leaves in place.
    m_web.setHtml(WebBrowser1, ReportDocument(),
                  QUrl::fromLocalFile(QDir(m_db.applicationFolder()).absolutePath() + QLatin1Char('/')));
    short width = 0;
    short height = 0;
    GetScreenResolution(width, height);
    SizeForScreen(width, height);
    if (m_reportType == ReportType::Together)
        setWindowTitle(QStringLiteral("Our Top ") + m_topN + QStringLiteral(" together"));
    else
        setWindowTitle(m_reportType == ReportType::TopN
                           ? QStringLiteral("Top ") + m_topN + QStringLiteral(" Tovin Names Report")
                           : QStringLiteral("Tovin Full Name and Initial Report"));
    CenterForm(this);
    HookMouse();
}

void frmPrintTopN::SizeForScreen(short width, short height) {
    switch (ChooseScreenLayout(width, height)) {
    case ScreenLayout::Large:
        Twips::place(WebBrowser1, 0, 0, 14360, 10520);
        break;
    case ScreenLayout::Small:
        Twips::place(WebBrowser1, 0, 0, 8600, 6200);
        break;
    case ScreenLayout::Designed:
        Twips::place(WebBrowser1, 0, 0, 11800, 8000);
        break;
    }
    resize(WebBrowser1->size());
}

void frmPrintTopN::Form_Unload() {
    s_instance = nullptr;
    UnhookMouse();
}

void frmPrintTopN::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted() && s_instance == this)
        Form_Unload();
}

void frmPrintTopN::WebBrowser1_DocumentComplete(bool ok) {
    // The page is built once, into the blank document; it is not refreshed while the window is open.
    if (m_built || !ok)
        return;
    m_built = true;
    BusyCursor busy;
    BuildReportHtml();
}

void frmPrintTopN::BuildReportHtml() {
    // After a failed query (already reported) the page stays blank rather than print a report
    // that lacks rows.
    // The logo comes from the folder that holds it: the installation's own, or the installed pages.
    const QString logo = InstalledFiles::FindPage(m_db.applicationFolder(), QStringLiteral("logocust.jpg"));
    const QString folder = ReportLogoFolder(QFileInfo(logo).absolutePath());
    QString page;
    if (m_reportType == ReportType::Together) {
        const std::optional<TogetherReport> report = ReadTogetherReport(m_db);
        if (!report)
            return;
        page = BuildTogetherReportHtml(folder, m_topN, *report);
    } else {
        const std::optional<ReportRows> rows = ReadReportRows(m_db, m_reportType);
        if (!rows)
            return;
        page = ::BuildReportHtml(m_reportType, folder, m_topN, *rows);
    }
    const QString script = QStringLiteral("document.body.innerHTML = ") + scriptString(page) + QLatin1Char(';');
    m_web.runJavaScript(WebBrowser1, script, [self = QPointer<frmPrintTopN>(this)](const QVariant&) {
        if (self)
            emit self->reportBuilt();
    });
}
