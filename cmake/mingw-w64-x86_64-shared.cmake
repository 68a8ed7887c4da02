# Cross-building for 64-bit Windows with Debian's MinGW-w64 against the MinGW runtime DLLs
# (libstdc++, libgcc, winpthread), carried beside the programs. Qt and everything linked
# with it use this one: a C++ runtime of their own in each DLL would not share exceptions
# and allocations across them.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64-common.cmake)
