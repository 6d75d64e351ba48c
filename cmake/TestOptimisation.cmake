# The test programs (every target under tests/ that links GoogleTest, and GoogleTest itself)
# are compiled with QUORL_TEST_OPTIMISATION (-O1) instead of the tree's -O2: what they run
# is dominated by starting programs and waiting on windows, not by their own code, and
# GoogleTest's expansions cost GCC a third less time at -O1 (simreader's unity batch: 20.0
# CPU s at -O2, 13.4 at -O1). The shipped programs, libraries and the simulated reader keep
# the tree's flags, so the deliverables are the same objects; so do the test libraries
# without GoogleTest, which share the programs' precompiled headers.
include(ProjectTargets)

set(QUORL_TEST_OPTIMISATION -O1 CACHE STRING "Optimisation of the test programs (empty: the tree's own)")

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
