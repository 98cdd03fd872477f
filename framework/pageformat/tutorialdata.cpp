/*
 * Reads, writes and resets the interview's own part of a page: page links, texts, a case list,
 * numbers and a location. The fields carry no tags in the stream, so LoadExtra and SaveExtra must
 * go through them in the same order and widths, as must ReadItem and WriteItem for a case. A
 * member added to one side belongs in the other and in ResetExtra too.
 */
#include "framework/pageformat/tutorialdata.h"

#include "framework/errors.h"
#include "framework/filer.h"

// ---- TTutorialCaseList ----

TTutorialCaseList::TTutorialCaseList() { SetOwnership(kOwnsRecords); }

// Reads into locals first, because C++ leaves the order of argument evaluation open and the fields
// must leave the stream in stored order.
void* TTutorialCaseList::ReadItem(TKBFiler& filer) {
  uint8_t kind = filer.ReadUInt8();
  std::string condition = filer.ReadString();
  int32_t target = filer.ReadInt32();
  return NewRecord<TTutorialCaseItem>(kind, std::move(condition), target);
}

void TTutorialCaseList::WriteItem(TKBFiler& filer, void* item) {
  const auto& entry = *static_cast<TTutorialCaseItem*>(item);
  filer.WriteUInt8(entry.Kind);
  filer.WriteString(entry.Condition);
  filer.WriteInt32(entry.Target);
}

void TTutorialCaseList::Add(const TTutorialCaseItem& item) { Insert(MakeRecord<TTutorialCaseItem>(item)); }

// ---- TTutorialData ----

TTutorialData::TTutorialData(TKBCollection* ownerList) : THTMLData(ownerList) {}

void TTutorialData::LoadExtra(TKBFiler& filer) {
  int16_t linkCount = filer.ReadInt16();
  // A stored link takes 4 + 2 + 2 = 8 bytes, so 3 links need 24 bytes left. Checking before the
  // assign keeps a damaged count from sizing the vector.
  if (linkCount < 0 || filer.Remaining() < linkCount * 8) throw ECorruptData();
  PageLinks.assign(static_cast<std::size_t>(linkCount), TFormRef{});
  for (TFormRef& link : PageLinks) {
    link.FormNo = filer.ReadInt32();
    link.SlipNo = filer.ReadInt16();
    link.Row = filer.ReadInt16();
  }
  Text1 = filer.ReadString();
  Option1 = filer.ReadUInt8();
  Title = filer.ReadString();
  Cases.FreeAll();
  Cases.Load(filer);
  NextPage = filer.ReadInt32();
  Group = filer.ReadInt16();
  PanelHeight = filer.ReadInt32();
  HelpContext = filer.ReadInt32();
  PageOption = filer.ReadUInt8();
  Text2 = filer.ReadString();
  OnEnter = filer.ReadString();
  FormNumber = filer.ReadInt32();
  Location.Page = filer.ReadInt32();
  Location.Row = filer.ReadInt16();
  Location.Column = filer.ReadInt16();
  Location.Assigned = filer.ReadBoolean();
  TopicForm = filer.ReadInt32();
}

void TTutorialData::SaveExtra(TKBFiler& filer) {
  // Checked before anything is written: 32768 links would be cast to -32768, which LoadExtra
  // rejects as corrupt.
  if (PageLinks.size() > 32767) throw EWriteError("An interview page holds at most 32767 page links");
  filer.WriteInt16(static_cast<int16_t>(PageLinks.size()));
  for (const TFormRef& link : PageLinks) {
    filer.WriteInt32(link.FormNo);
    filer.WriteInt16(link.SlipNo);
    filer.WriteInt16(link.Row);
  }
  filer.WriteString(Text1);
  filer.WriteUInt8(Option1);
  filer.WriteString(Title);
  Cases.Save(filer);
  filer.WriteInt32(NextPage);
  filer.WriteInt16(Group);
  filer.WriteInt32(PanelHeight);
  filer.WriteInt32(HelpContext);
  filer.WriteUInt8(PageOption);
  filer.WriteString(Text2);
  filer.WriteString(OnEnter);
  filer.WriteInt32(FormNumber);
  filer.WriteInt32(Location.Page);
  filer.WriteInt16(Location.Row);
  filer.WriteInt16(Location.Column);
  filer.WriteBoolean(Location.Assigned);
  filer.WriteInt32(TopicForm);
}

// Gives the same values as the member initialisers in the class, so a changed default must be
// changed in both places.
void TTutorialData::ResetExtra() {
  PageLinks.clear();
  Text1.clear();
  Option1 = 0;
  Title.clear();
  Cases.FreeAll();
  NextPage = 0;
  Group = -1;
  PanelHeight = 300;
  HelpContext = -1;
  PageOption = 0;
  Text2.clear();
  OnEnter.clear();
  FormNumber = 0;
  Location = TPageLocation{};
  TopicForm = -1;
}
