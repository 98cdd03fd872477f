// The record container over the records of one module: its records are the
// module's resources named by its prefix, an underscore and the record name.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "framework/moduledef/resourcemodule.h"
#include "framework/recordfiler.h"
#include "framework/resourcefile.h"
#include "framework/stream.h"

// A read-only stream over the bytes of one resource; it keeps the module's
// bytes alive while it is open, so readers may keep views over Bytes()
// while they hold Module().
class TResourceStream : public TByteViewStream {
 public:
  TResourceStream(ModuleHandle module, std::span<const uint8_t> bytes)
      : TByteViewStream(bytes), module_(std::move(module)) {}

  const ModuleHandle& Module() const { return module_; }

 private:
  ModuleHandle module_;
};

// A filer over one resource of a module.
class TResourceFiler : public TRecordFiler {
 public:
  // Name is the whole resource name (prefix, "_" and record name).
  TResourceFiler(TResourceFileAbstract* container, int16_t language, const std::string& name, ModuleHandle module);

  const ModuleHandle& Module() const { return module_; }

  // A stream over the resource named Name; EResNotFound when the module
  // has none of that name.
  TStream* OpenStream() override;

 private:
  ModuleHandle module_;
};

class TResourceAttached : public TResourceFileAbstract {
 public:
  // Keeps Prefix followed by "_" as its prefix.
  TResourceAttached(ModuleHandle module, const std::string& prefix);

  const ModuleHandle& Module() const { return module_; }

  // Whether a filer of the record is open.
  bool IsOpen(const std::string& name) override;
  // The open filer of the record rewound to 0, else a new TResourceFiler
  // over the resource Prefix + Name. The language is kept in the filer; the
  // look-up does not use it. The caller frees the filer; two callers given
  // the same open filer share it, so only one of them may free it.
  TKBFiler* OpenFiler(const std::string& name, int16_t language) override;

 private:
  ModuleHandle module_;
};
