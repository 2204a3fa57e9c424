# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (POSIX thread model, so std::thread and
# std::mutex work). Headers and libraries come only from the mingw sysroot and from the prefixes in
# CMAKE_PREFIX_PATH; build tools (juceaide) stay native.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(q9r_mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${q9r_mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${q9r_mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${q9r_mingw_triplet}-windres)
set(CMAKE_AR ${q9r_mingw_triplet}-ar CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${q9r_mingw_triplet}-ranlib CACHE FILEPATH "Archive indexer")

set(CMAKE_FIND_ROOT_PATH /usr/${q9r_mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

