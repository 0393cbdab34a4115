#include "Application.h"
#include "ConfigWindow.h"
#include "Language.h"
#include "ProcessSetup.h"
#include "ProgramVersion.h"

int main(int argc, char** argv) {
    kv3::prepareProcess();
    if (kv3::printVersionIfAsked(argc, argv, "devconfig"))
        return 0;
    kv3::Application app(argc, argv, QStringLiteral("devconfig"));
    kv3::useStartLanguage(argc, argv);
    // Ties the window to its desktop entry, for the icon and name the desktop shows for it.
    QGuiApplication::setDesktopFileName(QStringLiteral("kv3-devconfig"));
    devconfig::ConfigWindow form;
    form.show();
    return app.exec();
}
