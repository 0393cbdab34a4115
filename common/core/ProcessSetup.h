#pragma once

namespace kv3 {

// Called first in each program's main(). A write past the file-size limit (ulimit -f) would
// otherwise end the program with SIGXFSZ and lose the user's unsaved work; ignored, the write
// fails with EFBIG and the save reports it as any other failed write.
// One file per system: ProcessSetup_posix.cpp, ProcessSetup_windows.cpp.
void prepareProcess();

} // namespace kv3
