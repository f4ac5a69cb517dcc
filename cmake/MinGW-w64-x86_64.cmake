# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the posix thread model), and
# runs the built tests under Wine. The C++ and GCC run-times and winpthread are linked in
# statically, so that the programs need nothing beyond what every Windows has.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAGCARRY_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAGCARRY_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAGCARRY_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TAGCARRY_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TAGCARRY_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# GCC 12 warns falsely about overlapping copies inside libstdc++'s string concatenation at
# -O3 (GCC bug 105329); the dev preset's -Werror would turn that into a failed build.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
