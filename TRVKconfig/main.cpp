/*
 * Runs the editor as a window program, giving runWindowProgram a factory that builds the window
 * for a file path.
 */
#include "EditorWindow.h"
#include "Texts.h"
#include "WindowProgram.h"

int main(int argc, char** argv) {
    const kv3::WindowProgram program{"TRVKconfig", "kv3-trvkconfig",
                                     [] { return trvk::texts::text(trvk::texts::FileArgument); }};
    return kv3::runWindowProgram(argc, argv, program, [](const QString& file) {
        auto form = std::make_unique<trvk::EditorWindow>();
        // An empty path skips openAtStart and returns the window as constructed.
        if (!file.isEmpty())
            form->openAtStart(file);
        return form;
    });
}
