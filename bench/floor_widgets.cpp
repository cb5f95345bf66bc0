// SPDX-License-Identifier: MIT
// floor_widgets: the floor of the start to the splash: a bare Qt Widgets program that shows a
// window of the splash's size with a picture, a label and two buttons, and ends once it is painted.
#include "BenchMarks.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_seen && event->type() == QEvent::Paint) {
            m_seen = true;
            // Marked after the paint and its flush, when the event loop comes round again.
            QTimer::singleShot(0, qApp, [] {
                Mark("shown");
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};
} // namespace

int main(int argc, char** argv) {
    Mark("main");
    QApplication app(argc, argv);
    FirstPaint watcher;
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
