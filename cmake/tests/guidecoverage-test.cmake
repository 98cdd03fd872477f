# Runs the module data build (modc) on a copy of the real data: it builds as
# committed, and with one question of the guide taken out it stops, naming
# the form and the box no question asks any more. Each question is one whose
# box a user of the guide alone would otherwise never fill in: a disposal's
# cost, which its gain is worked out from, a minister's salary, the losses
# brought forward (a box the calculation fills only on the clogged losses'
# copy) and a partnership's share of property profit on its working page.
# Run as cmake -DSOURCE_DIR=<tree> -DWORK_DIR=<dir> -DMODC=<modc> -P.
include(${CMAKE_CURRENT_LIST_DIR}/moduledatacopy.cmake)

build_data(result error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the committed data does not build (${result}):\n${error}")
endif()

# file, the question's line, what the build must then say
set(cases
    "07-gains.txt|ask \"\" field=0 group=SA108GW kind=number|form 391 SA108GW: 1: \"Initial value or cost of the asset\""
    "03-employment.txt|ask \"1M.2\" field=1 group=SA101M kind=number|form 30 SA101M: 1: 1M.2"
    "07-gains.txt|ask \"8.15\" field=15 group=SA108Page8 kind=number|form 393 SA108Page8: 1: 8.15"
    "04-business.txt|ask \"\" field=85 group=SA104 kind=number|form 447 SA104Working: 1: \"Your share of the profit from UK land and property")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 question)
  list(GET parts 2 expected)
  set(path ${data}/interview/${file})
  file(READ ${path} original)
  string(FIND "${original}" "${question}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} no longer asks: ${question}")
  endif()
  string(REPLACE "${question}\n" "" without "${original}")
  file(WRITE ${path} "${without}")
  build_data(result error)
  string(FIND "${error}" "${expected}" named)
  if(result EQUAL 0 OR named EQUAL -1)
    message(FATAL_ERROR "without \"${question}\" the build did not stop naming ${expected} (${result}):\n${error}")
  endif()
  file(WRITE ${path} "${original}")
endforeach()
