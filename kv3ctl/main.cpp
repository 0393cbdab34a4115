// kv3ctl: the Kestrivane V3 board from the command line, on the configurator's board link.
#include "CommandLine.h"
#include "Language.h"
#include "ProcessSetup.h"
#include "Runner.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    kv3::prepareProcess();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kv3ctl"));
    kv3::useStartLanguage(argc, argv);
    int exitCode = 0;
    const auto request = kv3ctl::parseCommandLine(argc, argv, exitCode);
    if (!request)
        return exitCode;
    return kv3ctl::run(*request);
}
