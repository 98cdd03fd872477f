# A copy of the module data that a test of the data build changes, and the
# data build (modc) over it. Included with SOURCE_DIR, WORK_DIR and MODC set;
# sets data to the copy's folder.
file(REMOVE_RECURSE ${WORK_DIR})
file(COPY ${SOURCE_DIR}/moduledata DESTINATION ${WORK_DIR})
set(data ${WORK_DIR}/moduledata)

# Builds the copy into WORK_DIR: modc's exit code and what it wrote to the
# error stream.
function(build_data out_result out_error)
  execute_process(COMMAND ${MODC} ${data} ${WORK_DIR}/Ret2003.res ${WORK_DIR}/Ret2003FRA.res
                  RESULT_VARIABLE result ERROR_VARIABLE error)
  set(${out_result} "${result}" PARENT_SCOPE)
  set(${out_error} "${error}" PARENT_SCOPE)
endfunction()
