# Cross-building for 64-bit Windows with Debian's MinGW-w64: programs linked statically,
# one .exe with no MinGW runtime DLLs to carry along (the command-line companion alone).
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64-common.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
