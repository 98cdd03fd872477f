# fiscora_add_folder_library(<library> TESTS <test target> [PUBLIC libs...] [PRIVATE libs...])
# A sub-system folder built as one static library from its *.cpp files, with
# its tests/*.cpp as one test program and each fuzz/<name>.cpp as the
# libFuzzer target fuzz_<name>.
function(fiscora_add_folder_library library)
  cmake_parse_arguments(ARG "" "TESTS" "PUBLIC;PRIVATE" ${ARGN})
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  add_library(${library} STATIC ${sources})
  target_link_libraries(${library} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})

  file(GLOB tests CONFIGURE_DEPENDS ${folder}/tests/*.cpp)
  if(tests)
    fiscora_add_test(${ARG_TESTS} SOURCES ${tests} LIBS ${library})
  endif()

  file(GLOB fuzzers CONFIGURE_DEPENDS ${folder}/fuzz/*.cpp)
  foreach(fuzzer ${fuzzers})
    get_filename_component(fuzzer_name ${fuzzer} NAME_WE)
    fiscora_add_fuzzer(fuzz_${fuzzer_name} SOURCES ${fuzzer} LIBS ${library})
  endforeach()
endfunction()
