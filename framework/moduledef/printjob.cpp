#include "framework/moduledef/printjob.h"

#include "base/custominifile.h"
#include "base/strutil.h"
#include "framework/filer.h"
#include "framework/messages.h"
#include "framework/moduledef/formsetservices.h"
#include "framework/stream.h"
#include "framework/textutil.h"
#include "platform/cp1252.h"

namespace {

constexpr std::uint32_t kUnplacedMark = 0x80000000u;  // own fact: a flag of the print job record
constexpr std::uint32_t kPlacedMask = 0xFFFF0000u;
constexpr std::int32_t kHighestStatus = 9;

// The copy-name value a settings file holds when the user never named the
// copy: such a name is taken from the module strings again.
const char kUnsetCopyName[] = "/%%%^^^%%%\\";

const char* const kSettingNames[kPrintJobSettingCount] = {"PrintColumn", "RSIColumn",   "DuplexSets",   "PDFSets",
                                                          "ReviewMarks", "FourPerPage", "FrenchColumn", "IRMarkColumn"};

std::uint32_t PageGroup(const TPrintJobItem& item) { return static_cast<std::uint32_t>(item.GroupKey) & kPlacedMask; }

bool IsPlaced(std::int32_t position) { return (static_cast<std::uint32_t>(position) & kPlacedMask) != kUnplacedMark; }

// The position's low half with the "not yet placed" mark.
std::int32_t Unplaced(std::int32_t position) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(position) & 0xFFFFu) | kUnplacedMark);
}

std::string CopyNameIdent(std::int32_t index) { return "CopyName" + std::to_string(index); }

}  // namespace

// ---- TPrintJob ----

TPrintJob::TPrintJob(FormSetServices* formSet) : FormSet(formSet) { SetOwnership(kOwnsRecords); }

// The items in the block are ended here; FreeItem of the base would not
// reach them.
TPrintJob::~TPrintJob() { FreeAll(); }

void TPrintJob::FreeItem(void* item) {
  if (!block_.End(item)) TPrintJobAbstract::FreeItem(item);
}

void TPrintJob::FreeAll() {
  TPrintJobAbstract::FreeAll();
  block_.Release();
}

TSortedCollection::Key TPrintJob::KeyOf(void* item) { return &static_cast<TPrintJobItem*>(item)->Position; }

void* TPrintJob::ReadItem(TKBFiler& filer) {
  TPrintJobItem item;
  item.GroupKey = filer.ReadInt32();
  item.CopyBits = filer.ReadInt32();
  item.FormNo = filer.ReadInt16();
  item.DefaultSelection = filer.ReadInt16();
  item.Position = filer.ReadInt32();
  item.Selection = filer.ReadInt16();
  return block_.Make(item);
}

void TPrintJob::WriteItem(TKBFiler& filer, void* item) {
  const auto* job = static_cast<TPrintJobItem*>(item);
  filer.WriteInt32(job->GroupKey);
  filer.WriteInt32(job->CopyBits);
  filer.WriteInt16(job->FormNo);
  filer.WriteInt16(job->DefaultSelection);
  filer.WriteInt32(job->Position);
  filer.WriteInt16(job->Selection);
}

void TPrintJob::Load(TKBFiler& filer) {
  // The duplicates and ownership bytes, then the count.
  if (Count() == 0) block_.Reserve(StoredRecordRoom(filer, 2, kPrintJobItemSize));
  TPrintJobAbstract::Load(filer);
  Name = filer.ReadString();
  DefaultJobCondition = filer.ReadString();
  CaptionString = filer.ReadInt32();
  for (TPrintJobSetting& setting : Settings) {
    setting.Default = filer.ReadInt32();
    setting.Current = setting.Default;
  }
  Option = filer.ReadUInt8();
  const std::int32_t count = filer.ReadInt32();
  CopyNameStrings.clear();
  if (count > 0) {
    if (count > filer.Remaining() / 4) throw EReadError();
    CopyNameStrings.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) CopyNameStrings.push_back(filer.ReadInt32());
  }
  CopyNames.FreeAll();
  CopyNames.Load(filer);
  JobCondition = DefaultJobCondition;
}

