// The abstract classes that the module definition and the return derive
// from: form information, print jobs, audit definitions, snapshots, help
// context maps, side bars, attachments, the options tree, topic stacks,
// window form lists, and the field plug-in with its candidate list.
//
// Each abstract operation here is completed by a concrete class elsewhere;
// only the behaviour the base gives is implemented in datamodel.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/collection.h"
#include "framework/fieldref.h"
#include "framework/object.h"

class IKBClient;
class TCustomIniFile;
class TKBFiler;
class TKBSpreadCalcData;
class TStream;
class TSideBarAbstract;
struct TArgument;
struct TFieldDictionaryItem;

// --- form information -------------------------------------------------------

// The fixed part of every entry of a form-information list.
class TFormInformationBasics : public TObject {
 public:
  std::int32_t Number = 0;
  std::int32_t DataCategories = 0;
  std::int32_t HelpContext = 0;
  std::int16_t RSINumber = 0;
  // The kind byte stored after Number in a form-information list; the list
  // sets it when reading and writes it back. (Beside RSINumber, where it
  // packs: a module holds thousands of these entries.)
  std::uint8_t Kind = 0;

  // The names may be read on first use (see ReadNames): every reader goes
  // through these.
  const std::string& Caption() const {
    if (namesUnread_) ReadNames();
    return names_ ? names_->Caption : NoName();
  }
  const std::string& ShortName() const {
    if (namesUnread_) ReadNames();
    return names_ ? names_->ShortName : NoName();
  }
  void SetCaption(std::string caption) {
    if (namesUnread_) ReadNames();
    OwnNames().Caption = std::move(caption);
  }
  void SetShortName(std::string shortName) {
    if (namesUnread_) ReadNames();
    OwnNames().ShortName = std::move(shortName);
  }
  // The short name as ShortName answers it, without making the names while
  // they are unread (the view lasts while the entry is unchanged).
  std::string_view ShortNameView() const { return namesUnread_ ? UnreadShortName() : std::string_view(ShortName()); }

 protected:
  struct Names {
    std::string Caption;
    std::string ShortName;
  };

  // Fills the names from where the entry left them unread and clears
  // namesUnread_; only an entry that sets namesUnread_ needs it.
  virtual void ReadNames() const {}
  // The short name while the names are unread; by default they are read.
  virtual std::string_view UnreadShortName() const { return ShortName(); }
  // The entry's names, made on first need.
  Names& OwnNames() const {
    if (!names_) names_ = std::make_unique<Names>();
    return *names_;
  }

  // Mutable: reading the names on first use changes no value a caller sees.
  mutable bool namesUnread_ = false;
  // Null while both names are empty: a module holds thousands of field
  // definitions whose names most runs never read, and each would otherwise
  // carry two empty strings.
  mutable std::unique_ptr<Names> names_;

 private:
  static const std::string& NoName() {
    static const std::string none;
    return none;
  }
};

// Bits of a form definition's print flags (GetFormFlags).
inline constexpr std::uint8_t kFormDraft = 1;         // prints under a draft watermark
inline constexpr std::uint8_t kFormNotPrintable = 2;  // cannot be printed
inline constexpr std::int16_t kNoFormImage = -1;      // a form without an icon

