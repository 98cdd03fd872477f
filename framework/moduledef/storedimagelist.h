// One image list of the module index, decoded on first use. Read from a
// module's resource, the list is checked and passed over in one pass and
// kept as its stored bytes (the resource stays loaded with the module): the
// calculator never shows an icon, so it never pays for the pixels. Read from
// any other stream, the list is decoded at once.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "framework/imagelist.h"
#include "framework/moduledef/resourcemodule.h"

class TKBFiler;

class StoredImageList {
 public:
  StoredImageList() = default;
  explicit StoredImageList(ImageList list) : list_(std::move(list)) {}

  // Reads one list at the filer's position. A list whose header or sizes
  // are damaged, or whose bytes run past the end, raises EReadError "Failed
  // to read ImageList data from stream" here, as a decoding read does.
  void Load(TKBFiler& filer);
  // Writes what WriteImageList writes for the decoded list, whether or not
  // it was decoded. A stored list that proves damaged raises the read error.
  void Save(TKBFiler& filer) const;

  // The list, decoded on the first call. A stored list that proves damaged
  // when decoded (a palette index beyond its palette) gives the empty list
  // of a module without icons: the callers show icons and have no error to
  // report.
  ImageList& List();
  bool IsDecoded() const { return stored_.empty(); }

 private:
  // The stored bytes decoded; EReadError when damaged.
  ImageList Decode() const;

  ImageList list_;
  // Until the list is decoded: its bytes, and the module that keeps them.
  ModuleHandle module_;
  std::span<const std::uint8_t> stored_;
  bool damaged_ = false;
};
