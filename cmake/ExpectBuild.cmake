# A test's script: builds TARGET in BUILD_DIR. Without FAILURE the build must succeed; with
# it, the build must fail and its output must contain FAILURE (the compiler's or linker's
# words for the fault the target holds).
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(FAILURE STREQUAL "")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TARGET} must build:\n${output}")
  endif()
  message(STATUS "${TARGET} built")
elseif(result EQUAL 0)
  message(FATAL_ERROR "${TARGET} was built, but must fail with \"${FAILURE}\"")
else()
  string(FIND "${output}" "${FAILURE}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${TARGET} failed, but not with \"${FAILURE}\":\n${output}")
  endif()
  message(STATUS "${TARGET} failed as it must: ${FAILURE}")
endif()
