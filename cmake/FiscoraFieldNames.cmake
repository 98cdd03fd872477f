# fiscora_generate_field_headers(OUTPUT_DIR dir GROUPS_OUT var [DATA_DIR dir])
# One header per group of the return, read from moduledata (or DATA_DIR, a
# folder laid out the same way) at configure time:
# <dir>/module/calc/fields/<group in lower case>.h holds, in the namespace
# fields::<Group>, the group's shape (kShape: its place in the data structure,
# kind and field counts, from groups.txt), the number of the form that shows
# it (kForm, where a form lists it first) and a named constant for every field
# with a box number or a caption; <dir>/module/calc/fields/fieldnames.txt
# lists every name as "Group kind index name". GROUPS_OUT receives the group
# names in data-structure order.
#
# The naming rule (also in moduledata/README.md):
#  1. A field with a box number (its dictionary label, else a box line of a
#     form) is named "kBox" and the number, its dots written "_" and any
#     other character than a letter or digit dropped: box "18.3" is kBox18_3,
#     "3L.91" kBox3L_91, "c1.16" kBoxC1_16.
#  2. Any other field with a caption (its dictionary description, else the
#     first box line or table column of a form giving it one) is named "k" and
#     the caption's first six words before any "(", each word written with a
#     capital first letter and only its letters and digits ("Tax due less
#     payments on account made" is kTaxDueLessPaymentsOnAccount). A caption
#     that only numbers the field ("Number 12", "Text 0", "Choice 3") gives
#     no name.
#  3. A text field's name ends in "Text" and a choice field's in "Choice";
#     a number field's has no ending.
#  4. Where two fields of a group come out with the same name, each of them
#     is qualified by its section: the heading it stands under on the form
#     that first shows it (forms in path order, a box or table column; none
#     before a form's first heading), its first six words before any "(" as
#     in rule 2, put before the name after the "k": "Telephone number" under
#     "How to reach you" is kHowToReachYouTelephoneNumberText, under "Your tax
#     adviser" kYourTaxAdviserTelephoneNumberText. Where the section does not
#     separate them (the same heading, no heading, no form), each of the
#     fields still sharing a name takes its whole caption instead of six
#     words, every word but those in parentheses ("Basic rate band left
#     after the savings income" is kBasicRateBandLeftAfterTheSavingsIncome,
#     with its section before it if it has one): the field's own words, not
#     its number or another field's. Only where the captions too differ in
#     their parentheses alone, or are the same, is each of those fields
#     named by rules 1 to 3 alone with "_" and its field index after it
#     (kTaxDueForEarlierYears_1). Names still shared after that stop the
#     build.
#  5. A choice field with a list on its form has its codes in a namespace
#     named "CodesOf" and the field's name without its "k"
#     (CodesOfGenderChoice), each code "k" and its caption's first six words
#     as in rule 2 (CodesOfGenderChoice::kMale = 2);
#     a caption that names no code, or names one another caption names too,
#     is "kCode" and the code.

# Letters and digits of Text joined as one word per blank-separated run, each
# with a capital first letter; at most Limit words (-1: all of them).
function(_fiscora_camel out text limit)
  string(REGEX REPLACE "['`]" "" text "${text}")
  string(REGEX REPLACE "[^A-Za-z0-9]+" ";" words "${text}")
  set(name "")
  set(count 0)
  foreach(word IN LISTS words)
    if(word STREQUAL "" OR count EQUAL limit)
      continue()
    endif()
    string(SUBSTRING "${word}" 0 1 first)
    string(SUBSTRING "${word}" 1 -1 rest)
    string(TOUPPER "${first}" first)
    string(APPEND name "${first}${rest}")
    math(EXPR count "${count} + 1")
  endforeach()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# The file's lines as a list, a semicolon in them kept as the marker <SEMI>.
