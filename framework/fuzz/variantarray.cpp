// Reads arbitrary bytes as a variant array: in the current layout, or in the
// older values-only one when the first byte is odd. Damage must end in the
// stream's own errors. An array that reads must be written in a form that
// reads back to the same names and values; the coding picks a text's form
// by its type (an 8-bit text with accents is written as UTF-8 and reads back
// as a wide text), so from that second reading on, writing gives the very
// same bytes again.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/filer.h"
#include "framework/stream.h"
#include "framework/variantarray.h"
#include "framework/variantstream.h"
#include "platform/cp1252.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Require(bool condition) {
  if (!condition) std::abort();
}

Bytes Write(TKBVariantArray& array) {
  TKBFiler filer(std::make_unique<TMemoryStream>());
  array.Save(filer);
  return static_cast<TMemoryStream*>(filer.Stream())->Bytes();
}

void Read(TKBVariantArray& array, const Bytes& bytes) {
  TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
  array.Load(filer);
  Require(filer.Remaining() == 0);
}

std::u16string TextOf(const Variant& value) {
  return value.Type() == VariantType::String ? platform::cp1252::ToUtf16(value.AsString()) : value.AsWideString();
}

bool IsReal(const Variant& value) { return value.Type() == VariantType::Double || value.Type() == VariantType::Date; }

// The same value, whichever of the equivalent forms the coding gave it:
// integers of any width, 8-bit or wide texts, doubles bit for bit.
bool SameValue(const Variant& a, const Variant& b) {
  if (a.IsText() || b.IsText()) return a.IsText() && b.IsText() && TextOf(a) == TextOf(b);
  if (a.IsInteger() || b.IsInteger()) return a.IsInteger() && b.IsInteger() && a.AsInteger() == b.AsInteger();
  if (a.Type() != b.Type()) return false;
  if (IsReal(a)) return std::bit_cast<std::uint64_t>(a.AsDouble()) == std::bit_cast<std::uint64_t>(b.AsDouble());
  if (a.Type() != VariantType::Array) return a == b;
  if (a.Items().size() != b.Items().size()) return false;
  for (std::size_t i = 0; i < a.Items().size(); ++i) {
    if (!SameValue(a.Items()[i], b.Items()[i])) return false;
  }
  return true;
}

bool SameEntries(TKBVariantArray& a, TKBVariantArray& b) {
  if (a.Count() != b.Count()) return false;
  for (int32_t i = 0; i < a.Count(); ++i) {
    const TKBVariant& x = *a.Items(i);
    const TKBVariant& y = *b.Items(i);
    if (x.Name() != y.Name() || x.Assigned() != y.Assigned() || !SameValue(x.Value(), y.Value())) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool valuesOnly = (data[0] & 1) != 0;
  TKBVariantArray array;
  try {
    TKBFiler filer(std::make_unique<TMemoryStream>(Bytes(data + 1, data + size)));
    if (valuesOnly) {
      array.LoadValues(filer);
    } else {
      array.Load(filer);
    }
  } catch (const EStreamError&) {
    return 0;
  }
  TKBVariantArray second;
  Read(second, Write(array));
  Require(SameEntries(array, second));
  const Bytes written = Write(second);
  TKBVariantArray third;
  Read(third, written);
  Require(Write(third) == written);
  return 0;
}
