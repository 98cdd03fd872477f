// A form definition read where it lies in a module's resource. A module
// holds over a hundred forms and a run reads a few fields of most of them;
// a form made whole (TFormInformation) copies every field into an entry of
// about 300 bytes, with heap blocks for its lists. This one keeps the place
// of its stored fields and answers each from there: the list that reads it
// keeps the module, so the bytes outlive it. What can change after load
// lives in the object: the names once read or set, the template settings,
// the language and the list.
//
// The stored form follows the list's Number and kind byte, as
// TFormInformation::ReadDefinition reads it: Int32 DataCategories, Int32
// HelpContext, Int16 RSINumber, the caption and short name (texts), the
// packed references (UInt8 count, Int32 each), the group ids (UInt8 count,
// Int16 each), the first field reference (8 bytes), the 42-byte attribute
// block, a side-bar flag byte and the side bar when it is set, then eight
// texts: Text1, ConditionExpression, TitleExpression,
// DefaultPrintCondition, TemplateName, UseExpression, the user file and
// Sections. A text is an Int16 length and its bytes; none for a length up
// to 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "framework/datamodel.h"
#include "framework/moduledef/formdef.h"

class TCustomIniFile;
class TFormInformationList;

class TStoredForm final : public TFormInformationEntry {
 public:
  TStoredForm();
  ~TStoredForm() override;

  // Checks the stored form at the filer's place in Viewed (the bytes the
  // filer reads, which must outlive the form) as TFormInformation's read
  // does, every count and text against the bytes left (EReadError), keeps
  // its place and moves the filer past it.
  void ReadViewing(TKBFiler& filer, std::span<const std::uint8_t> viewed);

  TFormInformationList* List = nullptr;  // the owning list
  std::int16_t Language = 0;             // the language of the page resources

 private:
  // Whether UseEmbedded was set since load (the stored byte is written back
  // as it is until then). Beside Language, where it packs: a module holds
  // over a hundred forms.
  bool useEmbeddedSet_ = false;

 public:
  // The form's unique name, as GetTemplateName answers it (the view lasts
  // while the list keeps the module).
  std::string_view TemplateNameView() const;
  bool IsTemplateKind() const;
  // The template settings (kinds 4 and 5 only; other kinds ignore them).
  void ReadSettings(TCustomIniFile& iniFile, const std::string& section);
  void WriteSettings(TCustomIniFile& iniFile, const std::string& section);

  TQReference GetFirstQReference() override;
  std::string GetText1() override;
  void GetGroupIds(TGroupIDList& list) override;
  std::int16_t GetLanguage() override;
  std::string GetTitleExpression() override;
  TSideBarAbstract* GetSideBar() override;
  std::string GetConditionExpression() override;
  std::string GetPrintCondition() override;
  std::string GetDefaultPrintCondition() override;
  void GetQRefs(TFormQRefs& list) override;
  std::string GetSections() override;
  std::string GetTemplateName() override;
  std::string GetUseExpression() override;
  std::string GetUserFile() override;
  std::string GetDefaultUserFile() override;
  bool GetUseEmbedded() override;
  void SetPrintCondition(const std::string& text) override;
  void SetUserFile(const std::string& text) override;
  void SetUseEmbedded(bool value) override;
  // ReadViewing over the bytes of the filer's resource stream; EReadError
  // over any other stream, whose bytes would not outlive the form.
  void ReadDefinition(TKBFiler& filer) override;
  // What TFormInformation writes of the same stored form and settings.
  void WriteDefinition(TKBFiler& filer) override;
  // As TFormInformation's.
  std::unique_ptr<TStream> OpenPageStream(int source, bool readOnly) override;

 protected:
  void ReadNames() const override;
  std::string_view UnreadShortName() const override;
  const TFormAttributes& FormAttributes() const override { return attributes_; }

 private:
  // The eight texts after the side bar, in stored order.
  enum Text : int {
    kText1,
    kConditionExpression,
    kTitleExpression,
    kDefaultPrintCondition,
    kTemplateName,
    kUseExpression,
    kStoredUserFile,
    kSections,
  };

  // The stored text at Text, and the one after the caption at Offset.
  std::string_view TextAt(int text) const;
  std::string_view TextAfter(std::size_t offset, int skipped) const;
  std::span<const std::uint8_t> Attributes() const;
  std::span<const std::uint8_t> PackedRefs() const;
  std::span<const std::uint8_t> GroupIds() const;
  // The settings as stored, or as changed since.
  TTemplateSettings Settings();
  TTemplateSettings& OwnSettings();

  // The stored form (from DataCategories on), its size, and where in it
  // the short name, the lists (references, then group ids), the attribute
  // block, the texts and the template name start: the name lists compare
  // the names at every step.
  const std::uint8_t* stored_ = nullptr;
  std::uint32_t storedBytes_ = 0;
  std::uint32_t shortNameAt_ = 0;
  std::uint32_t refsAt_ = 0;
  std::uint32_t attributesAt_ = 0;
  std::uint32_t textsAt_ = 0;
  std::uint32_t templateNameAt_ = 0;
  // The attribute block as read: its numbered values answer at every step.
  TFormAttributes attributes_;
  std::unique_ptr<TSideBarAbstract> sideBar_;  // null when the form has none
  // Null while the settings are the stored ones.
  std::unique_ptr<TTemplateSettings> settings_;
};
