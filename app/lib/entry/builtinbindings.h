// The two built-in key-binding tables, in their fixed order: "Default"
// (84 bindings) and "WordStar" (41, every second key accepted plain or with
// Ctrl).
#pragma once

#include <string_view>
#include <vector>

#include "app/lib/entry/keybindings.h"

inline constexpr std::string_view kDefaultTableName = "Default";
inline constexpr std::string_view kWordStarTableName = "WordStar";

const std::vector<TKeyBinding>& DefaultBindings();
const std::vector<TKeyBinding>& WordStarBindings();

// The built-in bindings of a table name (compared ignoring case); null for
// any other name.
const std::vector<TKeyBinding>* BuiltInBindings(std::string_view tableName);
