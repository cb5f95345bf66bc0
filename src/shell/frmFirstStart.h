// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QString>
#include <atomic>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// The window of a packaged program's first start: the user's catalogue is built in a worker thread while
// the window shows the step, a bar with the count, and Cancel. The build itself is handed in, so that the
// shell needs nothing of the catalogue tool.
class frmFirstStart : public QDialog {
    Q_OBJECT
public:
    // Reports a step ("Writing rows") with done of total; called on the worker thread.
    using Progress = std::function<void(const QString& step, qint64 done, qint64 total)>;
    // Builds the catalogue; returns false with an error text, or when cancel became true (then it must
    // leave nothing half made).
    using Build = std::function<bool(const Progress& progress, const std::atomic_bool& cancel, QString* error)>;

    enum class Outcome { Built, Cancelled, Failed };

    explicit frmFirstStart(QWidget* parent = nullptr);
    ~frmFirstStart() override;

    // Runs build on a worker thread with this window shown modally until it ends.
    Outcome Run(const Build& build, QString* error);

protected:
    void reject() override; // Esc and the window's close button cancel, as Cancel does

private:
    void cmdCancel_Click();
    void ShowProgress(const QString& step, qint64 done, qint64 total);

    QLabel* lblStep;
    QProgressBar* barProgress;
    QPushButton* cmdCancel;
    std::atomic_bool m_cancel{false};
    bool m_running = false;
};