// A form definition, a field definition or an interview section. Texts are
// returned by value; list operations fill the caller's list.
class TFormInformationAbstract : public TFormInformationBasics {
 public:
  // The base answers "no field": all zero but Form -1.
  virtual TQReference GetFirstQReference();
  virtual std::string GetText1() = 0;
  virtual bool IsMultiCopy() = 0;
  virtual std::int16_t GetGroupId() = 0;
  virtual std::int16_t GetCategory() = 0;
  virtual std::int16_t GetOrderKey() = 0;
  virtual std::int16_t GetAttribute8() = 0;
  virtual std::uint8_t GetFlags() = 0;
  virtual void GetGroupIds(TGroupIDList& list) = 0;
  virtual std::int16_t GetCategoryBits() = 0;
  virtual std::uint8_t GetFormKind() = 0;
  virtual std::int16_t GetAttribute14() = 0;
  virtual std::uint8_t GetAttribute13() = 0;
  virtual std::int16_t GetAttribute16() = 0;
  virtual std::int16_t GetAttribute18() = 0;
  virtual std::int16_t GetLanguage() = 0;
  virtual std::string GetTitleExpression() = 0;
  virtual std::uint8_t GetAttribute20() = 0;
  virtual std::int16_t GetAttribute21() = 0;
  virtual std::int16_t GetAttribute23() = 0;
  virtual std::int16_t GetAttribute25() = 0;
  virtual std::int16_t GetAttribute27() = 0;
  virtual std::int16_t GetAttribute29() = 0;
  virtual std::int32_t GetAttribute31() = 0;
  virtual TSideBarAbstract* GetSideBar() = 0;
  virtual std::int16_t GetAttribute35() = 0;
  // The child sections (not owned by the caller), or null.
  virtual TKBCollection* GetChildSections() = 0;
  virtual std::string GetSectionText1() = 0;
  virtual TFormInformationAbstract* FindSectionText1() = 0;
  virtual std::int32_t GetSectionValue() = 0;
  virtual std::string GetSectionText2() = 0;
  virtual TFormInformationAbstract* FindSectionText2() = 0;
  virtual std::int32_t GetAttribute37() = 0;
  virtual std::string GetConditionExpression() = 0;
  virtual TFormInformationAbstract* GetParent() = 0;
  virtual std::string GetPrintCondition() = 0;
  virtual std::string GetDefaultPrintCondition() = 0;
  virtual void GetQRefs(TFormQRefs& list) = 0;
  virtual std::string GetSections() = 0;
  virtual std::string GetTemplateName() = 0;
  virtual std::string GetUseExpression() = 0;
  virtual std::string GetUserFile() = 0;
  virtual std::string GetDefaultUserFile() = 0;
  virtual bool GetUseEmbedded() = 0;
  virtual void SetSectionValue(std::int16_t value) = 0;
  virtual void SetParent(TFormInformationAbstract* parent) = 0;
  virtual void SetPrintCondition(const std::string& text) = 0;
  virtual void SetUserFile(const std::string& text) = 0;
  virtual void SetUseEmbedded(bool value) = 0;
  virtual void AddChildSection(TFormInformationAbstract* section) = 0;
  virtual void ReadDefinition(TKBFiler& filer) = 0;
  // Writes what ReadDefinition reads (the list writes Number and the kind
  // byte ahead of it).
  virtual void WriteDefinition(TKBFiler& filer) = 0;
  // The page stream (the caller owns it), or null.
  virtual std::unique_ptr<TStream> OpenPageStream(int source, bool readOnly) = 0;

  // The numbered attributes by what they mean; callers use these. The
  // meaning of Attribute14 and Attribute35 is not known: they are kept as
  // read and only answered by number.
  // The form-bit word by which a typed field code scores candidate forms.
  std::int16_t GetFormBits() { return GetAttribute8(); }
  // The print flags: kFormDraft, kFormNotPrintable.
  std::uint8_t GetFormFlags() { return GetAttribute13(); }
  // A single-copy form whose Attribute18 is above 0 belongs to every new
  // return.
  bool IsInEveryNewReturn() { return !IsMultiCopy() && GetAttribute18() > 0; }
  // 0 portrait, 1 landscape, 2 the printer's default.
  std::uint8_t GetOrientation() { return GetAttribute20(); }
  // The paper size code, and a custom paper's width and length.
  std::int16_t GetPaperSize() { return GetAttribute21(); }
  std::int16_t GetPaperWidth() { return GetAttribute23(); }
  std::int16_t GetPaperLength() { return GetAttribute25(); }
  // The printer category (an index into the form set's printers), and that
  // of the form's schedule column (-1 none).
  std::int16_t GetPrinterCategory() { return GetAttribute27(); }
  std::int16_t GetRSIPrinterCategory() { return GetAttribute29(); }
  // The number of the form's schedule page resource (-1 none).
  std::int32_t GetRSIPage() { return GetAttribute31(); }
  // The form's icon in the form set's form icons (kNoFormImage none).
  std::int16_t GetImageIndex() { return GetAttribute16(); }
  // The interview section shown for the form (-1 none).
  std::int32_t GetInterviewSection() { return GetAttribute37(); }
};

