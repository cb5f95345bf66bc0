// SPDX-License-Identifier: MIT
#include "shell/frmFirstStart.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

class tst_firststart : public QObject {
    Q_OBJECT

private slots:
    // The worker's progress reaches the window while the build runs, and the window closes when it ends.
    void progressIsShownWhileTheBuildRuns() {
        frmFirstStart window;
        QStringList seen;
        QTimer sampler;
        connect(&sampler, &QTimer::timeout, &window, [&] {
            const QString text = window.findChild<QLabel*>("lblStep")->text();
            if (seen.isEmpty() || seen.last() != text)
                seen << text;
        });
        // Looks every 5 ms while each step lasts 40 ms, so each text is normally seen several
        // times.
        sampler.start(5);
        QString error;
        const auto outcome = window.Run(
            [](const frmFirstStart::Progress& progress, const std::atomic_bool&, QString*) {
                for (int i = 0; i <= 4; ++i) {
                    // At i = 2 this reports 50000 of 100000, the text looked for below; at i = 4
                    // it is complete, which the bar shows as 1000.
                    progress(QStringLiteral("Writing rows"), i * 25000, 100000);
                    QThread::msleep(40);
                }
                return true;
            },
            &error);
        QCOMPARE(outcome, frmFirstStart::Outcome::Built);
        QVERIFY(!window.isVisible());
        QVERIFY2(seen.contains("Writing rows: 50,000 of 100,000"), qPrintable(seen.join(" | ")));
        QCOMPARE(window.findChild<QProgressBar*>("barProgress")->value(), 1000);
    }

    // Cancel, Esc too, asks the build to stop; the window stays until the build has cleaned up.
    void cancelStopsTheBuild_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Esc") << true;
    }
    void cancelStopsTheBuild() {
        QFETCH(bool, byEscape);
        frmFirstStart window;
        // Armed before Run, which does not return until the build is over.
        QTimer::singleShot(100, &window, [&] {
            if (byEscape)
                QTest::keyClick(&window, Qt::Key_Escape);
            else
                window.findChild<QPushButton*>("cmdCancel")->click();
        });
        bool cleanedUp = false;
        QString error;
        const auto outcome = window.Run(
            [&](const frmFirstStart::Progress& progress, const std::atomic_bool& cancel, QString*) {
                // The limit of 500 steps ends the build after about five seconds if the cancel
                // never arrives, so the test fails and does not hang.
                for (int i = 0; i < 500 && !cancel; ++i) {
                    progress(QStringLiteral("Reading names"), i, 500);
                    QThread::msleep(10);
                }
                // If Run returned as soon as it was cancelled, cleanedUp would still be false at
                // the check below.
                QThread::msleep(50);
                cleanedUp = true;
                return !cancel;
            },
            &error);
        QCOMPARE(outcome, frmFirstStart::Outcome::Cancelled);
        QVERIFY(cleanedUp);
    }

    void aFailureHandsBackItsText() {
        frmFirstStart window;
        QString error;
        // Returning false without a cancel is what makes the outcome Failed.
        const auto outcome = window.Run(
            [](const frmFirstStart::Progress&, const std::atomic_bool&, QString* e) {
                *e = QStringLiteral("the names data is damaged");
                return false;
            },
            &error);
        QCOMPARE(outcome, frmFirstStart::Outcome::Failed);
        QCOMPARE(error, QStringLiteral("the names data is damaged"));
    }
};

QTEST_MAIN(tst_firststart)
#include "tst_firststart.moc"
