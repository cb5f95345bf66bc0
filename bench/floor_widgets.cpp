// SPDX-License-Identifier: MIT
// floor_widgets: the floor of the start to the splash: a bare Qt Widgets program that shows a
// window of the splash's size with a picture, a label and two buttons, and ends once it is painted.
#include "BenchMarks.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

int main(int argc, char** argv) {
    Mark("main");
    QApplication app(argc, argv);
    FirstPaintMark watcher([] { QCoreApplication::exit(0); });
    app.installEventFilter(&watcher);
    QDialog window;
    window.setFixedSize(619, 392);
    auto* picture = new QLabel(&window);
    if (argc > 1)
        picture->setPixmap(QPixmap(QString::fromLocal8Bit(argv[1])));
    picture->setScaledContents(true);
    picture->setGeometry(16, 40, 177, 273);
    (new QLabel(QStringLiteral("Quillory"), &window))->move(224, 24);
    (new QPushButton(QStringLiteral("&Ok"), &window))->setGeometry(480, 360, 65, 25);
    (new QPushButton(QStringLiteral("E&xit"), &window))->setGeometry(552, 360, 65, 25);
    window.show();
    return QApplication::exec();
}
