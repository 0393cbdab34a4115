# Cross-building for 64-bit Windows with Debian's mingw-w64 (posix threads, as Qt needs).
# Used for the Qt build in ./kv3 windows and for the tools' own Windows build folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries, headers and CMake packages come from the MinGW tree and the Windows Qt only; the
# programs run during the build (moc, rcc, uic, lrelease) come from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KV3_QT_WINDOWS)
if(DEFINED KV3_QT_WINDOWS)
  list(APPEND CMAKE_FIND_ROOT_PATH "${KV3_QT_WINDOWS}")
  # The tools' own build runs its Windows programs (the sample set's maker, tests) under Wine.
  # Qt's static entry point protects its stack; Debian's MinGW keeps the protector's functions
  # in libssp, linked in statically beside the default libraries.
  set(CMAKE_CXX_STANDARD_LIBRARIES "-l:libssp.a -lkernel32 -luser32 -lgdi32 -lwinspool -lshell32 -lole32 -loleaut32 -luuid -lcomdlg32 -ladvapi32"
      CACHE STRING "Libraries linked into every program")
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env "KV3_QT_WINDOWS=${KV3_QT_WINDOWS}"
      ${CMAKE_CURRENT_LIST_DIR}/../packaging/windows/wine-run.sh)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
