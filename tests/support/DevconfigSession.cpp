/*
 * Brings up a simulator process, recorded dialogs and the real configurator window in a temporary
 * working folder. Later parts rely on earlier ones, so the destructor takes them down in reverse.
 * In between, tests wait through waitFor, on which the record and message waits are built.
 */
#include "DevconfigSession.h"

#include "ConfigWindow.h"
#include "PortSettings.h"

#include <QFile>
#include <QPlainTextEdit>

DevconfigSession::DevconfigSession(const QStringList& simArguments, const QString& stateDir)
    : previousDir_(QDir::currentPath()) {
    QDir::setCurrent(work_.path());
    sim_ = std::make_unique<SimProcess>(simArguments, stateDir);
    // Must be set before the window connects: with an empty device the port setup counts as
    // cancelled.
    dialogs_.device = sim_->devicePath();
    kv3::UserDialogs::install(&dialogs_);
    // As the program does: the window is shown, and its first activation connects.
    form_ = std::make_unique<devconfig::ConfigWindow>();
    form_->show();
    form_->activateWindow();
}

DevconfigSession::~DevconfigSession() {
    form_.reset();
    kv3::UserDialogs::install(nullptr);
    sim_.reset();
    // The members are destroyed after this body, so the process has left the temporary folder
    // before work_ goes.
    QDir::setCurrent(previousDir_);
}

bool DevconfigSession::waitFor(const std::function<bool()>& condition, int timeoutMs) {
    return waitUntil(condition, timeoutMs);
}

bool DevconfigSession::waitForRecord(int timeoutMs) {
    return waitFor(
        [this] {
            return form_->connection().identified() &&
                   form_->connection().activity() == kv3::Activity::Idle &&
                   child<QPlainTextEdit>("Memo1")->toPlainText().contains(
                       QStringLiteral("конфигурация полностью прочитана "));
        },
        timeoutMs);
}

bool DevconfigSession::waitForMessage(const QString& text, int timeoutMs) {
    // A list's contains compares whole entries, so `text` must be the full message, not a part.
    return waitFor([&] { return dialogs_.messages.contains(text); }, timeoutMs);
}

QString DevconfigSession::makeFile(const QString& name, qint64 size, quint32 seed) const {
    const QString path = work_.path() + QLatin1Char('/') + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(randomBytes(size, seed));
    return path;
}

QJsonObject DevconfigSession::closeAndCollect() {
    form_->close();
    return sim_->stop();
}
