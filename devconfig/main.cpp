#include "Application.h"
#include "ProcessSetup.h"
#include "Unit1.h"

int main(int argc, char** argv) {
    kv3::prepareProcess();
    kv3::Application app(argc, argv, QStringLiteral("devconfig"));
    TForm1 form;
    form.show();
    return app.exec();
}
