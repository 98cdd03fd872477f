// TKBClient::SaveClient and TKBClient::LoadClient: the client section of a
// return file (layout in clientsection.h). The reader checks every stored
// position, size and count against the bytes of the body and raises
// ECorruptData for one that does not fit; the return file reports that as
// a corrupt file.
#include "module/client/clientsection.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/amount.h"
#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/messages.h"
#include "framework/module/fieldflags.h"
#include "framework/moduledef/combination.h"
#include "framework/stream.h"
#include "framework/zerorun.h"
#include "module/client/client.h"
#include "module/client/formrecords.h"
#include "module/client/groupplace.h"
#include "module/datamodel/attachment.h"
#include "module/datamodel/groupkinds.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "platform/exception.h"

namespace {

// The change marks of user entry and of the calculation, cleared on saving.
constexpr std::int32_t kSavedChangeMarks = 0xC0;
// Marker bit of a data-structure item: write the group even when empty.
constexpr std::uint8_t kMarkerAlwaysWrite = 0x08;

// A position stored in the section, as an offset into the filer's stream;
// ECorruptData when it lies outside the stream or leaves fewer than Need
// bytes after it.
std::int64_t CheckedOffset(TKBFiler& filer, std::int64_t position, std::int32_t base, std::int64_t need) {
  const std::int64_t offset = position - base;
  if (offset < 0 || need < 0 || offset > filer.Size() - need) throw ECorruptData();
  return offset;
}

struct ListedGroup {
  TPrimativeGroup* group;
  std::int32_t position;
};

// Copy is the group's copy of a multi-copy group, -1 for a group of one.
void WriteGroupBlock(TKBFiler& filer, TPrimativeGroup& group, std::int16_t copy, TClientDefinitions& definitions) {
  TKBFiler record(std::make_unique<TMemoryStream>());
  group.Save(record);
  // A record the reader would refuse is never written: the file would not
  // open again.
  const std::int64_t size = record.Size();
  if (size > static_cast<std::int64_t>(kSectionMaxGroupRecord)) {
    throw EGroupTooLargeToSave(GroupPlaceText(definitions, group.GroupIndex(), copy, -1), size);
  }
  TMemoryStream packed;
  ZeroRunPack(*static_cast<TMemoryStream*>(record.Stream()), packed);
  const std::vector<std::uint8_t>& bytes = packed.Bytes();
  filer.WriteInt32(static_cast<std::int32_t>(bytes.size()));
  if (!bytes.empty()) filer.Write(bytes.data(), bytes.size());
}

void ReadGroupRecord(TKBFiler& filer, TPrimativeGroup& group, std::int32_t version) {
  const std::int32_t packedSize = filer.ReadInt32();
  if (packedSize < 0 || packedSize > filer.Remaining()) throw ECorruptData();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(packedSize));
  if (packedSize > 0) filer.Read(bytes.data(), bytes.size());
  const TMemoryStream packed(std::move(bytes));
  auto owned = std::make_unique<TMemoryStream>();
  TMemoryStream* unpacked = owned.get();
  TKBFiler record(std::move(owned));
  ZeroRunUnpack(packed, *unpacked, kSectionMaxGroupRecord);
  record.SetPosition(0);
  group.Load(record, version);
  // The record counts its own values: bytes it leaves over mean a count
  // or a zero run was changed, and the values read are not the ones saved.
  if (record.Remaining() != 0) throw ECorruptData();
}

// Whether a group (a page, or a table's rows) holds more values of a kind
// than its definition gives: a record of another shape was read into it.
bool HoldsMoreThanDefined(TPrimativeGroup& group) {
  const auto over = [](TSingleGroup& page) {
    return page.GetNumberCount() > page.DefinedNumbers() || page.GetTextCount() > page.DefinedTexts() ||
           page.GetChoiceCount() > page.DefinedChoices();
  };
  if (auto* page = AsPage(&group)) return over(*page);
  if (auto* table = AsTable(&group)) {
    for (std::int32_t row = 0; row < table->GetRowCount(); ++row) {
      if (over(*table->GetRow(row))) return true;
    }
  }
  return false;
}

// The group an attachment of an old layout belongs to: the row of a table
// (null when the row no longer exists), else the group itself.
TSingleGroup* AttachmentTarget(TPrimativeGroup& group, std::int16_t row) {
  if (auto* table = AsTable(&group)) {
    return row >= 0 && row < table->GetRowCount() ? table->GetRow(row) : nullptr;
  }
  return AsPage(&group);
}

