#pragma once

#include <QApplication>

namespace kv3 {

// The programs' application object: an exception that escapes an event handler is shown in
// an error box with its text (an empty text when it carries none), and the program goes on.
class Application : public QApplication {
public:
    Application(int& argc, char** argv, const QString& name);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace kv3
