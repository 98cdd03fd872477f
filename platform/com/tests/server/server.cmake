# The in-process server library that the COM tests create objects from.
# It lies outside the program folder, beside the test executables.
add_library(comtestserver MODULE ${CMAKE_CURRENT_LIST_DIR}/testserver.cpp)
target_link_libraries(comtestserver PRIVATE fiscora_com)
set_target_properties(comtestserver PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/servers)
add_dependencies(com_tests comtestserver)
target_compile_definitions(com_tests PRIVATE COM_TEST_SERVER_PATH="$<TARGET_FILE:comtestserver>")
