// SPDX-License-Identifier: MIT
#include "shell/frmTerms.h"

#include "shell/ProgramFont.h"
#include "widgets/HtmlPane.h"
#include "widgets/LayoutUtils.h"
#include "widgets/Twips.h"

#include <QPointer>
#include <QPushButton>

namespace {
QPointer<frmTerms>& openTerms() {
    static QPointer<frmTerms> window;
    return window;
}
} // namespace

frmTerms::frmTerms(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("frmTerms"));
    // Closing unloads the window; the next request loads a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Terms And Conditions"));
    setFont(ProgramFont());
    resize(Twips::toPixels(7275, this), Twips::toPixels(8490, this));

    WebBrowser1 = new HtmlPane(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setAccessibleName(windowTitle());
    Twips::place(WebBrowser1, 0, 0, 7215, 7815);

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

frmTerms* frmTerms::ShowTerms(const QString& folder, QWidget* owner) {
    QPointer<frmTerms>& window = openTerms();
    if (!window)
        window = new frmTerms(owner);
    window->WebBrowser1->showPage(folder, QStringLiteral("terms.htm"));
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
