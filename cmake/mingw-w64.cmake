# Cross-building the Windows program (64-bit) on Debian with mingw-w64; the programs built run
# under Wine through scripts/wine-prefix, which CTest and GoogleTest's discovery use as the
# emulator. Used by the windows preset.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The -posix compilers: the default (win32) thread model of GCC 12 has no std::mutex, which
# GoogleTest needs.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and the thread library linked in: a program imports system DLLs only,
# so it runs as it is, from any folder.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH tarvello_source_dir)
set(CMAKE_CROSSCOMPILING_EMULATOR ${tarvello_source_dir}/scripts/wine-prefix run)
