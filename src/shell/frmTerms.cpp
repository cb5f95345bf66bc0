// SPDX-License-Identifier: MIT
#include "shell/frmTerms.h"

#include "data/InstalledFiles.h"
#include "shell/ProgramFont.h"
#include "web/WebEngine.h"
#include "web/WebModule.h"
#include "widgets/LayoutUtils.h"
#include "widgets/Twips.h"

#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace {
QPointer<frmTerms>& openTerms() {
    static QPointer<frmTerms> window;
    return window;
}
} // namespace

frmTerms::frmTerms(WebEngine* web, QWidget* owner) : QWidget(owner, Qt::Window), m_web(web) {
    setObjectName(QStringLiteral("frmTerms"));
    // Closing unloads the window; the next request loads a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Terms And Conditions"));
    setFont(ProgramFont());
    resize(Twips::toPixels(7275, this), Twips::toPixels(8490, this));

    if (m_web) {
        WebBrowser1 = m_web->newPane(this);
        WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
        WebBrowser1->setAccessibleName(windowTitle());
        Twips::place(WebBrowser1, 0, 0, 7215, 7815);
    }

    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(ProgramFont(true));
    Twips::place(cmdOK, 6000, 7920, 1215, 375);
    connect(cmdOK, &QPushButton::clicked, this, &frmTerms::cmdOK_Click);
    Form_Load();
}

frmTerms* frmTerms::instance() {
    return openTerms();
}

frmTerms* frmTerms::ShowTerms(const QString& folder, Prompter& prompter, QWidget* owner) {
    QPointer<frmTerms>& window = openTerms();
    if (!window)
        window = new frmTerms(WebModule::Engine(prompter), owner);
    if (window->m_web)
        window->m_web->setUrl(window->WebBrowser1,
                              QUrl::fromLocalFile(InstalledFiles::FindPage(folder, QStringLiteral("terms.htm"))));
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void frmTerms::Form_Load() {
    CenterForm(this);
}

void frmTerms::cmdOK_Click() {
    close();
}
