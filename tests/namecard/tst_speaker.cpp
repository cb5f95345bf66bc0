// SPDX-License-Identifier: MIT
// Speech through a separate espeak-ng process: what it is given, when it is available and why not,
// fake programs in its place, and a real WAV file from the real program.
#include "namecard/Speaker.h"
#include "support/FakeProgram.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Runs Speaker against short shell scripts put in place of espeak-ng, with a callback that answers
// whether there is audio output, so most cases need neither the real program nor a sound device.
// The scripts record what they were given or fail in a chosen way. say() reports first whether
// speech could be started and later, through the finished signal, how it ended, so the spy is set
// up before the call. writeWav() gives its outcome directly. The last test uses the real program
// and is skipped where that is not found.
class TestSpeaker : public QObject {
    Q_OBJECT
private slots:
    void inputFor_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pronunciation");
        QTest::addColumn<QString>("input");
        // The slashes go and each sign is mapped on its own: ʃ to S, ə to @, the stress mark to ',
        // ɔː to O:. The double square brackets tell espeak-ng to read phonemes, not spelling.
        QTest::newRow("IPA") << "Siobhan"
                             << "/ʃəˈvɔːn/"
                             << "[[S@'vO:n]]";
        // The syllable in capitals takes the stress: NO becomes 'noU, lee becomes li: and ah
        // becomes A:, with the hyphens dropped.
        QTest::newRow("respelling") << "Nolia"
                                    << "NO-lee-ah"
                                    << "[['noUli:A:]]";
        // Kana is neither IPA nor a respelling, so the name itself is spoken, without brackets.
        QTest::newRow("not convertible") << "Ichigo"
                                         << "いちご"
                                         << "Ichigo";
        QTest::newRow("no pronunciation") << "Anna"
                                          << ""
                                          << "Anna";
    }
    void inputFor() {
        QFETCH(QString, name);
        QFETCH(QString, pronunciation);
        QFETCH(QString, input);
        QCOMPARE(Speaker::inputFor(name, pronunciation), input);
    }

    // The two rows with a bad program have audio, so their reason can come from the program alone;
    // the "no audio" row has a program that runs.
    void availability_data() {
        QTest::addColumn<QByteArray>("script"); // empty: no program at all
        QTest::addColumn<bool>("audio");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QByteArray() << true << false
                                 << "Speech needs the espeak-ng program, which is not installed.";
        QTest::newRow("broken") << QByteArray("exit 1") << true << false << "The espeak-ng program does not run.";
        QTest::newRow("no audio") << QByteArray("exit 0") << false << false << "No audio output was found.";
        QTest::newRow("available") << QByteArray("exit 0") << true << true << "";
    }
    void availability() {
        QFETCH(QByteArray, script);
        QFETCH(bool, audio);
        QFETCH(bool, available);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // With no script the path points into the new, empty directory, so the program is missing
        // even on a machine that has espeak-ng installed.
        const QString program =
            script.isEmpty() ? dir.filePath(QStringLiteral("espeak-ng")) : FakeProgram(dir.path(), "espeak-ng", script);
        int audioChecks = 0;
        Speaker speaker(program, [&] {
            ++audioChecks;
            return audio;
        });
        const Speaker::Availability a = speaker.availability();
        QCOMPARE(a.available, available);
        QCOMPARE(a.reason, reason);
        speaker.availability(); // the answer is kept, not asked again
        // Two calls may ask about audio once at most. Zero is allowed as well, since a missing or
        // broken program can settle the answer before audio matters.
        QVERIFY(audioChecks <= 1);
    }

    // A bare program name without a directory must also be found missing, and say() must then
    // return false with the reason instead of leaving the caller to wait for a signal.
    void missingProgramByName() {
        Speaker speaker(QStringLiteral("quillory-no-such-speech-program"), [] { return true; });
        QVERIFY(!speaker.availability().available);
        QString error;
        QVERIFY(!speaker.say(QStringLiteral("Anna"), QString(), &error));
        QVERIFY(error.contains(QStringLiteral("not installed")));
    }

    // The text goes in on standard input, with the voice whose phonemes it is written in.
    void sayFeedsStandardInput() {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("log"));
        // The script first writes its arguments, replacing the log, then appends what arrives on
        // standard input. The log's first line is therefore the command line and the rest is the
        // spoken text.
        const QString program =
            FakeProgram(dir.path(), "espeak-ng", "echo \"$@\" > '" + log.toUtf8() + "'; cat >> '" + log.toUtf8() + "'");
        Speaker speaker(program, [] { return true; });
        QSignalSpy done(&speaker, &Speaker::finished);
        QString error;
        QVERIFY2(speaker.say(QStringLiteral("Siobhan"), QStringLiteral("/ʃəˈvɔːn/"), &error), qPrintable(error));
        QVERIFY(done.wait(10000));
        QCOMPARE(done.first().first().toBool(), true);
        QCOMPARE(QString::fromUtf8(ReadAll(log)), QStringLiteral("-v en-us --stdin\n[[S@'vO:n]]\n"));
    }

    // A name that looks like an option stays text: nothing reaches the command line.
    void hostileNameIsOnlyText() {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("log"));
        const QString program =
            FakeProgram(dir.path(), "espeak-ng", "echo \"$@\" > '" + log.toUtf8() + "'; cat >> '" + log.toUtf8() + "'");
        Speaker speaker(program, [] { return true; });
        QSignalSpy done(&speaker, &Speaker::finished);
        QString error;
        // As an argument the leading -w would be read as an option, and a shell would split at the
        // semicolon. The expected log has the same argument line as for Siobhan, with the name
        // untouched below it.
        QVERIFY(speaker.say(QStringLiteral("-w /tmp/x; rm -rf ~"), QString(), &error));
        QVERIFY(done.wait(10000));
        QCOMPARE(QString::fromUtf8(ReadAll(log)), QStringLiteral("-v en-us --stdin\n-w /tmp/x; rm -rf ~\n"));
    }

    void failingProgramIsReported() {
        QTemporaryDir dir;
        // The script reads its input to the end before it fails, so the exit status is the failure
        // under test and not a pipe closed early.
        Speaker speaker(FakeProgram(dir.path(), "espeak-ng", "cat > /dev/null; echo 'no voice' >&2; exit 2"),
                        [] { return true; });
        QSignalSpy done(&speaker, &Speaker::finished);
        QString error;
        // say() still returns true because the program did start; exit status 2 becomes known
        // later and arrives as false in the signal.
        QVERIFY(speaker.say(QStringLiteral("Anna"), QString(), &error));
        QVERIFY(done.wait(10000));
        QCOMPARE(done.first().first().toBool(), false);
        QVERIFY(!speaker.writeWav(QStringLiteral("Anna"), QString(), dir.filePath(QStringLiteral("a.wav")), &error));
        // The message is the program's own error output with its name in front and the line end
        // removed.
        QCOMPARE(error, QStringLiteral("espeak-ng: no voice"));
    }

    // Exit status 0 is not taken as success by itself: this script swallows the text and produces
    // no sound, and writeWav() has to notice that.
    void emptyWavIsAFailure() {
        QTemporaryDir dir;
        Speaker speaker(FakeProgram(dir.path(), "espeak-ng", "cat > /dev/null; exit 0"), [] { return true; });
        QString error;
        QVERIFY(!speaker.writeWav(QStringLiteral("Anna"), QString(), dir.filePath(QStringLiteral("a.wav")), &error));
        QCOMPARE(error, QStringLiteral("espeak-ng wrote no sound"));
    }

    // The real program says a converted pronunciation into a WAV file.
    void realEspeakWritesWav_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pronunciation");
        QTest::newRow("phonemes") << "Siobhan"
                                  << "/ʃəˈvɔːn/";
        QTest::newRow("spelling") << "Ichigo"
                                  << "いちご";
    }
    void realEspeakWritesWav() {
        QFETCH(QString, name);
        QFETCH(QString, pronunciation);
        // The path is a macro fixed when the build is configured, so a program installed later is
        // not picked up until the build is configured again.
        const QString espeak = QStringLiteral(QUILLORY_ESPEAK);
        if (!QFileInfo(espeak).isExecutable())
            QSKIP("espeak-ng was not found when the build was configured (scripts/bootstrap installs it)");
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("name.wav"));
        Speaker speaker(espeak, [] { return true; });
        QVERIFY(speaker.availability().available);
        QString error;
        QVERIFY2(speaker.writeWav(name, pronunciation, wav, &error), qPrintable(error));
        const QByteArray data = ReadAll(wav);
        QVERIFY(data.size() > 1000); // a tenth of a second and more at espeak-ng's 22 kHz, 16 bit
        // A WAV file starts with RIFF, then four bytes of length, then WAVE. The length varies
        // with the sound, so just the two tags are compared.
        QCOMPARE(data.left(4), QByteArray("RIFF"));
        QCOMPARE(data.mid(8, 4), QByteArray("WAVE"));
    }
};

QTEST_GUILESS_MAIN(TestSpeaker)
#include "tst_speaker.moc"
