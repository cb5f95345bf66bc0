// SPDX-License-Identifier: MIT
// floor_textbrowser: the floor of the main window's start and memory: a bare program that shows one
// QTextBrowser with a local page. It marks the first paint and the loaded page, then stands still
// until the parent has read its memory.
#include "BenchMarks.h"

#include <QApplication>
#include <QTextBrowser>
#include <QUrl>

int main(int argc, char** argv) {
    Mark("main");
    QApplication app(argc, argv);
    FirstPaintMark watcher([&app] {
        Mark("loaded");
        Mark("ready");
        WhenParentAnswers(&app, [] { QCoreApplication::exit(0); });
    });
    app.installEventFilter(&watcher);
    QTextBrowser view;
    view.resize(760, 490);
    // The page is read before the first paint, as the program's panes read theirs.
    if (argc > 1)
        view.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    view.show();
    return QApplication::exec();
}
