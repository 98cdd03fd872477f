// The stream coding of variants: an Int32 type code, then the payload.
//
//   0 null            7 False                 13 date (binary64 day count)
//   2 Int8            8 True                  14 UTF-16 text (Int32 units)
//   3 Int16           9 text > 255 bytes      15 Int64
//   4 Int32          10 empty                 16 UTF-8 text (Int32 bytes)
//   5 double (x87)   11 single (binary32)     17 array (Int32 count, values)
//   6 text <= 255 bytes (UInt8 length)        12 currency (value × 10,000)
//
// Integers take the smallest code that holds them; texts are stored as
// plain bytes when they are ASCII, as UTF-8 or UTF-16 otherwise (whichever
// the rules below pick).
#pragma once

#include "framework/stream.h"
#include "framework/variant.h"
// Wide strings are stored as UTF-8 by its lossless conversion (WideToUtf8).
#include "platform/utf8.h"

// Deepest nesting of arrays a reader accepts.
constexpr int kMaxVariantArrayDepth = 32;

// Raises the stream's write error when the stream cannot take the bytes.
void WriteVariant(TStream& stream, const Variant& value);

// Clears value first. Raises EReadError "Stream read error" for a type code
// outside the table, a stream that ends inside the value, a negative length
// or count, a count the rest of the stream cannot hold, or arrays nested
// deeper than kMaxVariantArrayDepth.
void ReadVariant(TStream& stream, Variant& value);
