// SPDX-License-Identifier: MIT
#include "web/WebModule.h"

#include "data/Prompter.h"
#include "web/WebEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>
#include <dlfcn.h>
#include <optional>

namespace {
struct State {
    std::optional<QStringList> folders; // as set by UseFolders; else the program's own
    bool tried = false;
    WebEngine* engine = nullptr;
    QString failure; // why it could not be loaded
    bool told = false;
};

State& state() {
    static State s;
    return s;
}

// Opens the module by its full path only, so that the loader searches no folder of its own choosing.
WebEngine* open(const QString& path, QString& error) {
    if (!QFileInfo(path).isFile()) {
        error = path + QStringLiteral(": no such file");
        return nullptr;
    }
    void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = QString::fromLocal8Bit(::dlerror());
        return nullptr;
    }
    auto entry = reinterpret_cast<WebEngineEntry>(::dlsym(handle, kWebEngineEntry));
    WebEngine* engine = entry ? entry() : nullptr;
    if (!engine) {
        error = path + QStringLiteral(": not a module of this program");
        ::dlclose(handle);
    }
    // A loaded module stays for the life of the process: its views and the engine's threads use it.
    return engine;
}

void load() {
    State& s = state();
    if (s.tried)
        return;
    s.tried = true;
    const QStringList folders = s.folders.value_or(WebModule::Folders(QCoreApplication::applicationDirPath()));
    QStringList errors;
    for (const QString& folder : folders) {
        QString error;
        // A relative folder would be read from the current folder.
        if (QDir::isRelativePath(folder)) {
            errors << folder + QStringLiteral(": not a full path");
            continue;
        }
        s.engine = open(QDir(folder).absoluteFilePath(QString::fromLatin1(WebModule::kFileName)), error);
        if (s.engine)
            return;
        errors << error;
    }
    s.failure = errors.join(QLatin1Char('\n'));
}

// Waits for the first paint of any widget, then loads the module two idle slots later: the first lets
// whatever the paint queued go, so that the window is on screen before the loading starts.
class FirstPaintWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && !m_seen) {
            m_seen = true;
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                QTimer::singleShot(0, this, [this] {
                    load();
                    deleteLater();
                });
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};
} // namespace

namespace WebModule {
WebEngine* Engine(Prompter& prompter, const QString& refusal) {
    load();
    State& s = state();
    if (s.engine)
        return s.engine;
    if (!s.told) {
        s.told = true;
        prompter.critical(QStringLiteral("Quillory could not load its page viewer:\n%1\n\nThe pages, the report "
                                         "preview and printing are not available. Install Quillory again to "
                                         "have them back.")
                              .arg(s.failure));
    } else if (!refusal.isEmpty()) {
        prompter.critical(refusal);
    }
    return nullptr;
}

WebEngine* Loaded() {
    return state().engine;
}

void LoadAfterFirstPaint() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || state().tried)
        return;
    auto* watcher = new FirstPaintWatcher;
    watcher->setParent(app);
    app->installEventFilter(watcher);
}

QStringList Folders(const QString& programFolder) {
    return {QDir::cleanPath(programFolder),
            QDir::cleanPath(programFolder + QLatin1Char('/') + QStringLiteral(QUILLORY_WEB_MODULE_FROM_BIN))};
}

void UseFolders(const QStringList& folders) {
    state().folders = folders;
}
} // namespace WebModule
