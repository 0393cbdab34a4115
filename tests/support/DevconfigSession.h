#pragma once

#include "ConfigWindow.h"
#include "RecordingDialogs.h"
#include "SimProcess.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// The user at the program's dialogs: the port setup dialog is answered with the simulated
// board's device, file dialogs with the queued paths, and boxes are recorded.
using RecordingDialogs = kv3::test::RecordingDialogs;

// The configurator's real window with its real serial port, connected to kv3sim on a
// pseudo-terminal, started as the program starts it. The working folder is an empty one of
// its own while the session lives (so no default files are found unless a test puts them
// there).
class DevconfigSession {
public:
    explicit DevconfigSession(const QStringList& simArguments = {}, const QString& stateDir = {});
    ~DevconfigSession();

    SimProcess& sim() { return *sim_; }
    devconfig::ConfigWindow& form() { return *form_; }
    RecordingDialogs& dialogs() { return dialogs_; }
    QString workDir() const { return work_.path(); }

    template <class T> T* child(const QString& name) const { return form_->findChild<T*>(name); }
    template <class T> T* child(const char* name) const {
        return child<T>(QString::fromLatin1(name));
    }
    // Runs the event loop until `condition` holds or `timeoutMs` passed.
    static bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000);
    // Identified, and the record read and decoded.
    bool waitForRecord(int timeoutMs = 10000);
    bool waitForMessage(const QString& text, int timeoutMs = 10000);
    // A file of `size` pseudo-random bytes in the working folder.
    QString makeFile(const QString& name, qint64 size, quint32 seed) const;

    // Closes the window as the user does, ends the simulator and returns its transcript.
    QJsonObject closeAndCollect();

private:
    QTemporaryDir work_;
    QString previousDir_;
    std::unique_ptr<SimProcess> sim_;
    RecordingDialogs dialogs_;
    std::unique_ptr<devconfig::ConfigWindow> form_;
};
