# The portable imaging code and its unit tests as 32-bit x86 Linux programs, run directly
# where the kernel runs i386 code, and through qemu-i386 where it does not (QUORL_I386, the
# route scripts/install-packages.sh chose; scripts/build.sh passes it). Static, so they need
# no i386 libraries. The i686 float flags come from imaging/CMakeLists.txt, as for 32-bit
# Windows.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
if(QUORL_I386 STREQUAL "qemu")
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386)
endif()
# No sanitizer runtime for a static i686 program.
set(NATIVE_SANITIZERS OFF CACHE BOOL "")
