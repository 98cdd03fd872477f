/*
 * Writes variants to a stream and reads them back as a type code followed by a little-endian
 * payload. WriteVariant picks the code from the type and, for integers and texts, from the value,
 * so the type read back can differ from the one written although the content is the same. GetValue
 * mirrors it, and both call themselves for array elements. Lengths are checked against the bytes
 * left before memory is reserved, so a damaged count raises a read error instead of a huge
 * allocation.
 */
#include "framework/variantstream.h"

#include <bit>
#include <limits>

#include "framework/extended.h"
#include "framework/littleendian.h"
#include "platform/cp1252.h"
#include "platform/utf8.h"

namespace {

// These numbers are stored in the streams, so renumbering one would make existing data unreadable.
// Code 1 has no entry and is refused on reading.
enum : int32_t {
  kCodeNull = 0,
  kCodeInt8 = 2,
  kCodeInt16 = 3,
  kCodeInt32 = 4,
  kCodeDouble = 5,
  kCodeShortText = 6,
  kCodeFalse = 7,
  kCodeTrue = 8,
  kCodeLongText = 9,
  kCodeEmpty = 10,
  kCodeSingle = 11,
  kCodeCurrency = 12,
  kCodeDate = 13,
  kCodeWideText = 14,
  kCodeInt64 = 15,
  kCodeUtf8Text = 16,
  kCodeArray = 17,
};

constexpr std::size_t kMaxShortText = 255;

// ---- writing ----

template <class T>
void Put(TStream& stream, T value) {
  // The size on the stream follows from T alone, which is why callers name T explicitly instead of
  // letting it be deduced.
  uint8_t bytes[sizeof(T)];
  StoreLittleEndian(value, bytes);
  stream.WriteBuffer(bytes, sizeof(T));
}

int32_t CheckedLength(std::size_t length) {
  if (length > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) throw EWriteError();
  return static_cast<int32_t>(length);
}

// The declared width is not kept, only the number: a UInt8 of 200 exceeds the Int8 limit of 127,
// is written as Int16 and comes back as Int16.
void PutInteger(TStream& stream, int64_t value) {
  if (value >= INT8_MIN && value <= INT8_MAX) {
    Put<int32_t>(stream, kCodeInt8);
    Put<int8_t>(stream, static_cast<int8_t>(value));
  } else if (value >= INT16_MIN && value <= INT16_MAX) {
    Put<int32_t>(stream, kCodeInt16);
    Put<int16_t>(stream, static_cast<int16_t>(value));
  } else if (value >= INT32_MIN && value <= INT32_MAX) {
    Put<int32_t>(stream, kCodeInt32);
    Put<int32_t>(stream, static_cast<int32_t>(value));
  } else {
    Put<int32_t>(stream, kCodeInt64);
    Put<int64_t>(stream, value);
  }
}

// 8-bit bytes as they stand: a one-byte length up to 255, else four bytes.
void PutPlainText(TStream& stream, const std::string& text) {
  // 255 is the largest length one byte holds; a text of 256 bytes takes the four-byte form.
  if (text.size() <= kMaxShortText) {
    Put<int32_t>(stream, kCodeShortText);
    Put<uint8_t>(stream, static_cast<uint8_t>(text.size()));
  } else {
    Put<int32_t>(stream, kCodeLongText);
    Put<int32_t>(stream, CheckedLength(text.size()));
  }
  stream.WriteBuffer(text.data(), text.size());
}

void PutUtf8Text(TStream& stream, const std::string& utf8) {
  Put<int32_t>(stream, kCodeUtf8Text);
  Put<int32_t>(stream, CheckedLength(utf8.size()));
  stream.WriteBuffer(utf8.data(), utf8.size());
}

void PutString(TStream& stream, const std::string& text) {
  std::string utf8 = platform::cp1252::ToUtf8(text);
  // Conversion leaves ASCII unchanged, so a difference means there are other characters. The byte
  // E9 becomes C3 A9, for example, and such a text is stored as UTF-8 and read back as a wide
  // string.
  if (utf8 != text) {
    PutUtf8Text(stream, utf8);
  } else {
    PutPlainText(stream, text);
  }
}

void PutWideString(TStream& stream, const std::u16string& text) {
  std::string utf8 = WideToUtf8(text);
  // UTF-8 is used only when it is strictly shorter than two bytes per unit. "abc" takes 3 bytes
  // against 6, while a lone "é" takes 2 against 2 and stays UTF-16. So does an empty text, which
  // thereby remains a wide string.
  if (utf8.size() < 2 * text.size()) {
    std::string ansi = platform::cp1252::FromUtf16(text);
    // The two encodings agree for ASCII text, which is then written as plain bytes and comes back
    // as an 8-bit String.
    if (ansi == utf8) {
      PutPlainText(stream, ansi);
    } else {
      PutUtf8Text(stream, utf8);
    }
    return;
  }
  Put<int32_t>(stream, kCodeWideText);
  Put<int32_t>(stream, CheckedLength(text.size()));
  for (char16_t unit : text) Put<uint16_t>(stream, unit);
}

// ---- reading ----

template <class T>
T Get(TStream& stream) {
  uint8_t bytes[sizeof(T)];
  stream.ReadBuffer(bytes, sizeof(T));
  return LoadLittleEndian<T>(bytes);
}

// A length or count whose items take unitBytes each, checked against the
// bytes left before anything is allocated for it.
std::size_t GetLength(TStream& stream, int64_t unitBytes) {
  int32_t length = Get<int32_t>(stream);
  // Dividing keeps the check free of overflow: with 9 bytes left and 2 per unit, at most 4 units
  // are accepted.
  if (length < 0 || length > stream.Remaining() / unitBytes) throw EReadError();
  return static_cast<std::size_t>(length);
}

std::string GetBytes(TStream& stream, std::size_t length) {
  // The one-byte length of a short text does not pass through GetLength, so this is its only check
  // before the allocation.
  if (static_cast<int64_t>(length) > stream.Remaining()) throw EReadError();
  std::string bytes(length, '\0');
  stream.ReadBuffer(bytes.data(), length);
  return bytes;
}

Variant GetValue(TStream& stream, int depth) {
  const int32_t code = Get<int32_t>(stream);
  switch (code) {
    case kCodeNull: return Variant::Null();
    case kCodeInt8: return Variant::FromInt8(Get<int8_t>(stream));
    case kCodeInt16: return Variant::FromInt16(Get<int16_t>(stream));
    case kCodeInt32: return Variant::FromInt32(Get<int32_t>(stream));
    case kCodeDouble: {
      uint8_t bytes[kExtendedSize];
      stream.ReadBuffer(bytes, kExtendedSize);
      return Variant::FromDouble(ExtendedToDouble(bytes));
    }
    // The length byte is an argument, so it is read before GetBytes starts on the text.
    case kCodeShortText: return Variant::FromString(GetBytes(stream, Get<uint8_t>(stream)));
    case kCodeFalse: return Variant::FromBoolean(false);
    case kCodeTrue: return Variant::FromBoolean(true);
    case kCodeLongText: return Variant::FromString(GetBytes(stream, GetLength(stream, 1)));
    case kCodeEmpty: return Variant();
    case kCodeSingle: return Variant::FromDouble(std::bit_cast<float>(Get<uint32_t>(stream)));
    case kCodeCurrency: return Variant::FromCurrency(Get<int64_t>(stream));
    // The bits travel as an unsigned integer, so the day count returns exactly, fraction included.
    case kCodeDate: return Variant::FromDate(std::bit_cast<double>(Get<uint64_t>(stream)));
    case kCodeWideText: {
      std::size_t count = GetLength(stream, 2);
      std::u16string text(count, u'\0');
      for (char16_t& unit : text) unit = Get<uint16_t>(stream);
      return Variant::FromWideString(std::move(text));
    }
    case kCodeInt64: return Variant::FromInt64(Get<int64_t>(stream));
    case kCodeUtf8Text: return Variant::FromWideString(Utf8ToWide(GetBytes(stream, GetLength(stream, 1))));
    case kCodeArray: {
      // Each element takes at least its four-byte type code.
      std::size_t count = GetLength(stream, 4);
      // The outermost value has depth 0, so 32 arrays inside one another are accepted and a 33rd
      // raises. This bounds the recursion, which the stream's content would otherwise control.
      if (depth >= kMaxVariantArrayDepth) throw EReadError();
      std::vector<Variant> items;
      items.reserve(count);
      for (std::size_t i = 0; i < count; ++i) items.push_back(GetValue(stream, depth + 1));
      return Variant::FromArray(std::move(items));
    }
    default: throw EReadError();
  }
}

}  // namespace

