/*
 * Turns the values of a page's fields into a clipboard stream and writes such a stream back. Both
 * directions list the fields with PageFieldRefs and their kinds with PageKinds, so entry n of a
 * stream belongs to reference n of the page; the two lists must keep the same order. Copying reads
 * row by row and then encodes. Pasting decodes, asks the write gate, writes row by row and
 * recalculates once at the end.
 */
#include "app/viewer/browser/formcopy.h"

#include "app/viewer/browser/formstream.h"
#include "app/viewer/browser/recalculate.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/view/htmlviewer.h"
#include "app/viewer/view/writegate.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/module/isinglegroup.h"
#include "framework/moduledef/datastructure.h"

namespace {

// A missing form set or structure, or a group outside the structure, counts as no table, so its
// field is copied as a single row.
bool IsTableGroup(IKBFormSet* formSet, int16_t group) {
  TDataStructure* structure = formSet ? formSet->GetDataStructure() : nullptr;
  if (!structure || group < 0 || group >= structure->Count()) return false;
  const TDataStructureItem* item = structure->Item(group);
  return item && (item->Attributes.Flags & kGroupHasRows);
}

// A text field in a table gives 1 | 0x80 = 0x81. These bytes feed the stream's checksum, so a page
// whose fields differ in kind, order or table state refuses the paste.
std::vector<uint8_t> PageKinds(THTMLViewer& viewer, const std::vector<TQReference>& refs) {
  std::vector<uint8_t> kinds;
  for (const TQReference& ref : refs)
    kinds.push_back(
        static_cast<uint8_t>(QRefValueKind(ref) | (IsTableGroup(viewer.FormSet(), ref.Form) ? kFormTableBit : 0)));
  return kinds;
}

TFormRowValue ReadRow(IKBClient* client, TQReference ref, int16_t row) {
  ref.Row = row;
  TFormRowValue value;
  ISingleGroup* group = OpenForRead(client, ref);
  // A row that cannot be opened still yields a default value, which keeps the later rows at their
  // own index in the stream.
  if (!group) return value;
  const int32_t i = ref.Field;
  switch (QRefValueKind(ref)) {
    case kQRefNumber:
      value.Number = group->GetNumber(i), value.Flags = static_cast<uint32_t>(group->GetNumberFlags(i));
      break;
    case kQRefText: value.Text = group->GetText(i), value.Flags = static_cast<uint32_t>(group->GetTextFlags(i)); break;
    default: value.Choice = group->GetChoice(i), value.Flags = static_cast<uint32_t>(group->GetChoiceFlags(i)); break;
  }
  // DecodeFormStream refuses any other flag bit, so the rest are dropped here: 0x4003 becomes
  // 0x4001.
  value.Flags &= kFormCopiedFlags;
  return value;
}

// Switches on the page's reference, whose kind the decoder has already matched with the stream's,
// so the member of value read here is the one that was filled.
void WriteRow(ISingleGroup& group, const TQReference& ref, const TFormRowValue& value) {
  const int32_t i = ref.Field, bits = static_cast<int32_t>(value.Flags), keep = -1;
  switch (QRefValueKind(ref)) {
    case kQRefNumber: group.SetNumber(i, value.Number), group.SetNumberFlagBits(i, keep, bits); break;
    case kQRefText: group.SetText(i, value.Text), group.SetTextFlagBits(i, keep, bits); break;
    default: group.SetChoice(i, value.Choice), group.SetChoiceFlagBits(i, keep, bits); break;
  }
}

}  // namespace

std::vector<TQReference> PageFieldRefs(THTMLViewer& viewer) {
  std::vector<TQReference> refs;
  for (TBasicFrame* frame : viewer.CursorMatrix)
    if (auto* field = dynamic_cast<TBasicFieldFrame*>(frame)) field->CollectFieldRefs(refs);
  std::erase_if(refs, [](const TQReference& ref) { return ref.Form < 0; });
  return refs;
}

std::string CopyForm(THTMLViewer& viewer) {
  IKBClient* client = viewer.Client();
  if (!client) return {};
  const std::vector<TQReference> refs = PageFieldRefs(viewer);
  const std::vector<uint8_t> kinds = PageKinds(viewer, refs);
  std::vector<TFormEntry> entries;
  for (std::size_t n = 0; n < refs.size(); ++n) {
    const TQReference& ref = refs[n];
    TFormEntry entry{kinds[n], {}};
    // The stream holds the row count as an Int16 and rows are addressed by int16_t: 40000 rows are
    // copied as 32767, and a negative count as none.
    const int32_t rows =
        (entry.Kind & kFormTableBit) ? std::clamp(client->GetRowCount(ref.Form, ref.Copy), 0, 0x7FFF) : 1;
    for (int32_t row = 0; row < rows; ++row) entry.Rows.push_back(ReadRow(client, ref, static_cast<int16_t>(row)));
    entries.push_back(std::move(entry));
  }
  return EncodeFormStream(viewer.FormNumber, entries);
}

bool PasteForm(THTMLViewer& viewer, const std::string& stream) {
  const std::vector<TQReference> refs = PageFieldRefs(viewer);
  // Decoding comes before the gate and before any write, so a bad stream raises with the form
  // untouched. It also guarantees one entry per reference, which keeps refs[n] below in range.
  const std::vector<TFormEntry> entries = DecodeFormStream(stream, viewer.FormNumber, PageKinds(viewer, refs));
  if (CheckWrite(viewer, {TWriteKind::Form, nullptr, 0}) != TWriteRefusal::None) return false;
  IKBClient* client = viewer.Client();
  for (std::size_t n = 0; n < entries.size(); ++n) {
    for (std::size_t row = 0; row < entries[n].Rows.size(); ++row) {
      TQReference ref = refs[n];
      ref.Row = static_cast<int16_t>(row);
      // A row for which no group is given is passed over, and the remaining rows are still
      // written.
      if (ISingleGroup* group = client->GetFieldGroup(ref, true)) WriteRow(*group, ref, entries[n].Rows[row]);
    }
  }
  RecalculateReturn(client);
  return true;
}
