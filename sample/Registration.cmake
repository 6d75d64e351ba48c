# COM self-registration of sample_VemraQuorl: the module, the command-line branch of
# start-up, and the resources registration.rc embeds (registry script 103 and the type
# library 1, built by widl from an IDL converted to code page 936 for its Chinese help string).
set(reg_idl ${CMAKE_CURRENT_BINARY_DIR}/sample_VemraQuorlLib.cp936.idl)
set(reg_tlb ${CMAKE_CURRENT_BINARY_DIR}/sample_VemraQuorlLib.tlb)
add_custom_command(
  OUTPUT ${reg_idl}
  COMMAND iconv -f UTF-8 -t CP936 -o ${reg_idl} ${CMAKE_CURRENT_SOURCE_DIR}/sample_VemraQuorlLib.idl
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sample_VemraQuorlLib.idl
  COMMENT "iconv sample_VemraQuorlLib.idl"
  VERBATIM)
add_custom_command(
  OUTPUT ${reg_tlb}
  COMMAND ${WIDL_EXECUTABLE} ${WIDL_TARGET_FLAG} -I${WIDL_INCLUDE} -L${WIDL_LIBDIR} -t -T ${reg_tlb} ${reg_idl}
  DEPENDS ${reg_idl}
  COMMENT "widl sample_VemraQuorlLib"
  VERBATIM)
target_sources(sample_VemraQuorl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Module.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Registration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registration.rc)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/registration.rc PROPERTIES
  OBJECT_DEPENDS "${reg_tlb};${CMAKE_CURRENT_LIST_DIR}/sample_VemraQuorl.rgs"
  INCLUDE_DIRECTORIES "${CMAKE_CURRENT_BINARY_DIR};${CMAKE_CURRENT_LIST_DIR}")
# The tests compare the library the program embeds with this file.
set(SAMPLE_TYPELIB ${reg_tlb} CACHE INTERNAL "")