void WriteVariant(TStream& stream, const Variant& value) {
  switch (value.Type()) {
    case VariantType::Empty: Put<int32_t>(stream, kCodeEmpty); break;
    case VariantType::Null: Put<int32_t>(stream, kCodeNull); break;
    case VariantType::Int8:
    case VariantType::Int16:
    case VariantType::Int32:
    case VariantType::Int64:
    case VariantType::UInt8:
    case VariantType::UInt16:
    case VariantType::UInt32: PutInteger(stream, value.AsInteger()); break;
    case VariantType::Single:
      Put<int32_t>(stream, kCodeSingle);
      // Narrowing loses nothing, since a Single variant holds a float that was widened to double.
      Put<uint32_t>(stream, std::bit_cast<uint32_t>(static_cast<float>(value.AsDouble())));
      break;
    case VariantType::Double: {
      uint8_t bytes[kExtendedSize];
      DoubleToExtended(value.AsDouble(), bytes);
      Put<int32_t>(stream, kCodeDouble);
      stream.WriteBuffer(bytes, kExtendedSize);
      break;
    }
    case VariantType::Currency:
      Put<int32_t>(stream, kCodeCurrency);
      Put<int64_t>(stream, value.AsCurrency());
      break;
    case VariantType::Date:
      Put<int32_t>(stream, kCodeDate);
      Put<uint64_t>(stream, std::bit_cast<uint64_t>(value.AsDouble()));
      break;
    case VariantType::Boolean: Put<int32_t>(stream, value.AsBoolean() ? kCodeTrue : kCodeFalse); break;
    case VariantType::String: PutString(stream, value.AsString()); break;
    case VariantType::WideString: PutWideString(stream, value.AsWideString()); break;
    case VariantType::Array:
      Put<int32_t>(stream, kCodeArray);
      Put<int32_t>(stream, CheckedLength(value.Items().size()));
      // Each element carries its own type code, so mixed types and nested arrays need no further
      // marking.
      for (const Variant& item : value.Items()) WriteVariant(stream, item);
      break;
  }
}

void ReadVariant(TStream& stream, Variant& value) {
  // Cleared first so that a failed read leaves an empty value, not the previous one.
  value = Variant();
  value = GetValue(stream, 0);
}
