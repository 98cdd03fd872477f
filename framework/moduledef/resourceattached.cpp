/*
 * Opens module resources as record streams. The container turns a record name into a full resource
 * name and reuses a filer that is already open for it; a filer looks the name up only when its
 * stream is opened.
 */
#include "framework/moduledef/resourceattached.h"

// ---- TResourceFiler ----

TResourceFiler::TResourceFiler(TResourceFileAbstract* container, int16_t language, const std::string& name,
                               ModuleHandle module)
    : TRecordFiler(container, language, name), module_(std::move(module)) {}

TStream* TResourceFiler::OpenStream() {
  // A null module handle ends in the same EResNotFound as a name the module lacks.
  auto bytes = module_ ? module_->Find(Name()) : std::nullopt;
  if (!bytes) throw EResNotFound(Name());
  return new TResourceStream(module_, *bytes);
}

// ---- TResourceAttached ----

TResourceAttached::TResourceAttached(ModuleHandle module, const std::string& prefix) : module_(std::move(module)) {
  SetPrefix(prefix + "_");
}

bool TResourceAttached::IsOpen(const std::string& name) { return FindOpenRecord(Prefix() + name) != nullptr; }

TKBFiler* TResourceAttached::OpenFiler(const std::string& name, int16_t language) {
  if (TRecordFiler* open = FindOpenRecord(Prefix() + name)) {
    open->SetPosition(0);
    return open;
  }
  return TRecordFiler::Open<TResourceFiler>(this, language, Prefix() + name, module_);
}
