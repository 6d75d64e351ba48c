# libFuzzer targets of the native tree (Clang only), each with its bounded run as a test:
# 20 s from a corpus kept in the build tree and the seeds kept in the repository.
# The library a fuzzer links is built with QUORL_FUZZ_INSTRUMENT.
set(QUORL_FUZZ_INSTRUMENT -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)

# quorl_bounded_fuzzer(<target> SOURCE <file> LIBRARY <library> TEST <test> SEEDS <dir> [DICT <file>])
function(quorl_bounded_fuzzer target)
  cmake_parse_arguments(FUZZ "" "SOURCE;LIBRARY;TEST;SEEDS;DICT" "" ${ARGN})
  add_executable(${target} ${FUZZ_SOURCE})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${target} PRIVATE ${FUZZ_LIBRARY})
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/fuzz-corpus)
  file(MAKE_DIRECTORY ${corpus})
  set(dictionary)
  if(FUZZ_DICT)
    set(dictionary -dict=${FUZZ_DICT})
  endif()
  add_test(NAME ${FUZZ_TEST}
           COMMAND ${target} -max_total_time=20 -rss_limit_mb=2048 -print_final_stats=1 ${dictionary}
                   ${corpus} ${FUZZ_SEEDS})
  set_tests_properties(${FUZZ_TEST} PROPERTIES TIMEOUT 120)
endfunction()
