# Unity builds for the test code: the files of each test program and test library under
# tests/ are compiled in batches, one file including several, so that GoogleTest's, the
# Windows and the class library's headers are read, and their inline code compiled, once
# per batch rather than once per file. The shipped code is compiled file by file as
# before (with precompiled headers), so the deliverables are the same objects.
#
# CMake never joins a file with its own compile settings (definitions, options, include
# folders) into a batch, and every file of a target is compiled for the same character
# set, so a batch never mixes character sets. Files that cannot share a batch (names that
# would collide) are marked SKIP_UNITY_BUILD_INCLUSION where they are listed.
include(ProjectTargets)

function(quorl_unity_builds)
  quorl_compiled_targets(targets)
  foreach(target ${targets})
    get_target_property(source_dir ${target} SOURCE_DIR)
    if(source_dir MATCHES "^${CMAKE_SOURCE_DIR}/tests/")
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
      # A batch includes each file as GCC includes a header, and GCC then takes a test
      # fixture in a file's anonymous namespace, used as the base of its tests, for one
      # shared between files (-Wsubobject-linkage); in a batch of whole files it is not.
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
      endif()
    endif()
  endforeach()
endfunction()
