#include "Application.h"
#include "ConfigWindow.h"
#include "ProcessSetup.h"

int main(int argc, char** argv) {
    kv3::prepareProcess();
    kv3::Application app(argc, argv, QStringLiteral("devconfig"));
    devconfig::ConfigWindow form;
    form.show();
    return app.exec();
}
