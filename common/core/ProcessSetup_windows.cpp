#include "ProcessSetup.h"

#include <QString>

#include <windows.h>

#include <shellapi.h> // after windows.h, which it needs

namespace kv3 {

// No file-size signal here. A path on a drive with no medium (an empty card reader, a floppy
// letter) would otherwise stop the program at a system box asking for a disk; without the box
// the open fails and is reported as any other failed open.
void prepareProcess() {
    ::SetErrorMode(::GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

// argv holds the arguments in the system's code page, where a name outside it ("Пример.json" on
// a Western system, any name with a character of a third script) is lost; the wide command line
// holds them whole.
Utf8Arguments::Utf8Arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide && count == argc) {
        for (int i = 0; i < count; ++i)
            words_.push_back(QString::fromWCharArray(wide[i]).toStdString());
    } else {
        for (int i = 0; i < argc; ++i)
            words_.emplace_back(argv[i]);
    }
    if (wide)
        ::LocalFree(wide);
    for (std::string& word : words_)
        pointers_.push_back(word.data());
    pointers_.push_back(nullptr);
}

} // namespace kv3
