#include "WindowProgram.h"

#include "Application.h"
#include "Language.h"
#include "ProcessSetup.h"
#include "WindowCommandLine.h"

namespace kv3 {

int runWindowProgram(
    int argc, char** argv, const WindowProgram& program,
    const std::function<std::unique_ptr<QWidget>(const QString& file)>& makeWindow) {
    prepareProcess();
    WindowCommandLine commandLine(program.name, program.fileHelp);
    if (commandLine.printHelpOrVersion(argc, argv))
        return 0;
    Application app(argc, argv, QString::fromLatin1(program.name));
    if (!commandLine.parse(QCoreApplication::arguments()))
        return kUsageError;
    useStartLanguage(argc, argv);
    // Ties the window to its desktop entry, for the icon and name the desktop shows for it.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(program.desktopFile));
    const std::unique_ptr<QWidget> window = makeWindow(commandLine.file());
    window->show();
    return app.exec();
}

} // namespace kv3
