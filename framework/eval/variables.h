// The evaluator's name tables: variables (also the layout of the module's
// named-field table, which an evaluator reads as its aliases) and built-in
// functions. Both compare names without regard to case.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "framework/eval/argument.h"
#include "framework/evalcontext.h"
#include "framework/hashtable.h"

struct TVariable {
  std::string Name;
  TArgument Value;
  std::string Description;
};

// Owns its TVariable records (made with NewRecord).
class TVariableList : public TKBHashTable {
 public:
  explicit TVariableList(std::int32_t requestedSize = 23);
  ~TVariableList() override;

  Key KeyOf(void* item) override;

  // The variable of that name, or null.
  TVariable* Find(std::string_view name);
  // Adds a new variable (EListError "Duplicate Object index" when the name is taken).
  TVariable& Add(std::string name, TArgument value, std::string description);
};

// A built-in function: reads its argument list from the text at Position
// (just after its name), leaves Position after it and sets Result, which
// arrives cleared.
using TFunctionHandler =
    std::function<void(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context)>;

struct TFunctionInformation {
  std::string Name;
  TFunctionHandler Handler;
};

class TFunctionList : public TKBHashTable {
 public:
  explicit TFunctionList(std::int32_t requestedSize = 23);
  ~TFunctionList() override;

  Key KeyOf(void* item) override;

  TFunctionInformation* Find(std::string_view name);
  // EListError "Duplicate Object index" when the name is registered.
  void Add(std::string name, TFunctionHandler handler);
};