void TPrintJob::Save(TKBFiler& filer) {
  TPrintJobAbstract::Save(filer);
  filer.WriteString(Name);
  filer.WriteString(DefaultJobCondition);
  filer.WriteInt32(CaptionString);
  for (const TPrintJobSetting& setting : Settings) filer.WriteInt32(setting.Default);
  filer.WriteUInt8(Option);
  filer.WriteInt32(static_cast<std::int32_t>(CopyNameStrings.size()));
  for (std::int32_t number : CopyNameStrings) filer.WriteInt32(number);
  CopyNames.Save(filer);
}

std::string TPrintJob::ItemName(const TPrintJobItem& item, bool withCopies) const {
  if (FormSet == nullptr) return {};
  const auto pages = withCopies ? static_cast<std::uint32_t>(item.CopyBits) : 0u;
  return FormSet->GetFieldLocationText(7, item.FormNo, 0, pages);
}

std::string TPrintJob::ModuleString(std::int32_t number) const {
  return FormSet != nullptr ? FormSet->GetLanguageString(number) : std::string();
}

std::string TPrintJob::SelectionSection() const { return "FormSelection\\" + Name; }

std::string TPrintJob::SettingsSection() const { return SelectionSection() + "\\Settings"; }

void TPrintJob::Renumber() {
  std::uint32_t running = 0;
  std::uint32_t group = 0;
  for (std::int32_t i = 0; i < Count(); ++i) {
    TPrintJobItem& item = *Items(i);
    if (i > 0) running = PageGroup(item) == group ? running + 1 : (running & kPlacedMask) + 0x10000u;
    if (!IsPlaced(item.Position)) item.Position = static_cast<std::int32_t>(running);
    group = PageGroup(item);
    running = static_cast<std::uint32_t>(item.Position);
  }
  Sort();
  std::uint32_t sequence = 0;
  for (std::int32_t i = 0; i < Count(); ++i) {
    TPrintJobItem& item = *Items(i);
    if (i > 0)
      sequence = PageGroup(item) == PageGroup(*Items(i - 1)) ? sequence + 1 : (sequence & 0xFFF00000u) + 0x100000u;
    item.Position = static_cast<std::int32_t>(sequence);
  }
}

void TPrintJob::ReadSettings(TCustomIniFile& iniFile) {
  const std::string selection = SelectionSection();
  for (std::int32_t i = 0; i < Count(); ++i) {
    TPrintJobItem& item = *Items(i);
    const std::string name = ItemName(item);
    if (name.empty()) continue;
    std::int32_t chosen = iniFile.ReadInteger(selection, name, -1);
    if (chosen < 0 && item.CopyBits != 0) chosen = iniFile.ReadInteger(selection, ItemName(item, false), -1);
    if (chosen >= 0) item.Selection = static_cast<std::int16_t>(chosen);
    item.Position = iniFile.ReadInteger(selection, name + "\\Position", Unplaced(item.Position));
  }
  Renumber();

  const std::string section = SettingsSection();
  for (int s = 0; s < kPrintJobSettingCount; ++s) {
    Settings[s].Current = iniFile.ReadInteger(section, kSettingNames[s], Settings[s].Default);
  }
  TakeSnapShot = iniFile.ReadBool(section, "TakeSnapShot", false);
  for (std::int32_t j = 0; j < kCopyNameCount; ++j) {
    const std::string stored = iniFile.ReadString(section, CopyNameIdent(j), kUnsetCopyName);
    if (stored != kUnsetCopyName && CaptionString >= 0) {
      CopyNames.SetString(j, stored);
    } else {
      const bool covered = j < static_cast<std::int32_t>(CopyNameStrings.size());
      CopyNames.SetString(j, covered ? ModuleString(CopyNameStrings[static_cast<std::size_t>(j)]) : std::string());
    }
  }
  JobCondition = iniFile.ReadString(section, "JobCondition", DefaultJobCondition);
  const int status =
      FindPackedTextExact(ValueListText(TValueList::ClientStatus), iniFile.ReadString(section, "StatusAfter", ""));
  StatusAfter = static_cast<std::uint8_t>(status < 0 || status > kHighestStatus ? 0 : status);
}