function(_fiscora_read_lines out path)
  file(READ "${path}" content)
  string(REPLACE ";" "<SEMI>" content "${content}")
  string(REPLACE "[" "<(>" content "${content}")
  string(REPLACE "]" "<)>" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

function(_fiscora_unmark out text)
  string(REPLACE "<SEMI>" ";" text "${text}")
  string(REPLACE "<(>" "[" text "${text}")
  string(REPLACE "<)>" "]" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Value of the attribute Key (bare or quoted) on Line, or "".
macro(_fiscora_attribute out line key)
  set(${out} "")
  if("${line}" MATCHES " ${key}=\"(([^\"\\\\]|\\\\.)*)\"")
    set(${out} "${CMAKE_MATCH_1}")
  elseif("${line}" MATCHES " ${key}=([^ \"]+)")
    set(${out} "${CMAKE_MATCH_1}")
  endif()
endmacro()

# Records a box number or caption for a field unless it has one already.
macro(_fiscora_note_box key box)
  if(NOT DEFINED fnbox_${key} AND NOT "${box}" STREQUAL "")
    set(fnbox_${key} "${box}")
  endif()
endmacro()
macro(_fiscora_note_caption key caption)
  if(NOT DEFINED fncap_${key} AND NOT "${caption}" STREQUAL ""
     AND NOT "${caption}" MATCHES "^(Number|Text|Choice) [0-9]+$")
    set(fncap_${key} "${caption}")
  endif()
endmacro()

# The namespace of a choice field's codes (rule 5) as header text.
function(_fiscora_choice_codes out field list)
  _fiscora_unmark(list "${list}")
  string(REPLACE "," ";" items "${list}")
  set(codes "")
  set(names "")
  foreach(item IN LISTS items)
    if(item MATCHES "^([0-9]+):(.*)$")
      _fiscora_camel(stem "${CMAKE_MATCH_2}" 6)
      list(APPEND codes ${CMAKE_MATCH_1})
      list(APPEND names "k${stem}")
    endif()
  endforeach()
  set(text "")
  foreach(code name IN ZIP_LISTS codes names)
    set(uses 0)
    foreach(other IN LISTS names)
      if(other STREQUAL name)
        math(EXPR uses "${uses} + 1")
      endif()
    endforeach()
    if(name STREQUAL "k" OR uses GREATER 1)
      set(name "kCode${code}")
    endif()
    string(APPEND text "  inline constexpr std::uint8_t ${name} = ${code};\n")
  endforeach()
  string(REGEX REPLACE "^k" "CodesOf" space "${field}")
  set(${out} "namespace ${space} {\n${text}}  // namespace ${space}\n" PARENT_SCOPE)
endfunction()

# The fields among Keys whose name_<key> another of them shares.
function(_fiscora_shared_names out keys)
  foreach(key IN LISTS keys)
    set(name ${name_${key}})
    if(DEFINED seen_${name})
      set(shared_${name} TRUE)
    endif()
    set(seen_${name} TRUE)
  endforeach()
  set(shared "")
  foreach(key IN LISTS keys)
    if(shared_${name_${key}})
      list(APPEND shared ${key})
    endif()
  endforeach()
  set(${out} "${shared}" PARENT_SCOPE)
endfunction()

# Rule 4 over the named fields Keys of Group: a shared name qualified by the
# field's section, then by its whole caption, then by its index alone, each
# step for the fields the one before left sharing a name; name_<key> set in
# the caller's scope.
macro(_fiscora_qualify_shared_names group keys)
  _fiscora_shared_names(shared "${keys}")
  foreach(key IN LISTS shared)
    _fiscora_unmark(words "${fnsection_${key}}")
    string(REGEX REPLACE "\\(.*" "" words "${words}")
    _fiscora_camel(section_${key} "${words}" 6)
    set(name_${key} k${section_${key}}${stem_${key}}${ending_${key}})
  endforeach()
  _fiscora_shared_names(shared "${keys}")
  foreach(key IN LISTS shared)
    if(NOT DEFINED fnbox_${key} AND DEFINED fncap_${key})
      _fiscora_unmark(words "${fncap_${key}}")
      string(REGEX REPLACE "\\([^)]*\\)" " " words "${words}")
      string(REGEX REPLACE "\\(.*" "" words "${words}")
      _fiscora_camel(whole "${words}" -1)
      set(name_${key} k${section_${key}}${whole}${ending_${key}})
    endif()
  endforeach()
  _fiscora_shared_names(shared "${keys}")
  foreach(key IN LISTS shared)
    set(name_${key} k${stem_${key}}${ending_${key}}_${index_${key}})
  endforeach()
  _fiscora_shared_names(shared "${keys}")
  if(shared)
    list(TRANSFORM shared REPLACE "^${group}_" "")
    message(FATAL_ERROR "Fields of ${group} still share a name after rule 4: ${shared}")
  endif()
endmacro()

function(fiscora_generate_field_headers)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR;GROUPS_OUT;DATA_DIR" "" ${ARGN})
  set(data ${CMAKE_SOURCE_DIR}/moduledata)
  if(ARG_DATA_DIR)
    set(data ${ARG_DATA_DIR})
  endif()
  file(GLOB dictionary_files ${data}/dictionary/*.txt)
  file(GLOB form_files ${data}/forms/*.txt)
  list(SORT dictionary_files)
  list(SORT form_files)
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${data}/groups.txt ${dictionary_files} ${form_files} ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
  endif()

  # The groups in data-structure order with their shapes.
  file(READ ${data}/groups.txt groups_content)
  string(REGEX MATCHALL "group \"[A-Za-z0-9_]+\" kind=[a-z]+ choices=[0-9]+ texts=[0-9]+ numbers=[0-9]+" group_lines
         "${groups_content}")
  set(group_names "")
  set(group_index 0)
  foreach(line IN LISTS group_lines)
    string(REGEX MATCH "\"([A-Za-z0-9_]+)\" kind=([a-z]+) choices=([0-9]+) texts=([0-9]+) numbers=([0-9]+)" unused
           "${line}")
    set(group ${CMAKE_MATCH_1})
    list(APPEND group_names ${group})
    set(shape_${group} "${group_index}, TGroupKind::${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}, ${CMAKE_MATCH_4}, ${CMAKE_MATCH_5}")
    set(count_${group}_choice ${CMAKE_MATCH_3})
    set(count_${group}_text ${CMAKE_MATCH_4})
    set(count_${group}_number ${CMAKE_MATCH_5})
    math(EXPR group_index "${group_index} + 1")
  endforeach()

  # Box numbers and descriptions from the dictionary.
  foreach(path IN LISTS dictionary_files)
    _fiscora_read_lines(lines ${path})
    foreach(line IN LISTS lines)
      if(line MATCHES "^label ([A-Za-z0-9_]+) (number|text|choice) ([0-9]+) \"([^\"]*)\" \"(([^\"\\\\]|\\\\.)*)\"")
        set(key ${CMAKE_MATCH_1}_${CMAKE_MATCH_2}_${CMAKE_MATCH_3})
        set(description "${CMAKE_MATCH_5}")
        _fiscora_note_box(${key} "${CMAKE_MATCH_4}")
        _fiscora_note_caption(${key} "${description}")
      endif()
    endforeach()
  endforeach()

  # Box numbers and captions from the forms' boxes and table columns, the
  # heading each field first stands under, and each group's form.
  foreach(path IN LISTS form_files)
    _fiscora_read_lines(lines ${path})
    set(form_group "")
    set(table_group "")
    set(heading "")
    foreach(line IN LISTS lines)
      if(line MATCHES "^form ([0-9]+) ")
        set(form ${CMAKE_MATCH_1})
        set(heading "")
        _fiscora_attribute(groups "${line}" groups)
        string(REGEX REPLACE ",.*" "" form_group "${groups}")
        _fiscora_attribute(working "${line}" working)
        if(NOT form_group STREQUAL "" AND working STREQUAL "" AND NOT DEFINED form_${form_group})
          set(form_${form_group} ${form})
        endif()
      elseif(line MATCHES "^ *heading \"(([^\"\\\\]|\\\\.)*)\"")
        set(heading "${CMAKE_MATCH_1}")
      elseif(line MATCHES "^table ")
        _fiscora_attribute(table_group "${line}" group)
      elseif(line MATCHES "^ *(box|column) \"(([^\"\\\\]|\\\\.)*)\"")
        set(directive ${CMAKE_MATCH_1})
        set(label "${CMAKE_MATCH_2}")
        _fiscora_attribute(field "${line}" field)
        _fiscora_attribute(kind "${line}" kind)
        _fiscora_attribute(group "${line}" group)
        _fiscora_attribute(caption "${line}" caption)
        if(kind STREQUAL "")
          set(kind number)
        endif()
        if(directive STREQUAL "column")
          set(group ${table_group})
          set(caption "${label}")
          set(label "")
        elseif(group STREQUAL "")
          set(group ${form_group})
        endif()
        set(key ${group}_${kind}_${field})
        if(NOT DEFINED fnshown_${key})
          set(fnshown_${key} TRUE)
          set(fnsection_${key} "${heading}")
        endif()
        _fiscora_note_box(${key} "${label}")
        _fiscora_note_caption(${key} "${caption}")
        _fiscora_attribute(choices "${line}" choices)
        if(kind STREQUAL "choice" AND NOT DEFINED fnchoices_${key} AND NOT choices STREQUAL "")
          set(fnchoices_${key} "${choices}")
        endif()
      endif()
    endforeach()
  endforeach()

  # One header per group.
  set(field_names "")
  foreach(group IN LISTS group_names)
    # Names by the rule, then the fields whose name another field shares.
    set(named "")
    foreach(kind number text choice)
      if(kind STREQUAL "number")
        set(ending "")
      elseif(kind STREQUAL "text")
        set(ending "Text")
      else()
        set(ending "Choice")
      endif()
      math(EXPR last "${count_${group}_${kind}} - 1")
      if(last LESS 0)
        continue()
      endif()
      foreach(index RANGE ${last})
        set(key ${group}_${kind}_${index})
        set(stem "")
        if(DEFINED fnbox_${key})
          string(REPLACE "." "_" box "${fnbox_${key}}")
          string(REGEX REPLACE "[^A-Za-z0-9_]" "" box "${box}")
          string(SUBSTRING "${box}" 0 1 first)
          string(SUBSTRING "${box}" 1 -1 rest)
          string(TOUPPER "${first}" first)
          set(stem "Box${first}${rest}")
          set(note "${fnbox_${key}}")
          if(DEFINED fncap_${key})
            set(note "${note}: ${fncap_${key}}")
          endif()
        elseif(DEFINED fncap_${key})
          _fiscora_unmark(words "${fncap_${key}}")
          string(REGEX REPLACE "\\(.*" "" words "${words}")
          _fiscora_camel(stem "${words}" 6)
          set(note "${fncap_${key}}")
        endif()
        if(NOT stem STREQUAL "")
          list(APPEND named ${key})
          set(name_${key} k${stem}${ending})
          set(stem_${key} ${stem})
          set(ending_${key} ${ending})
          set(note_${key} "${note}")
          set(kind_${key} ${kind})
          set(index_${key} ${index})
        endif()
      endforeach()
    endforeach()
    _fiscora_qualify_shared_names("${group}" "${named}")

    set(constants "")
    set(previous_kind "")
    foreach(key IN LISTS named)
      set(name ${name_${key}})
      if(NOT kind_${key} STREQUAL previous_kind)
        string(APPEND constants "\n// ${kind_${key}} fields\n")
        set(previous_kind ${kind_${key}})
      endif()
      # The note as a one-line comment: no line-continuing backslash, no
      # @ that the header writer would read as a variable.
      _fiscora_unmark(note "${note_${key}}")
      string(REPLACE "\\\"" "\"" note "${note}")
      string(REPLACE "\\" "/" note "${note}")
      string(REPLACE "@" "(at)" note "${note}")
      string(APPEND constants "inline constexpr std::int32_t ${name} = ${index_${key}};  // ${note}\n")
      if(DEFINED fnchoices_${key})
        _fiscora_choice_codes(codes "${name}" "${fnchoices_${key}}")
        string(APPEND constants "${codes}")
      endif()
      string(APPEND field_names "${group} ${kind_${key}} ${index_${key}} ${name}\n")
    endforeach()

    set(form_line "")
    if(DEFINED form_${group})
      set(form_line "// The form that shows the group.\ninline constexpr std::int32_t kForm = ${form_${group}};\n")
    endif()
    string(TOLOWER ${group} file_name)
    fiscora_write_header(${ARG_OUTPUT_DIR}/module/calc/fields/${file_name}.h
"// The group ${group} of the return, from moduledata: its shape, its form and
// its fields by name (cmake/FiscoraFieldNames.cmake gives the naming rule).
#include <cstdint>

#include \"module/calc/groupshape.h\"

namespace fields::${group} {

inline constexpr TGroupShape kShape{${shape_${group}}};
${form_line}${constants}
}  // namespace fields::${group}
")
  endforeach()
  # Every name in one list, "Group kind index name" a line, for the module
  # data build's check of the fields the code reads or writes.
  file(CONFIGURE OUTPUT ${ARG_OUTPUT_DIR}/module/calc/fields/fieldnames.txt CONTENT "${field_names}" @ONLY)
  set(${ARG_GROUPS_OUT} "${group_names}" PARENT_SCOPE)
endfunction()
