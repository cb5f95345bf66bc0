// SPDX-License-Identifier: MIT
#include "XSession.h"

#include "BenchMarks.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <algorithm>
#include <cstdio>
#include <poll.h>

// Holds the X connection and its ids, so that XSession.h needs no Xlib header. The plain ::Window
// is the X id; XSession::Window is the record handed to callers.
struct XSession::Impl {
    Display* display = nullptr;
    ::Window root = 0;
    Damage damage = 0;
    // The number of the extension's first event, which the server assigns; open() fills it in
    // before read() compares against it.
    int damageEvent = 0;
    Atom pidAtom = 0;
    Atom protocols = 0;
    Atom deleteWindow = 0;
    // Each repaint on the error output, to see what keeps a screen from going quiet.
    const bool trace = !qEnvironmentVariableIsEmpty("QUILLORY_BENCH_X_TRACE");

    // Reads what the server has sent, noting the time of each repaint as it is read.
    void read(Repaints& r, long long t0) {
        // XPending also flushes pending requests and does not block, whereas XNextEvent would wait
        // on an empty queue. Leaving the loop means Xlib's queue is empty, which watch() relies on
        // before it polls the socket.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != damageEvent + XDamageNotify)
                continue;
            // The time is that of reading, not of drawing, so an event left in the queue counts as
            // later than it was. 12,500,000 ns after t0 gives 12.5 ms.
            const double at = double(MonotonicNs() - t0) / 1e6;
            if (trace) {
                const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(event);
                std::fprintf(stderr, "damage %.1f ms: %d,%d %dx%d\n", at, d.area.x, d.area.y, d.area.width,
                             d.area.height);
            }
            if (r.firstMs < 0)
                r.firstMs = at;
            r.lastMs = at;
            ++r.events;
        }
    }

    // Returns -1 when the window lacks the property or it has another shape. Xlib hands over
    // 32-bit items as an array of longs, hence the read through unsigned long.
    long long pidOf(::Window w) const {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        long long pid = -1;
        if (XGetWindowProperty(display, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
                Success &&
            data && items == 1 && format == 32)
            pid = static_cast<long long>(*reinterpret_cast<unsigned long*>(data));
        if (data)
            XFree(data);
        return pid;
    }
};

XSession::XSession() : d(std::make_unique<Impl>()) {}

XSession::~XSession() {
    // open() may have failed at any step, so each part is released only if it was made. The damage
    // goes first, because destroying it needs the connection.
    if (d->display) {
        if (d->damage)
            XDamageDestroy(d->display, d->damage);
        XCloseDisplay(d->display);
    }
}

// The other methods need a successful open(). After a failure past the first step the connection
// stays with the object until the destructor closes it. The error pointer must not be null.
bool XSession::open(QString* error) {
    d->display = XOpenDisplay(nullptr);
    if (!d->display) {
        *error = QStringLiteral("no X display (DISPLAY is \"%1\")").arg(qEnvironmentVariable("DISPLAY"));
        return false;
    }
    int event = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d->display, &event, &errorBase, &major, &minor)) {
        *error = QStringLiteral("the X server has no XTest");
        return false;
    }
    if (!XDamageQueryExtension(d->display, &d->damageEvent, &errorBase)) {
        *error = QStringLiteral("the X server has no XDamage");
        return false;
    }
    d->root = DefaultRootWindow(d->display);
    // Every rectangle as it is drawn: nothing to subtract, so no repaint falls between a report and
    // its acknowledgement, and the last one is always seen. A damage on the root window reports what
    // is drawn into any window of the screen.
    d->damage = XDamageCreate(d->display, d->root, XDamageReportRawRectangles);
    d->pidAtom = XInternAtom(d->display, "_NET_WM_PID", False);
    d->protocols = XInternAtom(d->display, "WM_PROTOCOLS", False);
    d->deleteWindow = XInternAtom(d->display, "WM_DELETE_WINDOW", False);
    XSync(d->display, False);
    drain();
    return true;
}

QSize XSession::screenSize() const {
    const int screen = DefaultScreen(d->display);
    return {DisplayWidth(d->display, screen), DisplayHeight(d->display, screen)};
}

