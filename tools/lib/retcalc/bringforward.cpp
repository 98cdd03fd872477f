/*
 * Creates the converter object from the given library, has it carry a previous year's file into a
 * new return, and hands that return to the caller. Warnings are collected during the carry and
 * passed on only once a return exists.
 */
#include "tools/lib/retcalc/bringforward.h"

#include <filesystem>
#include <stdexcept>

#include "framework/module/classids.h"
#include "framework/module/ikbcarryforwardwarnings.h"
#include "tools/lib/retcalc/moduleload.h"

namespace retcalc {

com::ComPtr<IKBFile> BringForward(const std::string& libraryPath, const std::string& taxFile,
                                  const std::function<void(const std::string&)>& warn) {
  const com::ComPtr<IKBModule> converter = LoadModuleObject(libraryPath, ret2003::kConverterClassId);
  TCarryForwardWarnings warnings;
  // A relative name is resolved against the current directory here, so the converter receives a
  // full path.
  com::ComPtr<IKBFile> file = CarryForwardTelling(converter, std::filesystem::absolute(taxFile).u16string(), warnings);
  if (!file) throw std::runtime_error(taxFile + ": no return could be created");
  for (const TCarryForwardWarning& warning : warnings) warn(taxFile + ", " + CarryForwardWarningText(warning));
  return file;
}

}  // namespace retcalc
