# The release's files staged in <tree>/release/stage/<release name> (the zip's content), the
# installer built from them (target release_installer) and, for the upgrade test, the same
# installer with an older version number (target release_test_installers).
find_program(MAKENSIS makensis)
set(stage_parent ${CMAKE_CURRENT_BINARY_DIR}/stage)
set(stage ${stage_parent}/${QUORL_RELEASE_NAME})
set(staged "")
set(nsh_lines "")
set(folders "")

# release_file(<component> <path in the installation folder> <source> [CRLF]): one file the
# release ships, copied as it is or (CRLF) as a text with Windows line ends. <component> is
# the installer's section (Programs, SimReader, Recorder) whose files macro lists it.
function(release_file component path source)
  set(out ${stage}/${path})
  if(ARGN STREQUAL CRLF)
    set(copy ${CMAKE_COMMAND} -DIN=${source} -DOUT=${out} -P ${CMAKE_CURRENT_SOURCE_DIR}/Crlf.cmake)
  else()
    set(copy ${CMAKE_COMMAND} -E copy ${source} ${out})
  endif()
  add_custom_command(OUTPUT ${out} COMMAND ${copy} DEPENDS ${source} ${CMAKE_CURRENT_SOURCE_DIR}/Crlf.cmake VERBATIM)
  set(staged ${staged} ${out} PARENT_SCOPE)
  get_filename_component(dir "${path}" DIRECTORY)
  get_filename_component(name "${path}" NAME)
  set(dir_nsis "")
  if(dir)
    string(REPLACE "/" "\\" dir_nsis "\\${dir}")
    set(folders ${folders} "${dir_nsis}" PARENT_SCOPE)
  endif()
  set(nsh_lines "${nsh_lines}${component}\t!insertmacro \${action} \"${dir_nsis}\" \"${name}\"\n" PARENT_SCOPE)
endfunction()

# Every file the release ships, one line each.
release_file(Programs sample_VemraQuorl.exe $<TARGET_FILE:sample_VemraQuorl>)
release_file(Programs TestVemraQuorl.exe $<TARGET_FILE:TestVemraQuorl>)
release_file(Programs START-HERE.txt ${CMAKE_CURRENT_BINARY_DIR}/START-HERE.txt)
release_file(Programs quorlcheck.exe $<TARGET_FILE:quorlcheck>)
release_file(Programs quorlcheck.txt ${CMAKE_SOURCE_DIR}/quorlcheck/README.md CRLF)
release_file(SimReader simreader/simreader.dll $<TARGET_FILE:simreader>)
release_file(SimReader simreader/scenariocheck.exe $<TARGET_FILE:scenariocheck>)
release_file(SimReader simreader/README.txt ${CMAKE_SOURCE_DIR}/simreader/README.md CRLF)
file(GLOB scenarios CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/*.scenario)
foreach(scenario IN LISTS scenarios)
  get_filename_component(name ${scenario} NAME)
  release_file(SimReader simreader/scenarios/${name} ${scenario} CRLF)
endforeach()
release_file(Recorder recorder/quorlrec.dll $<TARGET_FILE:quorlrec>)
release_file(Recorder recorder/README.txt ${CMAKE_SOURCE_DIR}/recorder/README.md CRLF)

# Files.nsh: for each component a macro <component>Files <action> that inserts
# <action> "<\folder or nothing>" "<file>" for each of its files, and ReleaseFolders <action>
# for each folder below the installation folder, the deepest first.
set(nsh "; Made by release/Installer.cmake from its list of files.\n")
foreach(component Programs SimReader Recorder)
  string(APPEND nsh "!macro ${component}Files action\n")
  string(REGEX MATCHALL "${component}\t[^\n]*" lines "${nsh_lines}")
  foreach(line IN LISTS lines)
    string(REPLACE "${component}\t" "  " line "${line}")
    string(APPEND nsh "${line}\n")
  endforeach()
  string(APPEND nsh "!macroend\n")
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
string(APPEND nsh "!macro ReleaseFolders action\n")
foreach(folder IN LISTS folders)
  string(APPEND nsh "  !insertmacro \${action} \"${folder}\"\n")
endforeach()
string(APPEND nsh "!macroend\n")
set(files_nsh ${CMAKE_CURRENT_BINARY_DIR}/Files.nsh)
file(GENERATE OUTPUT ${files_nsh} CONTENT "${nsh}")
# The staged files, for the zip (scripts/release.sh), which takes these and no other.
list(TRANSFORM staged REPLACE "^${stage_parent}/" "" OUTPUT_VARIABLE zip_files)
list(JOIN zip_files "\n" zip_lines)
file(GENERATE OUTPUT ${stage_parent}/files.txt CONTENT "${zip_lines}\n")

# installer(<output> [<makensis define>...]): the installer made from the staged files.
set(nsi ${CMAKE_CURRENT_SOURCE_DIR}/VemraQuorlTools.nsi)
function(installer out)
  add_custom_command(OUTPUT ${out}
    COMMAND ${MAKENSIS} -V2 -DSTAGE=${stage} -DOUTFILE=${out} -DPRODUCT_NSH=${CMAKE_CURRENT_BINARY_DIR}/Product.nsh
            -DFILES_NSH=${files_nsh} ${ARGN} ${nsi}
    DEPENDS ${staged} ${nsi} ${CMAKE_CURRENT_BINARY_DIR}/Product.nsh ${files_nsh} VERBATIM)
endfunction()
set(current ${CMAKE_BINARY_DIR}/${QUORL_RELEASE_INSTALLER_FILE})
set(older ${CMAKE_BINARY_DIR}/${QUORL_RELEASE_OLDER_INSTALLER_FILE})
installer(${current})
installer(${older} -DPRODUCT_VERSION=${QUORL_RELEASE_OLDER_VERSION})
if(MAKENSIS)
  add_custom_target(release_installer DEPENDS ${current})
  add_custom_target(release_test_installers DEPENDS ${current} ${older})
else()
  set(missing ${CMAKE_COMMAND} -E echo "makensis not found: scripts/install-packages.sh installs nsis")
  add_custom_target(release_installer COMMAND ${missing} COMMAND ${CMAKE_COMMAND} -E false)
  add_custom_target(release_test_installers COMMAND ${missing} COMMAND ${CMAKE_COMMAND} -E false)
endif()
