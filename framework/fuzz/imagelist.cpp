// Reads arbitrary bytes as a stored image list. Damage must end in the
// reader's one read error. Passing over the list must accept whatever reads
// and end where the read ends. A list that reads is written in the writer's
// own layout (or refused with the write error when it does not fit it), and
// what is written must read back and write the very same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/imagelist.h"
#include "framework/stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Require(bool condition) {
  if (!condition) std::abort();
}

Bytes Write(const ImageList& list) {
  TMemoryStream stream;
  WriteImageListTo(stream, list);
  return stream.Bytes();
}

// Where passing over the bytes ends; -1 when it refuses them.
int64_t SkippedTo(const Bytes& bytes) {
  TMemoryStream stream(bytes);
  try {
    SkipImageList(stream);
  } catch (const EReadError&) {
    return -1;
  }
  return stream.Position();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Bytes input(data, data + size);
  const int64_t skippedTo = SkippedTo(input);
  ImageList list;
  try {
    TMemoryStream stream(input);
    list = ReadImageListFrom(stream);
    Require(skippedTo == stream.Position());
  } catch (const EReadError&) {
    return 0;
  }
  Bytes first;
  try {
    first = Write(list);
  } catch (const EWriteError&) {
    return 0;
  }
  TMemoryStream written(first);
  const ImageList again = ReadImageListFrom(written);
  Require(written.Remaining() == 0);
  Require(again.Count() == list.Count() && again.Width == list.Width && again.Height == list.Height);
  Require(Write(again) == first);
  return 0;
}