void TPrintJob::WriteSettings(TCustomIniFile& iniFile) {
  Renumber();
  const std::string selection = SelectionSection();
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TPrintJobItem& item = *Items(i);
    const std::string name = ItemName(item);
    if (name.empty()) continue;
    iniFile.WriteInteger(selection, name, item.Selection);
    iniFile.WriteInteger(selection, name + "\\Position", item.Position);
  }
  const std::string section = SettingsSection();
  // IRMarkColumn is read but never written: it always comes back from its default.
  for (int s = 0; s < psIRMarkColumn; ++s) iniFile.WriteInteger(section, kSettingNames[s], Settings[s].Current);
  iniFile.WriteBool(section, "TakeSnapShot", TakeSnapShot);
  if (CaptionString >= 0) {
    for (std::int32_t j = 0; j < kCopyNameCount; ++j) {
      iniFile.WriteString(section, CopyNameIdent(j), CopyNames.GetString(j));
    }
  }
  iniFile.WriteString(section, "JobCondition", JobCondition);
  iniFile.WriteString(section, "StatusAfter", LookupPackedText(ValueListText(TValueList::ClientStatus), StatusAfter));
}

void TPrintJob::ResetToDefaults() {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TPrintJobItem& item = *Items(i);
    item.Selection = item.DefaultSelection;
    item.Position = item.GroupKey;
  }
  Renumber();
  for (TPrintJobSetting& setting : Settings) setting.Current = setting.Default;
  JobCondition = DefaultJobCondition;
  const auto covered = std::min<std::size_t>(CopyNameStrings.size(), kCopyNameCount);
  for (std::size_t j = 0; j < covered; ++j) {
    CopyNames.SetString(static_cast<std::int32_t>(j), ModuleString(CopyNameStrings[j]));
  }
}

void TPrintJob::Assign(TPrintJobAbstract& other) {
  if (&other == this) return;
  if (auto* job = dynamic_cast<TPrintJob*>(&other)) {
    JobCondition = job->JobCondition;
    for (int s = 0; s < psIRMarkColumn; ++s) Settings[s].Current = job->Settings[s].Current;
    StatusAfter = job->StatusAfter;
    TakeSnapShot = job->TakeSnapShot;
    for (std::int32_t j = 0; j < kCopyNameCount; ++j) CopyNames.SetString(j, job->CopyNames.GetString(j));
  }
  for (std::int32_t i = 0; i < Count(); ++i) Items(i)->Position = Items(i)->GroupKey;
  Sort();
  for (std::int32_t i = 0; i < Count(); ++i) {
    TPrintJobItem& item = *Items(i);
    const auto* match = static_cast<const TPrintJobItem*>(other.FindItem(ItemName(item)));
    if (match != nullptr) {
      item.Position = match->Position;
      item.Selection = match->Selection;
    } else {
      item.Position = Unplaced(item.Position);
    }
  }
  Renumber();
}

void* TPrintJob::FindItem(const std::string& itemName) {
  for (std::int32_t i = Count() - 1; i >= 0; --i) {
    if (platform::cp1252::SameText(ItemName(*Items(i)), itemName)) return Items(i);
  }
  return nullptr;
}

// ---- TPrintJobList ----

TPrintJobList::TPrintJobList(FormSetServices* formSet) : formSet_(formSet) { SetOwnership(kOwnsObjects); }

TPrintJob* TPrintJobList::Jobs(std::int32_t index) const { return ItemObject<TPrintJob>(At(index)); }

void* TPrintJobList::ReadItem(TKBFiler& filer) {
  auto job = std::make_unique<TPrintJob>(formSet_);
  job->Load(filer);
  return ObjectItem(job.release());
}

void TPrintJobList::WriteItem(TKBFiler& filer, void* item) { ItemObject<TPrintJob>(item)->Save(filer); }

void TPrintJobList::ReadSettings(TCustomIniFile& iniFile) {
  for (std::int32_t i = 0; i < Count(); ++i) Jobs(i)->ReadSettings(iniFile);
}

void TPrintJobList::WriteSettings(TCustomIniFile& iniFile) {
  for (std::int32_t i = 0; i < Count(); ++i) Jobs(i)->WriteSettings(iniFile);
}

void TPrintJobList::ResetToDefaults() {
  for (std::int32_t i = 0; i < Count(); ++i) Jobs(i)->ResetToDefaults();
}
