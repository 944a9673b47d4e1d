# Cross-compiling the native Windows program (64-bit) with Debian's
# mingw-w64 compilers of the posix thread model. Test programs, and the
# program wherever a test starts it, run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
find_program(QUANTORAMICS_MINGW_CXX ${mingw_triplet}-g++-posix REQUIRED)
find_program(QUANTORAMICS_MINGW_CC ${mingw_triplet}-gcc-posix REQUIRED)
set(CMAKE_C_COMPILER ${QUANTORAMICS_MINGW_CC})
set(CMAKE_CXX_COMPILER ${QUANTORAMICS_MINGW_CXX})
# The resource compiler of the program's icon, version and manifest.
find_program(QUANTORAMICS_MINGW_WINDRES ${mingw_triplet}-windres REQUIRED)
set(CMAKE_RC_COMPILER ${QUANTORAMICS_MINGW_WINDRES})

# The target's headers and libraries sit beside the compiler's folder
# (/usr/bin and /usr/x86_64-w64-mingw32 on Debian); programs are the build
# machine's.
get_filename_component(mingw_bin ${QUANTORAMICS_MINGW_CXX} DIRECTORY)
get_filename_component(mingw_prefix ${mingw_bin} DIRECTORY)
set(CMAKE_FIND_ROOT_PATH ${mingw_prefix}/${mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One .exe that needs no DLL of the compiler's: the C++ runtime and the
# thread library are linked in, so only the system's DLLs are imported.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(QUANTORAMICS_WINE NAMES wine64 wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUANTORAMICS_WINE})
