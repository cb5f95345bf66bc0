// SPDX-License-Identifier: MIT
// The web module: the only code of the program that touches Qt WebEngine. The program loads it at run
// time (WebModule) and reaches it through the WebEngine interface alone.
#include "HtmlPane.h"
#include "web/WebEngine.h"

#include <QPageLayout>
#include <QPageRanges>
#include <QPrinter>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
// Implements the WebEngine interface by forwarding each call to a QWebEngineView. The caller holds
// the widgets from newPane and newView as plain QWidget pointers and hands them back to the other
// methods, where web() casts them without a check at run time. The engine keeps no state of its
// own, and results come back later through the callbacks.
class Engine final : public WebEngine {
public:
    QWidget* newPane(QWidget* parent) override { return new HtmlPane(parent); }
    QWidget* newView(QWidget* parent) override { return new QWebEngineView(parent); }

    void setUrl(QWidget* view, const QUrl& url) override { web(view)->setUrl(url); }
    void setHtml(QWidget* view, const QString& html, const QUrl& baseUrl) override {
        web(view)->setHtml(html, baseUrl);
    }
    void runJavaScript(QWidget* view, const QString& script, std::function<void(const QVariant&)> done) override {
        if (done)
            web(view)->page()->runJavaScript(script, std::move(done));
        else
            web(view)->page()->runJavaScript(script);
    }
    void printToPdf(QWidget* view, const QString& filePath, const QPageLayout& layout, const QPageRanges& ranges,
                    std::function<void(bool)> done) override {
        QWebEngineView* v = web(view);
        // Connected before the job starts, so its end cannot be missed, and single shot, so a
        // later job does not call this callback again. Unlike in runJavaScript, done is called
        // untested and must hold a function.
        QObject::connect(
            v, &QWebEngineView::pdfPrintingFinished, v,
            [done = std::move(done)](const QString&, bool written) { done(written); }, Qt::SingleShotConnection);
        v->printToPdf(filePath, layout, ranges);
    }
    void print(QWidget* view, QPrinter* printer, std::function<void(bool)> done) override {
        QWebEngineView* v = web(view);
        QObject::connect(v, &QWebEngineView::printFinished, v, std::move(done), Qt::SingleShotConnection);
        // Printing goes on after this returns, so the caller keeps the printer alive until done
        // has run.
        v->print(printer);
    }

    QMetaObject::Connection onLoadFinished(QWidget* view, QObject* context, std::function<void(bool)> f) override {
        return QObject::connect(web(view), &QWebEngineView::loadFinished, context, std::move(f));
    }
    QMetaObject::Connection onPrintRequested(QWidget* view, QObject* context, std::function<void()> f) override {
        return QObject::connect(web(view), &QWebEngineView::printRequested, context, std::move(f));
    }

private:
    // Every view the program passes was made here.
    static QWebEngineView* web(QWidget* view) { return static_cast<QWebEngineView*>(view); }
};
} // namespace

// C linkage keeps the symbol's name plain, so it can be looked up at run time. Each call returns
// the same static object, which the caller must not delete.
extern "C" Q_DECL_EXPORT WebEngine* quillory_web_engine() {
    static Engine engine;
    return &engine;
}
