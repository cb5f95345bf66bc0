// SPDX-License-Identifier: MIT
#include "namecard/Speaker.h"

#include "namecard/EspeakPhonemes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {
// American English, the voice whose phonemes the conversion writes.
const QStringList kVoice = {QStringLiteral("-v"), QStringLiteral("en-us")};
// The waits that use these limits block the calling thread, so they cap how long a program that
// hangs can hold it up: up to five seconds to start, up to thirty to write a file.
constexpr int kStartMs = 5000;
constexpr int kRunMs = 30000;

// Meant for a process that has already ended. A crash is told first, whatever was printed;
// otherwise the last line of the error output stands for the whole, and the exit code is given
// when nothing was printed.
QString failure(QProcess& p) {
    const QString err = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("espeak-ng stopped unexpectedly");
    return err.isEmpty() ? QStringLiteral("espeak-ng ended with status %1").arg(p.exitCode())
                         : QStringLiteral("espeak-ng: %1").arg(err.section(QLatin1Char('\n'), -1));
}
} // namespace

// Nothing is played or contacted: a set PULSE_SERVER or an existing socket is enough. The device
// entries are neither plain files nor folders, so QDir lists them only with the System filter.
bool Speaker::systemHasAudio() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString pulse = qEnvironmentVariable("PULSE_SERVER");
    if (!pulse.isEmpty() || (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/pulse/native"))))
        return true;
    // An ALSA playback device ("pcmC0D0p").
    return !QDir(QStringLiteral("/dev/snd")).entryList({QStringLiteral("pcmC*p")}, QDir::System).isEmpty();
}

Speaker::Speaker(QString program, AudioCheck hasAudio, QObject* parent)
    : QObject(parent), m_program(std::move(program)), m_hasAudio(std::move(hasAudio)) {}

Speaker::~Speaker() {
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

// A program with a slash is taken as a path and checked itself; a bare one such as "espeak-ng" is
// searched for in PATH. Empty means that there is nothing to run.
QString Speaker::resolvedProgram() const {
    if (m_program.contains(QLatin1Char('/')))
        return QFileInfo(m_program).isExecutable() ? m_program : QString();
    return QStandardPaths::findExecutable(m_program);
}

Speaker::Availability Speaker::availability() {
    if (m_checked)
        return m_availability;
    // Set before the checks, so a failure is kept as well: a program installed later is not
    // noticed here until a new Speaker is made, although say() and writeWav() look for it anew.
    m_checked = true;
    const QString program = resolvedProgram();
    if (program.isEmpty()) {
        m_availability = {false, QStringLiteral("Speech needs the espeak-ng program, which is not installed.")};
        return m_availability;
    }
    QProcess p;
    p.start(program, {QStringLiteral("--version")});
    if (!p.waitForStarted(kStartMs) || !p.waitForFinished(kStartMs) || p.exitStatus() != QProcess::NormalExit ||
        p.exitCode() != 0) {
        p.kill();
        m_availability = {false, QStringLiteral("The espeak-ng program does not run.")};
        return m_availability;
    }
    // An empty check counts as having audio.
    if (m_hasAudio && !m_hasAudio()) {
        m_availability = {false, QStringLiteral("No audio output was found.")};
        return m_availability;
    }
    m_availability = {true, {}};
    return m_availability;
}

QString Speaker::inputFor(const QString& name, const QString& pronunciation) {
    const EspeakPhonemes::Result r = EspeakPhonemes::fromPronunciation(pronunciation);
    return r.converted() ? r.phonemes : name;
}

bool Speaker::say(const QString& name, const QString& pronunciation, QString* error) {
    const QString program = resolvedProgram();
    if (program.isEmpty()) {
        *error = QStringLiteral("Speech needs the espeak-ng program, which is not installed.");
        return false;
    }
    if (m_process) {
        // The old process reports nothing more: its end is not the end of this name.
        m_process->disconnect(this);
        if (m_process->state() != QProcess::NotRunning)
            m_process->kill();
        m_process->deleteLater();
    }
    m_process = new QProcess(this);
    QProcess* p = m_process;
    connect(p, &QProcess::finished, this, [this, p](int code, QProcess::ExitStatus status) {
        // A slot may call say() again from here, which puts a new process into m_process; the
        // comparison with p keeps that one from being forgotten.
        emit finished(status == QProcess::NormalExit && code == 0);
        if (m_process == p)
            m_process = nullptr;
        p->deleteLater();
    });
    connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError e) {
        // Other errors, a crash for one, are followed by the process's own finished signal, so
        // reporting them here would report one end twice.
        if (e == QProcess::FailedToStart) {
            emit finished(false);
            if (m_process == p)
                m_process = nullptr;
            p->deleteLater();
        }
    });
    p->start(program, kVoice + QStringList{QStringLiteral("--stdin")});
    // When the start fails, the handler above emits finished(false) too. Its deleteLater() waits
    // for the event loop, so p can still be asked for its error.
    if (!p->waitForStarted(kStartMs)) {
        *error = QStringLiteral("espeak-ng does not start: %1").arg(p->errorString());
        return false;
    }
    p->write(inputFor(name, pronunciation).toUtf8() + '\n');
    // Ends the input once the text is written; with --stdin the program reads up to that end.
    p->closeWriteChannel();
    return true;
}

bool Speaker::writeWav(const QString& name, const QString& pronunciation, const QString& wavFile, QString* error) {
    const QString program = resolvedProgram();
    if (program.isEmpty()) {
        *error = QStringLiteral("Speech needs the espeak-ng program, which is not installed.");
        return false;
    }
    // A process of its own, apart from m_process: a name being spoken goes on, and finished() is
    // not emitted for the file.
    QProcess p;
    p.start(program, kVoice + QStringList{QStringLiteral("--stdin"), QStringLiteral("-w"), wavFile});
    if (!p.waitForStarted(kStartMs)) {
        *error = QStringLiteral("espeak-ng does not start: %1").arg(p.errorString());
        return false;
    }
    p.write(inputFor(name, pronunciation).toUtf8() + '\n');
    p.closeWriteChannel();
    if (!p.waitForFinished(kRunMs)) {
        p.kill();
        p.waitForFinished(1000);
        *error = QStringLiteral("espeak-ng did not finish");
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = failure(p);
        return false;
    }
    // A missing file has size 0 and is caught here too.
    if (QFileInfo(wavFile).size() <= 44) { // a WAV header alone holds no sound
        *error = QStringLiteral("espeak-ng wrote no sound");
        return false;
    }
    return true;
}
