# Cross build for 32-bit Windows: the deliverables, built only (no 32-bit Wine here).
set(TRIPLET i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
set(WIDL_TARGET_FLAG --win32)
