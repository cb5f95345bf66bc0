// SPDX-License-Identifier: MIT
#pragma once

#include "reports/frmPrintTopN.h"
#include "support/TestInstallation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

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

// Runs a script in the page and waits for its value.
inline QVariant RunScript(QWebEngineView* view, const QString& script) {
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 15000))
        qWarning("script did not answer: %s", qPrintable(script));
    return result;
}

// A text as a script string literal.
inline QString ScriptString(const QString& text) {
    const QString json = QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    return json.mid(1, json.size() - 2);
}

// Closes the preview left open by a test before its store goes away.
struct PreviewCloser {
    ~PreviewCloser() {
        if (frmPrintTopN* w = frmPrintTopN::Instance())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
