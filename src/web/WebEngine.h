// SPDX-License-Identifier: MIT
#pragma once

#include <QMetaObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class QObject;
class QPageLayout;
class QPageRanges;
class QPrinter;
class QWidget;

// Everything the program asks of the browser engine. The engine lives in a module of its own
// (src/web/module), loaded at run time by WebModule, so that the program starts without it. The views
// it makes are browser views (QWebEngineView); the program holds them as plain widgets and passes
// them back here.
class WebEngine {
public:
    // A pane for one of the program's own pages: its context menu offers Copy and Select All only.
    virtual QWidget* newPane(QWidget* parent) = 0;
    // A view with the browser's own behaviour (the report preview).
    virtual QWidget* newView(QWidget* parent) = 0;

    virtual void setUrl(QWidget* view, const QUrl& url) = 0;
    virtual void setHtml(QWidget* view, const QString& html, const QUrl& baseUrl) = 0;
    // Runs script in the view's page; done, when given, gets its result.
    virtual void runJavaScript(QWidget* view, const QString& script, std::function<void(const QVariant&)> done) = 0;
    // Writes the page as a PDF file; done gets whether it was written, once.
    virtual void printToPdf(QWidget* view, const QString& filePath, const QPageLayout& layout,
                            const QPageRanges& ranges, std::function<void(bool written)> done) = 0;
    // Prints the page on printer, which must live until done has been called, once.
    virtual void print(QWidget* view, QPrinter* printer, std::function<void(bool success)> done) = 0;

    // The view's notices, delivered while context lives: a page load has ended, and the page has
    // asked to be printed (window.print()).
    virtual QMetaObject::Connection onLoadFinished(QWidget* view, QObject* context, std::function<void(bool ok)> f) = 0;
    virtual QMetaObject::Connection onPrintRequested(QWidget* view, QObject* context, std::function<void()> f) = 0;

protected:
    ~WebEngine() = default;
};

// The module's one exported function: its engine, which lives as long as the process.
extern "C" {
using WebEngineEntry = WebEngine* (*)();
}
inline constexpr const char* kWebEngineEntry = "quillory_web_engine";
