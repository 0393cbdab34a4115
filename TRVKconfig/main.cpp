#include "Application.h"
#include "Language.h"
#include "ProcessSetup.h"
#include "ProgramVersion.h"
#include "EditorWindow.h"

#include <QCommandLineParser>

int main(int argc, char** argv) {
    kv3::prepareProcess();
    if (kv3::printVersionIfAsked(argc, argv, "TRVKconfig"))
        return 0;
    kv3::Application app(argc, argv, QStringLiteral("TRVKconfig"));
    kv3::useStartLanguage(argc, argv);
    // Ties the window to its desktop entry, for the icon and name the desktop shows for it.
    QGuiApplication::setDesktopFileName(QStringLiteral("kv3-trvkconfig"));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(QStringLiteral("lang"),
                                        QStringLiteral("Language of the texts: ru or en."),
                                        QStringLiteral("language")));
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("Picture file (.pct) to open."),
                                 QStringLiteral("[file]"));
    parser.process(app);

    trvk::EditorWindow form;
    if (const QStringList files = parser.positionalArguments(); !files.isEmpty())
        form.openAtStart(files.constFirst());
    form.show();
    return app.exec();
}