// --- abstract lists ---------------------------------------------------------

class TPrintJobAbstract : public TSortedOnIntegerCollection {
 public:
  virtual void Assign(TPrintJobAbstract& other) = 0;
  // The item whose name equals ItemName ignoring case, or null.
  virtual void* FindItem(const std::string& itemName) = 0;
  virtual void Renumber() = 0;
  virtual void ResetToDefaults() = 0;
};

// One form copy a client's print job prints, with its choices.
struct TClientPrintJobEntry {
  std::int32_t FormNo = 0;
  std::int16_t CopyNo = 0;
  std::uint8_t EntryFlags = 0;
  std::int32_t EntryValue = 0;
  std::int32_t Sequence = 0;  // the key: entries keep their order
  std::uint8_t EntryByteA = 0;
  std::uint8_t EntryByteB = 0;
};

// A client's print job: its entries (records) and the job's settings, which
// the host reads and changes when it prints. Compare stays abstract (from
// TSortedCollection).
class TClientPrintJobAbstract : public TSortedCollection {
 public:
  static constexpr int kSettingCount = 7;

  virtual IKBClient* GetClient() = 0;

  TClientPrintJobEntry* Entry(std::int32_t index) const { return static_cast<TClientPrintJobEntry*>(At(index)); }

  std::string Name;
  std::uint8_t Active = 0;
  std::array<std::int32_t, kSettingCount> Settings{};  // S1 to S7
};

// A client's print jobs (objects), in their order, with the list's options.
class TClientPrintJobListAbstract : public TKBCollection {
 public:
  virtual IKBClient* GetClient() = 0;
  virtual std::int32_t Checksum() = 0;
  virtual void RecalcFlags() = 0;

  TClientPrintJobAbstract* Job(std::int32_t index) const { return ItemObject<TClientPrintJobAbstract>(At(index)); }

  std::uint8_t OptionA = 0;
  std::uint8_t OptionB = 0;
  std::string OptionText;
  std::uint8_t MaxLevel = 0;
  std::uint8_t AnyFlag = 0;
};

class TAuditCollectionAbstract : public TKBCollection {
 public:
  virtual std::string GetCategoryNames(std::int16_t bits) = 0;
};

// Compare stays abstract (from TSortedCollection).
class TSnapShotAbstract : public TSortedCollection {};

class TContextIDMapperAbstract : public TSortedOnStringCollection {
 public:
  virtual std::string GetContextName(std::int32_t contextId) = 0;
  virtual std::int32_t GetContextId(const std::string& name) = 0;
};

class TSideBarAbstract : public TKBCollection {};

class TAttachmentAbstract : public TObject {
 public:
  // Fills the attachment's field reference; returns its kind.
  virtual std::uint8_t GetFieldRef(TQReference& ref) = 0;
  virtual std::string GetCaption() = 0;
  virtual void Load(TKBFiler& filer) = 0;
  virtual void Save(TKBFiler& filer) = 0;
  // What the main program asks of an attachment it does not own: the note
  // text (empty when none) and whether a worksheet is attached.
  virtual std::string GetNoteText() = 0;
  virtual bool HasWorksheet() = 0;
  // The attached worksheet (the field's adding tape), for showing it; null
  // when none. The attachment keeps it.
  virtual const TKBSpreadCalcData* GetWorksheet() { return nullptr; }
  // What the memo and tape dialogs change: the note, the option flags
  // (kAttachment... bits) and the worksheet, which the attachment takes
  // over (null drops the one it holds).
  virtual void SetNoteText(const std::string& note) = 0;
  virtual std::uint8_t GetOptionFlags() = 0;
  virtual void SetOptionFlags(std::uint8_t flags) = 0;
  virtual void SetWorksheet(std::unique_ptr<TKBSpreadCalcData> worksheet) = 0;
};

