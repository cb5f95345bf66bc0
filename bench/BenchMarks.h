// SPDX-License-Identifier: MIT
#pragma once
// The line protocol between bench/ui and the programs it starts: each child writes
// "mark <name> <monotonic ns>" when it reaches a point, on the clock the parent reads before the start.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <functional>
#include <unistd.h>

inline long long MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

inline void Mark(const char* name, long long ns = MonotonicNs()) {
    std::printf("mark %s %lld\n", name, ns);
    std::fflush(stdout);
}

// Marks "shown" after the first paint of any widget, once the paint is flushed and the event loop comes
// round again, then calls then(). Installed on the application of a floor program.
class FirstPaintMark : public QObject {
public:
    explicit FirstPaintMark(std::function<void()> then = {}) : m_then(std::move(then)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_seen && event->type() == QEvent::Paint) {
            m_seen = true;
            QTimer::singleShot(0, qApp, [this] {
                Mark("shown");
                if (m_then)
                    m_then();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_then;
    bool m_seen = false;
};

// Calls then() once the parent writes a line or closes the child's input: the parent has read what it
// measures of the process (its memory) while the child stood still.
template <typename F> void WhenParentAnswers(QObject* context, F then) {
    auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [notifier, then] {
        notifier->setEnabled(false);
        char buffer[64];
        [[maybe_unused]] const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        then();
    });
}

// Counts the paint events of every widget, so that a measurement can wait for the repaint that an
// action causes. Installed on the application.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            ++m_paints;
            m_lastWindow = static_cast<QWidget*>(watched)->window();
        }
        return QObject::eventFilter(watched, event);
    }
    long long paints() const { return m_paints; }
    QWidget* lastWindow() const { return m_lastWindow; }

    // Runs the event loop until the repaint that the last action caused is done: the posted layout
    // and update requests and the zero timers of the item views, then two rounds without a paint.
    // Without any paint it gives up after 50 ms.
    void settle() const {
        QElapsedTimer t;
        t.start();
        long long seen = m_paints;
        bool painted = false;
        int quiet = 0;
        while (t.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (m_paints != seen) {
                seen = m_paints;
                painted = true;
                quiet = 0;
            } else if (++quiet >= 2 && (painted || t.elapsed() > 50)) {
                break;
            }
        }
    }

private:
    long long m_paints = 0;
    QWidget* m_lastWindow = nullptr;
};
