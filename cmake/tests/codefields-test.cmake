# Runs the module data build's code check (modc --check-code) on a small
# data folder (cmake/tests/codefields) whose calculation step writes a field
# that its form declares unused (its source kept as .txt, so that no build
# compiles it): the check must refuse it, naming the field,
# its name and the source; declared hidden with its reason, it passes.
# Run as cmake -DSOURCE_DIR=<tree> -DWORK_DIR=<dir> -DMODC=<modc> -P.
set(fixture ${SOURCE_DIR}/cmake/tests/codefields)
file(REMOVE_RECURSE ${WORK_DIR})
file(COPY ${fixture}/moduledata DESTINATION ${WORK_DIR})
file(WRITE ${WORK_DIR}/sources.txt "${fixture}/step.cpp.txt\n")

function(check_code out_result out_error)
  execute_process(COMMAND ${MODC} --check-code ${WORK_DIR}/moduledata ${fixture}/fieldnames.txt
                          ${WORK_DIR}/sources.txt ${WORK_DIR}/checked.stamp
                  RESULT_VARIABLE result ERROR_VARIABLE error)
  set(${out_result} "${result}" PARENT_SCOPE)
  set(${out_error} "${error}" PARENT_SCOPE)
endfunction()

check_code(result error)
set(expected "group Page: number field 1 (Page::kCarry) is declared unused, but ${fixture}/step.cpp.txt reads or writes it")
string(FIND "${error}" "${expected}" at)
if(result EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "the unused field the step writes was not refused (${result}):\n${error}")
endif()

set(form ${WORK_DIR}/moduledata/forms/001-Page.txt)
file(READ ${form} text)
string(REPLACE "unused field=1" "hidden field=1 reason=\"the step's carry, never entered\"" text "${text}")
file(WRITE ${form} "${text}")
check_code(result error)
if(NOT result EQUAL 0 OR NOT EXISTS ${WORK_DIR}/checked.stamp)
  message(FATAL_ERROR "the field declared hidden was refused (${result}):\n${error}")
endif()
