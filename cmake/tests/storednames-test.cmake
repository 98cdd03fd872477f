# Runs the module build's check of the names returns store (modc
# --check-stored-names) on a copy of the real data: the committed data gives
# the names of the newest list, and with one step of the guide renamed (as a
# change of the guide would) the check stops, naming the name gone and the
# new one and saying that the module data version must move.
# Run as cmake -DSOURCE_DIR=<tree> -DWORK_DIR=<dir> -DMODC=<modc> -P.
include(${CMAKE_CURRENT_LIST_DIR}/moduledatacopy.cmake)
file(GLOB lists ${data}/storednames/*.names)
list(SORT lists COMPARE NATURAL)
list(POP_BACK lists newest)

function(check_names out_result out_error)
  build_data(result error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the data does not build (${result}):\n${error}")
  endif()
  execute_process(COMMAND ${MODC} --check-stored-names ${WORK_DIR}/Ret2003.res ${newest} ${WORK_DIR}/names.stamp
                  RESULT_VARIABLE result ERROR_VARIABLE error)
  set(${out_result} "${result}" PARENT_SCOPE)
  set(${out_error} "${error}" PARENT_SCOPE)
endfunction()

check_names(result error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the committed data's names are not those of ${newest} (${result}):\n${error}")
endif()

set(path ${data}/interview/03-employment.txt)
file(READ ${path} original)
string(REPLACE "name=\"tlSAEmploymentStep1\"" "name=\"tlSAEmploymentDetails\"" renamed "${original}")
if(renamed STREQUAL original)
  message(FATAL_ERROR "03-employment.txt no longer names the step tlSAEmploymentStep1")
endif()
file(WRITE ${path} "${renamed}")
check_names(result error)
foreach(expected "new in the data:\n    section tlSAEmploymentDetails" "gone from the data:\n    section tlSAEmploymentStep1"
                 "move the module data version")
  string(FIND "${error}" "${expected}" named)
  if(result EQUAL 0 OR named EQUAL -1)
    message(FATAL_ERROR "with a step renamed the check did not stop saying \"${expected}\" (${result}):\n${error}")
  endif()
endforeach()
