// Writes the seeds of the return file's fuzz target: each damage of a file
// of format 301 (format301damage.h) as the target's input that makes it,
// the single return of format 301 (selector 0x84) followed by the edits
// (offset low, offset high, XOR mask), and each damage the checked format
// refuses too as edits of the checked single return whose check is made
// anew (selector 0x88), into <folder>/returnfile/, and their paths,
// separated by commas, into <folder>/returnfile.seeds.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "module/file/testing/format301damage.h"
#include "platform/com/comptr.h"
#include "platform/testing/seedfile.h"

namespace {

// The target's selectors of the single return without a password: of
// format 301, and of the checked format with its check made anew.
constexpr std::uint8_t kUncheckedSingle = 0x84;
constexpr std::uint8_t kResealedSingle = 0x88;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: returnfile_fuzzseeds <seed folder>\n";
    return 2;
  }
  try {
    clienttest::FakeDefinitions defs;
    auto* file = new filetest::TestReturnFile(defs);
    com::ComPtr<IKBFileHeader> holder(file);
    filetest::FillDamageSubject(file->First());
    const filetest::Format301 format = filetest::WriteFormat301(*file, kSealMinIterations);

    const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
    const std::filesystem::path dir = folder / "returnfile";
    std::filesystem::create_directories(dir);
    std::string paths;
    int number = 0;
    for (const filetest::Format301Damage& damage : filetest::Format301Damages(format)) {
      for (const std::uint8_t selector : {kUncheckedSingle, kResealedSingle}) {
        if (selector == kResealedSingle && !damage.checkedRefuses) continue;
        std::vector<std::uint8_t> input = {selector};
        for (const filetest::ByteEdit& edit : damage.edits) {
          input.insert(input.end(),
                       {static_cast<std::uint8_t>(edit.at & 0xFF), static_cast<std::uint8_t>(edit.at >> 8), edit.mask});
        }
        const std::filesystem::path path = dir / ("damage" + std::to_string(++number));
        platform::testing::WriteSeedFile(path, input);
        paths += (paths.empty() ? "" : ",") + path.string();
      }
    }
    std::ofstream(folder / "returnfile.seeds") << paths;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
