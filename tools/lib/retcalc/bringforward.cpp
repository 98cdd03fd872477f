#include "tools/lib/retcalc/bringforward.h"

#include <filesystem>
#include <stdexcept>

#include "framework/module/classids.h"
#include "tools/lib/retcalc/moduleload.h"

namespace retcalc {

com::ComPtr<IKBFile> BringForward(const std::string& libraryPath, const std::string& taxFile) {
  const com::ComPtr<IKBModule> converter = LoadModuleObject(libraryPath, ret2003::kConverterClassId);
  com::ComPtr<IKBFile> file = converter->CarryForwardFromFile(std::filesystem::absolute(taxFile).u16string());
  if (!file) throw std::runtime_error(taxFile + ": no return could be created");
  return file;
}

}  // namespace retcalc
