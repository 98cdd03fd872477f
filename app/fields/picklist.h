// The selection list's rules without its window: the items a keyword text
// lists, the order of two rows, the row a code preselects and the code the
// list answers. The dialog (qt/picklistdialog) keeps the rows on screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TStringList;

// One entry of the caller's list: its description and its integer code.
struct TPickItem {
  std::string Description;
  std::int32_t Code = 0;
};

// The columns of the list, by index.
enum class TPickColumn : int { Code = 0, Description = 1 };

// Each string of Items a description, each object its code (the object's
// pointer value is the integer).
std::vector<TPickItem> PickItemsOf(const TStringList& items);

// The keyword text's words in upper case (ASCII letters), split at blanks,
// commas and semicolons; separators at the start and runs of them make no
// empty words.
std::vector<std::string> SplitKeywords(std::string_view text);
// Whether every word occurs in the description taken in upper case; no
// words match every description.
bool MatchesKeywords(std::string_view description, const std::vector<std::string>& words);
// The indexes of the items listed for the keyword text, in item order.
std::vector<std::size_t> FilterPickItems(const std::vector<TPickItem>& items, std::string_view keywords);

// The caption a row shows for an item: its code as a decimal number.
std::string PickCaption(const TPickItem& item);
// Below zero when row A goes before row B sorted ascending by Column: the
// code column compares the captions as integers, the description column
// the texts without regard to case.
int ComparePickRows(const TPickItem& a, const TPickItem& b, TPickColumn column);

// The row to preselect: the rows (captions in shown order) searched from
// the last to the first for Code, without regard to case; -1 when none.
int PreselectedRow(const std::vector<std::string>& captions, std::string_view code);
// The code the list answers: the selected row's caption; with nothing
// selected (Selected -1) and exactly one row listed, that row's; otherwise
// empty.
std::string ChosenCode(const std::vector<std::string>& captions, int selected);
