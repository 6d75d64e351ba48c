# Cross build for 32-bit Windows: the deliverables, and the tests that must run as 32-bit
# programs, run under wine64's WoW64 in the x64 tree's prefix (QUORL_WINE_TREE).
set(TRIPLET i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
set(WIDL_TARGET_FLAG --win32)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/wine/run.sh)
