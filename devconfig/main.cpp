/*
 * Hands kv3::runWindowProgram two names and a factory for the window, which ignores its argument.
 */
#include "ConfigWindow.h"
#include "WindowProgram.h"

int main(int argc, char** argv) {
    return kv3::runWindowProgram(argc, argv, {"devconfig", "kv3-devconfig"}, [](const QString&) {
        return std::make_unique<devconfig::ConfigWindow>();
    });
}