// Bits of an attachment's option flags.
// Post the worksheet's total into the field; set on a new attachment.
inline constexpr std::uint8_t kAttachmentPostTotal = 0x01;
// Carry the note forward to next year's return; the program sets it too
// when it appends a note of its own.
inline constexpr std::uint8_t kAttachmentCarryForward = 0x02;

// Called by an option of the options tree when it is clicked: (UserData,
// the option's CallbackId, the value passed) returning a result.
using TTreeOptionCallback = std::int32_t (*)(void* userData, std::int32_t callbackId, std::int32_t value);

class TTreeOptionAbstract : public TObject {
 public:
  virtual TTreeOptionAbstract* AddCheckOption(const std::string& name, std::int32_t code, bool* target,
                                              bool defaultState, std::int32_t context) = 0;
  virtual TTreeOptionAbstract* AddGroup(std::int32_t code, std::int32_t context, std::int32_t groupValue) = 0;
  virtual TTreeOptionAbstract* AddChoiceGroup(const std::string& name, std::int32_t code, std::int32_t defaultSelected,
                                              std::int32_t context) = 0;
  virtual bool GetState(const std::string& name, bool defaultState) = 0;
  virtual std::int32_t GetContext() = 0;
  virtual std::int32_t GetSelected(const std::string& name) = 0;
  virtual void ReadOptions(TCustomIniFile& iniFile, const std::string& section) = 0;
  virtual void StoreOptions(bool restore) = 0;
  virtual bool SetState(const std::string& name, bool value) = 0;
  virtual bool SetSelected(const std::string& name, std::int32_t index) = 0;
  virtual std::int32_t Click(TTreeOptionCallback callback, void* userData) = 0;
  virtual void WriteOptions(TCustomIniFile& iniFile, const std::string& section) = 0;
};

// One visited interview or help topic: its page (form number), copy and row.
struct TTopic {
  std::int32_t FormNo = -1;
  std::int16_t CopyNo = 0;
  std::int16_t Position = 0;
};

// The visited topics of a client, and the current one (FormNo -1: none).
// Items are TTopic records allocated with NewRecord; the list releases them.
class TTopicStackAbstract : public TKBCollection {
 public:
  explicit TTopicStackAbstract(IKBClient* client);

  TTopic* Topic(std::int32_t index) const { return static_cast<TTopic*>(At(index)); }
  void Push(const TTopic& topic) { Insert(NewRecord<TTopic>(topic)); }

  IKBClient* Client;          // the owning client; null for a stack of its own
  std::int32_t Current = -1;  // the current position
  TTopic CurrentTopic;
};

// The forms of one open window. Items are TFormRef records allocated with
// NewRecord; the list releases them.
class TWindowFormListAbstract : public TKBCollection {
 public:
  TWindowFormListAbstract();

  // Adds the form, or updates the entry with the same form (its low 16 bits),
  // slip, row and kind, searching from the last entry. With Select the entry
  // becomes current; a new selected entry goes right after the current one.
  void AddForm(const TFormRef& formRef, bool select);
  const TFormRef* FormAt(std::int32_t index) const;

  std::int32_t Current = -1;
};

// --- field plug-ins ---------------------------------------------------------

// A list of texts, each with an integer object, built for one key (the
// identifier of what the list was built for). A sorted list keeps its texts
// in case-insensitive order and accepts duplicates, a new text going before
// the equal ones.
class TLineList {
 public:
  explicit TLineList(std::int32_t key = 0, bool sorted = false) : key_(key), sorted_(sorted) {}

