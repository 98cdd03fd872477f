/*
 * Turns field references, field keys and form references into the shapes other code works with:
 * packed numbers, sort keys, text and stored bytes. The functions share no state apart from an
 * upper-case table built on first use. Comparing two keys goes through FieldKeyOrder, so sorting
 * by those numbers and calling CompareFieldKeys give the same order.
 */
#include "framework/fieldref.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "framework/filer.h"
#include "framework/threeway.h"
#include "platform/cp1252.h"

TQReference MakeQReference(std::int16_t form, std::uint8_t copy, std::int16_t row, std::int16_t field,
                           std::uint8_t kind) {
  TQReference ref;
  ref.Form = form;
  ref.Copy = copy;
  ref.Row = row;
  ref.Field = field;
  ref.Kind = kind;
  return ref;
}

TQReference NoQReference() {
  TQReference ref;
  ref.Form = -1;
  return ref;
}

// Kind 1, Form 2 and Field 5 pack as 0x40020005. Form -1 packs as 16383, so the result of
// NoQReference cannot be recognised after unpacking.
std::uint32_t PackQReference(const TQReference& ref) {
  const std::uint32_t kind = ref.Kind & kQRefKindMask;
  const std::uint32_t form = static_cast<std::uint16_t>(ref.Form) & 0x3FFFu;
  // The unsigned cast keeps a negative field from spreading its sign bits over the form and the
  // kind.
  const std::uint32_t field = static_cast<std::uint16_t>(ref.Field);
  return (kind << 30) | (form << 16) | field;
}

TQReference UnpackQReference(std::uint32_t packed) {
  TQReference ref;
  ref.Kind = static_cast<std::uint8_t>(packed >> 30);
  ref.Form = static_cast<std::int16_t>((packed >> 16) & 0x3FFFu);
  // The cast back to 16 signed bits restores negative fields: 0xFFFF becomes -1.
  ref.Field = static_cast<std::int16_t>(packed & 0xFFFFu);
  return ref;
}

// Copy * 256 + Kind is at most 65535, so neither can spill into Form. The keys are 64 bits wide
// because the difference of two of them may not fit in 32. Row -1 counts as 65535 and sorts after
// row 0.
int CompareGroupRefs(const TQReference& a, const TQReference& b) {
  auto groupKey = [](const TQReference& r) { return static_cast<long long>(r.Form) * 65536 + r.Copy * 256 + r.Kind; };
  // Bytes 3 to 6 of the record read as one little-endian Int32.
  auto placeKey = [](const TQReference& r) {
    return static_cast<long long>(r.Field) * 65536 + static_cast<std::uint16_t>(r.Row);
  };
  const int byGroup = SignOf(groupKey(a) - groupKey(b));
  if (byGroup != 0) return byGroup;
  return SignOf(placeKey(a) - placeKey(b));
}

TFieldKey MakeFieldKey(std::int16_t form, std::int32_t number) {
  char text[16];
  std::snprintf(text, sizeof text, "%6.6d", static_cast<int>(number));
  TFieldKey key;
  key.Form = form;
  // Only a text of exactly six characters is copied, without its terminator: 42 gives "000042",
  // while -5 gives the seven characters "-000005" and leaves the code all zero.
  if (std::strlen(text) == sizeof key.Code) std::memcpy(key.Code, text, sizeof key.Code);
  return key;
}

TFieldKey MakeFieldKeyFromCode(std::int16_t form, const std::string& code) {
  TFieldKey key;
  key.Form = form;
  const size_t width = sizeof key.Code;
  if (code.empty() || code.size() > width) return key;
  std::memset(key.Code, '0', width);
  // The code overwrites the right end of the zeros: "A1" becomes "0000A1".
  std::memcpy(key.Code + (width - code.size()), code.data(), code.size());
  return key;
}

std::string FieldKeyCode(const TFieldKey& key) {
  const size_t width = sizeof key.Code;
  // A full code has no terminator, so the length must be bounded by the array. The code "000000"
  // gives an empty text like an unassigned key; FieldKeyAssigned tells the two apart.
  const size_t length = strnlen(key.Code, width);
  size_t start = 0;
  while (start < length && key.Code[start] == '0') ++start;
  return std::string(key.Code + start, length - start);
}

std::string FieldKeyText(const TFieldKey& key) {
  if (key.Form >= 1) return std::to_string(key.Form) + ":" + FieldKeyCode(key);
  return FieldKeyCode(key);
}

bool FieldKeyAssigned(const TFieldKey& key) { return key.Code[0] != 0; }

std::uint64_t FieldKeyOrder(const TFieldKey& key) {
  // Sorting and checking the line order takes thousands of these: the upper
  // case of each byte is looked up in a table of its own, made once.
  static const std::array<unsigned char, 256> kUpper = [] {
    std::array<unsigned char, 256> upper{};
    for (std::size_t byte = 0; byte < upper.size(); ++byte)
      upper[byte] = static_cast<unsigned char>(platform::cp1252::ToUpper(static_cast<char>(byte)));
    return upper;
  }();
  // Form with its sign bit flipped (unsigned order is then signed order),
  // then the code bytes upper-cased, zero from the first zero byte on.
  std::uint64_t order = static_cast<std::uint16_t>(key.Form) ^ 0x8000u;
  // 16 bits of form and six code bytes fill the 64 bits exactly; a longer code would push the form
  // out at the top.
  constexpr std::size_t kCodeBytes = sizeof key.Code;
  for (std::size_t i = 0; i < kCodeBytes; ++i) {
    const unsigned char upper = kUpper[static_cast<unsigned char>(key.Code[i])];
    // Shifts in the bytes not reached, so the form stays in the top 16 bits. With a zero at index
    // 2 the shift is 32, and "AB" sorts before "ABC".
    if (upper == 0) return order << (8 * (kCodeBytes - i));
    order = (order << 8) | upper;
  }
  return order;
}

int CompareFieldKeys(const TFieldKey& a, const TFieldKey& b) {
  const std::uint64_t x = FieldKeyOrder(a);
  const std::uint64_t y = FieldKeyOrder(b);
  // Compared rather than subtracted, since an unsigned difference would wrap instead of turning
  // negative.
  return x < y ? -1 : x > y ? 1 : 0;
}

TFormRef MakeFormRef(std::int32_t formNo, std::int16_t slipNo, std::int16_t row) {
  TFormRef ref;
  ref.FormNo = formNo;
  ref.SlipNo = slipNo;
  ref.Row = row;
  return ref;
}

void AddFormRef(TFieldRefs& refs, const TFormRef& formRef) { refs.push_back(formRef); }

void ReadQReference(TKBFiler& filer, TQReference& ref) {
  ref.Form = filer.ReadInt16();
  ref.Copy = filer.ReadUInt8();
  ref.Row = filer.ReadInt16();
  ref.Field = filer.ReadInt16();
  ref.Kind = filer.ReadUInt8();
}

// Must write the same widths in the same order as ReadQReference reads them.
void WriteQReference(TKBFiler& filer, const TQReference& ref) {
  filer.WriteInt16(ref.Form);
  filer.WriteUInt8(ref.Copy);
  filer.WriteInt16(ref.Row);
  filer.WriteInt16(ref.Field);
  filer.WriteUInt8(ref.Kind);
}
