# Test programs run as a few CTest entries each, not as one entry per case:
# every process start (loading Qt, the module, the sanitizer runtime) is paid
# once per shard instead of once per case. GoogleTest splits a program's cases
# among the shards itself (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX), so every
# case runs exactly once; a failing case is named in the shard's output.
#
# One case: tests/<program> --gtest_filter='Suite.Case'. One program:
# ctest -R '^<program>\.'.

# Shards of a program not in the table below: enough for `ctest -j N` to
# spread a middling program over the cores.
set(FISCORA_TEST_SHARDS 2 CACHE STRING "CTest entries a test program is split into")

# The programs that run longest get more shards, and CTest starts them first
# in a run without earlier timings (the COST of their shards), so no single
# shard is left running alone at the end.
set(FISCORA_TEST_SHARD_TABLE
  tools_tests=8         # the module data's round trips and whole returns: three minutes under the sanitizers
  viewer_tests=6        # renders whole pages
  print_qt_tests=3      # prints returns of the module
  platform_tests=3      # concurrent registry writers
  shell_tests=3         # starts the programs
  shell_window_tests=3  # opens returns in the main window
  journey_tests=5       # whole tasks through the real window, each shard on its own X server
)

# Labels of their own for the programs that drive real windows, so a run can
# pick them (ctest -L journeys, ctest -L windows); every program has the label
# gtest.
set(FISCORA_TEST_LABEL_TABLE
  journey_tests=journeys
  shell_window_tests=windows
)

# Labels of <name>: gtest and its own from the table.
function(fiscora_test_labels out name)
  set(labels gtest)
  foreach(entry ${FISCORA_TEST_LABEL_TABLE})
    if(entry MATCHES "^${name}=(.+)$")
      list(APPEND labels ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} ${labels} PARENT_SCOPE)
endfunction()

# Shards of <name>, from the table or the default.
function(fiscora_test_shards out name)
  set(count ${FISCORA_TEST_SHARDS})
  foreach(entry ${FISCORA_TEST_SHARD_TABLE})
    if(entry MATCHES "^${name}=([0-9]+)$")
      set(count ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} ${count} PARENT_SCOPE)
endfunction()

# The folders the tests find their files in reach the code through a
# generated header, testpaths.h (FISCORA_BIN_DIR: the program folder,
# FISCORA_SOURCE_DIR: the source tree), not through -D options: with command
# lines that name no folder of the clone, the compiler cache serves a clone in
# any folder from its direct lookup. The header holds the paths relative to
# the build folder (resolved when the test runs), so the files that include
# it are served too.
set(FISCORA_TEST_PATHS_DIR ${CMAKE_BINARY_DIR}/testpaths)

function(fiscora_write_test_paths)
  set(paths "")
  fiscora_build_path_macro(paths FISCORA_BIN_DIR "${FISCORA_BIN_DIR}")
  fiscora_build_path_macro(paths FISCORA_SOURCE_DIR "${CMAKE_SOURCE_DIR}")
  fiscora_write_test_paths_header(${FISCORA_TEST_PATHS_DIR}/testpaths.h "${paths}")
endfunction()

# The test programs compile in batches of sources (cmake/FiscoraBatches.cmake):
# their files parse the same heavy headers (GoogleTest, Qt, the framework's),
# so a batch parses them once. A test file keeps its private names in its
# unnamed namespace, or in a namespace of its own where another file of the
# program uses the same name.
set(FISCORA_UNITY_BATCH_SIZE 8)

# fiscora_add_test(name SOURCES ... LIBS ...)
# One GoogleTest executable. Folders whose tests link the same heavy libraries
# (Qt Widgets, the viewer, the module) name the same program: the first makes
# it, each further one adds its sources and libraries, so the group is linked
# once and starts GoogleTest once. The program is registered with CTest as
# <name>.<i>of<n> by fiscora_register_tests, once all its sources are known.
function(fiscora_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(TARGET ${name})
    target_sources(${name} PRIVATE ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS})
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  set_property(GLOBAL APPEND PROPERTY FISCORA_TEST_TARGETS ${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${FISCORA_UNITY_BATCH_SIZE})
  # The optimised preset optimises the code under test, not the tests
  # themselves: their files (GoogleTest's macros, Qt's test helpers) compile
  # in about half the time without, and the whole run takes seconds longer.
  if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
    target_compile_options(${name} PRIVATE -O0)
  endif()
  # Sections of their own for each function and the binding of our own calls
  # serve the size and the speed of the deliverables; a test program's own
  # files compile without them.
  get_target_property(test_options ${name} COMPILE_OPTIONS)
  if(test_options)
    list(REMOVE_ITEM test_options -ffunction-sections -fdata-sections -fno-semantic-interposition)
    set_target_properties(${name} PROPERTIES COMPILE_OPTIONS "${test_options}")
  endif()
  # Tests find the program folder through testpaths.h (or the variable
  # FISCORA_BIN_DIR in their environment, which wins when set).
  fiscora_write_test_paths()
  target_include_directories(${name} PRIVATE ${FISCORA_TEST_PATHS_DIR})
endfunction()

# Registers every test program with CTest, each as its shards. Called once,
# after the whole tree is defined.
function(fiscora_register_tests)
  # Under the sanitizers the cases also run in a shuffled order, so a case
  # that depends on state another leaves shows there; the seed is fixed, so
  # every run takes the same order and a failure can be run again.
  set(order "")
  if(FISCORA_SANITIZE)
    set(order ";GTEST_SHUFFLE=1;GTEST_RANDOM_SEED=1")
  endif()
  get_property(programs GLOBAL PROPERTY FISCORA_TEST_TARGETS)
  foreach(name ${programs})
    fiscora_test_shards(shards ${name})
    fiscora_test_labels(labels ${name})
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
      math(EXPR number "${index} + 1")
      set(test ${name}.${number}of${shards})
      add_test(NAME ${test} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
      set_tests_properties(${test} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}${order}"
        COST ${shards}
        LABELS "${labels}")
    endforeach()
  endforeach()
endfunction()
