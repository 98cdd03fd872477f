# The fuzz targets whose readers take module resources start from the
# compiled module data: tools/fuzzseeds cuts it into seeds, one folder and one
# list of paths (<name>.seeds) per target, named as the target's source file.
set(FISCORA_FUZZ_SEED_DIR ${CMAKE_BINARY_DIR}/fuzz/seeds)
set(FISCORA_MODULE_SEEDED_FUZZERS findobject formdefs imagelist moduleresources pageoutline pagestream uilists)
# Targets whose seeds a folder writes itself, by the same convention.
set(FISCORA_WRITTEN_SEEDED_FUZZERS taxdocument returnfile ret2003file hive ipcframe inifile)

# Seconds each fuzz target runs in the test command. Twenty targets at five
# seconds are 100 s of one core, under a minute of a two-core machine's test
# run; a target's seeds are all run first, whatever the time. Longer runs for
# a hunt: -DFISCORA_FUZZ_SECONDS=600, or run the target itself.
set(FISCORA_FUZZ_SECONDS 5 CACHE STRING "Seconds each fuzz target runs under CTest")

# fiscora_add_fuzzer(name SOURCES ... LIBS ... [SECONDS n])
# A libFuzzer target, built only by the Clang sanitize build, with a short
# bounded run registered in CTest. The corpus starts empty each run; a
# target named fuzz_<x> with <x> in FISCORA_MODULE_SEEDED_FUZZERS also reads
# its module-data seeds (read only, never written to), and one in
# FISCORA_WRITTEN_SEEDED_FUZZERS the seeds its folder writes.
function(fiscora_add_fuzzer name)
  if(NOT FISCORA_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT F_SECONDS)
    set(F_SECONDS ${FISCORA_FUZZ_SECONDS})
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  set(seeds)
  string(REGEX REPLACE "^fuzz_" "" seed_name ${name})
  if(seed_name IN_LIST FISCORA_MODULE_SEEDED_FUZZERS OR seed_name IN_LIST FISCORA_WRITTEN_SEEDED_FUZZERS)
    set(seeds -seed_inputs=@${FISCORA_FUZZ_SEED_DIR}/${seed_name}.seeds)
  endif()
  add_test(NAME fuzz.${name}
           COMMAND ${name} -max_total_time=${F_SECONDS} -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 ${seeds})
  set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 300 LABELS fuzz)
endfunction()

# fiscora_add_folder_fuzzers(LIBRARY)
# Each fuzz/<name>.cpp of the current source folder as the target
# fuzz_<name> over the library, for folders built without
# fiscora_add_folder_library.
function(fiscora_add_folder_fuzzers library)
  file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*.cpp)
  foreach(fuzzer ${fuzzers})
    get_filename_component(fuzzer_name ${fuzzer} NAME_WE)
    fiscora_add_fuzzer(fuzz_${fuzzer_name} SOURCES ${fuzzer} LIBS ${library})
  endforeach()
endfunction()

# fiscora_add_fuzz_seeds(MODULE_BLOB LANGUAGE_FILE)
# Writes the seeds of FISCORA_MODULE_SEEDED_FUZZERS from the compiled module
# data whenever it changes; part of every sanitize build.
function(fiscora_add_fuzz_seeds blob language)
  if(NOT FISCORA_FUZZ)
    return()
  endif()
  set(stamp ${FISCORA_FUZZ_SEED_DIR}/seeds.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND fuzzseeds ${blob} ${language} ${FISCORA_FUZZ_SEED_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS fuzzseeds ${blob} ${language}
    COMMENT "Cutting the fuzz seeds from the module data" VERBATIM)
  add_custom_target(fiscora_fuzz_seeds ALL DEPENDS ${stamp})
endfunction()