  std::int32_t Key() const { return key_; }
  bool Sorted() const { return sorted_; }
  std::int32_t Count() const { return static_cast<std::int32_t>(lines_.size()); }
  // Adds a text with its object; returns its index.
  std::int32_t AddObject(const std::string& text, std::intptr_t object);
  std::int32_t Add(const std::string& text) { return AddObject(text, 0); }
  // Out-of-range indexes raise EListError.
  const std::string& Strings(std::int32_t index) const;
  std::intptr_t Objects(std::int32_t index) const;
  void Clear() { lines_.clear(); }

 private:
  struct Line {
    std::string text;
    std::intptr_t object;
  };

  std::int32_t key_;
  bool sorted_;
  std::vector<Line> lines_;
};

#pragma pack(push, 1)
// A link of a page field or a plug-in: 15 bytes.
struct TXRefAndFlags {
  std::uint8_t Kind = 0;         // 4 and 5 a form, 6 a help topic, 7 a hypertext
  std::int32_t Target = 0;       // as Kind says; 0 or less: no target
  std::int16_t Flags = 0;        // how the target copy and row are chosen
  std::int16_t Form = 0;         // replaces the form of the field reference; -1 none
  std::int16_t Copy = 0;         // -1 a new copy
  std::uint16_t Row = 0;         // 0xFFFF a new row
  std::int16_t PlugInEntry = 0;  // -1 none
};
#pragma pack(pop)
static_assert(sizeof(TXRefAndFlags) == 15);

// A page field's run-time choices. The context passed to every operation is
// the client of the field; Reference is the field reference of the field's
// own group. The base answers "nothing": no choices, no links, no picture,
// no validation.
class TFieldPlugIn : public TObject {
 public:
  TFieldPlugIn() = default;
  ~TFieldPlugIn() override = default;

  // Hooks of the page viewer.
  virtual std::int32_t GetLinkCount(IKBClient* client, const TQReference& ref);
  virtual std::unique_ptr<TLineList> CreateChoiceList(std::int16_t key);
  virtual void ExecuteLink(IKBClient* client, std::int32_t index, const TQReference& ref);
  virtual void GetChoice(IKBClient* client, const TQReference& ref, std::string& text, std::int16_t& index);
  virtual bool CanApplyLink(IKBClient* client, const TQReference& ref);
  // Fills Link with the link Index; the base fills it with zeros.
  virtual void GetLinkRecord(IKBClient* client, const TQReference& ref, std::int32_t index, TXRefAndFlags& link);
  virtual std::string GetPicture(IKBClient* client, const TQReference& ref);
  // The cached list when its key equals Key; otherwise the cache is
  // replaced by CreateChoiceList(Key). The plug-in keeps ownership.
  virtual TLineList* GetChoiceList(IKBClient* client, std::int32_t unused, std::int16_t key);
  // One link's caption, value, shortcut and hint; the base empties them.
  virtual void GetLink(IKBClient* client, const TQReference& ref, std::int32_t index, std::string& caption,
                       std::int32_t& value, std::uint16_t& shortCut, std::string& hint);
  virtual std::int32_t GetLinkEntryCount(IKBClient* client, const TQReference& ref);
  // Empties Refs.
  virtual void GetFormRefs(IKBClient* client, std::int32_t unused, TFieldRefs& refs);
  virtual bool HasChoices(IKBClient* client);
  virtual void SetChoice(IKBClient* client, const TQReference& ref, std::string& text, std::int16_t& index);
  // A validation of the entered value; the base leaves Message and answers
  // False, so the field's own checks run.
  virtual bool Validate(IKBClient* client, const TQReference& ref, std::string& message, const TArgument& value);
  // The text the plug-in shows for a field of its kind; the base has none.
  virtual std::string GetDisplayText(IKBClient*, const TFieldDictionaryItem&) { return {}; }
  // Runs the plug-in's own action (Kind 1 from IKBClient.RunPlugIn); the
  // base has none and answers 0.
  virtual std::int32_t Run(std::int32_t, IKBClient*, std::int16_t) { return 0; }

 protected:
  std::unique_ptr<TLineList>& CachedList() { return cached_; }

 private:
  std::unique_ptr<TLineList> cached_;
};
