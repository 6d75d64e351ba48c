# The test programs (every target under tests/ that links GoogleTest, and GoogleTest itself)
# are compiled with QUORL_TEST_OPTIMISATION instead of the tree's -O2: what they run is
# dominated by starting programs and waiting on windows, not by their own code, and
# GoogleTest's expansions are most of the compiler's work. The shipped programs, libraries
# and the simulated reader keep the tree's flags, so the deliverables are the same objects;
# so do the test libraries without GoogleTest, which share the programs' precompiled headers.
include(ProjectTargets)

# GCC: -Og, the passes of -O1 that keep compiling quick (simreader's unity batch: 16.3 CPU s
# at -O1, 9.6 at -Og, its object as small; -O0 saves nothing and makes it five times as
# large). The whole x64 tree: 481 CPU s with -O1, 361 with -Og. Clang (the native sanitizer
# tree): -O0, whose instrumented test code compiles in less than half the time of -O1 (the
# script tests' batch: 15.9 CPU s against 6.8; the tree: 200 against 112); the code under
# test keeps the tree's -O2 there too.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(quorl_default_test_optimisation -O0)
else()
  set(quorl_default_test_optimisation -Og)
endif()
set(QUORL_TEST_OPTIMISATION ${quorl_default_test_optimisation} CACHE STRING
    "Optimisation of the test programs (empty: the tree's own)")

function(quorl_test_optimisation)
  if(NOT QUORL_TEST_OPTIMISATION)
    return()
  endif()
  foreach(target gtest gtest_main gmock gmock_main)
    if(TARGET ${target})
      target_compile_options(${target} PRIVATE ${QUORL_TEST_OPTIMISATION})
    endif()
  endforeach()
  quorl_compiled_targets(targets)
  foreach(target ${targets})
    get_target_property(source_dir ${target} SOURCE_DIR)
    if(NOT source_dir MATCHES "^${CMAKE_SOURCE_DIR}/tests/")
      continue()
    endif()
    quorl_linked_targets(${target} linked)
    if("gtest" IN_LIST linked OR "gtest_main" IN_LIST linked OR "gmock" IN_LIST linked)
      target_compile_options(${target} PRIVATE ${QUORL_TEST_OPTIMISATION})
    endif()
  endforeach()
endfunction()
