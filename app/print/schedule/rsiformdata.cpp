/*
 * Converts a schedule page between memory and its stored bytes, and gives several views of an
 * element's parameter bytes. Load checks the header and count, then reads element by element; Save
 * writes the same fields in the same order, so a change to one side needs its counterpart in the
 * other. Both ask HasText and HasText2 whether a string follows. The parameter accessors share
 * eight bytes, so setting through one changes what the others return.
 */
#include "app/print/schedule/rsiformdata.h"

#include "framework/collection.h"
#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/littleendian.h"

namespace {

// Offsets inside the 8 parameter bytes (block bytes 1-8).
constexpr int kLineCodeFieldOffset = 5;  // block byte 6

// These types carry a text whatever their flags. Changing the list changes where strings stand in
// the stream, so pages already stored would be misread.
bool TypeCarriesText(std::uint8_t type) {
  switch (type) {
    case kRSITextLine:
    case kRSIExpressionLine:
    case kRSITableBlock:
    case kRSIBox:
    case kRSILabel:
    case kRSICondition: return true;
    default: return false;
  }
}

void ReadElement(TKBFiler& filer, TRSIElement& element) {
  element.ElementType = filer.ReadUInt8();
  filer.Read(element.Params.data(), element.Params.size());
  ReadQReference(filer, element.FieldRef);
  element.Flags = filer.ReadUInt16();
  element.Extra = filer.ReadUInt8();
  // Type and flags must be read by now, since they decide whether a string follows.
  if (element.HasText()) element.Text = filer.ReadString();
  if (element.HasText2()) element.Text2 = filer.ReadString();
}

void WriteElement(TKBFiler& filer, const TRSIElement& element) {
  filer.WriteUInt8(element.ElementType);
  filer.Write(element.Params.data(), element.Params.size());
  WriteQReference(filer, element.FieldRef);
  filer.WriteUInt16(element.Flags);
  filer.WriteUInt8(element.Extra);
  if (element.HasText()) filer.WriteString(element.Text);
  if (element.HasText2()) filer.WriteString(element.Text2);
}

}  // namespace

std::int32_t TRSIElement::P() const { return LoadLittleEndian<std::int32_t>(Params.data()); }

void TRSIElement::SetP(std::int32_t value) { StoreLittleEndian(value, Params.data()); }

// n counts from 1: PN(4) reads bytes 6 and 7, the last two.
std::int16_t TRSIElement::PN(int n) const { return LoadLittleEndian<std::int16_t>(Params.data() + 2 * (n - 1)); }

void TRSIElement::SetPN(int n, std::int16_t value) { StoreLittleEndian(value, Params.data() + 2 * (n - 1)); }

// Covers parameter bytes 5 and 6, so it overlaps the high byte of P3 and the low byte of P4. It is
// the same place as Field in ParamsRef.
std::int16_t TRSIElement::LineCodeField() const {
  return LoadLittleEndian<std::int16_t>(Params.data() + kLineCodeFieldOffset);
}

void TRSIElement::SetLineCodeField(std::int16_t value) {
  StoreLittleEndian(value, Params.data() + kLineCodeFieldOffset);
}

TQReference TRSIElement::ParamsRef() const {
  const std::uint8_t* b = Params.data();
  return MakeQReference(LoadLittleEndian<std::int16_t>(b), b[2], LoadLittleEndian<std::int16_t>(b + 3),
                        LoadLittleEndian<std::int16_t>(b + 5), b[7]);
}

void TRSIElement::SetParamsRef(const TQReference& ref) {
  std::uint8_t* b = Params.data();
  StoreLittleEndian<std::int16_t>(ref.Form, b);
  b[2] = ref.Copy;
  StoreLittleEndian<std::int16_t>(ref.Row, b + 3);
  StoreLittleEndian<std::int16_t>(ref.Field, b + 5);
  b[7] = ref.Kind;
}

bool TRSIElement::HasText() const { return TypeCarriesText(ElementType) || (Flags & kRSIHasText) != 0; }

void TRSIFormData::Load(TKBFiler& filer) {
  try {
    Layout = filer.ReadUInt8();
    if (filer.ReadUInt8() != kOwnsObjects) throw ECorruptData();
    const std::int32_t count = filer.ReadInt32();
    // Every element takes its 20-byte block, so a count the bytes left
    // cannot hold is damage: refuse it before reserving anything.
    if (count < 0 || count > filer.Remaining() / kRSIElementBlockBytes) throw ECorruptData();
    // Read into a local list, so a failure part way leaves Elements as it was; Layout has already
    // changed by then.
    std::vector<TRSIElement> elements(static_cast<std::size_t>(count));
    for (TRSIElement& element : elements) ReadElement(filer, element);
    Elements = std::move(elements);
  } catch (const EReadError&) {
    throw ECorruptData();
  }
}

void TRSIFormData::Save(TKBFiler& filer) const {
  filer.WriteUInt8(Layout);
  filer.WriteUInt8(kOwnsObjects);
  filer.WriteInt32(static_cast<std::int32_t>(Elements.size()));
  for (const TRSIElement& element : Elements) WriteElement(filer, element);
}
