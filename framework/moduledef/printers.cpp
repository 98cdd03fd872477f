#include "framework/moduledef/printers.h"

#include "base/regini.h"
#include "framework/filer.h"
#include "framework/stream.h"

namespace {

// The smallest stored printer: an empty name (2 bytes), 4 and 18 bytes.
constexpr std::int64_t kMinPrinterBytes = 2 + 4 + 18;

}  // namespace

void TKBPrinterCollection::Load(TKBFiler& filer) {
  const std::int32_t count = filer.ReadInt32();
  if (count <= 0) return;
  if (count > filer.Remaining() / kMinPrinterBytes) throw EReadError();
  SetCapacity(Count() + count);
  for (std::int32_t i = 0; i < count; ++i) Insert(ReadItem(filer));
}

void TKBPrinterCollection::Save(TKBFiler& filer) {
  Pack();
  filer.WriteInt32(Count());
  for (std::int32_t i = 0; i < Count(); ++i) WriteItem(filer, At(i));
}

void* TKBPrinterCollection::ReadItem(TKBFiler& filer) {
  auto printer = MakeRecord<TKBPrinterInformation>();
  printer->Name = filer.ReadString();
  printer->NameString = filer.ReadInt32();
  filer.Read(printer->Settings.data(), printer->Settings.size());
  return printer.release();
}

void TKBPrinterCollection::WriteItem(TKBFiler& filer, void* item) {
  const auto* printer = static_cast<TKBPrinterInformation*>(item);
  filer.WriteString(printer->Name);
  filer.WriteInt32(printer->NameString);
  filer.Write(printer->Settings.data(), printer->Settings.size());
}

bool TKBPrinterCollection::ReadPrinterSettings(const std::string& key, bool useDefault,
                                               const TReadPrinterHandler& handler) {
  try {
    TRegIniFile settings(key);
    for (std::int32_t i = 0; i < Count(); ++i) {
      TKBPrinterInformation& printer = *Items(i);
      handler(settings, printer.Name, printer, useDefault, useDefault ? 2 : 0);
    }
  } catch (...) {
    return false;
  }
  return true;
}

bool TKBPrinterCollection::WritePrinterSettings(const std::string& key, const TWritePrinterHandler& handler) {
  try {
    TRegIniFile settings(key);
    for (std::int32_t i = 0; i < Count(); ++i) {
      TKBPrinterInformation& printer = *Items(i);
      handler(settings, printer.Name, printer);
    }
  } catch (...) {
    return false;
  }
  return true;
}
