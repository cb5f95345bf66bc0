// SPDX-License-Identifier: MIT
#include "shell/frmFirstStart.h"

#include "widgets/LayoutUtils.h"

#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

// Runs a build handed in by the caller on a worker thread while a modal dialog shows its progress
// and offers Cancel. Run starts the worker and stays in the dialog's event loop; progress returns
// as queued calls to ShowProgress, so the worker touches no widget. Cancelling just raises the
// atomic m_cancel, which the build has to poll; the dialog closes once the thread finishes.
frmFirstStart::frmFirstStart(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFirstStart"));
    setWindowTitle(QStringLiteral("Quillory"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("Quillory is preparing its catalogue of names for you. "
                                            "This happens only once."),
                             this);
    intro->setObjectName(QStringLiteral("lblIntro"));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    lblStep = new QLabel(QStringLiteral("Starting"), this);
    lblStep->setObjectName(QStringLiteral("lblStep"));
    lblStep->setTextFormat(Qt::PlainText);
    layout->addWidget(lblStep);
    barProgress = new QProgressBar(this);
    barProgress->setObjectName(QStringLiteral("barProgress"));
    barProgress->setAccessibleName(QStringLiteral("Catalogue progress"));
    barProgress->setRange(0, 0);
    layout->addWidget(barProgress);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(cmdCancel, 0, Qt::AlignRight);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFirstStart::cmdCancel_Click);
    resize(480, sizeHint().height());
}

frmFirstStart::~frmFirstStart() = default;

// With 1500 of 6000 the label ends in "1,500 of 6,000" and the bar stands at 1500 * 1000 / 6000 =
// 250; a total of 0 gives the range 0 to 0, Qt's busy bar.
void frmFirstStart::ShowProgress(const QString& step, qint64 done, qint64 total) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    lblStep->setText(
        total > 0 ? QStringLiteral("%1: %2 of %3").arg(step, english.toString(done), english.toString(total)) : step);
    // The bar counts in thousandths, so that counts beyond an int's range still fit.
    barProgress->setRange(0, total > 0 ? 1000 : 0);
    if (total > 0)
        barProgress->setValue(static_cast<int>(qBound(qint64{0}, done * 1000 / total, qint64{1000})));
}

void frmFirstStart::cmdCancel_Click() {
    m_cancel = true;
    cmdCancel->setEnabled(false);
    lblStep->setText(QStringLiteral("Cancelling"));
}

void frmFirstStart::reject() {
    if (m_running)
        cmdCancel_Click();
    else
        QDialog::reject();
}

frmFirstStart::Outcome frmFirstStart::Run(const Build& build, QString* error) {
    bool built = false;
    QString buildError;
    const Progress progress = [this](const QString& step, qint64 done, qint64 total) {
        QMetaObject::invokeMethod(
            this, [this, step, done, total] { ShowProgress(step, done, total); }, Qt::QueuedConnection);
    };
    QThread* worker = QThread::create([&] { built = build(progress, m_cancel, &buildError); });
    // Emitted on the worker thread, the signal is queued to this object, so a build that ends
    // before exec() starts still closes the dialog.
    connect(worker, &QThread::finished, this, [this] {
        m_running = false;
        QDialog::accept();
    });
    m_running = true;
    CenterForm(this);
    worker->start();
    exec();
    // finished arrives shortly before the thread has really ended, and a QThread must not be
    // deleted while it runs.
    worker->wait();
    delete worker;
    // Success is tested first, so a Cancel that came too late to stop the build still yields
    // Built.
    if (built)
        return Outcome::Built;
    if (m_cancel)
        return Outcome::Cancelled;
    if (error)
        *error = buildError;
    return Outcome::Failed;
}
