// SPDX-License-Identifier: MIT
#include "reports/frmPrintTopN.h"

#include "data/Database.h"
#include "data/InstalledFiles.h"
#include "reports/PrintSeam.h"
#include "reports/ReportBrowser.h"
#include "reports/ReportHtml.h"
#include "reports/ReportRows.h"
#include "widgets/BusyCursor.h"
#include "widgets/ContextMenuGuard.h"
#include "widgets/LayoutUtils.h"
#include "widgets/ScreenLayout.h"
#include "widgets/Twips.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The one open window. ShowPreview sets it, and Form_Unload clears it when the window is closed or
// destroyed.
frmPrintTopN* s_instance = nullptr;

// The button row under the page, in twips.
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;
constexpr int kButtonGap = 90;
} // namespace

// Builds the controls with a provisional size. The title, the size for the actual screen, the
// mouse hook and the page follow in Form_Load, so a window is to be created through ShowPreview.
frmPrintTopN::frmPrintTopN(Database& db, ReportType reportType, const QString& topN)
    : QWidget(nullptr), m_db(db), m_reportType(reportType), m_topN(topN) {
    setObjectName(QStringLiteral("frmPrintTopN"));
    // An accepted close also deletes the window, so a pointer from ShowPreview or Instance must
    // not be kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    WebBrowser1 = new ReportBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setAccessibleName(QStringLiteral("Report"));
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setAccessibleName(QStringLiteral("Print"));
    cmdPrint->setToolTip(QStringLiteral("Print the report, or save it as a PDF file"));
    // Until the page is built there is nothing to print, as the page's own button came with it.
    cmdPrint->setEnabled(false);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrintTopN::cmdPrint_Click);
    cmdPreview = new QPushButton(QStringLiteral("Pre&view..."), this);
    cmdPreview->setObjectName(QStringLiteral("cmdPreview"));
    cmdPreview->setAccessibleName(QStringLiteral("Preview the printed pages"));
    cmdPreview->setToolTip(QStringLiteral("See the report's printed pages before printing"));
    cmdPreview->setEnabled(false);
    connect(cmdPreview, &QPushButton::clicked, this, &frmPrintTopN::cmdPreview_Click);
    setTabOrder(WebBrowser1, cmdPreview);
    setTabOrder(cmdPreview, cmdPrint);
    SizeForScreen(800, 600);
}

frmPrintTopN::~frmPrintTopN() {
    // After a normal close s_instance is already cleared and nothing is left to do. A window
    // deleted without being closed is unhooked here, and the comparison keeps Form_Unload from
    // running twice.
    if (s_instance == this)
        Form_Unload();
}

frmPrintTopN* frmPrintTopN::Instance() {
    return s_instance;
}

frmPrintTopN* frmPrintTopN::ShowPreview(Database& db, ReportType reportType, const QString& topN) {
    if (s_instance) {
        // show() alone would leave a minimized window minimized.
        if (s_instance->isMinimized())
            s_instance->showNormal();
        s_instance->show();
        s_instance->raise();
        s_instance->activateWindow();
        return s_instance;
    }
    // The instance is recorded before Form_Load runs, and the window is shown only once it has its
    // title, size and place.
    s_instance = new frmPrintTopN(db, reportType, topN);
    s_instance->Form_Load();
    s_instance->show();
    return s_instance;
}

// Runs once for each window. Its HookMouse is paired with the UnhookMouse in Form_Unload, so a
// second call would upset the balance. The page is not there yet when this returns: the timer
// builds it from the event loop, and drops the call if the window is gone by then.
void frmPrintTopN::Form_Load() {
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
    // The page is built once the caller's handler has returned, as a browser's blank page would
    // report itself loaded.
    QTimer::singleShot(0, this, &frmPrintTopN::WebBrowser1_DocumentComplete);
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
    // The page is read back in twips, so the buttons follow whichever layout was chosen. For a
    // page 14360 wide, Print starts at 14360 - 1215 - 180 = 12965 and Preview at 14360 - 2430 -
    // 270 = 11660. Preview then ends at 12875, one gap of 90 before Print.
    const QRect page = Twips::geometry(WebBrowser1);
    Twips::place(cmdPrint, page.width() - kButtonWidth - 2 * kButtonGap, page.height() + kButtonGap, kButtonWidth,
                 kButtonHeight);
    Twips::place(cmdPreview, page.width() - 2 * kButtonWidth - 3 * kButtonGap, page.height() + kButtonGap, kButtonWidth,
                 kButtonHeight);
    // From here on the sizes are pixels. QRect::bottom() is the last row inside the button, so 1
    // is added to get its full extent before the gap.
    resize(WebBrowser1->width(), cmdPrint->geometry().bottom() + 1 + Twips::toPixels(kButtonGap, this));
}

void frmPrintTopN::Form_Unload() {
    s_instance = nullptr;
    UnhookMouse();
}

// The base class handles the event first, and a close that was not accepted leaves the window
// registered and the mouse hooked.
void frmPrintTopN::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted() && s_instance == this)
        Form_Unload();
}

void frmPrintTopN::WebBrowser1_DocumentComplete() {
    // The page is built once; it is not refreshed while the window is open.
    if (m_built)
        return;
    // Set before the build, so a build that fails is not tried again in this window; a new one has
    // to be opened.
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
        // Leaving here keeps both buttons disabled and sends no reportBuilt, and the same holds
        // for the other report below.
        if (!report)
            return;
        page = BuildTogetherReportHtml(folder, m_topN, *report);
    } else {
        const std::optional<ReportRows> rows = ReadReportRows(m_db, m_reportType);
        if (!rows)
            return;
        // The leading "::" picks the free function. Without it the name would mean this method,
        // which takes no arguments.
        page = ::BuildReportHtml(m_reportType, folder, m_topN, *rows);
    }
    WebBrowser1->setReport(page);
    // The buttons are enabled only after the page is in the browser, so neither can print a blank
    // page.
    cmdPrint->setEnabled(true);
    cmdPreview->setEnabled(true);
    emit reportBuilt();
}

void frmPrintTopN::cmdPrint_Click() {
    PrintPage(*WebBrowser1, m_db.prompter());
}

void frmPrintTopN::cmdPreview_Click() {
    // The printed pages on the default printer's paper; its Print button prints as the window's does.
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("dlgPrintPreview"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(windowTitle() + QStringLiteral(" - Print Preview"));
    auto* pages = new QPrintPreviewWidget(dialog);
    pages->setObjectName(QStringLiteral("previewPages"));
    pages->setAccessibleName(QStringLiteral("Printed pages"));
    pages->fitToWidth();
    // The preview asks for its pages through this signal, and printTo lays the report out for the
    // printer it is given. The preview thus shows what the same code would print.
    connect(pages, &QPrintPreviewWidget::paintRequested, WebBrowser1,
            [this](QPrinter* p) { WebBrowser1->printTo(*p); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QPushButton* print = buttons->addButton(QStringLiteral("&Print..."), QDialogButtonBox::AcceptRole);
    print->setObjectName(QStringLiteral("cmdPreviewPrint"));
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    connect(print, &QPushButton::clicked, this, [this, dialog] {
        // The preview closes before printing starts. Closing also leads to the dialog's deletion,
        // so it must not be used after this line.
        dialog->accept();
        cmdPrint_Click();
    });
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(pages);
    layout->addWidget(buttons);
    dialog->resize(size());
    print->setDefault(true);
    // open() returns at once and blocks only the parent window, unlike exec(), so the connections
    // above do the rest of the work.
    dialog->open();
}
