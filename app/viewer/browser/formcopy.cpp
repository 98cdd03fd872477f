#include "app/viewer/browser/formcopy.h"

#include <cstring>

#include "app/viewer/browser/recalculate.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/view/htmlviewer.h"
#include "app/viewer/view/writegate.h"
#include "base/crc32.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/module/isinglegroup.h"
#include "framework/moduledef/datastructure.h"
#include "platform/exception.h"

namespace {

constexpr uint16_t kVersion = 1;
constexpr uint8_t kTableBit = 0x80;
constexpr uint32_t kCopiedFlags = 0x4001;  // override and format override
constexpr std::size_t kHeaderBytes = 12;
constexpr std::size_t kFlagBytes = 4;

struct TRowValue {
  Amount Number = 0;
  std::string Text;
  uint8_t Choice = 0;
  uint32_t Flags = 0;
};

struct TEntry {
  TQReference Ref;
  uint8_t Kind = 0;
  std::vector<TRowValue> Rows;
};

// ---- little-endian bytes ----

template <class T>
void Put(std::string& out, T value) {
  for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF));
}

class TReader {
 public:
  explicit TReader(const std::string& bytes) : bytes_(bytes) {}
  std::size_t Left() const { return bytes_.size() - at_; }
  template <class T>
  T Get() {
    Need(sizeof(T));
    uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) value |= uint64_t{static_cast<uint8_t>(bytes_[at_ + i])} << (8 * i);
    at_ += sizeof(T);
    return static_cast<T>(value);
  }
  std::string Text() {
    const int16_t length = Get<int16_t>();
    if (length < 0) throw Exception(kFormMismatchText);
    Need(static_cast<std::size_t>(length));
    std::string text = bytes_.substr(at_, static_cast<std::size_t>(length));
    at_ += static_cast<std::size_t>(length);
    return text;
  }
  void Need(std::size_t count) const {
    if (count > Left()) throw Exception(kFormMismatchText);
  }

 private:
  const std::string& bytes_;
  std::size_t at_ = 0;
};

// ---- the page's list ----

bool IsTableGroup(IKBFormSet* formSet, int16_t group) {
  TDataStructure* structure = formSet ? formSet->GetDataStructure() : nullptr;
  if (!structure || group < 0 || group >= structure->Count()) return false;
  const TDataStructureItem* item = structure->Item(group);
  return item && (item->Attributes.Flags & kGroupHasRows);
}

uint8_t KindByte(THTMLViewer& viewer, const TQReference& ref) {
  return static_cast<uint8_t>(QRefValueKind(ref) | (IsTableGroup(viewer.FormSet(), ref.Form) ? kTableBit : 0));
}

uint32_t ListChecksum(THTMLViewer& viewer, const std::vector<TQReference>& refs) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const TQReference& ref : refs) crc = CRC32Update(KindByte(viewer, ref), crc);
  return ~crc;
}

std::size_t SmallestRow(uint8_t kind) {
  switch (kind & kQRefKindMask) {
    case kQRefNumber: return sizeof(int64_t) + kFlagBytes;
    case kQRefText: return sizeof(int16_t) + kFlagBytes;
    default: return 1 + kFlagBytes;
  }
}

TRowValue ReadRow(IKBClient* client, TQReference ref, int16_t row) {
  ref.Row = row;
  TRowValue value;
  ISingleGroup* group = OpenForRead(client, ref);
  if (!group) return value;
  const int32_t i = ref.Field;
  switch (QRefValueKind(ref)) {
    case kQRefNumber: value.Number = group->GetNumber(i), value.Flags = static_cast<uint32_t>(group->GetNumberFlags(i)); break;
    case kQRefText: value.Text = group->GetText(i), value.Flags = static_cast<uint32_t>(group->GetTextFlags(i)); break;
    default: value.Choice = group->GetChoice(i), value.Flags = static_cast<uint32_t>(group->GetChoiceFlags(i)); break;
  }
  value.Flags &= kCopiedFlags;
  return value;
}

