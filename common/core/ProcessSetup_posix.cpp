#include "ProcessSetup.h"

#include <csignal>

namespace kv3 {

void prepareProcess() {
    std::signal(SIGXFSZ, SIG_IGN);
}

// The arguments come as the bytes the user's UTF-8 locale typed.
Utf8Arguments::Utf8Arguments(int argc, char** argv) {
    for (int i = 0; i < argc; ++i)
        words_.emplace_back(argv[i]);
    for (std::string& word : words_)
        pointers_.push_back(word.data());
    pointers_.push_back(nullptr);
}

} // namespace kv3
