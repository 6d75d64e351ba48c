# version_info(<target> DESCRIPTION <text> LANGUAGE <hex> CODEPAGE <hex>): gives a shipped
# binary its VERSIONINFO resource, made from VersionInfo.rc.in with the project's version,
# company and product name; the target supplies its description and translation (language
# and code page as four hex digits each, e.g. 0804 and 04B0).
set(VEMRAQUORL_COMPANY "Vemra Tools Workshop")
set(VEMRAQUORL_PRODUCT "VemraQuorl reader tools")
set(VERSION_INFO_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/VersionInfo.rc.in)

function(version_info target)
  cmake_parse_arguments(PARSE_ARGV 1 VI "" "DESCRIPTION;LANGUAGE;CODEPAGE" "")
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(VI_FILETYPE VFT_APP)
    set(suffix .exe)
  else()
    set(VI_FILETYPE VFT_DLL)
    set(suffix .dll)
  endif()
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  set(VI_INTERNAL_NAME ${name})
  set(VI_ORIGINAL_FILENAME ${name}${suffix})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.version.rc)
  configure_file(${VERSION_INFO_TEMPLATE} ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  # The tests compare the resource with it.
  set_target_properties(${target} PROPERTIES VERSION_DESCRIPTION "${VI_DESCRIPTION}")
endfunction()
