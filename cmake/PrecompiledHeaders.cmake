# Precompiled headers for the Windows builds: every target built on the class library
# reuses one precompiled set of the Windows, COM, class-library and standard headers
# (GoogleTest's too for the test programs), made once per character set, instead of
# parsing them again in every file.
#
# A precompiled header is used only where it was made with the same macros: a file
# compiled for the other character set than its host (or with another macro the headers
# read) gets GCC's text of the same headers instead, so a header is never seen with the
# wrong UNICODE setting and the character-set markers stay those of the file's own build.
# Left out: targets outside the default build (the fixtures that must not build keep
# exactly their own includes), libraries and programs without the class library that are
# not test programs (the portable imaging code; the component's slot check, which defines
# CINTERFACE before any header) and sources marked SKIP_PRECOMPILE_HEADERS.

include(ProjectTargets)

set(QUORL_PCH_WINDOWS_HEADERS
  <windows.h> <objbase.h> <oleauto.h> <ocidl.h> <olectl.h> <commctrl.h>)
set(QUORL_PCH_STD_HEADERS
  <algorithm> <array> <cstddef> <cstdint> <cstdio> <cstring> <functional> <memory> <optional>
  <span> <stdexcept> <string> <string_view> <type_traits> <utility> <vector>)
# The class library's headers that most files include (each brings the character-set
# marker of the build the file is compiled for).
set(QUORL_PCH_CLASSLIB_HEADERS
  classlib/Handle.h classlib/ComPtr.h classlib/Bstr.h classlib/String.h classlib/Wnd.h classlib/Dialog.h)

# The host of one kind of precompiled header: an object library of one empty file, with the
# settings its users get from the class library (it cannot link the library, which reuses it).
function(_quorl_pch_host name charset exec_charset with_classlib with_gtest)
  if(TARGET ${name})
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  file(WRITE ${source} "// Makes the precompiled headers that the other targets reuse.\n")
  add_library(${name} OBJECT ${source})
  if(charset STREQUAL "unicode")
    target_compile_definitions(${name} PRIVATE UNICODE _UNICODE)
  endif()
  if(exec_charset)
    target_compile_options(${name} PRIVATE -fexec-charset=${exec_charset})
  endif()
  set(headers ${QUORL_PCH_WINDOWS_HEADERS} ${QUORL_PCH_STD_HEADERS})
  if(with_classlib)
    foreach(header ${QUORL_PCH_CLASSLIB_HEADERS})
      list(APPEND headers ${CMAKE_SOURCE_DIR}/${header})
    endforeach()
  endif()
  if(with_gtest)
    target_link_libraries(${name} PRIVATE gtest)
    list(APPEND headers <gtest/gtest.h>)
    # Made with the test code's optimisation, which only test programs use (TestOptimisation.cmake).
    target_compile_options(${name} PRIVATE ${QUORL_TEST_OPTIMISATION})
  endif()
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# Gives every target built on the class library the precompiled header of its character
# set, every other Windows test program one without the class library, each with
# GoogleTest's headers when it links GoogleTest. Call once, after all targets are defined.
function(quorl_precompile_headers)
  quorl_compiled_targets(targets)
  foreach(target ${targets})
    get_target_property(source_dir ${target} SOURCE_DIR)
    if(target STREQUAL "classlib" OR target STREQUAL "classlib_ansi")
      set(linked ${target})
    else()
      quorl_linked_targets(${target} linked)
    endif()
    set(with_gtest OFF)
    if("gtest" IN_LIST linked OR "gtest_main" IN_LIST linked OR "gmock" IN_LIST linked)
      set(with_gtest ON)
    endif()
    set(with_classlib ON)
    if("classlib" IN_LIST linked)
      set(charset unicode)
    elseif("classlib_ansi" IN_LIST linked)
      set(charset ansi)
    elseif(with_gtest)
      # A Windows test program without the class library: the character set of its own
      # definitions.
      get_target_property(definitions ${target} COMPILE_DEFINITIONS)
      set(charset ansi)
      if("UNICODE" IN_LIST definitions)
        set(charset unicode)
      endif()
      set(with_classlib OFF)
    else()
      continue()
    endif()
    set(host quorl_pch_${charset})
    if(NOT with_classlib)
      set(host quorl_pch_plain)
      if(charset STREQUAL "unicode")
        string(APPEND host _unicode)
      endif()
    endif()
    if(with_gtest)
      string(APPEND host _gtest)
    endif()
    # Narrow texts in another code page (TestVemraQuorl's 936) change the header's strings too.
    get_target_property(options ${target} COMPILE_OPTIONS)
    set(exec_charset "")
    if(options MATCHES "-fexec-charset=([A-Za-z0-9_-]+)")
      set(exec_charset ${CMAKE_MATCH_1})
      string(TOLOWER "_${exec_charset}" suffix)
      string(APPEND host ${suffix})
    endif()
    _quorl_pch_host(${host} ${charset} "${exec_charset}" ${with_classlib} ${with_gtest})
    target_precompile_headers(${target} REUSE_FROM ${host})
    # The headers are C++ ones; the few C files (widl's identifiers) keep their own includes,
    # each compiled alone (a unity batch of C files would ask for a C precompiled header).
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
      if(source MATCHES "\\.c$" AND NOT source MATCHES "^\\$<")
        if(NOT IS_ABSOLUTE "${source}")
          set(source ${source_dir}/${source})
        endif()
        set_property(SOURCE ${source} TARGET_DIRECTORY ${target} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
        set_property(SOURCE ${source} TARGET_DIRECTORY ${target} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
    # A header that cannot be used (other macros or flags) says so instead of costing time unseen.
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Winvalid-pch>)
  endforeach()
endfunction()
