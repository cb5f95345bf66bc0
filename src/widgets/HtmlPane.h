// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <QTextBrowser>
#include <QUrl>

// A pane that shows one of the program's own pages from the installation folder. It reads nothing
// from outside that folder: pictures and pages elsewhere are not loaded, and links that lead
// elsewhere are handed to the desktop's browser (web and mail links) or refused (anything else).
// Its context menu offers what a reader needs, Copy and Select All.
class HtmlPane : public QTextBrowser {
    Q_OBJECT
public:
    explicit HtmlPane(QWidget* parent = nullptr);

    // Shows fileName of the installation in applicationFolder, found there or in the pages of the
    // shared folder. A page that cannot be read shows an error page in its place; page() is then
    // still the page that was asked for.
    void showPage(const QString& applicationFolder, const QString& fileName);
    // The folders whose files the pane may show, as showPage set them.
    const QStringList& folders() const { return m_folders; }
    // The page last asked for, without a place in it.
    QUrl page() const;

    // The scheme of links that only the program can follow (quillory:card?name=Olivia).
    static constexpr const char* kProgramScheme = "quillory";

signals:
    // A link inside the installation was followed: a place in the page, another page of the folder,
    // or a program link, which the pane leaves wholly to whoever listens.
    void internalLinkActivated(const QUrl& url);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void followLink(const QUrl& link);
    void fitMeasure();
    // The local file of url when it lies inside one of the pane's folders, else an empty text.
    QString fileInFolders(const QUrl& url) const;
    QString errorPage(const QUrl& url) const;

    QString m_applicationFolder;
    QStringList m_folders;
};
