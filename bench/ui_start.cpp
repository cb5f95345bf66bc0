// SPDX-License-Identifier: MIT
// ui_start: the program's own start, as its main() makes it, watched from inside: it marks the
// splash on screen, presses "&Ok" after a short pause, marks the main window painted and the pages of
// the panes made by then loaded (the shown tab's at least), stands still while bench/ui reads its
// memory, then times the first List on the Search tab (cold: a new process and connection) and five
// more (warm). Argument: the installation folder.
#include "BenchMarks.h"
#include "data/Prompter.h"
#include "shell/QuilloryApp.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTextBrowser>
#include <QTimer>
#include <cstdio>

namespace {
// A message of the program goes to the error output and is answered at once.
class BenchPrompter : public Prompter {
public:
    MessageAnswer show(const Message& message) override {
        std::fprintf(stderr, "ui_start: %s: %s\n", qUtf8Printable(message.title), qUtf8Printable(message.text));
        return message.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
};

QWidget* topLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

void value(const char* name, long long ns) {
    std::printf("value %s %lld\n", name, ns);
    std::fflush(stdout);
}

class StartWatcher : public PaintCounter {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool result = PaintCounter::eventFilter(watched, event);
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return result;
        const QString window = static_cast<QWidget*>(watched)->window()->objectName();
        if (!m_splash && window == QLatin1String("frmSplash")) {
            m_splash = true;
            QTimer::singleShot(0, qApp, [this] {
                Mark("splash");
                // A parent reads the splash before pressing Ok; the pause keeps the press apart from
                // the splash's own start.
                QTimer::singleShot(100, qApp, [this] { pressOk(); });
            });
        } else if (m_pressed && !m_main && window == QLatin1String("frmInfo")) {
            m_main = true;
            QTimer::singleShot(0, qApp, [] { Mark("main-window"); });
        }
        return result;
    }

private:
    void pressOk() {
        QWidget* splash = topLevel("frmSplash");
        auto* ok = splash ? splash->findChild<QPushButton*>(QStringLiteral("cmdOK")) : nullptr;
        if (!ok) {
            std::fprintf(stderr, "ui_start: no splash Ok button\n");
            QCoreApplication::exit(1);
            return;
        }
        m_pressed = true;
        Mark("ok");
        ok->click();
        Mark("ok-handler");
        QWidget* main = topLevel("frmInfo");
        if (!main) {
            std::fprintf(stderr, "ui_start: no main window\n");
            QCoreApplication::exit(1);
            return;
        }
        m_mainWindow = main;
        watchPanes();
    }

    // The shown tab's pane may be made only once the main window is up, so it is looked for until it is
    // there with its page; the panes read their pages as they are made.
    void watchPanes() {
        QWidget* main = m_mainWindow;
        if (!main)
            return;
        const auto* pane = main->findChild<QTextBrowser*>(QStringLiteral("dhtmThings"));
        if (!pane || pane->document()->isEmpty()) {
            QTimer::singleShot(1, qApp, [this] { watchPanes(); });
            return;
        }
        Mark("pane");
        panesLoaded();
    }

    void panesLoaded() {
        // Let the main window's first paint come before the pages are counted as done.
        QTimer::singleShot(0, qApp, [this] {
            Mark("panes");
            Mark("ready");
            WhenParentAnswers(qApp, [this] { QTimer::singleShot(0, qApp, [this] { firstList(); }); });
        });
    }

    void firstList() {
        QWidget* main = m_mainWindow;
        auto* tabs = main ? main->findChild<QTabBar*>(QStringLiteral("tabInfo")) : nullptr;
        auto* list = main ? main->findChild<QPushButton*>(QStringLiteral("cmdList")) : nullptr;
        if (!tabs || !list) {
            std::fprintf(stderr, "ui_start: no Search tab\n");
            QCoreApplication::exit(1);
            return;
        }
        tabs->setCurrentIndex(2);
        settle();
        for (int run = 0; run < 6; ++run) {
            const long long t0 = MonotonicNs();
            list->click();
            const long long t1 = MonotonicNs();
            settle();
            const long long t2 = MonotonicNs();
            value(run == 0 ? "list-cold-handler" : "list-warm-handler", t1 - t0);
            value(run == 0 ? "list-cold-total" : "list-warm-total", t2 - t0);
        }
        Mark("end");
        QCoreApplication::exit(0);
    }

    bool m_splash = false;
    bool m_pressed = false;
    bool m_main = false;
    QPointer<QWidget> m_mainWindow;
};
} // namespace

int main(int argc, char* argv[]) {
    Mark("main");
    if (argc < 2) {
        std::fprintf(stderr, "usage: ui_start <installation folder>\n");
        return 64;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillory"));
    StartWatcher watcher;
    app.installEventFilter(&watcher);
    BenchPrompter prompter;
    return RunQuillory(prompter, QString::fromLocal8Bit(argv[1]));
}
