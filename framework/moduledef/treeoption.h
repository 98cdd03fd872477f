// The options tree of a module definition: check options, plain groups and
// choice groups (whose children are their choices), built by code. The root
// (or the option that started a sub-tree) indexes every named option below
// it that is not a choice, by name; settings are read and written through
// that index, one value per named option.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/collection.h"
#include "framework/datamodel.h"

class TTreeOption;

// The named options of a tree, sorted by Name; does not own them.
class TSortedTreeOptions : public TSortedOnStringCollection {
 public:
  TSortedTreeOptions() { SetOwnership(kOwnsNothing); }
  Key KeyOf(void* item) override;
  TTreeOption* Options(std::int32_t index) const;
};

class TTreeOption : public TTreeOptionAbstract {
 public:
  TTreeOption() = default;
  ~TTreeOption() override;

  std::string Name;  // empty for a plain group
  std::int32_t Code = 0;
  std::int32_t Context = 0;  // 0: the parent's
  std::int32_t GroupValue = 0;
  TTreeOption* Parent = nullptr;
  TTreeOption* Root = nullptr;  // the option whose index holds this one
  bool IsChoice = false;
  bool State = false;
  bool SavedState = false;
  bool DefaultState = false;
  std::int32_t Selected = 0;
  std::int32_t SavedSelected = 0;
  std::int32_t DefaultSelected = 0;
  bool* Target = nullptr;  // an outside Boolean that mirrors State
  std::int32_t CallbackId = 0;

  // The children in order (owned); null before the first.
  TKBCollection* Children() const { return children_.get(); }
  std::int32_t ChildCount() const;
  TTreeOption* Child(std::int32_t index) const;
  // The named options below this one; null unless this option indexes some.
  TSortedTreeOptions* Index() const { return index_.get(); }

  TTreeOptionAbstract* AddCheckOption(const std::string& name, std::int32_t code, bool* target, bool defaultState,
                                      std::int32_t context) override;
  TTreeOptionAbstract* AddGroup(std::int32_t code, std::int32_t context, std::int32_t groupValue) override;
  TTreeOptionAbstract* AddChoiceGroup(const std::string& name, std::int32_t code, std::int32_t defaultSelected,
                                      std::int32_t context) override;
  // State of the named option; Default when there is none.
  bool GetState(const std::string& name, bool defaultState) override;
  std::int32_t GetContext() override;
  // Selected of the named option; 0 when there is none.
  std::int32_t GetSelected(const std::string& name) override;
  void ReadOptions(TCustomIniFile& iniFile, const std::string& section) override;
  // Restore False saves State and Selected; True brings them back.
  void StoreOptions(bool restore) override;
  bool SetState(const std::string& name, bool value) override;
  bool SetSelected(const std::string& name, std::int32_t index) override;
  // A choice selects itself in its group; any other option inverts State.
  // The callback, when one is given, is called with the new value.
  std::int32_t Click(TTreeOptionCallback callback, void* userData) override;
  void WriteOptions(TCustomIniFile& iniFile, const std::string& section) override;

 private:
  TTreeOption* AddOption(std::unique_ptr<TTreeOption> option);
  // The option whose index the name operations search: this one when it
  // has an index, else its Root.
  TTreeOption* IndexHolder();
  TTreeOption* FindOption(const std::string& name);

  std::unique_ptr<TKBCollection> children_;
  std::unique_ptr<TSortedTreeOptions> index_;
};
