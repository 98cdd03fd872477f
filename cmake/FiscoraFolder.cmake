# fiscora_add_folder_library(<library> [FOLDER <dir>] [TESTS <test target>] [FUZZ_PREFIX <prefix>]
#                            [PUBLIC libs...] [PRIVATE libs...] [TEST_LIBS libs...])
# A sub-system folder (FOLDER, relative to the current source folder; the
# current folder itself by default) built as one static library from its
# *.cpp files, with its tests/*.cpp in the test program TESTS (none without
# TESTS; several folders may name one program) linked to the library and
# TEST_LIBS, and each fuzz/<name>.cpp as the
# libFuzzer target <FUZZ_PREFIX><name> (fuzz_<name> by default).
function(fiscora_add_folder_library library)
  cmake_parse_arguments(ARG "" "FOLDER;TESTS;FUZZ_PREFIX" "PUBLIC;PRIVATE;TEST_LIBS" ${ARGN})
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_FOLDER)
    set(folder ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_FOLDER})
  endif()
  if(NOT ARG_FUZZ_PREFIX)
    set(ARG_FUZZ_PREFIX fuzz_)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  add_library(${library} STATIC ${sources})
  target_link_libraries(${library} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})

  file(GLOB tests CONFIGURE_DEPENDS ${folder}/tests/*.cpp)
  if(tests AND ARG_TESTS)
    fiscora_add_test(${ARG_TESTS} SOURCES ${tests} LIBS ${library} ${ARG_TEST_LIBS})
  endif()

  file(GLOB fuzzers CONFIGURE_DEPENDS ${folder}/fuzz/*.cpp)
  foreach(fuzzer ${fuzzers})
    get_filename_component(fuzzer_name ${fuzzer} NAME_WE)
    fiscora_add_fuzzer(${ARG_FUZZ_PREFIX}${fuzzer_name} SOURCES ${fuzzer} LIBS ${library})
  endforeach()
endfunction()
