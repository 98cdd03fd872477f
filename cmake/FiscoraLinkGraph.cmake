# fiscora_write_link_graph(file)
# Writes the tree's link graph, as target_link_libraries made it, to file
# (scripts/check-linkgraph.sh reads it): one line per library or program,
#   <target> <type> <folder> <linked target>...
# where folder is the source folder that made the target, relative to the
# source tree ("." for its root), and the linked targets are the names the
# target links (its own links and those it hands on), generator expressions
# and CMake's folder markers taken off. Call it once every folder has been
# added, from the top-level CMakeLists.txt.
include(${CMAKE_CURRENT_LIST_DIR}/FiscoraTargets.cmake)

function(fiscora_write_link_graph file)
  fiscora_targets_below(targets ${CMAKE_SOURCE_DIR})
  set(graph "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|INTERFACE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(folder ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${folder})
    if(folder STREQUAL "")
      set(folder ".")
    endif()
    set(links "")
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      if(type STREQUAL "INTERFACE_LIBRARY" AND property STREQUAL "LINK_LIBRARIES")
        continue()
      endif()
      get_target_property(items ${target} ${property})
      if(items)
        fiscora_link_graph_names(names "${items}")
        list(APPEND links ${names})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES links)
    list(JOIN links " " links)
    string(APPEND graph "${target} ${type} ${folder} ${links}\n")
  endforeach()
  file(WRITE ${file} "${graph}")
endfunction()

# The names a list of link items gives: $<LINK_ONLY:name> (a static
# library's private link) and other generator expressions give the name
# they wrap; "::@(...)" and "::@" (the markers around a link added from
# another folder) and linker options give nothing.
function(fiscora_link_graph_names out items)
  set(names "")
  foreach(item ${items})
    if(item MATCHES "^::@" OR item MATCHES "^-")
      continue()
    endif()
    string(REGEX REPLACE "^(\\$<[^:]*:)+" "" item "${item}")
    string(REGEX REPLACE ">+$" "" item "${item}")
    if(NOT item STREQUAL "")
      list(APPEND names ${item})
    endif()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()
