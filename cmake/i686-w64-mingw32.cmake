# Cross-builds the 32-bit Windows program:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake
set(CMAKE_SYSTEM_PROCESSOR x86)
set(VINDREL_MINGW_TRIPLET i686-w64-mingw32)
# Doubles are computed as doubles, with SSE2, as on every other platform: the x87 unit's excess
# precision would make a result depend on the compiler, its version and its language mode.
# Every processor that runs Windows 8 or later has SSE2.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
