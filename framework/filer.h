// The one reader and writer of the framework's binary formats: fixed-width
// little-endian values, counted strings, counted UTF-16 strings and image
// lists over a stream that the filer owns until DetachStream.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/imagelist.h"
#include "framework/object.h"
#include "framework/stream.h"

class TKBCollection;

// The record a page writer's unresolved reference is resolved into: a
// leading byte, then the 32-bit identifier.
struct TFilerReference {
  uint8_t Tag = 0;
  int32_t Id = 0;
};

// Longest text the stored form can hold (its length is a signed 16-bit number).
constexpr int32_t kMaxStoredString = 32767;

class TKBFiler : public TObject {
 public:
  // Takes the stream and owns it.
  explicit TKBFiler(std::unique_ptr<TStream> stream);
  ~TKBFiler() override;

  TStream* Stream() const { return stream_.get(); }
  bool OwnsStream() const { return stream_ != nullptr; }
  // Hands the stream over: the filer forgets it and will not free it.
  std::unique_ptr<TStream> DetachStream();

  // Called by page writers for a reference not yet resolved; nothing here.
  virtual void ResolveReference(TObject* owner, int32_t kind, TFilerReference& reference, bool create);
  // The collection to write in place of a group's link collection. A caller
  // that gets back a different collection frees it after writing.
  virtual TKBCollection* MapLinks(TKBCollection* links);

  // Exactly count bytes, or EReadError "Stream read error" /
  // EWriteError "Stream write error".
  void Read(void* buffer, std::size_t count);
  void Write(const void* buffer, std::size_t count);

  uint8_t ReadUInt8();
  int16_t ReadInt16();
  uint16_t ReadUInt16();
  int32_t ReadInt32();
  uint32_t ReadUInt32();
  int64_t ReadInt64();
  int64_t ReadAmount();  // value x 10,000
  double ReadDouble();
  float ReadSingle();
  double ReadExtended();  // 80-bit image rounded to the nearest double
  bool ReadBoolean();     // any non-zero byte is True

  void WriteUInt8(uint8_t value);
  void WriteInt16(int16_t value);
  void WriteUInt16(uint16_t value);
  void WriteInt32(int32_t value);
  void WriteUInt32(uint32_t value);
  void WriteInt64(int64_t value);
  void WriteAmount(int64_t value);
  void WriteDouble(double value);
  void WriteSingle(float value);
  void WriteExtended(double value);
  void WriteBoolean(bool value);

  // Int16 length then the bytes; a length of 0 or below reads as empty.
  std::string ReadString();
  // A text longer than 32,767 bytes does not fit the stored form and is
  // refused with EWriteError before anything is written: cutting it would
  // silently lose the user's text.
  void WriteString(const std::string& text);
  // Int32 count of UTF-16 units then the units; a count of 0 or below reads
  // as empty.
  std::u16string ReadWideString();
  void WriteWideString(const std::u16string& text);

  ImageList ReadImageList();
  void WriteImageList(const ImageList& list);

  int64_t Position();
  void SetPosition(int32_t position);
  int64_t Size();
  void SetSize(int32_t size);
  // Bytes left between the position and the end of the stream.
  int64_t Remaining();

 protected:
  // For filers that open their stream after construction.
  void AttachStream(std::unique_ptr<TStream> stream);
  TStream& RequireStream();

 private:
  std::unique_ptr<TStream> stream_;
};