void ReadOldAttachments(TKBFiler& filer, TPrimativeGroup& group) {
  const std::int32_t count = filer.ReadInt32();
  if (count < 0 || count > filer.Remaining() / (2 + TAttachment::kMinRecordBytes)) throw ECorruptData();
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int16_t row = filer.ReadInt16();
    auto attachment = std::make_unique<TAttachment>();
    attachment->Load(filer);
    TSingleGroup* target = AttachmentTarget(group, row);
    if (target == nullptr) continue;
    try {
      target->AddAttachment(attachment.get());
    } catch (const Exception&) {
      // A field the group does not have, or a second attachment of a field.
      throw ECorruptData();
    }
    attachment.release();
  }
}

}  // namespace

std::vector<TPrimativeGroup*> TKBClient::WrittenGroups(std::int32_t clearedMarks) {
  std::vector<TPrimativeGroup*> written;
  for (std::int32_t i = 0; i < groups_.Count(); ++i) {
    TPrimativeGroup* group = groups_.Group(i);
    if (auto* multi = AsCopies(group)) {
      for (std::int32_t copy = 0; copy < multi->GetCopyCount(); ++copy) {
        TPrimativeGroup* item = multi->GetCopy(copy);
        if (clearedMarks != 0) item->ClearChangeFlags(clearedMarks, changeSource_);
        written.push_back(item);
      }
      continue;
    }
    if (!group->IsEmpty() || (group->GetMarker() & kMarkerAlwaysWrite) != 0) written.push_back(group);
    if (clearedMarks != 0) group->ClearChangeFlags(clearedMarks, changeSource_);
  }
  return written;
}

void TKBClient::SaveSectionLists(TKBFiler& filer) {
  filer.WriteUInt8(HasPrintJobs ? 1 : 0);
  if (HasPrintJobs) PrintJobs().Save(filer);
  filer.WriteUInt16(ClientFlags);
  formSelection_.Save(filer);
  filer.WriteString(SnapShotSource);
  filer.WriteInt32(currentSnapShot_);
  snapShots_.Save(filer);
  topicStack_.Save(filer);
  userData_.Save(filer);
}

void TKBClient::SaveClient(TKBFiler& filer, std::int32_t base, bool keepChangeMarks) {
  const std::vector<TPrimativeGroup*> written = WrittenGroups(keepChangeMarks ? 0 : kSavedChangeMarks);
  const std::int64_t start = filer.Position();
  filer.WriteInt32(0);
  filer.WriteInt16(static_cast<std::int16_t>(written.size()));
  SaveSectionLists(filer);

  std::vector<std::int32_t> positions;
  for (TPrimativeGroup* group : written) {
    positions.push_back(static_cast<std::int32_t>(filer.Position() + base));
    const bool isCopy = AsCopies(groups_.Group(group->GroupIndex())) != nullptr;
    WriteGroupBlock(filer, *group, isCopy ? group->CopyNo() : std::int16_t{-1}, definitions_);
  }

  const std::int64_t directory = filer.Position();
  filer.SetPosition(static_cast<std::int32_t>(start));
  filer.WriteInt32(static_cast<std::int32_t>(directory + base));
  filer.SetPosition(static_cast<std::int32_t>(directory));
  for (std::size_t i = 0; i < written.size(); ++i) {
    TPrimativeGroup* group = written[i];
    filer.WriteString(std::string(group->Name().empty() ? groups_.Group(group->GroupIndex())->Name() : group->Name()));
    filer.WriteUInt8(static_cast<std::uint8_t>(group->GetKind()));
    filer.WriteInt32(positions[i]);
  }
}

