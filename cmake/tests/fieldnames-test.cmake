# Runs the field-name generator on a small data folder (cmake/tests/fieldnames)
# and compares the page group's header with the one written by hand beside
# it: box numbers, captions cut at "(" and six words, the kind endings, a
# shared name qualified by the heading the field first stands under (on the
# form, else on the working page), by its whole caption where no heading
# separates it, and by its field index where only parentheses do; a choice
# list's codes (a caption two codes share named by neither), and a caption
# that only numbers its field giving none.
# Run as cmake -DSOURCE_DIR=<tree> -DWORK_DIR=<dir> -P.
include(${SOURCE_DIR}/cmake/FiscoraPaths.cmake)
include(${SOURCE_DIR}/cmake/FiscoraFieldNames.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
fiscora_generate_field_headers(DATA_DIR ${SOURCE_DIR}/cmake/tests/fieldnames OUTPUT_DIR ${WORK_DIR}
                               GROUPS_OUT groups)
if(NOT groups STREQUAL "Page;PageTable")
  message(FATAL_ERROR "groups: ${groups}")
endif()
file(READ ${WORK_DIR}/module/calc/fields/page.h written)
file(READ ${SOURCE_DIR}/cmake/tests/fieldnames/page.expected expected)
if(NOT written STREQUAL expected)
  message(FATAL_ERROR "page.h differs from page.expected:\n${written}")
endif()
file(READ ${WORK_DIR}/module/calc/fields/pagetable.h table)
foreach(line "kShape{1, TGroupKind::table, 0, 1, 2}" "kIncome = 0;" "kCountryText = 0;")
  string(FIND "${table}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "pagetable.h lacks ${line}:\n${table}")
  endif()
endforeach()
string(FIND "${table}" "kForm" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "pagetable.h names a form, but no form lists the table first:\n${table}")
endif()
