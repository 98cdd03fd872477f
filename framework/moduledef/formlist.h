// The definitions of one language: forms and interview sections in one list
// sorted by Number, the field definitions beside them (made on first
// request), with the template settings of the forms; and the indexes over
// them that the language set builds after loading (by short name, by unique
// name, by report number).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/collection.h"
#include "framework/datamodel.h"
#include "framework/moduledef/fielddefinitionindex.h"
#include "framework/moduledef/resourcemodule.h"

class TCustomIniFile;
class TFieldInformation;
class TResourceFileAbstract;

// What a field definition made on first request learns from outside the
// list (its page, the description it shows).
class TFieldDefinitionLinker {
 public:
  virtual void Link(TFieldInformation& definition) = 0;

 protected:
  ~TFieldDefinitionLinker() = default;
};

// Owns its entries (objects); key Number; Duplicates 0, so a second entry
// of a number already present is not added.
//
// The collection itself (Count, Entry) holds the forms and interview
// sections. Field definitions (numbers above 65,535) are kept apart, in
// Number order: a module holds thousands of them and a run asks for a few,
// so one read from a module's resource is kept as its number and the place
// of its stored bytes, and made when first asked for (Find,
// FieldDefinition).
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
  // Over a module's resource, a field definition is checked and its place
  // kept; it is made from the resource's bytes (names unread until first
  // asked for) when first requested, and the list keeps the module.
  void Load(TKBFiler& filer) override;
  // As Load, offered a stored field-definition index (fielddefinitionindex.h)
  // whose caption places are below Places: taken as it lies when the list
  // holds no field definition yet, the filer reads a module's resource and
  // the index fits the bytes; otherwise the list loads as without one.
  void LoadIndexed(TKBFiler& filer, TKBFiler* index, std::uint32_t places);
  // The stored caption place of a field definition (kNoCaptionPlace for
  // none) while a stored index is taken, else nullopt.
  std::optional<std::uint32_t> StoredCaptionPlace(std::int32_t index) const;
  // As Load, for a stored list of exactly Forms form definitions and
  // Sections interview sections whose numbers strictly ascend up to 65,535
  // (a language index's list with its stored index), read from a module's
  // resource: the entries are made in one block, in Number order, the forms
  // read where they lie (TStoredForm; the list keeps the module). The list
  // must be empty. A list of other counts, kinds or order, or a filer over
  // other bytes, raises EReadError; the entries before the fault stay.
  void LoadInOneBlock(TKBFiler& filer, std::uint32_t forms, std::uint32_t sections);
  // Frees every entry, the field definitions too.
  void FreeAll() override;
  // An entry made in the list's block is ended there, any other deleted.
  void FreeItem(void* item) override;

  // The module whose resource bytes entries still read from, or null.
  const ModuleHandle& ViewedModule() const { return viewedModule_; }
  void Save(TKBFiler& filer) override { Save(filer, Entries::All); }
  // Raises EWriteError for an entry that would read back as another class
  // (CreateEntry of its Number and kind byte makes a different class).
  void Save(TKBFiler& filer, Entries entries);

  // The entry class for a stored Number and kind byte: a field definition
  // above 65,535, an interview section for kind 11, else a form definition.
  virtual TFormInformationAbstract* CreateEntry(std::int32_t number, std::uint8_t kind);

  // Inserts an entry and takes it over; a form definition learns its list,
  // a field definition goes beside the collection. An entry whose Number is
  // already present is freed and the present one returned.
  TFormInformationAbstract* Add(TFormInformationAbstract* entry);
  // Inline: every look-up by number reads entries through it.
  TFormInformationAbstract* Entry(std::int32_t index) const { return ItemObject<TFormInformationAbstract>(At(index)); }
  // The entry of that Number, or null; a field definition is made here on
  // first request.
  TFormInformationAbstract* Find(std::int32_t number);

  // The field definitions, in Number order.
  std::int32_t FieldDefinitionCount() const {
    return static_cast<std::int32_t>(index_.Taken() ? index_.Count() : fields_.size());
  }
  std::int32_t FieldDefinitionNumber(std::int32_t index) const { return PlaceOf(index).Number; }
  // Its HelpContext, without making the definition.
  std::int32_t FieldDefinitionHelpContext(std::int32_t index) const;
  // Made on first request.
  TFieldInformation* FieldDefinition(std::int32_t index);
  // The index of the field definition of that Number, or -1.
  std::int32_t FieldDefinitionIndex(std::int32_t number) const;
  // Links every field definition made so far and each made later (not
  // owned; null stops linking).
  void SetLinker(TFieldDefinitionLinker* linker);

  // Template settings of the form definitions of kind 4 and 5, in the
  // section Section "\Templates\" TemplateName ("Templates\" TemplateName
  // when Section is empty).
  void ReadSettings(TCustomIniFile& iniFile, const std::string& section);
  void WriteSettings(TCustomIniFile& iniFile, const std::string& section);

 private:
  // A field definition: its Number, and where its kind byte lies in the
  // viewed bytes (kMade for one made whole, kept in made_).
  struct FieldPlace {
    std::int32_t Number;
    std::uint32_t Stored;
  };
  static constexpr std::uint32_t kMade = 0xFFFFFFFF;

  FieldPlace PlaceOf(std::int32_t index) const {
    const auto at = static_cast<std::uint32_t>(index);
    if (index_.Taken()) return {index_.Number(at), index_.Stored(at)};
    return fields_[static_cast<std::size_t>(index)];
  }
  // PlaceOf, with the stored definition checked first when it is found
  // through the index (EReadError when its bytes misfit).
  FieldPlace CheckedPlaceOf(std::int32_t index) const {
    if (index_.Taken()) index_.CheckEntry(static_cast<std::uint32_t>(index));
    return PlaceOf(index);
  }
  // Moves a taken index's places into fields_, to add to them.
  void LeaveIndex();
  void ReadEntries(TKBFiler& filer, int32_t count, std::span<const std::uint8_t> viewedBytes);
  // The bytes a load through Filer may leave its entries' texts in: a
  // resource of the list's module (which the list then keeps), else none.
  std::span<const std::uint8_t> ViewableBytes(TKBFiler& filer);
  bool InBlock(const void* item) const;
  // Checks the stored definition at the filer's place and moves past it.
  void KeepStoredField(TKBFiler& filer, std::int32_t number, std::span<const std::uint8_t> viewedBytes);
  // Inserts a field definition's place; false when its number is present.
  bool InsertField(FieldPlace place);
  TFieldInformation* AddField(std::unique_ptr<TFieldInformation> field);

  ModuleHandle viewedModule_;
  std::span<const std::uint8_t> viewedBytes_;
  // Either a stored index read in place, or the places in fields_.
  TFieldDefinitionIndex index_;
  std::vector<FieldPlace> fields_;
  std::unordered_map<std::int32_t, std::unique_ptr<TFieldInformation>> made_;
  TFieldDefinitionLinker* linker_ = nullptr;
  // The entries LoadInOneBlock made (forms, then sections), ended by
  // FreeItem and the block released by FreeAll.
  std::unique_ptr<std::byte[]> block_;
  std::size_t blockBytes_ = 0;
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
