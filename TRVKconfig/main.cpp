#include "Application.h"
#include "EditorWindow.h"
#include "Language.h"
#include "ProcessSetup.h"
#include "Texts.h"
#include "WindowCommandLine.h"

int main(int argc, char** argv) {
    kv3::prepareProcess();
    kv3::WindowCommandLine commandLine("TRVKconfig",
                                       [] { return trvk::texts::text(trvk::texts::FileArgument); });
    if (commandLine.printHelpOrVersion(argc, argv))
        return 0;
    kv3::Application app(argc, argv, QStringLiteral("TRVKconfig"));
    if (!commandLine.parse(QCoreApplication::arguments()))
        return kv3::kUsageError;
    kv3::useStartLanguage(argc, argv);
    // Ties the window to its desktop entry, for the icon and name the desktop shows for it.
    QGuiApplication::setDesktopFileName(QStringLiteral("kv3-trvkconfig"));

    trvk::EditorWindow form;
    if (const QString file = commandLine.file(); !file.isEmpty())
        form.openAtStart(file);
    form.show();
    return app.exec();
}
