# Warnings for every tree: -Wall -Wextra, and errors (QUORL_WARNINGS_AS_ERRORS, on by
# default) so that a warning stops the build instead of scrolling past. Known false positives
# are silenced here, each for the compiler that makes it.
option(QUORL_WARNINGS_AS_ERRORS "Compiler warnings stop the build" ON)
add_compile_options(-Wall -Wextra)
if(QUORL_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 at -O2 and above: "literal" + std::string&& inlines std::string::insert into a
  # memcpy that it cannot prove free of overlap, and reports one of exabytes at a negative
  # offset (GCC bug 105329, fixed in 13). -Wrestrict finds nothing else in this code.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-restrict>)
endif()
