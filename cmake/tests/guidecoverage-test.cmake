# Runs the module data build (modc) on a copy of the real data: it builds as
# committed, and with one question of the guide taken out it stops, naming
# the form and the box no question asks any more. Each question is one whose
# box a user of the guide alone would otherwise never fill in: a disposal's
# cost, which its gain is worked out from, a minister's salary, the losses
# brought forward (the checklist's figure the calculation reads) and a
# partnership's share of property profit on its working page. With a
# question put back on a box the calculation fills (box 8.15, which it fills
# from the losses brought forward; the return's question 1, which it answers
# from the pages held) it stops too, naming each such question's box.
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
    "07-gains.txt|ask \"\" field=1 group=SAChecklist kind=number|form 96 SAChecklist: 1: \"Capital losses brought forward from earlier years\""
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

# file, the question after which one is put back, the question, what the build must then say
set(calculated
    "07-gains.txt|ask \"8.9\" field=7 group=SA108Page8 kind=number|ask \"8.15\" field=15 group=SA108Page8 kind=number|1 questions ask a box that the calculation fills (calc or override)|box 8.15 of form 393"
    "02-pages.txt|ask \"\" field=85 group=SA100 kind=choice|ask \"\" field=2 group=SA100 kind=choice|1 questions ask a box that the calculation fills (calc or override)|of form 11")
foreach(case IN LISTS calculated)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 before)
  list(GET parts 2 question)
  list(GET parts 3 count)
  list(GET parts 4 box)
  set(path ${data}/interview/${file})
  file(READ ${path} original)
  string(FIND "${original}" "${before}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} no longer asks: ${before}")
  endif()
  string(SUBSTRING "${original}" ${at} -1 rest)
  string(FIND "${rest}" "\n" end)
  math(EXPR end "${at} + ${end} + 1")
  string(SUBSTRING "${original}" 0 ${end} head)
  string(SUBSTRING "${original}" ${end} -1 tail)
  file(WRITE ${path} "${head}${question}\n${tail}")
  build_data(result error)
  string(FIND "${error}" "${count}" counted)
  string(FIND "${error}" "${box}" named)
  if(result EQUAL 0 OR counted EQUAL -1 OR named EQUAL -1)
    message(FATAL_ERROR "with \"${question}\" the build did not stop naming ${box} (${result}):\n${error}")
  endif()
  file(WRITE ${path} "${original}")
endforeach()