void WriteRow(ISingleGroup& group, const TQReference& ref, const TRowValue& value) {
  const int32_t i = ref.Field, bits = static_cast<int32_t>(value.Flags), keep = -1;
  switch (QRefValueKind(ref)) {
    case kQRefNumber: group.SetNumber(i, value.Number), group.SetNumberFlagBits(i, keep, bits); break;
    case kQRefText: group.SetText(i, value.Text), group.SetTextFlagBits(i, keep, bits); break;
    default: group.SetChoice(i, value.Choice), group.SetChoiceFlagBits(i, keep, bits); break;
  }
}

// Reads and checks the whole stream against the page's list.
std::vector<TEntry> ReadStream(THTMLViewer& viewer, const std::vector<TQReference>& refs, const std::string& stream) {
  TReader in(stream);
  in.Need(kHeaderBytes);
  const uint16_t version = in.Get<uint16_t>();
  const int16_t form = in.Get<int16_t>();
  const uint32_t checksum = in.Get<uint32_t>();
  const uint32_t count = in.Get<uint32_t>();
  if (version != kVersion || form != viewer.FormNumber || checksum != ListChecksum(viewer, refs) ||
      count != refs.size())
    throw Exception(kFormMismatchText);
  std::vector<TEntry> entries;
  entries.reserve(refs.size());
  for (const TQReference& ref : refs) {
    TEntry entry{ref, in.Get<uint8_t>(), {}};
    if (entry.Kind != KindByte(viewer, ref)) throw Exception(kFormMismatchText);
    const int32_t rows = (entry.Kind & kTableBit) ? in.Get<int16_t>() : 1;
    if (rows < 0) throw Exception(kFormMismatchText);
    in.Need(static_cast<std::size_t>(rows) * SmallestRow(entry.Kind));
    entry.Rows.resize(static_cast<std::size_t>(rows));
    for (TRowValue& value : entry.Rows) {
      switch (QRefValueKind(ref)) {
        case kQRefNumber: value.Number = in.Get<int64_t>(); break;
        case kQRefText: value.Text = in.Text(); break;
        default: value.Choice = in.Get<uint8_t>(); break;
      }
      value.Flags = in.Get<uint32_t>() & kCopiedFlags;
    }
    entries.push_back(std::move(entry));
  }
  if (in.Left() != 0) throw Exception(kFormMismatchText);
  return entries;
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
  std::string out;
  Put<uint16_t>(out, kVersion);
  Put<int16_t>(out, viewer.FormNumber);
  Put<uint32_t>(out, ListChecksum(viewer, refs));
  Put<uint32_t>(out, static_cast<uint32_t>(refs.size()));
  for (const TQReference& ref : refs) {
    const uint8_t kind = KindByte(viewer, ref);
    out.push_back(static_cast<char>(kind));
    int16_t rows = 1;
    if (kind & kTableBit) {
      rows = static_cast<int16_t>(std::clamp(client->GetRowCount(ref.Form, ref.Copy), 0, 0x7FFF));
      Put<int16_t>(out, rows);
    }
    for (int16_t row = 0; row < rows; ++row) {
      const TRowValue value = ReadRow(client, ref, row);
      switch (QRefValueKind(ref)) {
        case kQRefNumber: Put<int64_t>(out, value.Number); break;
        case kQRefText: {
          const std::size_t length = std::min<std::size_t>(value.Text.size(), 0x7FFF);
          Put<int16_t>(out, static_cast<int16_t>(length));
          out.append(value.Text, 0, length);
          break;
        }
        default: out.push_back(static_cast<char>(value.Choice)); break;
      }
      Put<uint32_t>(out, value.Flags);
    }
  }
  return out;
}

bool PasteForm(THTMLViewer& viewer, const std::string& stream) {
  const std::vector<TQReference> refs = PageFieldRefs(viewer);
  const std::vector<TEntry> entries = ReadStream(viewer, refs, stream);
  if (CheckWrite(viewer, {TWriteKind::Form, nullptr, 0}) != TWriteRefusal::None) return false;
  IKBClient* client = viewer.Client();
  for (const TEntry& entry : entries) {
    for (std::size_t row = 0; row < entry.Rows.size(); ++row) {
      TQReference ref = entry.Ref;
      ref.Row = static_cast<int16_t>(row);
      if (ISingleGroup* group = client->GetFieldGroup(ref, true)) WriteRow(*group, ref, entry.Rows[row]);
    }
  }
  RecalculateReturn(client);
  return true;
}
