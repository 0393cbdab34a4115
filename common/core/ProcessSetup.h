#pragma once

#include <string>
#include <vector>

namespace kv3 {

// Called first in each program's main(). A write past the file-size limit (ulimit -f) would
// otherwise end the program with SIGXFSZ and lose the user's unsaved work; ignored, the write
// fails with EFBIG and the save reports it as any other failed write.
// One file per system: ProcessSetup_posix.cpp, ProcessSetup_windows.cpp.
void prepareProcess();

// The program's arguments as UTF-8, whatever the system's code page, for a program that reads
// argv itself: a file name in any language arrives whole. On Linux they are argv as it is.
class Utf8Arguments {
public:
    Utf8Arguments(int argc, char** argv);
    int count() const { return int(words_.size()); }
    // argv's shape: count() words, then a null pointer; valid while this object lives.
    char** values() { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

} // namespace kv3
