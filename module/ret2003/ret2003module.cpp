/*
 * Sets up the module object from the library's resources and answers the host's requests through
 * it. The constructor loads the definition first and then adds the settings and options particular
 * to this return. Opening and carrying forward both start from CreateFile, while ReadFileHeader
 * builds only a header and no return. RegisterFileDirectories stores this year's directory in the
 * module, and new returns take their suggested folder from it. FindFieldLine falls back on the
 * filing elements, where a key's number selects the element and then a row of the client's table.
 */
#include "module/ret2003/ret2003module.h"

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>

#include "base/appkey.h"
#include "framework/filer.h"
#include "framework/module/hostinterfaces.h"
#include "framework/module/ikbfile.h"
#include "framework/module/isinglegroup.h"
#include "framework/stream.h"
#include "framework/variantstream.h"
#include "module/client/clientoptions.h"
#include "module/file/returnbytes.h"
#include "module/ret2003/pageplugins.h"
#include "module/ret2003/ret2003file.h"
#include "platform/cp1252.h"
#include "platform/identifiers.h"

namespace {

constexpr char kDisclaimer[] = "Prepared without audit based on information provided by the taxpayer.";
constexpr std::uint16_t kInitialPrintOptions = print_option::kDateInHeading | print_option::kUseDefaultPrinter |
                                               print_option::kMergePrintSets | print_option::kAllowMultipleJobs;
constexpr std::int32_t kModuleLimit = 200;

// The family and directories of the return's files, and their sort order.
constexpr char kFamilyName[] = "SA100";
constexpr char kPriorYearDirectory[] = "2002 SA100";
constexpr char kPriorYearDescription[] = "2002 Personal tax return (SA100)";
constexpr char kThisYearDirectory[] = "2003 SA100";
constexpr std::int32_t kDirectoryOrder = 640;

// A check box of the general options: name, caption code, default, help.
struct CheckOption {
  const char* name;
  std::int32_t code;
  bool defaultState;
  std::int32_t helpContext;
};

// The options are added in the order of the list, under the group given.
void AddCheckOptions(TTreeOptionAbstract* group, std::initializer_list<CheckOption> options) {
  for (const CheckOption& option : options) {
    group->AddCheckOption(option.name, option.code, nullptr, option.defaultState, option.helpContext);
  }
}

// A radio group on the root whose items take consecutive caption codes.
void AddRadioGroup(TTreeOption& root, const char* name, std::int32_t code, std::int32_t defaultItem,
                   std::int32_t helpContext, std::initializer_list<const char*> items) {
  TTreeOptionAbstract* group = root.AddChoiceGroup(name, code, defaultItem, helpContext);
  // The group's own code is followed by those of its items: "FileNaming" has 9, so its two items
  // take 10 and 11 and the next group starts at 12. "ClientColour" has 16 and its eight items take
  // 17 to 24. Adding an item therefore uses up the next code, which must be free.
  std::int32_t itemCode = code + 1;
  for (const char* item : items) group->AddCheckOption(item, itemCode++, nullptr, false, 0);
}

// The number written in a key's six characters; 0 when they are not one.
std::int32_t KeyNumber(const TFieldKey& key) {
  std::int32_t number = 0;
  for (char c : key.Code) {
    // One character that is not a digit, a blank included, makes the whole key 0, the same answer
    // as for "000000". Six digits reach 999999 at most, so the sum cannot overflow.
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number;
}

// The parts of a filing element's 24-byte record that the lookup uses.
struct ElementLine {
  std::int16_t upperBound = 0;
  TQReference reference{};
  std::int16_t keyIndex = 0;
};

// Data holds the record from its byte 4 on.
ElementLine ReadElementLine(const TEDIElement& element) {
  // The reference is copied as raw bytes, so its size must match the 8 bytes it takes up in the
  // record.
  static_assert(sizeof(TQReference) == 8);
  ElementLine line;
  std::memcpy(&line.upperBound, element.Data + 0, sizeof line.upperBound);
  std::memcpy(&line.reference, element.Data + 4, sizeof line.reference);
  // Offset 17 is odd, so a 16-bit value there cannot be read through a plain pointer; copying the
  // bytes works at any alignment. Counted from the start of the record, the three parts lie at 4,
  // 8 and 21.
  std::memcpy(&line.keyIndex, element.Data + 17, sizeof line.keyIndex);
  return line;
}

bool IsZeroValue(ISingleGroup& group, const TQReference& reference) {
  switch (reference.Kind & kQRefKindMask) {
    case kQRefNumber: return group.GetNumber(reference.Field) == 0;
    case kQRefChoice: return group.GetChoice(reference.Field) == 0;
    // A line that is neither number nor choice counts as filled, so FindElementLine does not take
    // its row for an unused one.
    default: return false;
  }
}

}  // namespace

TRet2003Module::TRet2003Module(ModuleHandle resources) {
  // Comes first because a definition that cannot be loaded raises, and the rest of the setup then
  // does not run.
  LoadModuleDefinition(std::move(resources), kRet2003ResourcePrefix, AppRegistryKey() + kRet2003SettingsKey);
  SetModuleFlag(true);
  SetDisclaimer(platform::cp1252::ToUtf16(kDisclaimer));
  SetPrintOptions(kInitialPrintOptions);
  SetModuleLimit(kModuleLimit);
  AddGeneralOptions();
  // Loads the first language set now rather than on first use.
  GetLanguageSet(0, true);
}

std::u16string TRet2003Module::GetFileExtDescription() {
  return platform::cp1252::ToUtf16(std::string(ids::kProductName) + " SA100 (.S03)");
}

void TRet2003Module::AddGeneralOptions() {
  TTreeOption& root = GeneralOptions;
  AddCheckOptions(root.AddGroup(4, 0, 0), {{kOptionCarryforwardPreparer, 2, false, 52319},
                                           {kOptionCarryforwardPartner, 3, false, 52320},
                                           {"FreeFormNotes", 7, true, 51611}});
  AddCheckOptions(root.AddGroup(8, 0, 0),
                  {{kOptionDefaultPreparer, 0, true, 52321}, {kOptionDefaultPartner, 1, true, 52322}});
  AddRadioGroup(root, "FileNaming", 9, 0, 52065, {"LongNames", "ShortNames"});
  AddCheckOptions(root.AddGroup(12, 0, 0),
                  {{"UpdatePreparerInfo", 13, false, 52489}, {"CurrentSigningDate", 15, true, 52066}});
  AddRadioGroup(root, "ClientColour", 16, 2, 52172,
                {"LightBlue", "LightGreen", "LightYellow", "LightPurple", "Pink", "Cream", "Silver", "White"});
}

// ---- IKBManifest ----

bool TRet2003Module::IsImportFile(const std::u16string& fileName) {
  // Only the name is looked at; the file is not opened and need not exist.
  const std::string extension = std::filesystem::path(WideToUtf8(fileName)).extension().string();
  return platform::cp1252::SameText(extension, ".GFI");
}

void TRet2003Module::RegisterFileDirectories(const TModuleDirectoryCallback& callback) {
  if (!callback) return;
  const std::string folder = GetDefaultFolder();
  IKBModule* self = static_cast<IKBModule*>(this);

  const com::ComPtr<IKBFileDirectory> priorYear = callback(kFamilyName, kPriorYearDirectory, folder, kDirectoryOrder);
  // Stored even when the callback returned null, so the module then has no such directory. Only
  // the description and the link need a real one.
  SetPriorYearDirectory(priorYear.Get());
  if (priorYear) {
    priorYear->SetDescription(kPriorYearDescription);
    priorYear->AddLink(kLinkPriorYear, self);
  }

  const com::ComPtr<IKBFileDirectory> thisYear = callback(kFamilyName, kThisYearDirectory, folder, kDirectoryOrder);
  SetFileDirectory(thisYear.Get());
  if (thisYear) {
    thisYear->SetDescription(platform::cp1252::FromUtf16(GetReturnDescription()));
    thisYear->AddLink(kLinkThisYear, self);
    // The module and its number are entered in this year's directory only; last year's just gets a
    // link to the module.
    thisYear->SetModuleNumber(GetModuleNumber(-1));
    thisYear->AddModule(self);
  }
}

// ---- IKBModule ----

com::ComPtr<IKBFile> TRet2003Module::CreateFile(WordBool useTemplate) {
  com::ComPtr<IKBFile> file = NewRet2003File();
  if (file && (useTemplate & 0xFFFF) != 0) LoadTemplate(file.Get());
  return file;
}

com::ComPtr<IKBFile> TRet2003Module::OpenFile(const std::u16string& fileName, bool readOnly) {
  // No template is loaded here, as the content comes from the file opened next.
  com::ComPtr<IKBFile> file = CreateFile(kWordFalse);
  if (file) file->OpenFile(fileName, readOnly, true, false);
  return file;
}

com::ComPtr<IKBFile> TRet2003Module::CarryForward(IKBFile* source) {
  com::ComPtr<IKBFile> file = CreateFile(kWordTrue);
  // The template is already in the new file at this point. Loading it afterwards would apply it
  // over the carried data.
  if (file) file->CarryForwardFrom(source);
  return file;
}

com::ComPtr<IKBFile> TRet2003Module::CarryForwardFromFile(const std::u16string& fileName) {
  const com::ComPtr<IKBFile> old = CreateFile(kWordFalse);
  if (!old) return {};
  // Has to precede OpenFile, so that calculation is already off while the old return is being
  // read.
  old->SetCalculationEnabled(false);
  old->OpenFile(fileName, true, false, true);
  old->SetFileName(fileName);
  // The local reference keeps the old return alive until its data has been carried over.
  return CarryForward(old.Get());
}

com::ComPtr<IKBFileHeader> TRet2003Module::ReadFileHeader(const std::u16string& fileName) {
  try {
    com::ComPtr<IKBFileHeader> header = CreateFileHeader();
    if (!header) return {};
    // The header's check covers the whole file: a file too large to be a
    // return is no return's header, and is not read.
    TFileStream file(WideToUtf8(fileName), FileMode::OpenRead, FileShare::DenyWrite);
    // The bytes are read in full and handed to a stream that the filer owns, so the header is
    // parsed from memory.
    TKBFiler filer(std::make_unique<TOwnedBytesStream>(ReadReturnBytes(file, {})));
    header->SetFileName(fileName);
    header->ReadFileHeader(filer, std::string(kRet2003Signature, kRet2003SignatureSize), false);
    return header;
  } catch (...) {
    // An unreadable, locked or foreign file gives null like any other failure, so a caller going
    // through many files needs only a null test.
    return {};
  }
}

// ---- IKBFormSet ----

bool TRet2003Module::FindFieldLine(const TFieldKey& key, std::int16_t formNumber, std::int32_t copy,
                                   TQReference& reference, IKBClient* client) {
  // The form set's own lookup has precedence; filing elements are consulted only when it finds
  // nothing.
  if (TKBFormSet::FindFieldLine(key, formNumber, copy, reference, client)) return true;
  return FindElementLine(key, reference, client);
}

bool TRet2003Module::FindElementLine(const TFieldKey& key, TQReference& reference, IKBClient* client) {
  const std::int32_t number = KeyNumber(key);
  const TEDIElement* element = FindEDIElement(key.Form, static_cast<std::int16_t>(number));
  if (!element) return false;
  const ElementLine line = ReadElementLine(*element);
  // An element without a positive bound names no line. Leaving before the assignment keeps the
  // caller's reference as it was.
  if (line.upperBound <= 0) return false;
  reference = line.reference;
  // Without a client there are no rows to search, so the line is answered as the element records
  // it.
  if (!client) return true;

  std::int16_t rows = 0;
  try {
    rows = static_cast<std::int16_t>(client->GetRowCount(line.reference.Form, line.reference.Copy));
  } catch (...) {
    // A table whose rows cannot be counted is treated as empty, which leads to row 0 below.
    rows = 0;
  }
  // Starts one past the last row, so when nothing fits the answer is the position of a new row.
  // The caller must expect that this row does not exist yet.
  std::int16_t fallback = rows;
  for (std::int16_t row = 0; row < rows; ++row) {
    TQReference atRow = line.reference;
    atRow.Row = row;
    ISingleGroup* group = client->GetFieldGroup(atRow, false);
    if (!group) continue;
    // Numbers are held times 10000, so a stored 70000 is key 7.
    const std::int64_t keyValue = group->GetNumber(line.keyIndex) / 10000;
    if (keyValue == number) {
      reference = atRow;
      return true;
    }
    // Remembers the first row with neither key nor value; once it is set, later rows fail the
    // first test. With the keys 5, 0 and 7 and an empty value in the middle row, a search for 7
    // ends at row 2 and one for 9 at row 1. If the middle row held a value, 9 would get row 3.
    if (row < fallback && keyValue == 0 && IsZeroValue(*group, line.reference)) fallback = row;
  }
  reference.Row = fallback;
  return true;
}

void TRet2003Module::RegisterPlugIns() { RegisterModulePlugIns(*this); }

void TRet2003Module::GetSplashInfo(std::int32_t index, TSplashInfo& info) {
  switch (index) {
    case 0: info = TSplashInfo{"Splash", 25, 114}; break;
    case 1: info = TSplashInfo{"Year", 77, 139}; break;
    // An index beyond the two pictures clears the caller's record, so nothing from an earlier call
    // stays in it.
    default: info = TSplashInfo{};
  }
}
