// Opens the input as a return of the 2003 module, read with the module's own
// groups and data versions (the compiled module data). Whatever the bytes,
// the file opens or is refused, and every refusal and every warning of the
// opening (a damaged link dropped) names the file: a user told only what a
// list or a stream found wrong cannot tell which return is damaged. Returns of format 301 have no check over the file,
// so changed bytes reach the readers of the header, the directory and the groups. Its seeds (written by
// seeds/writeseeds.cpp) are such files: a couple's return as written, returns with a group renamed in the directory to
// another of other shape, a return of data version 769 holding the last type of disposal, and five disposals each
// linked to its working sheet.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/filer.h"
#include "framework/stream.h"
#include "module/ret2003/testing/format301returns.h"
#include "module/ret2003/testing/moduleserver.h"
#include "platform/exception.h"
#include "platform/utf8.h"

namespace {

constexpr char kFileName[] = "/returns/fuzzed.S03";

ret2003test::ModuleServer& Server() {
  static ret2003test::ModuleServer server;
  return server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  com::ComPtr<IKBFile> file = Server().Module()->CreateFile(kWordFalse);
  TRet2003File& object = ret2003test::FileObject(*file.Get());
  object.SetFileName(Utf8ToWide(kFileName));
  TKBFiler filer(std::make_unique<TMemoryStream>(std::vector<std::uint8_t>(data, data + size)));
  try {
    object.LoadFromFiler(filer, false);
    // What the opening read otherwise than written (a link dropped) is told
    // naming the file too.
    for (const std::string& warning : file->GetOpeningWarnings()) {
      if (warning.rfind(std::string(kFileName) + ": ", 0) != 0) {
        std::fprintf(stderr, "a warning that does not name the file: %s\n", warning.c_str());
        std::abort();
      }
    }
  } catch (const Exception& refusal) {
    const std::string message = refusal.Message();
    if (message.find(kFileName) == std::string::npos) {
      std::fprintf(stderr, "a refusal that does not name the file: %s\n", message.c_str());
      std::abort();
    }
  }
  return 0;
}
