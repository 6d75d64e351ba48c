# The project's own compiled targets in the default build, for the passes that set how they
# are compiled (precompiled headers, unity builds). Left out: targets outside the default
# build (the fixtures that must not build keep exactly their own settings), third-party
# ones (GoogleTest) and the passes' own helper targets (quorl_*).

# Every target of `dir` and of the folders below it.
function(_quorl_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _quorl_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(quorl_compiled_targets out)
  _quorl_targets_below(${CMAKE_SOURCE_DIR} all)
  set(targets "")
  foreach(target ${all})
    get_target_property(type ${target} TYPE)
    get_target_property(excluded ${target} EXCLUDE_FROM_ALL)
    get_target_property(source_dir ${target} SOURCE_DIR)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$" AND NOT excluded
       AND source_dir MATCHES "^${CMAKE_SOURCE_DIR}/" AND NOT target MATCHES "^quorl_")
      list(APPEND targets ${target})
    endif()
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The targets linked into `target`, directly or through the libraries it links (a list of
# target names; plain library names such as user32 are left out).
function(quorl_linked_targets target out)
  set(seen "")
  get_target_property(queue ${target} LINK_LIBRARIES)
  while(queue)
    list(POP_FRONT queue item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(NOT TARGET "${item}" OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(next ${item} INTERFACE_LINK_LIBRARIES)
    if(next)
      list(APPEND queue ${next})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()
