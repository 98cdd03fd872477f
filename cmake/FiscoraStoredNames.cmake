# The names returns store, one committed list per module data version
# (moduledata/storednames/VERSION.names: "group NAME", "form NAME" or
# "section NAME" a line; moduledata/README.md, "Names stored in returns").
#
# fiscora_stored_names(LISTS_DIR dir HEADER file NEWEST_LIST_OUT var)
# Writes HEADER (module/ret2003/storednames.h) with the newest list's version
# (kStoredNamesVersion) and the sections that lists of earlier versions hold
# and the newest does not, each with the last version whose list holds it
# (kRetiredSections): returns of those versions may name them, and their
# records are dropped on opening. A group or form that an earlier list holds
# and the newest does not stops the configuration: its records hold the
# user's figures or choices and need a conversion of their own. Sets var to
# the newest list's path. Configuring again follows any change of the lists.
function(fiscora_stored_names)
  cmake_parse_arguments(ARG "" "LISTS_DIR;HEADER;NEWEST_LIST_OUT" "" ${ARGN})
  file(GLOB lists CONFIGURE_DEPENDS ${ARG_LISTS_DIR}/*.names)
  set(versions "")
  foreach(list_file IN LISTS lists)
    get_filename_component(version ${list_file} NAME_WE)
    if(NOT version MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${list_file}: a stored-names list is named by its data version (VERSION.names)")
    endif()
    list(APPEND versions ${version})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
  endforeach()
  if(NOT versions)
    message(FATAL_ERROR "${ARG_LISTS_DIR} holds no stored-names list")
  endif()
  list(SORT versions COMPARE NATURAL)
  list(POP_BACK versions newest)
  file(STRINGS ${ARG_LISTS_DIR}/${newest}.names newest_lines REGEX "^[a-z]+ ")

  # Each name of an earlier list the newest lacks, with the last version
  # that holds it (the versions go up, so a later one replaces it).
  set(retired "")
  foreach(version IN LISTS versions)
    file(STRINGS ${ARG_LISTS_DIR}/${version}.names lines REGEX "^[a-z]+ ")
    foreach(line IN LISTS lines)
      list(FIND newest_lines "${line}" at)
      if(NOT at EQUAL -1)
        continue()
      endif()
      if(NOT line MATCHES "^section (.+)$")
        message(FATAL_ERROR "${ARG_LISTS_DIR}/${version}.names: \"${line}\" is gone from the data of version "
                            "${newest}; returns of version ${version} hold it, and only a section's records may "
                            "be dropped on opening: give it a conversion of its own")
      endif()
      set(name "${CMAKE_MATCH_1}")
      string(MAKE_C_IDENTIFIER "${name}" key)
      if(NOT DEFINED retired_${key})
        list(APPEND retired "${name}")
      endif()
      set(retired_${key} ${version})
    endforeach()
  endforeach()

  set(entries "")
  foreach(name IN LISTS retired)
    string(MAKE_C_IDENTIFIER "${name}" key)
    string(APPEND entries "    {\"${name}\", ${retired_${key}}},\n")
  endforeach()
  list(LENGTH retired retired_count)
  fiscora_write_header(${ARG_HEADER}
"// The names returns store (cmake/FiscoraStoredNames.cmake, from moduledata/storednames/).
#include <array>
#include <cstdint>

#include \"module/file/retiredsection.h\"

// The data version of the newest list: the module data version.
inline constexpr std::int32_t kStoredNamesVersion = ${newest};

// The interview sections that the data of earlier versions had, each with
// the last version whose data had it.
inline constexpr std::array<TRetiredSection, ${retired_count}> kRetiredSections = {{
${entries}}};
")
  set(${ARG_NEWEST_LIST_OUT} ${ARG_LISTS_DIR}/${newest}.names PARENT_SCOPE)
endfunction()
