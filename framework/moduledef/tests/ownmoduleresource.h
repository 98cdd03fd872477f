// Loads a stored record the way the module's lists meet it: as a resource of
// a module of its own, followed by a marker that the record's next reader
// finds, so a test sees both what a list read and where it stopped.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/filer.h"
#include "framework/moduledef/resourceattached.h"
#include "framework/stream.h"

// What the reader after the record finds.
constexpr int32_t kAfterRecord = 0x5EC0DE;

// What Source saves, then the marker.
template <class Source>
std::vector<uint8_t> RecordWithMarker(Source& source) {
  TKBFiler out(std::make_unique<TMemoryStream>());
  source.Save(out);
  out.WriteInt32(kAfterRecord);
  return static_cast<TMemoryStream*>(out.Stream())->Bytes();
}

// Loads Target from Record as a module's resource; the container and the
// module handle are gone when this returns, so only Target keeps the bytes.
// The Int32 after what Target read goes to Next.
template <class Target>
void LoadFromOwnModule(Target& target, std::vector<uint8_t> record, int32_t* next = nullptr) {
  ResourceBlobWriter blob;
  blob.Add("_RECORD", std::move(record));
  TResourceAttached container(ResourceModule::FromBytes(blob.Bytes()), "");
  std::unique_ptr<TKBFiler> filer(container.GetFiler("RECORD", 0));
  target.Load(*filer);
  if (next) *next = filer->ReadInt32();
}
