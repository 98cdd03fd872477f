# fiscora_add_build_check(<name> SOURCE <file> LIBS <libs...> [FAILS_WITH <regex>])
# A test that compiles one source file as it would be built in the tree (the
# libraries give its include folders): with FAILS_WITH, the test passes only
# when the compiler refuses the file with a diagnostic matching the regex
# (a mistake the build must stop); without it, when the file compiles (the
# control showing that the refused file fails for that mistake alone).
# The file is compiled on demand (an object library outside "all"), by the
# build tool in this build folder; the checks take turns, not to run two
# builds of one folder at once.
function(fiscora_add_build_check name)
  cmake_parse_arguments(ARG "" "SOURCE;FAILS_WITH" "LIBS" ${ARGN})
  set(target buildcheck_${name})
  add_library(${target} OBJECT EXCLUDE_FROM_ALL ${ARG_SOURCE})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  add_test(NAME buildcheck.${name}
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${target})
  set_tests_properties(buildcheck.${name} PROPERTIES RESOURCE_LOCK fiscora_build_folder LABELS buildcheck)
  if(ARG_FAILS_WITH)
    set_tests_properties(buildcheck.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${ARG_FAILS_WITH}")
  endif()
endfunction()