// A negative pid lists the windows of all processes that state one.
QList<XSession::Window> XSession::windows(long long pid) const {
    QList<Window> out;
    // The lambda receives itself as an argument, since it cannot name itself while its type is
    // still being deduced.
    const auto add = [&](::Window w, const auto& self, int depth) -> void {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d->display, w, &a) || a.map_state != IsViewable)
            return;
        const long long owner = d->pidOf(w);
        if (owner < 0) {
            // A window manager's frame holds the client one level down.
            ::Window rootReturn = 0, parent = 0, *children = nullptr;
            unsigned int n = 0;
            // Children of the root have depth 0, and depths 0 and 1 are looked into, so a client
            // is found at most two levels below them. A window that states a pid ends the descent,
            // so its own subwindows are not listed.
            if (depth < 2 && XQueryTree(d->display, w, &rootReturn, &parent, &children, &n)) {
                for (unsigned int i = 0; i < n; ++i)
                    self(children[i], self, depth + 1);
                if (children)
                    XFree(children);
            }
            return;
        }
        if (pid >= 0 && owner != pid)
            return;
        int x = 0, y = 0;
        ::Window child = 0;
        // The position in the attributes is relative to the parent, which may be a frame;
        // translating the window's origin to the root gives screen coordinates.
        XTranslateCoordinates(d->display, w, d->root, 0, 0, &x, &y, &child);
        Window found;
        found.id = w;
        found.geometry = QRect(x, y, a.width, a.height);
        found.pid = owner;
        char* name = nullptr;
        if (XFetchName(d->display, w, &name) && name) {
            found.name = QString::fromLocal8Bit(name);
            XFree(name);
        }
        out << found;
    };
    ::Window rootReturn = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(d->display, d->root, &rootReturn, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n; ++i)
            add(children[i], add, 0);
        if (children)
            XFree(children);
    }
    return out;
}

// With quietMs 100, limitMs 2000 and repaints at 12 and 80 ms, it returns at about 180 ms with
// firstMs 12, lastMs 80 and quiet set. Reaching the limit, or seeing no repaint by noneMs, returns
// with quiet false.
XSession::Repaints XSession::watch(long long t0Ns, int quietMs, int limitMs, int noneMs) {
    if (noneMs < 0)
        noneMs = limitMs;
    Repaints r;
    const int fd = ConnectionNumber(d->display);
    for (;;) {
        // Reading comes before the time checks, so that repaints which arrived during the poll
        // extend the quiet interval first.
        d->read(r, t0Ns);
        const double now = double(MonotonicNs() - t0Ns) / 1e6;
        if (now >= limitMs || (r.lastMs < 0 && now >= noneMs))
            return r;
        // Sleeps until the nearest deadline: noneMs before the first repaint, afterwards the limit
        // or the end of the quiet interval.
        double wait = (r.lastMs < 0 ? noneMs : limitMs) - now;
        if (r.lastMs >= 0) {
            const double left = r.lastMs + quietMs - now;
            if (left <= 0) {
                r.quiet = true;
                return r;
            }
            wait = std::min(wait, left);
        }
        // The timeout is rounded up, 12.4 ms to 13 and 0.3 ms to 1, so the loop does not spin on a
        // zero timeout just before a deadline. Waking early is harmless, as each round computes
        // everything anew.
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, std::max(1, int(wait + 0.999)));
    }
}

void XSession::drain() {
    Repaints ignored;
    // The round trip brings in the events the server has already sent; False keeps them in the
    // queue for read() to take out.
    XSync(d->display, False);
    d->read(ignored, MonotonicNs());
}

void XSession::hover(QPoint global, int quietMs) {
    XTestFakeMotionEvent(d->display, -1, global.x(), global.y(), CurrentTime);
    XFlush(d->display);
    // noneMs equals quietMs here, so a place without a hover effect costs only quietMs; 2000 ms
    // caps a screen that keeps repainting.
    watch(MonotonicNs(), quietMs, 2000, quietMs);
}

long long XSession::click() {
    // Repaints from before the click must go first, or the next watch() would count them as its
    // effect. The time is taken before the press is queued, and the caller passes it to watch() as
    // t0.
    drain();
    const long long t0 = MonotonicNs();
    XTestFakeButtonEvent(d->display, 1, True, CurrentTime);
    XTestFakeButtonEvent(d->display, 1, False, CurrentTime);
    XFlush(d->display);
    return t0;
}

void XSession::type(const QString& keys) {
    for (const QChar c : keys) {
        const KeySym sym = c == QLatin1Char('\n') ? XK_Return : XStringToKeysym(QString(c).toLatin1().constData());
        const KeyCode code = XKeysymToKeycode(d->display, sym);
        // A character with no key on the server's keyboard is skipped without a report.
        if (!code)
            continue;
        XTestFakeKeyEvent(d->display, code, True, CurrentTime);
        XTestFakeKeyEvent(d->display, code, False, CurrentTime);
        XFlush(d->display);
        // Each key's repaint settles before the next key is sent; a key that paints nothing costs
        // 50 ms.
        watch(MonotonicNs(), 50, 2000, 50);
    }
}

void XSession::close(unsigned long window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = d->protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(d->deleteWindow);
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window. The call
    // does not wait for the window to close.
    XSendEvent(d->display, window, False, NoEventMask, &e);
    XFlush(d->display);
}

QImage XSession::grab() const {
    const QSize size = screenSize();
    XImage* image = XGetImage(d->display, d->root, 0, 0, static_cast<unsigned int>(size.width()),
                              static_cast<unsigned int>(size.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage out(size, QImage::Format_RGB32);
    // XGetPixel hides the image's depth and byte order, but its value is used directly as a QRgb,
    // so the colours are right only where the screen's pixels are laid out as 0xRRGGBB.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            out.setPixel(x, y, static_cast<QRgb>(XGetPixel(image, x, y)));
    // Frees the pixel data along with the structure; the result holds its own copy by now.
    XDestroyImage(image);
    return out;
}
