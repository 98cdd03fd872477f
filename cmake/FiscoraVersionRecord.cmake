# fiscora_write_version_record(<target>)
# Writes the deliverable's version record, "<file>.version" beside it in the
# program folder, holding "major.minor.release.build" from the project's one
# version number (base/fileversion.h reads it; the About box and the update
# program show and compare it).
set(FISCORA_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")
if(PROJECT_VERSION_TWEAK STREQUAL "")
  string(APPEND FISCORA_FILE_VERSION ".0")
else()
  string(APPEND FISCORA_FILE_VERSION ".${PROJECT_VERSION_TWEAK}")
endif()

function(fiscora_write_version_record target)
  file(GENERATE OUTPUT "$<TARGET_FILE:${target}>.version" CONTENT "${FISCORA_FILE_VERSION}\n")
endfunction()
