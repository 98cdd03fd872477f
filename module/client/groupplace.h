// The words by which a group of a client is named to the user: the caption
// of the form whose pages hold it, its copy and its row, never the group's
// name in the data structure.
#pragma once

#include <cstdint>
#include <string>

class TClientDefinitions;

// "\"<form caption>\", copy <n>, row <m>": the copy (counted from 1) when
// Copy is not negative, the row (counted from 1) when Row is not negative.
// The form that holds GroupIndex as its own gives the caption, else the
// first whose copy family holds it; a group no form shows is "a form of the
// return".
std::string GroupPlaceText(TClientDefinitions& definitions, std::int32_t groupIndex, std::int16_t copy,
                           std::int16_t row);

// "\"<form caption>\", copy <n>" of a form by its number: the copy (counted
// from 1) for a form of copies; "a form of the return" for a number of none.
std::string FormPlaceText(TClientDefinitions& definitions, std::int32_t formNo, std::int16_t copy);
