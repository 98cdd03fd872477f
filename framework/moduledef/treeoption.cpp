/*
 * Builds a tree of options and gives access to them by name. Each added option is owned by its
 * parent's collection, while the named ones are also entered in a sorted index kept by one holder
 * above them, usually the root. Lookups, settings and the save and restore steps all go through
 * that index, so they reach the same options from anywhere in the tree. A change of State is
 * copied to the outside Boolean when the option has one.
 */
#include "framework/moduledef/treeoption.h"

#include "base/custominifile.h"
#include "platform/cp1252.h"

// The key points at the option's own Name. Changing a Name after the option is indexed would leave
// it sorted under the old text, and searches could miss it.
TSortedCollection::Key TSortedTreeOptions::KeyOf(void* item) { return &ItemObject<TTreeOption>(item)->Name; }

TTreeOption* TSortedTreeOptions::Options(std::int32_t index) const { return ItemObject<TTreeOption>(At(index)); }

TTreeOption::~TTreeOption() = default;

std::int32_t TTreeOption::ChildCount() const { return children_ ? children_->Count() : 0; }

TTreeOption* TTreeOption::Child(std::int32_t index) const {
  // Without children there is no collection to ask, so the bad index is reported here.
  if (!children_) TKBCollection::Error(index);
  return ItemObject<TTreeOption>(children_->At(index));
}

// Ownership passes to the children, and the index gets a plain pointer to the same object. A root
// has no Root and so is its own holder. If it adds a group and the group adds a check option, the
// option is indexed in the root, not in the group.
TTreeOption* TTreeOption::AddOption(std::unique_ptr<TTreeOption> option) {
  option->Parent = this;
  if (!children_) children_ = std::make_unique<TKBCollection>();
  TTreeOption* added = option.get();
  children_->Insert(ObjectItem(option.release()));
  TTreeOption* holder = Root != nullptr ? Root : this;
  added->Root = holder;
  // The children of a choice group are its possible values and not settings of their own, so they
  // stay out of the index.
  if (!added->Name.empty() && !IsChoice) {
    if (!holder->index_) holder->index_ = std::make_unique<TSortedTreeOptions>();
    holder->index_->Insert(ObjectItem(added));
  }
  return added;
}

TTreeOptionAbstract* TTreeOption::AddCheckOption(const std::string& name, std::int32_t code, bool* target,
                                                 bool defaultState, std::int32_t context) {
  auto option = std::make_unique<TTreeOption>();
  option->Name = name;
  option->Code = code;
  option->Target = target;
  option->DefaultState = defaultState;
  option->State = defaultState;
  option->Context = context;
  return AddOption(std::move(option));
}

TTreeOptionAbstract* TTreeOption::AddGroup(std::int32_t code, std::int32_t context, std::int32_t groupValue) {
  auto option = std::make_unique<TTreeOption>();
  option->Code = code;
  option->Context = context;
  option->GroupValue = groupValue;
  return AddOption(std::move(option));
}

TTreeOptionAbstract* TTreeOption::AddChoiceGroup(const std::string& name, std::int32_t code,
                                                 std::int32_t defaultSelected, std::int32_t context) {
  auto option = std::make_unique<TTreeOption>();
  option->Name = name;
  option->Code = code;
  option->DefaultSelected = defaultSelected;
  option->Selected = defaultSelected;
  option->Context = context;
  option->IsChoice = true;
  return AddOption(std::move(option));
}

// The result is null for a root that has no named options yet, so callers test both the holder and
// its index.
TTreeOption* TTreeOption::IndexHolder() { return index_ ? this : Root; }

TTreeOption* TTreeOption::FindOption(const std::string& name) {
  TTreeOption* holder = IndexHolder();
  if (holder == nullptr || !holder->index_) return nullptr;
  std::int32_t position = 0;
  return holder->index_->Search(&name, position) ? holder->index_->Options(position) : nullptr;
}

bool TTreeOption::GetState(const std::string& name, bool defaultState) {
  TTreeOption* option = FindOption(name);
  return option != nullptr ? option->State : defaultState;
}

// A zero context is inherited: the search climbs to the nearest ancestor with another value and
// gives 0 if there is none.
std::int32_t TTreeOption::GetContext() {
  if (Context != 0) return Context;
  return Parent != nullptr ? Parent->GetContext() : 0;
}

