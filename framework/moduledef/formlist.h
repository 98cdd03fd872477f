// The definitions of one language: forms, field definitions and interview
// sections in one list sorted by Number, with the template settings of the
// forms; and the indexes over them that the language set builds after
// loading (by short name, by unique name, by report number).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "framework/collection.h"
#include "framework/datamodel.h"
#include "framework/moduledef/resourcemodule.h"
#include "framework/nodeallocator.h"

class TCustomIniFile;
class TResourceFileAbstract;

// Owns its entries (objects); key Number; Duplicates 0, so a second entry
// of a number already present is not added.
class TFormInformationList : public TSortedOnIntegerCollection {
 public:
  // Which entries Save writes: the language index holds the forms and
  // sections, the dictionary's continuation the field definitions.
  enum class Entries { All, Forms, FieldDefinitions };

  TFormInformationList();
  ~TFormInformationList() override;

  // The container that the forms' page streams are read from (not owned);
  // set by the language set.
  TResourceFileAbstract* Resources = nullptr;

  Key KeyOf(void* item) override;

  // Int32 count, then per entry Number (Int32), the kind byte and the
  // entry's own fields, each entry made by CreateEntry. Entries go into
  // their sorted places; loading again adds to the list. A count the bytes
  // left cannot hold raises EReadError before anything is read; a short
  // entry raises the filer's read error and the entries before it stay.
  // Over a module's resource, field definitions leave their names unread in
  // the resource until first asked for, and the list keeps the module; they
  // are then made side by side in the list's own blocks, not one allocation
  // each (CreateEntry makes the other entries).
  void Load(TKBFiler& filer) override;
  // An entry in the list's blocks is destroyed there; any other is deleted.
  void FreeItem(void* item) override;
  // Frees every entry, then the blocks.
  void FreeAll() override;

  // The module whose resource bytes entries still read from, or null.
  const ModuleHandle& ViewedModule() const { return viewedModule_; }
  void Save(TKBFiler& filer) override { Save(filer, Entries::All); }
  // Raises EWriteError for an entry that would read back as another class
  // (CreateEntry of its Number and kind byte makes a different class).
  void Save(TKBFiler& filer, Entries entries);

  // The entry class for a stored Number and kind byte: a field definition
  // above 65,535, an interview section for kind 11, else a form definition.
  virtual TFormInformationAbstract* CreateEntry(std::int32_t number, std::uint8_t kind);

  // Inserts an entry and takes it over; a form definition learns its list.
  // An entry whose Number is already present is freed and the present one
  // returned.
  TFormInformationAbstract* Add(TFormInformationAbstract* entry);
  // Inline: every look-up by number reads entries through it.
  TFormInformationAbstract* Entry(std::int32_t index) const { return ItemObject<TFormInformationAbstract>(At(index)); }
  // The entry of that Number, or null.
  TFormInformationAbstract* Find(std::int32_t number);

  // Template settings of the form definitions of kind 4 and 5, in the
  // section Section "\Templates\" TemplateName ("Templates\" TemplateName
  // when Section is empty).
  void ReadSettings(TCustomIniFile& iniFile, const std::string& section);
  void WriteSettings(TCustomIniFile& iniFile, const std::string& section);

 private:
  void ReadEntries(TKBFiler& filer, int32_t count, std::span<const std::uint8_t> viewedBytes);
  void FreeEntry(TFormInformationAbstract* entry);
  struct EntryDeleter {
    TFormInformationList* List;
    void operator()(TFormInformationAbstract* entry) const { List->FreeEntry(entry); }
  };
  using OwnedEntry = std::unique_ptr<TFormInformationAbstract, EntryDeleter>;

  ModuleHandle viewedModule_;
  std::unique_ptr<TNodeAllocator> fieldBlocks_;
};

// Definitions (not owned) ordered by ShortName, compared without regard to
// case, then by Number.
class TShortNameList : public TSortedCollection {
 public:
  TShortNameList();
  // Keys are the definitions themselves.
  int Compare(Key key1, Key key2) override;
  TFormInformationAbstract* Entry(std::int32_t index) const;
};

// Definitions (not owned) keyed by their unique name: GetTemplateName, which
// is the section name for an interview section and the template name for
// any other definition. Compared without regard to case. The keys are the
// definitions themselves; look a name up with Find.
class TUniqueNameList : public TSortedOnStringCollection {
 public:
  TUniqueNameList();
  int Compare(Key key1, Key key2) override;
  TFormInformationAbstract* Entry(std::int32_t index) const;
  // The definition of that unique name, or null.
  TFormInformationAbstract* Find(const std::string& name);
};

// Definitions (not owned) ordered by RSINumber, signed.
class TRSIFormList : public TSortedCollection {
 public:
  TRSIFormList();
  int Compare(Key key1, Key key2) override;
  TFormInformationAbstract* Entry(std::int32_t index) const;
};
