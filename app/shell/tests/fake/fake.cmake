# A module library reporting structure version 178, for the loader tests.
add_library(oldmodule MODULE ${CMAKE_CURRENT_LIST_DIR}/oldmodule.cpp)
target_link_libraries(oldmodule PRIVATE fiscora_platform)
set_target_properties(oldmodule PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/fake)
add_dependencies(shell_engine_tests oldmodule)
target_compile_definitions(shell_engine_tests PRIVATE OLD_MODULE_PATH="$<TARGET_FILE:oldmodule>")
