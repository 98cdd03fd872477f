/*
 * Encodes and decodes values over one stream that the filer owns. Fixed-width values pass through
 * a small byte buffer, floating-point ones as their bit image, and texts carry their count in
 * front. Reading, writing and positioning all go through RequireStream, so these calls raise
 * EStreamError while no stream is attached. The filer keeps no buffer or position of its own, so
 * different kinds of value can follow one another freely.
 */
#include "framework/filer.h"

#include <bit>
#include <limits>

#include "framework/extended.h"
#include "framework/littleendian.h"

namespace {

// The size of T is the stored width, so the type named by each Read method is part of the file
// format.
template <class T>
T ReadValue(TKBFiler& filer) {
  uint8_t bytes[sizeof(T)];
  filer.Read(bytes, sizeof bytes);
  return LoadLittleEndian<T>(bytes);
}

// T is deduced from the argument: changing a Write method's parameter type would change the number
// of bytes stored.
template <class T>
void WriteValue(TKBFiler& filer, T value) {
  uint8_t bytes[sizeof(T)];
  StoreLittleEndian(value, bytes);
  filer.Write(bytes, sizeof bytes);
}

}  // namespace

TKBFiler::TKBFiler(std::unique_ptr<TStream> stream) : stream_(std::move(stream)) {}

TKBFiler::~TKBFiler() = default;

std::unique_ptr<TStream> TKBFiler::DetachStream() { return std::move(stream_); }

// A stream still held is destroyed by the assignment; detach it first to keep it.
void TKBFiler::AttachStream(std::unique_ptr<TStream> stream) { stream_ = std::move(stream); }

// DetachStream leaves a null pointer behind; this check turns later use into an exception instead
// of a null dereference.
TStream& TKBFiler::RequireStream() {
  if (stream_ == nullptr) throw EStreamError("The filer has no stream");
  return *stream_;
}

void TKBFiler::ResolveReference(TObject*, int32_t, TFilerReference&, bool) {}

// Returning the same pointer tells the caller that there is nothing to free after writing.
TKBCollection* TKBFiler::MapLinks(TKBCollection* links) { return links; }

void TKBFiler::Read(void* buffer, std::size_t count) { RequireStream().ReadBuffer(buffer, count); }

void TKBFiler::Write(const void* buffer, std::size_t count) { RequireStream().WriteBuffer(buffer, count); }

uint8_t TKBFiler::ReadUInt8() { return ReadValue<uint8_t>(*this); }
int16_t TKBFiler::ReadInt16() { return ReadValue<int16_t>(*this); }
uint16_t TKBFiler::ReadUInt16() { return ReadValue<uint16_t>(*this); }
int32_t TKBFiler::ReadInt32() { return ReadValue<int32_t>(*this); }
uint32_t TKBFiler::ReadUInt32() { return ReadValue<uint32_t>(*this); }
int64_t TKBFiler::ReadInt64() { return ReadValue<int64_t>(*this); }
// The scaled integer is passed on unchanged: 1.5 arrives as 15000.
int64_t TKBFiler::ReadAmount() { return ReadValue<int64_t>(*this); }
double TKBFiler::ReadDouble() { return std::bit_cast<double>(ReadValue<uint64_t>(*this)); }
float TKBFiler::ReadSingle() { return std::bit_cast<float>(ReadValue<uint32_t>(*this)); }
bool TKBFiler::ReadBoolean() { return ReadUInt8() != 0; }

// A double keeps 53 significant bits of the image's 64, so a value that uses more is not the same
// ten bytes when written back.
double TKBFiler::ReadExtended() {
  uint8_t bytes[kExtendedSize];
  Read(bytes, sizeof bytes);
  return ExtendedToDouble(bytes);
}

