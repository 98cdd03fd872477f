// The definition of one form (page) of a return: its names, the groups it
// shows, its attribute block, its conditions and expressions, where its page
// stream comes from, and its side bar.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "framework/datamodel.h"
#include "framework/moduledef/definitiontext.h"
#include "framework/moduledef/formattributes.h"
#include "framework/moduledef/formentry.h"
#include "framework/moduledef/recordlist.h"

class TCustomIniFile;
class TFormInformationList;
class TResourceFileAbstract;

// Where OpenPageStream takes the page from.
enum : int { kPageSourceDefault = 0, kPageSourceModule = 1, kPageSourceUserFile = 2 };

// Flags attribute bits.
enum : std::uint8_t {
  kFormFlagLockable = 0x01,
  kFormFlagNoConditionForCopyMinus1 = 0x02,  // the general condition is not evaluated for copy -1
};

struct TSideBarItem {
  std::string Text1;
  std::string Text2;
  std::int32_t Value = 0;
};

// Stored as Value (Int32), then the collection: Ownership byte, Int32 count
// and per item two strings and an Int32.
class TSideBar : public TRecordListOf<TSideBarAbstract, TSideBarItem> {
 public:
  std::int32_t Value = 0;

  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) override;
};

// Bytes of one stored packed field reference (an Int32).
inline constexpr std::size_t kPackedRefSize = 4;

// The settings a template form (kinds 4 and 5) keeps under Section's
// "Templates\" TemplateName key ("Templates\" TemplateName when Section is
// empty), each defaulting to the form's stored one.
struct TTemplateSettings {
  std::string PrintCondition;
  std::string UserFile;
  bool UseEmbedded = false;

  // Read over Defaults; UseEmbedded defaults to Defaults' only while no
  // user file is stored.
  static TTemplateSettings Read(TCustomIniFile& iniFile, const std::string& section, std::string_view templateName,
                                const TTemplateSettings& defaults);
  void Write(TCustomIniFile& iniFile, const std::string& section, std::string_view templateName) const;
};

// The page stream of form Number in Resources (null when there is none or
// the record is empty; read only), and of a user file (EFOpenError when it
// cannot be opened).
std::unique_ptr<TStream> OpenFormModulePage(TResourceFileAbstract* resources, std::int32_t number,
                                            std::int16_t language);
std::unique_ptr<TStream> OpenFormUserFile(const std::string& path, bool readOnly);

class TFormInformation : public TFormInformationEntry, public TViewingDefinition {
 public:
  TFormInformation();
  ~TFormInformation() override;

  TFormQRefs QRefs;  // packed field references
  TGroupIDList GroupIds;
  TQReference FirstQReference;
  TFormAttributes Attributes;
  std::unique_ptr<TSideBar> SideBar;  // null when the form has none
  // The texts view the module's bytes when the list reads a module's
  // resource, else hold their own copies.
  TDefinitionText Text1;  // alternative codes: code byte, text, NUL ..., ended by a further NUL
  TDefinitionText ConditionExpression;
  TDefinitionText TitleExpression;
  TDefinitionText DefaultPrintCondition;
  TDefinitionText TemplateName;  // the form's unique name
  TDefinitionText UseExpression;
  // The user-file text as stored; DefaultUserFile is made from it (see
  // MakeDefaultUserFile).
  TDefinitionText StoredUserFile;
  TDefinitionText DefaultUserFile;
  TDefinitionText Sections;  // code byte, title, NUL ..., ended by a further NUL
  TDefinitionText PrintCondition;
  TDefinitionText UserFile;
  std::int16_t Language = 0;             // the language of the page resources
  TFormInformationList* List = nullptr;  // the owning list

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
  void SetPrintCondition(const std::string& text) override;
  void SetUserFile(const std::string& text) override;
  void SetUseEmbedded(bool value) override;
  // The stored form that follows the list's Number and kind byte. Sets
  // PrintCondition, DefaultUserFile and UserFile from what it read.
  void ReadDefinition(TKBFiler& filer) override;
  void ReadDefinitionViewing(TKBFiler& filer, std::span<const std::uint8_t> viewed) override;
  void WriteDefinition(TKBFiler& filer) override;
  // Source 0: the module's page when UseEmbedded is set, else the user file;
  // 1 the module's page; 2 the user file; any other: null. The module's page
  // is null when the list has no resource container or the record is empty.
  // A user file that cannot be opened raises EFOpenError.
  std::unique_ptr<TStream> OpenPageStream(int source, bool readOnly) override;

  // For the template kinds (4 and 5): the user data folder, "Templates/" and
  // the stored name; for any other kind the stored text as it is.
  static std::string MakeDefaultUserFile(std::uint8_t formKind, const std::string& storedName);

  // The template settings (kinds 4 and 5 only; other kinds ignore them).
  void ReadSettings(TCustomIniFile& iniFile, const std::string& section);
  void WriteSettings(TCustomIniFile& iniFile, const std::string& section);
  bool IsTemplateKind() const;

 protected:
  void ReadNames() const override;
  std::string_view UnreadShortName() const override { return storedShortName_.View(); }
  const TFormAttributes& FormAttributes() const override { return Attributes; }

 private:
  // The names as stored, while they are unread.
  TDefinitionText storedCaption_;
  TDefinitionText storedShortName_;

  // ReadDefinitionViewing over Viewed: the form walked in place from the
  // filer's place, each count and text checked against the bytes left.
  void ReadInPlace(TKBFiler& filer, std::span<const std::uint8_t> viewed);
  // The side-bar flag byte, then the side bar when it is set.
  void ReadSideBar(TKBFiler& filer);
  // PrintCondition, DefaultUserFile and UserFile from the stored texts.
  void SetSettingsFromStored();
};
