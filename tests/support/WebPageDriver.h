// SPDX-License-Identifier: MIT
#pragma once

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

// Runs a script in the page and waits for its value; an invalid value when the page did not answer.
inline QVariant RunScript(QWebEngineView* view, const QString& script, int timeoutMs = 15000) {
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, timeoutMs))
        qWarning("script did not answer: %s", qPrintable(script));
    return result;
}

// A text as a script string literal.
inline QString ScriptString(const QString& text) {
    const QString json = QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    return json.mid(1, json.size() - 2);
}

// The rows of table i of the page, each as its cell texts joined by "|".
inline QStringList TableRows(QWebEngineView* view, int i) {
    QStringList out;
    const QVariantList rows =
        RunScript(view, QStringLiteral("Array.from(document.querySelectorAll('table')[%1].rows).map(r => "
                                       "Array.from(r.cells).map(c => c.textContent).join('|'))")
                            .arg(i))
            .toList();
    for (const QVariant& r : rows)
        out << r.toString();
    return out;
}

// Waits until the view's page takes real clicks: left clicks are sent until the page has seen one.
inline bool PageTakesClicks(QWebEngineView* view) {
    RunScript(view, QStringLiteral("window.__downs = 0; addEventListener('mousedown', () => ++window.__downs);"));
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(30, 30));
        if (QTest::qWaitFor([&] { return RunScript(view, QStringLiteral("window.__downs")).toInt() > 0; }, 500))
            return true;
    }
    return false;
}
