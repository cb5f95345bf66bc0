// SPDX-License-Identifier: MIT
#include "widgets/HtmlPane.h"

#include "data/InstalledFiles.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QTextFrame>

namespace {
QString canonicalFolder(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
}

QUrl withoutPlace(QUrl url) {
    url.setFragment(QString());
    return url;
}

bool isExternal(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}
} // namespace

HtmlPane::HtmlPane(QWidget* parent) : QTextBrowser(parent) {
    // The pane decides where every link goes; the browser itself follows none.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Read with the mouse and the keyboard alike: Tab walks the links, Enter follows one, the arrows
    // and Page Up/Down scroll.
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    connect(this, &QTextBrowser::anchorClicked, this, &HtmlPane::followLink);
    // The pages draw their own margins, their headers reaching the pane's edges; lists indent as a
    // page's text does, not by the editor's 40 pixels.
    document()->setDocumentMargin(0);
    document()->setIndentWidth(22);
    // A page's sizes are in pixels; on the program's point-sized font its headings would come out
    // smaller than drawn.
    QFont pageFont(QStringList{QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Verdana")});
    pageFont.setPixelSize(15);
    setFont(pageFont);
    connect(this, &QTextBrowser::sourceChanged, this, [this] {
        document()->setDocumentMargin(0);
        fitMeasure();
    });
}

void HtmlPane::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    fitMeasure();
}

void HtmlPane::fitMeasure() {
    // On a wide pane the page keeps a measure that reads well and sits in the middle of its paper (its
    // body's colour); elsewhere it fills the pane. Below a short page the paper goes on.
    constexpr int kWidestPage = 880;
    const int side = qMax(0, (viewport()->width() - kWidestPage) / 2);
    QTextFrame* root = document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    const QBrush background = format.background();
    const QColor page = background.style() == Qt::NoBrush ? palette().color(QPalette::Base) : background.color();
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Base, page);
    viewport()->setPalette(p);
    if (qRound(format.leftMargin()) == side)
        return;
    format.setLeftMargin(side);
    format.setRightMargin(side);
    format.setTopMargin(side > 0 ? 24 : 0);
    format.setBottomMargin(side > 0 ? 24 : 0);
    root->setFrameFormat(format);
}

void HtmlPane::showPage(const QString& applicationFolder, const QString& fileName) {
    m_applicationFolder = applicationFolder;
    const QString shared =
        InstalledFiles::SharedFolder(QCoreApplication::applicationDirPath()) + QStringLiteral("/pages");
    m_folders = QStringList{canonicalFolder(applicationFolder), canonicalFolder(shared)};
    const QUrl url = QUrl::fromLocalFile(InstalledFiles::FindPage(applicationFolder, fileName));
    // Asked again for the page it shows, the pane reads it again from the folder.
    if (withoutPlace(source()) == url)
        reload();
    else
        setSource(url, QTextDocument::HtmlResource);
}

QUrl HtmlPane::page() const {
    return withoutPlace(source());
}

QString HtmlPane::fileInFolders(const QUrl& url) const {
    if (!url.isLocalFile())
        return {};
    const QFileInfo file(url.toLocalFile());
    // Resolved on disk, so that neither ".." nor a link planted in the folder leads out of it.
    const QString where = file.exists() ? file.canonicalFilePath()
                                        : canonicalFolder(file.absolutePath()) + QLatin1Char('/') + file.fileName();
    for (const QString& folder : m_folders)
        if (where.startsWith(folder + QLatin1Char('/')))
            return where;
    return {};
}

QVariant HtmlPane::loadResource(int type, const QUrl& name) {
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    QString path = fileInFolders(url);
    // A picture beside a page of the user's folder may lie with the installed pages instead.
    if ((path.isEmpty() || !QFileInfo::exists(path)) && name.isRelative() && !m_applicationFolder.isEmpty() &&
        type != QTextDocument::HtmlResource) {
        const QString found = InstalledFiles::FindPage(m_applicationFolder, QDir::cleanPath(name.path()));
        if (!found.isEmpty())
            path = fileInFolders(QUrl::fromLocalFile(found));
    }
    QFile file(path);
    // Empty bytes, not an empty answer: given none, the document would read the file itself.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return type == QTextDocument::HtmlResource ? QVariant(errorPage(url)) : QVariant(QByteArray());
    if (type == QTextDocument::ImageResource && devicePixelRatioF() > 1) {
        // On a dense screen a picture drawn at twice its size beside it ("quill@2x.png") is sharper.
        const QFileInfo picture(path);
        const QString dense = fileInFolders(QUrl::fromLocalFile(
            picture.dir().filePath(picture.completeBaseName() + QStringLiteral("@2x.") + picture.suffix())));
        QImage image;
        if (!dense.isEmpty() && image.load(dense)) {
            image.setDevicePixelRatio(2);
            return image;
        }
    }
    const QByteArray bytes = file.readAll();
    if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
        return QString::fromUtf8(bytes);
    return bytes;
}

QString HtmlPane::errorPage(const QUrl& url) const {
    const QFileInfo file(url.toLocalFile());
    return QStringLiteral("<html><body bgcolor=\"#fffdf9\" style=\"color:#3b3646\">"
                          "<table width=\"100%\" cellpadding=\"24\"><tr><td>"
                          "<h2 style=\"color:#6e3f5b; font-weight:normal\">This page could not be opened</h2>"
                          "<p>The file <b>%1</b> is not in Quillory's folder:</p><p>%2</p>"
                          "<p>Installing Quillory again puts its pages back.</p>"
                          "</td></tr></table></body></html>")
        .arg(file.fileName().toHtmlEscaped(), QDir::toNativeSeparators(file.absolutePath()).toHtmlEscaped());
}

void HtmlPane::followLink(const QUrl& link) {
    const QUrl url = link.isRelative() ? source().resolved(link) : link;
    if (url.scheme() == QLatin1String(kProgramScheme)) {
        emit internalLinkActivated(url);
        return;
    }
    if (isExternal(url)) {
        // Pages from elsewhere are never shown inside the program.
        QDesktopServices::openUrl(url);
        return;
    }
    const bool samePage = withoutPlace(url) == page() || (link.isRelative() && link.path().isEmpty());
    if (samePage) {
        emit internalLinkActivated(url);
        if (url.fragment().isEmpty())
            verticalScrollBar()->setValue(0);
        else
            scrollToAnchor(url.fragment());
        return;
    }
    // Another page of the installation opens in the pane; a file anywhere else is refused.
    if (fileInFolders(url).isEmpty())
        return;
    emit internalLinkActivated(url);
    setSource(url, QTextDocument::HtmlResource);
}

void HtmlPane::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copyAction = menu->addAction(QStringLiteral("&Copy"), this, &QTextEdit::copy);
    copyAction->setEnabled(textCursor().hasSelection());
    menu->addAction(QStringLiteral("Select &All"), this, &QTextEdit::selectAll);
    menu->popup(event->globalPos());
    event->accept();
}
