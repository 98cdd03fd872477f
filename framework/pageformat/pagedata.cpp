#include "framework/pageformat/pagedata.h"

#include <memory>

#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/pageformat/pageframes.h"
#include "framework/pageformat/pagestream.h"

namespace {

// A colour entry's places: the screen's, then print colour modes 0, 1 and 2.
constexpr int kScreenColor = 0, kBlackAndWhiteColor = 3, kGreyScaleColor = 4, kFullColour = 5;
// Bits above a colour's red, green and blue: no colour, the system's colours.
constexpr uint32_t kColorFlagBits = 0xFF000000u;  // own fact: the flag byte of a page colour
constexpr int32_t kColorBlack = 0;
// In black and white, a grey this light or lighter prints white.
constexpr int kLightGrey = 0xC0;

}  // namespace

// ---- THighlightList ----

THighlightList::THighlightList() {
  SetOwnership(kOwnsRecords);
  SetDuplicates(kDuplicatesAllow);
}

void THighlightList::Add(int32_t start, int32_t end) { Insert(MakeRecord<THighlightRange>(start, end)); }

// ---- THTMLData ----

THTMLData::THTMLData(TKBCollection* ownerList) : ownerList_(ownerList) {
  RegisterPageClasses();
  Colors.emplace_back();
  AddFormat(new THTMLFormat, TPageObjectRecord{});
}

THTMLData::~THTMLData() { FreeAll(); }

void THTMLData::AddFormat(THTMLObject* object, const TPageObjectRecord& record) {
  std::unique_ptr<THTMLObject> owned(object);
  Insert(ObjectItem(owned.get()));
  owned.release();
  if (ownerList_ != nullptr) ownerList_->Insert(NewRecord<TPageObjectRecord>(record));
}

uint8_t THTMLData::AddColor(const TColorEntry& entry) {
  for (std::size_t i = 0; i < Colors.size(); ++i) {
    if (Colors[i] == entry) return static_cast<uint8_t>(i);
  }
  CheckByteCount(Colors.size() + 1);
  Colors.push_back(entry);
  return static_cast<uint8_t>(Colors.size() - 1);
}

TColorEntry THTMLData::GetColor(uint8_t index) const {
  if (index >= Colors.size()) throw Exception("Invalid Color Index");
  return Colors[index];
}

int32_t BrowserColor(int32_t value, const TBrowserColors& browser) {
  switch (value) {
    case kColorBarTitle: return browser.BarTitle;
    case kColorBackHighlight: return browser.BackHighlight;
    case kColorBarTitleText: return browser.BarTitleText;
    default: return value;
  }
}

int32_t PrintedColor(int32_t value, int printColorMode) {
  if (printColorMode != kPrintBlackAndWhite && printColorMode != kPrintGreyScale) return value;
  if ((static_cast<uint32_t>(value) & kColorFlagBits) != 0) return value;
  const int red = value & 0xFF, green = (value >> 8) & 0xFF, blue = (value >> 16) & 0xFF;
  const int grey = (red * 299 + green * 587 + blue * 114) / 1000;
  if (printColorMode == kPrintGreyScale) return grey | grey << 8 | grey << 16;
  return grey < kLightGrey ? kColorBlack : kColorWhite;
}

int32_t ResolveColorEntry(const TColorEntry& entry, bool printing, int printColorMode, const TBrowserColors& browser) {
  const int position = !printing                               ? kScreenColor
                       : printColorMode == kPrintBlackAndWhite ? kBlackAndWhiteColor
                       : printColorMode == kPrintGreyScale     ? kGreyScaleColor
                                                               : kFullColour;
  const int32_t colour = BrowserColor(entry.Colors[position], browser);
  return printing ? PrintedColor(colour, printColorMode) : colour;
}

int32_t THTMLData::ResolveColor(uint8_t index, bool printing, int printColorMode, const TBrowserColors& browser) const {
  return ResolveColorEntry(GetColor(index), printing, printColorMode, browser);
}

namespace {

// Runs read, a read of page stream bytes, raising the errors of bytes that
// do not read as ECorruptData.
template <class Read>
void ReadAsPage(Read read) {
  try {
    read();
  } catch (const EClassNotFound& e) {
    throw ECorruptData(e.Message());
  } catch (const EReadError&) {
    throw ECorruptData();
  } catch (const EListError&) {
    throw ECorruptData();
  }
}

}  // namespace

void THTMLData::Load(TKBFiler& filer) {
  try {
    ReadAsPage([&] {
      LoadContent(filer);
      CheckObjectIndexes();
    });
  } catch (...) {
    Reset();
    throw;
  }
}

