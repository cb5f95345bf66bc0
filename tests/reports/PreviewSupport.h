// SPDX-License-Identifier: MIT
#pragma once

#include "reports/frmPrintTopN.h"
#include "support/TestInstallation.h"
#include "support/TextPageDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>

// The logo of the installation: the shipped picture when the source tree has one, else a small
// picture made here.
inline bool PlaceLogo(const TestInstallation& inst) {
    const QString target = inst.path(QStringLiteral("logocust.jpg"));
    const QString shipped = QStringLiteral(QUILLORY_INSTALL_DIR "/logocust.jpg");
    if (QFile::exists(shipped))
        return QFile::copy(shipped, target);
    QImage logo(240, 90, QImage::Format_RGB32);
    logo.fill(QColor(40, 90, 160));
    return logo.save(target, "JPEG");
}

// Closes the preview left open by a test before its store goes away.
struct PreviewCloser {
    ~PreviewCloser() {
        if (frmPrintTopN* w = frmPrintTopN::Instance())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
