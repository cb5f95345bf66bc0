// SPDX-License-Identifier: MIT
// The program starts without the browser engine: its executable does not link it, and the web module
// is loaded in an idle moment after the first window has painted, before any view asks for it.
#include "web/WebModule.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

class tst_webmodule : public QObject {
    Q_OBJECT
private slots:
    void programLinksNoWebEngine();
    void loadsAfterTheFirstPaint();
    void foldersBesideTheProgram_data();
    void foldersBesideTheProgram();
};

void tst_webmodule::programLinksNoWebEngine() {
    const QString readelf = QStandardPaths::findExecutable(QStringLiteral("readelf"));
    if (readelf.isEmpty())
        QSKIP("no readelf on this machine");
    QProcess p;
    p.start(readelf, {QStringLiteral("-d"), QStringLiteral(QUILLORY_PROGRAM)});
    QVERIFY(p.waitForFinished(30000));
    const QString dynamic = QString::fromLocal8Bit(p.readAllStandardOutput());
    QVERIFY2(dynamic.contains(QLatin1String("libQt6Widgets")), qPrintable(dynamic));
    QVERIFY2(!dynamic.contains(QLatin1String("WebEngine")), qPrintable(dynamic));
}

void tst_webmodule::loadsAfterTheFirstPaint() {
    WebModule::LoadAfterFirstPaint();
    QTest::qWait(50);
    QVERIFY(!WebModule::Loaded());
    QWidget window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(WebModule::Loaded());
}

void tst_webmodule::foldersBesideTheProgram_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("folders");
    // The package's program and the library folder it installs the module into; a program in its own
    // installation folder, as scripts/run makes it, has the module beside it.
    QTest::newRow("packaged") << "/usr/bin"
                              << QStringList{"/usr/bin", "/usr/" + QStringLiteral(QUILLORY_WEB_MODULE_DIR)};
    QTest::newRow("own folder") << "/home/parent/.local/share/quillory/"
                                << QStringList{"/home/parent/.local/share/quillory",
                                               "/home/parent/.local/share/" + QStringLiteral(QUILLORY_WEB_MODULE_DIR)};
}

void tst_webmodule::foldersBesideTheProgram() {
    QFETCH(QString, program);
    QFETCH(QStringList, folders);
    // Whatever the current folder holds, it is not among them.
    const QString here = QDir::currentPath();
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
    const QStringList found = WebModule::Folders(program);
    QVERIFY(QDir::setCurrent(here));
    QCOMPARE(found, folders);
}

QTEST_MAIN(tst_webmodule)
#include "tst_webmodule.moc"
