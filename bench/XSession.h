// SPDX-License-Identifier: MIT
#pragma once
// What bench/ui needs of a real X server: the top-level windows of a process, input injected through
// XTest, and the repaints of the whole screen observed through XDamage, on the bench's own clock.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>

class XSession {
public:
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Connects to $DISPLAY and starts watching the screen; false, with the reason, when the server
    // lacks a display, XTest or XDamage.
    bool open(QString* error);
    QSize screenSize() const;

    struct Window {
        unsigned long id = 0;
        QRect geometry; // the client area, in screen coordinates
        QString name;
        long long pid = -1;
    };
    // The viewable top-level windows of a process (by _NET_WM_PID), a window manager's frames looked into.
    QList<Window> windows(long long pid) const;

    // What the screen did after an input: the first and the last repaint in ns after t0, -1 for none.
    struct Repaints {
        double firstMs = -1;
        double lastMs = -1;
        int events = 0;
        bool quiet = false; // ended by a quiet interval, not by the limit
    };
    // Reads repaints until none came for quietMs after the last one, or until limitMs after t0; when
    // none comes at all, until noneMs after t0 (the limit when not given).
    Repaints watch(long long t0Ns, int quietMs, int limitMs, int noneMs = -1);
    // Drops the repaints reported so far.
    void drain();

    // Moves the pointer there and waits until the hover's repaint is over (untimed).
    void hover(QPoint global, int quietMs);
    // A left click at the pointer's place: press and release; returns the time the press was sent.
    long long click();
    // Types keys, each pressed and released: letters and digits as they are, "\n" as Return.
    void type(const QString& keys);
    // Asks a window to close, as a window manager's close button does (WM_DELETE_WINDOW).
    void close(unsigned long window);
    // The screen as it is, for checking where the clicks go.
    QImage grab() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
