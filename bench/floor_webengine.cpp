// SPDX-License-Identifier: MIT
// floor_webengine: the floor of the main window's start and memory: a bare program that shows one
// QWebEngineView with a local page. It marks the first paint and the loaded page, then stands still
// until the parent has read its memory.
#include "BenchMarks.h"

#include <QApplication>
#include <QUrl>
#include <QWebEngineView>

int main(int argc, char** argv) {
    Mark("main");
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    FirstPaintMark watcher;
    app.installEventFilter(&watcher);
    QWebEngineView view;
    view.resize(760, 490);
    QObject::connect(&view, &QWebEngineView::loadFinished, &app, [&app] {
        Mark("loaded");
        Mark("ready");
        WhenParentAnswers(&app, [] { QCoreApplication::exit(0); });
    });
    if (argc > 1)
        view.setUrl(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    view.show();
    return QApplication::exec();
}
