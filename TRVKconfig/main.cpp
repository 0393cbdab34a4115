#include "Application.h"
#include "ProcessSetup.h"
#include "TRVK_config.h"

int main(int argc, char** argv) {
    kv3::prepareProcess();
    kv3::Application app(argc, argv, QStringLiteral("TRVKconfig"));
    trvk::TForm1 form;
    form.show();
    return app.exec();
}
