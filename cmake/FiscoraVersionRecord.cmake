# fiscora_write_version_record(<target>)
# Writes the deliverable's version record, "<file>.version" beside it in the
# program folder, holding "major.minor.release.build" from the project's one
# version number (base/fileversion.h reads it; the About box and the update
# program show and compare it). The record is made with the build files and
# copied beside the deliverable by the target <target>VersionRecord.
set(FISCORA_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")
if(PROJECT_VERSION_TWEAK STREQUAL "")
  string(APPEND FISCORA_FILE_VERSION ".0")
else()
  string(APPEND FISCORA_FILE_VERSION ".${PROJECT_VERSION_TWEAK}")
endif()

function(fiscora_write_version_record target)
  set(record ${CMAKE_BINARY_DIR}/versionrecords/${target}.version)
  file(GENERATE OUTPUT ${record} CONTENT "${FISCORA_FILE_VERSION}\n")
  add_custom_target(${target}VersionRecord ALL
                    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${record} "$<TARGET_FILE:${target}>.version"
                    VERBATIM)
  add_dependencies(${target}VersionRecord ${target})
  install(FILES "$<TARGET_FILE:${target}>.version" DESTINATION .)
endfunction()
