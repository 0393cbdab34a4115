/*
 * Names the application, and wraps event delivery so that an exception ends in an error box over
 * the active window instead of leaving notify().
 */
#include "Application.h"

#include "UserDialogs.h"
#include "Version.h"

#include <exception>

namespace kv3 {

Application::Application(int& argc, char** argv, const QString& name) : QApplication(argc, argv) {
    setApplicationName(name);
    setApplicationVersion(QString::fromLatin1(kVersion));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        UserDialogs::current().error(activeWindow(), QString::fromUtf8(e.what()));
    } catch (...) {
        UserDialogs::current().error(activeWindow(), QString());
    }
    // Reached only after an exception: the event is reported as not handled.
    return false;
}

} // namespace kv3