void TKBClient::LoadClient(TKBFiler& filer, std::int32_t base, std::int32_t version) {
  SetChangeSource(kSourceBuilding);
  const std::int32_t directoryPosition = filer.ReadInt32();
  const std::int16_t groupCount = filer.ReadInt16();
  LoadSectionSettings(filer, version);
  LoadSectionLists(filer, version);
  const std::int64_t listsEnd = filer.Position();

  // The directory: checked as a whole before any entry is read. The group
  // blocks lie between the lists and the directory.
  if (groupCount < 0) throw ECorruptData();
  const std::int64_t directory = CheckedOffset(filer, directoryPosition, base, groupCount * kSectionEntryMinBytes);
  if (directory < listsEnd) throw ECorruptData();
  filer.SetPosition(static_cast<std::int32_t>(directory));
  listedInFile_.assign(static_cast<std::size_t>(groups_.Count()), false);
  std::vector<ListedGroup> listed;
  std::int32_t previous = -1;
  for (std::int16_t i = 0; i < groupCount; ++i) {
    const std::string name = filer.ReadString();
    const std::uint8_t kind = filer.ReadUInt8();
    const std::int32_t position = filer.ReadInt32();
    // A name the module has no group of, one out of the order groups are
    // written in, or a group of another kind than its entry says, is a
    // damaged directory: skipping the block would drop its figures unseen,
    // and reading it into the group named would move them.
    TPrimativeGroup* group = groups_.FindByName(name);
    if (group == nullptr) throw ECorruptData();
    const std::int32_t index = group->GroupIndex();
    if (index < previous || (index == previous && AsCopies(group) == nullptr)) throw ECorruptData();
    previous = index;
    listedInFile_[static_cast<std::size_t>(index)] = true;
    if (auto* multi = AsCopies(group)) {
      try {
        group = multi->AppendCopy(changeSource_);
      } catch (const EInvalidFormNo&) {
        throw ECorruptData();  // more copies than a form can have
      }
    }
    if (kind != group->GetKind()) throw ECorruptData();
    listed.push_back({group, position});
  }
  const std::int64_t end = filer.Position();

  // Blocks were written one after another in directory order, from the end
  // of the lists to the directory: each one read must start where the one
  // before it ended.
  std::int64_t expected = listsEnd;
  for (const ListedGroup& item : listed) {
    const std::int64_t offset = CheckedOffset(filer, item.position, base, 4);
    if (offset != expected) throw ECorruptData();
    filer.SetPosition(static_cast<std::int32_t>(offset));
    ReadGroupRecord(filer, *item.group, version);
    // Without a check over the file, a record of more values than the
    // group holds is another group's, read into this one.
    if (version < kVersionCheckedFile && HoldsMoreThanDefined(*item.group)) throw ECorruptData();
    if (version < kVersionFileLinks) ReadOldAttachments(filer, *item.group);
    expected = filer.Position();
  }
  if (expected != directory) throw ECorruptData();
  AlignCombinationCopies();
  // No program writes a form record it would drop or merge on reading (a
  // name of no form, an empty name, a second record of one key): such a
  // record is damaged in any format. A file with a check over it holds what
  // its program wrote; one without may hold a damaged list that would
  // include other copies than saved.
  if (formSelection_.TidiedOnLoad()) throw ECorruptData();
  if (version < kVersionCheckedFile && !FormRecordsFitGroups()) throw ECorruptData();
  filer.SetPosition(static_cast<std::int32_t>(end));
  SetChangeSource(kSourceEntry);
}

void TKBClient::LoadClientOf(TKBClient& source) {
  SetChangeSource(kSourceBuilding);
  listedInFile_.clear();
  {
    TKBFiler lists(std::make_unique<TMemoryStream>());
    source.SaveSectionLists(lists);
    lists.SetPosition(0);
    LoadSectionSettings(lists, kNewestListVersion);
    LoadSectionLists(lists, kNewestListVersion);
  }
  // Every copy is added before any record is taken, as LoadClient adds
  // them from the directory before it reads the blocks.
  std::vector<std::pair<TPrimativeGroup*, TPrimativeGroup*>> taken;
  for (TPrimativeGroup* from : source.WrittenGroups(0)) {
    TPrimativeGroup* group = SameGroupOf(source, *from);
    if (group == nullptr) continue;  // a group this client lacks (a client of other definitions)
    if (auto* multi = AsCopies(group)) group = multi->AppendCopy(changeSource_);
    taken.emplace_back(from, group);
  }
  for (auto [from, group] : taken) {
    if (auto* page = AsPage(group)) {
      if (auto* fromPage = AsPage(from)) page->LoadRecordOf(*fromPage);
    } else if (auto* table = AsTable(group)) {
      if (auto* fromTable = AsTable(from)) table->LoadRecordOf(*fromTable);
    }
  }
  AlignCombinationCopies();
  SetChangeSource(kSourceEntry);
}

// The named group of this client that holds what Source's group From
// holds: at the same place when both clients have the same groups, else
// found by name; null when this client has no group of that name.
TPrimativeGroup* TKBClient::SameGroupOf(TKBClient& source, TPrimativeGroup& from) {
  const std::int16_t index = from.GroupIndex();
  const std::string_view name = source.groups_.Group(index)->Name();
  if (index < groups_.Count() && groups_.Group(index)->Name() == name) return groups_.Group(index);
  return groups_.FindByName(name);
}

