// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QProcess;

// Says names aloud with the espeak-ng program. espeak-ng is GPL, so it always runs as a separate
// process and is never linked; the text goes in on its standard input, never on its command line.
// The program and the audio check can be replaced, so that tests point it at a fake program.
class Speaker : public QObject {
    Q_OBJECT
public:
    // Whether the machine can play sound: a PulseAudio (or PipeWire) server or an ALSA sound card.
    using AudioCheck = std::function<bool()>;
    static bool systemHasAudio();

    explicit Speaker(QString program = QStringLiteral("espeak-ng"), AudioCheck hasAudio = systemHasAudio,
                     QObject* parent = nullptr);
    ~Speaker() override;

    struct Availability {
        bool available = false;
        QString reason; // for the tooltip of a disabled button
    };
    // Looks for the program, runs it once and asks for an audio output; the answer is kept.
    Availability availability();

    // What espeak-ng is given for a name: its pronunciation in espeak's phonemes when that converts,
    // otherwise the name as written, for espeak-ng to say from its spelling.
    static QString inputFor(const QString& name, const QString& pronunciation);

    // Starts saying the name (a previous one still speaking is stopped). False with the reason when
    // the program cannot be started.
    bool say(const QString& name, const QString& pronunciation, QString* error);
    // Writes the spoken name to a WAV file and waits for it; false with the reason on any failure.
    bool writeWav(const QString& name, const QString& pronunciation, const QString& wavFile, QString* error);

signals:
    // The last say() has ended; ok is false when the program failed.
    void finished(bool ok);

private:
    QString resolvedProgram() const;

    QString m_program;
    AudioCheck m_hasAudio;
    bool m_checked = false;
    Availability m_availability;
    QProcess* m_process = nullptr;
};
