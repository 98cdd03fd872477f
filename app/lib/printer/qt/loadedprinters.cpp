// The printers library's loader (see printerslibrary.h).
#include "app/lib/libraries/qt/programlibrary.h"
#include "app/lib/printer/qt/printerslibrary.h"

namespace printers {

IPrinters* LoadedPrinters() {
  static TProgramLibrary library(kPrintersLibraryFile, "printing on a print queue");
  const auto entry = library.EntryAs<TPrintersEntry>(kPrintersEntry);
  return entry != nullptr ? entry() : nullptr;
}

}  // namespace printers