// Items 3 to 10: the obsolete items of old layouts, the print jobs and the
// client flags.
void TKBClient::LoadSectionSettings(TKBFiler& filer, std::int32_t version) {
  const bool obsolete = version <= kVersionLastObsoleteItems;
  if (obsolete) filer.ReadString();
  HasPrintJobs = version >= kVersionPrintJobs && filer.ReadUInt8() != 0;
  if (obsolete && version >= kVersionObsoleteByte) filer.ReadUInt8();
  if (obsolete && version >= kVersionStatusNumbering) {
    filer.ReadInt32();
    filer.ReadInt32();
  }
  if (obsolete && version >= kVersionObsoleteInt) filer.ReadInt32();
  if (obsolete && version >= kVersionStatusNumbering) filer.ReadUInt8();
  if (obsolete) HasPrintJobs = false;
  if (HasPrintJobs) {
    printJobs_ = std::make_unique<TClientPrintJobList>(this);
    printJobs_->Load(filer);
  }
  if (version >= kVersionClientFlags) ClientFlags = filer.ReadUInt16();
}

// Items 11 to 14: form records, snapshots, topics and user data.
void TKBClient::LoadSectionLists(TKBFiler& filer, std::int32_t version) {
  formOrder_.Clear();
  formSelection_.FreeAll();
  formSelection_.Load(filer);
  TellSubNumbersRead();
  for (std::int32_t i = 0; i < formSelection_.Count(); ++i) formOrder_.Insert(formSelection_.At(i));
  CreateAlwaysPresentFormRecords();

  snapShots_.FreeAll();
  currentSnapShot_ = -1;
  if (version >= kVersionWideFlags) {
    SnapShotSource = filer.ReadString();
    currentSnapShot_ = filer.ReadInt32();
    snapShots_.Load(filer);
  } else if (version >= kVersionOldSnapShots) {
    currentSnapShot_ = static_cast<std::int32_t>(filer.ReadUInt8()) - 1;
    SnapShotSource = filer.ReadString();
    LoadOldSnapShots(filer);
  }
  if (version >= kVersionTopics) topicStack_.Load(filer);
  if (version >= kVersionUserData) userData_.Load(filer);
}

// The two snapshot records of layouts 272 to 281: the period snapshot and
// one taken by the user. The first is always kept, the second only when it
// was taken.
void TKBClient::LoadOldSnapShots(TKBFiler& filer) {
  for (std::uint8_t i = 0; i < 2; ++i) {
    auto snapShot = std::make_unique<TSnapShot>(this);
    snapShot->Load(filer);
    const bool taken = snapShot->SnapKind != kSnapKindEmpty;
    if (taken) {
      snapShot->SnapKind = static_cast<std::uint8_t>(i + 1);
      snapShot->Caption = i == 0 ? OldPeriodCaption() : FormatMessage1(Message(kMsgSnapshotNumber), 1LL);
    }
    if (i == 0 || taken) snapShots_.Insert(ObjectItem(snapShot.release()));
  }
}

// The year in which the day before the period start falls: the period of a
// return is one year, so that is the year before the period end's year.
std::string TKBClient::OldPeriodCaption() {
  const double periodEnd = GetPeriodEnd();
  return periodEnd > 0 ? std::to_string(YearOfDate(periodEnd) - 1) : std::string();
}

bool TKBClient::FormRecordsFitGroups() {
  if (formSelection_.TidiedOnLoad()) return false;
  for (std::int32_t i = 0; i < formSelection_.Count(); ++i) {
    const TFileFormRecord& record = *formSelection_.Record(i);
    // One record per form and copy: a second, of another sub-number (which
    // this module never gives), is another record's damaged key.
    if (i > 0 && formSelection_.Record(i - 1)->FormNo == record.FormNo &&
        formSelection_.Record(i - 1)->CopyNo == record.CopyNo) {
      return false;
    }
    TFormInformationAbstract* form = definitions_.GetFormInfo(record.FormNo);
    if (form == nullptr) return false;
    // The forms of a combination with copies have a record per copy;
    // the others one, of copy 0.
    const std::int16_t copies = GetFormCopyCount(form->GetGroupId());
    if (record.CopyNo < 0 || record.CopyNo >= std::max<std::int16_t>(copies, 1)) return false;
  }
  return true;
}

// Every multi-copy group of a combination after its first listed one gets
// copies up to the highest copy count among them.
void TKBClient::AlignCombinationCopies() {
  for (std::int32_t c = 0; c < definitions_.GetCombinationCount(); ++c) {
    TCombinationGroup* combination = definitions_.GetCombination(c);
    if (combination == nullptr) continue;
    std::vector<TMultiForm*> multis;
    for (std::int16_t id : combination->GroupIds) {
      if (id < 0 || id >= groups_.Count()) continue;
      if (auto* multi = AsCopies(groups_.Group(id))) multis.push_back(multi);
    }
    std::int16_t most = 0;
    for (TMultiForm* multi : multis) most = std::max(most, multi->GetCopyCount());
    for (std::size_t i = 1; i < multis.size(); ++i) {
      while (multis[i]->GetCopyCount() < most) multis[i]->AppendCopy(changeSource_);
    }
  }
}