// Each object is read whole by its class's reader before it is tested, and
// the list's count is checked against the bytes left before any is read:
// stopping after the one found leaves nothing half read.
std::unique_ptr<THTMLObject> THTMLData::FindObject(TKBFiler& filer,
                                                   const std::function<bool(const THTMLObject&)>& found) {
  RegisterPageClasses();
  std::unique_ptr<THTMLObject> object;
  ReadAsPage([&] {
    const int32_t count = ReadOwnedCount(filer);
    for (int32_t i = 0; i < count; ++i) {
      object = ReadOwnedItem<THTMLObject>(filer);
      if (found(*object)) return;
    }
    object.reset();
  });
  return object;
}

void THTMLData::LoadContent(TKBFiler& filer) {
  FreeAll();
  LoadOwnedObjects<THTMLObject>(*this, filer);

  HyperTexts.FreeAll();
  HyperTexts.Load(filer);
  // The texts are looked up by binary search: keys out of order are damage.
  for (int32_t i = 1; i < HyperTexts.Count(); ++i) {
    if (HyperTexts.Compare(HyperTexts.KeyOf(HyperTexts.At(i - 1)), HyperTexts.KeyOf(HyperTexts.At(i))) > 0) {
      throw ECorruptData();
    }
  }
  Fonts.Load(filer);

  BackColor = filer.ReadUInt8();
  Interactive = filer.ReadBoolean();
  PageHeight = filer.ReadInt16();
  PlugInName = filer.ReadString();
  ReadOnly = filer.ReadBoolean();
  PageWidth = filer.ReadInt16();
  HelpText = filer.ReadString();

  uint8_t colorCount = filer.ReadUInt8();
  if (filer.Remaining() < colorCount * 24) throw ECorruptData();
  Colors.clear();
  for (int i = 0; i < colorCount; ++i) Colors.push_back(ReadColorEntry(filer));

  LoadExtra(filer);
}

namespace {

// An index that must point forwards, to at most one past the last object.
bool Forward(int32_t self, int32_t index, int32_t count) { return index > self && index <= count; }

// Whether an object of class T, if the object is one, passes the test.
template <class T, class Test>
bool SoundAs(const THTMLObject* object, Test test) {
  const T* typed = dynamic_cast<const T*>(object);
  return typed == nullptr || test(*typed);
}

// Whether the indexes an object holds are sound. Its class sets its class
// byte, so only the class the byte names is looked for; objects of the
// other classes hold no index.
bool IndexesSound(const THTMLObject* object, int32_t i, int32_t count) {
  auto forward = [i, count](int32_t index) { return Forward(i, index, count); };
  switch (object->ClassByte()) {
    case kClassIf: return SoundAs<THTMLIfCondition>(object, [&](const auto& o) { return forward(o.ElseIndex); });
    case kClassElse: return SoundAs<THTMLElseCondition>(object, [&](const auto& o) { return forward(o.EndIndex); });
    case kClassTextFrame:
    case kClassTable: return SoundAs<THTMLTextFrame>(object, [&](const auto& o) { return forward(o.EndIndex); });
    case kClassLoop: return SoundAs<THTMLLoop>(object, [&](const auto& o) { return forward(o.EndIndex); });
    case kClassNewRow:
      return SoundAs<THTMLNewRow>(
          object, [&](const auto& row) { return row.IsHeader == 0 || (row.HeaderEnd >= i && row.HeaderEnd < count); });
    default: return true;
  }
}

}  // namespace

void THTMLData::CheckObjectIndexes() const {
  const int32_t count = Count();
  for (int32_t i = 0; i < count; ++i)
    if (!IndexesSound(Object(i), i, count)) throw ECorruptData();
}

void THTMLData::Reset() {
  FreeAll();
  HyperTexts.FreeAll();
  HyperTexts.SetDuplicates(kDuplicatesIgnore);
  Fonts.FreeAll();
  Highlights.FreeAll();
  Colors.assign(1, TColorEntry{});
  BackColor = 0;
  Interactive = false;
  PageHeight = 0;
  PlugInName.clear();
  ReadOnly = false;
  PageWidth = 0;
  HelpText.clear();
  ResetExtra();
}

void THTMLData::Save(TKBFiler& filer) {
  CheckByteCount(Colors.size());
  TKBObjectCollection::Save(filer);
  HyperTexts.Save(filer);
  Fonts.Save(filer);
  filer.WriteUInt8(BackColor);
  filer.WriteBoolean(Interactive);
  filer.WriteInt16(PageHeight);
  filer.WriteString(PlugInName);
  filer.WriteBoolean(ReadOnly);
  filer.WriteInt16(PageWidth);
  filer.WriteString(HelpText);
  filer.WriteUInt8(static_cast<uint8_t>(Colors.size()));
  for (const TColorEntry& entry : Colors) WriteColorEntry(filer, entry);
  SaveExtra(filer);
}