void TKBFiler::WriteUInt8(uint8_t value) { WriteValue(*this, value); }
void TKBFiler::WriteInt16(int16_t value) { WriteValue(*this, value); }
void TKBFiler::WriteUInt16(uint16_t value) { WriteValue(*this, value); }
void TKBFiler::WriteInt32(int32_t value) { WriteValue(*this, value); }
void TKBFiler::WriteUInt32(uint32_t value) { WriteValue(*this, value); }
void TKBFiler::WriteInt64(int64_t value) { WriteValue(*this, value); }
void TKBFiler::WriteAmount(int64_t value) { WriteValue(*this, value); }
void TKBFiler::WriteDouble(double value) { WriteValue(*this, std::bit_cast<uint64_t>(value)); }
void TKBFiler::WriteSingle(float value) { WriteValue(*this, std::bit_cast<uint32_t>(value)); }
void TKBFiler::WriteBoolean(bool value) { WriteUInt8(value ? 1 : 0); }

void TKBFiler::WriteExtended(double value) {
  uint8_t bytes[kExtendedSize];
  DoubleToExtended(value, bytes);
  Write(bytes, sizeof bytes);
}

std::string TKBFiler::ReadString() {
  int16_t length = ReadInt16();
  if (length <= 0) return {};
  // Checked before the text is allocated. The two length bytes have already been consumed when
  // this throws.
  if (Remaining() < length) throw EReadError();
  std::string text(static_cast<std::size_t>(length), '\0');
  Read(text.data(), text.size());
  return text;
}

void TKBFiler::WriteString(const std::string& text) {
  if (text.size() > static_cast<std::size_t>(kMaxStoredString)) {
    throw EWriteError(
        FormatMessage1("A text of %d bytes is longer than a stored text can be", static_cast<long long>(text.size())));
  }
  uint8_t bytes[2];
  // The limit above makes this cast keep the value; a size of 32768 would be stored as -32768 and
  // read back as an empty text.
  StoreLittleEndian(static_cast<int16_t>(text.size()), bytes);
  // One write, so a stream that cannot take the text gets no orphan length.
  std::string record(reinterpret_cast<const char*>(bytes), 2);
  record += text;
  Write(record.data(), record.size());
}

// The count is compared in whole units, which avoids doubling it in 32 bits. With 5 bytes left, 5
// / 2 is 2, so a count of 3 is refused.
std::u16string TKBFiler::ReadWideString() {
  int32_t count = ReadInt32();
  if (count <= 0) return {};
  // Checked before allocating: a damaged count cannot ask for a huge buffer.
  if (Remaining() / 2 < count) throw EReadError();
  // The count is widened before it is doubled, because twice a large 32-bit count would overflow.
  std::vector<uint8_t> bytes(static_cast<std::size_t>(count) * 2);
  Read(bytes.data(), bytes.size());
  std::u16string text(static_cast<std::size_t>(count), u'\0');
  for (int32_t i = 0; i < count; ++i) text[i] = LoadLittleEndian<char16_t>(&bytes[2 * i]);
  return text;
}

void TKBFiler::WriteWideString(const std::u16string& text) {
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
    throw EWriteError(FormatMessage1("A text of %d characters is longer than a stored text can be",
                                     static_cast<long long>(text.size())));
  }
  // Four bytes of count, then two for each unit: "ab" takes 8 bytes, with its units at offsets 4
  // and 6. The whole record goes out in one Write, as in WriteString.
  std::vector<uint8_t> bytes(4 + text.size() * 2);
  StoreLittleEndian(static_cast<int32_t>(text.size()), bytes.data());
  for (std::size_t i = 0; i < text.size(); ++i) StoreLittleEndian(text[i], &bytes[4 + 2 * i]);
  Write(bytes.data(), bytes.size());
}

// Works on the stream itself and so starts at the filer's current position.
ImageList TKBFiler::ReadImageList() { return ReadImageListFrom(RequireStream()); }

void TKBFiler::WriteImageList(const ImageList& list) { WriteImageListTo(RequireStream(), list); }

int64_t TKBFiler::Position() { return RequireStream().Position(); }
void TKBFiler::SetPosition(int32_t position) { RequireStream().SetPosition(position); }
int64_t TKBFiler::Size() { return RequireStream().Size(); }
void TKBFiler::SetSize(int32_t size) { RequireStream().SetSize(size); }
// ReadString and ReadWideString check their counts against this, so a stream must report what is
// really left to read.
int64_t TKBFiler::Remaining() { return RequireStream().Remaining(); }
