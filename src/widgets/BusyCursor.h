// SPDX-License-Identifier: MIT
#pragma once

#include <QGuiApplication>

// The hourglass for the length of a scope; an early return cannot leave it behind.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