std::int32_t TTreeOption::GetSelected(const std::string& name) {
  TTreeOption* option = FindOption(name);
  return option != nullptr ? option->Selected : 0;
}

void TTreeOption::ReadOptions(TCustomIniFile& iniFile, const std::string& section) {
  TTreeOption* holder = IndexHolder();
  if (holder == nullptr || !holder->index_) return;
  TSortedTreeOptions& index = *holder->index_;
  for (std::int32_t i = 0; i < index.Count(); ++i) {
    TTreeOption* option = index.Options(i);
    if (option->IsChoice) {
      const std::string chosen = iniFile.ReadString(section, option->Name, "");
      // The default is set first, so a stored text that matches no choice falls back to it. With
      // the choices "Short" and "Long" and a stored "long", Selected becomes 1.
      option->Selected = option->DefaultSelected;
      for (std::int32_t c = 0; c < option->ChildCount(); ++c) {
        if (platform::cp1252::SameText(option->Child(c)->Name, chosen)) {
          option->Selected = c;
          break;
        }
      }
    } else {
      option->State = iniFile.ReadBool(section, option->Name, option->DefaultState);
      if (option->Target != nullptr) *option->Target = option->State;
    }
  }
}

void TTreeOption::WriteOptions(TCustomIniFile& iniFile, const std::string& section) {
  TTreeOption* holder = IndexHolder();
  if (holder == nullptr || !holder->index_) return;
  TSortedTreeOptions& index = *holder->index_;
  for (std::int32_t i = 0; i < index.Count(); ++i) {
    TTreeOption* option = index.Options(i);
    if (option->IsChoice) {
      // SetSelected takes any index, so the range is checked here before the child is fetched.
      // Choices are stored by name, which keeps a setting valid when their order changes.
      const bool chosen = option->Selected >= 0 && option->Selected < option->ChildCount();
      iniFile.WriteString(section, option->Name, chosen ? option->Child(option->Selected)->Name : "");
    } else {
      iniFile.WriteBool(section, option->Name, option->State);
    }
  }
}

// Save with false before restoring with true. The saved fields start as false and 0, so an earlier
// restore would set those values and not the defaults.
void TTreeOption::StoreOptions(bool restore) {
  TTreeOption* holder = IndexHolder();
  if (holder == nullptr || !holder->index_) return;
  TSortedTreeOptions& index = *holder->index_;
  for (std::int32_t i = 0; i < index.Count(); ++i) {
    TTreeOption* option = index.Options(i);
    if (restore) {
      option->Selected = option->SavedSelected;
      option->State = option->SavedState;
      if (option->Target != nullptr) *option->Target = option->State;
    } else {
      option->SavedSelected = option->Selected;
      option->SavedState = option->State;
    }
  }
}

bool TTreeOption::SetState(const std::string& name, bool value) {
  TTreeOption* option = FindOption(name);
  if (option == nullptr) return false;
  if (!option->IsChoice) option->State = value;
  if (option->Target != nullptr) *option->Target = value;
  return true;
}

// True means that the name was found. For an option that is not a choice group nothing is changed.
bool TTreeOption::SetSelected(const std::string& name, std::int32_t index) {
  TTreeOption* option = FindOption(name);
  if (option == nullptr) return false;
  if (option->IsChoice) option->Selected = index;
  return true;
}

std::int32_t TTreeOption::Click(TTreeOptionCallback callback, void* userData) {
  const bool callable = callback != nullptr;
  if (Parent != nullptr && Parent->IsChoice) {
    // Every choice with a callback number is reported, 4 for the clicked one and 3 for the others,
    // so that each can update itself. The result is that of the last call made: a click on the
    // first of three such choices sends 4, 3, 3 and returns the answer to the final 3.
    std::int32_t result = 0;
    for (std::int32_t i = 0; i < Parent->ChildCount(); ++i) {
      TTreeOption* choice = Parent->Child(i);
      if (choice == this) Parent->Selected = i;
      if (callable && choice->CallbackId != 0) {
        result = callback(userData, choice->CallbackId, choice == this ? 4 : 3);
      }
    }
    return result;
  }
  State = !State;
  if (Target != nullptr) *Target = State;
  // State and its outside Boolean are already updated when the callback runs. It gets 2 for on and
  // 1 for off, but without a callback the result is 1 or 0.
  if (callable && CallbackId != 0) return callback(userData, CallbackId, State ? 2 : 1);
  return State ? 1 : 0;
}
