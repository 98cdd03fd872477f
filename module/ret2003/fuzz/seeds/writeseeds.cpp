// Writes the seeds of the 2003 return's fuzz target: returns of format 301
// made with the compiled module data, one file each in <folder>/ret2003file/,
// and their paths, separated by commas, into <folder>/ret2003file.seeds:
//   couple: a couple's return as written, a group filled on each side;
//   couple-plain: the same with its body stored plain, for changes that
//     reach the sections' readers byte for byte;
//   renamed-<from>-<to>: a return whose group <from> the directory names
//     <to>, a group of other shape (refused);
//   version769-settlors-gain: a return of data version 769 holding a
//     settlor's gain, a type such a file cannot hold (refused);
//   linked-disposals, linked-disposals-plain: five disposals, each linked
//     to its working sheet, as written and with the body stored plain, so
//     that changes reach the link records byte for byte.
// The sanitize build runs it whenever it or the module data changes.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "module/calc/capitalgainsfields.h"
#include "module/ret2003/testing/format301returns.h"
#include "module/ret2003/testing/moduleserver.h"
#include "platform/testing/seedfile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

filetest::Format301 Couple(IKBModule& module) {
  com::ComPtr<IKBFile> file = module.CreateFile(kWordFalse);
  TRet2003File& object = ret2003test::FileObject(*file.Get());
  object.CreateSecondClient();
  ret2003test::FillGroup(*object.FirstClient(), "SA105");
  ret2003test::FillGroup(*object.SecondClient(), "SA108Page2CapitalLosses");
  return filetest::WriteFormat301(object);
}

Bytes Version769WithSettlorsGain(IKBModule& module) {
  Bytes bytes = ret2003test::WriteWithDisposal(module, &TRet2003Forms::SA108Page2GainsOnAssetsWithoutMixedUse,
                                               disposal::kSettlorsGain);
  ret2003test::SetDataVersion(bytes, kRet2003OldestDataVersion);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: ret2003file_fuzzseeds <seed folder>\n";
    return 2;
  }
  try {
    ret2003test::ModuleServer server;
    const com::ComPtr<IKBModule> held = server.Module();
    IKBModule& module = *held.Get();
    const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
    const std::filesystem::path dir = folder / "ret2003file";
    std::filesystem::create_directories(dir);
    std::string paths;
    const auto write = [&](const std::string& name, const Bytes& bytes) {
      platform::testing::WriteSeedFile(dir / name, bytes);
      paths += (paths.empty() ? "" : ",") + (dir / name).string();
    };
    const filetest::Format301 couple = Couple(module);
    write("couple", couple.bytes);
    write("couple-plain", ret2003test::WithPlainBody(couple));
    for (const ret2003test::GroupRename& rename : ret2003test::kGroupRenames) {
      const filetest::Format301 format = ret2003test::WriteWithGroup(module, rename.from);
      write(std::string("renamed-") + rename.from + "-" + rename.to, ret2003test::RenamedGroup(format, rename));
    }
    write("version769-settlors-gain", Version769WithSettlorsGain(module));
    const filetest::Format301 linked = ret2003test::WriteWithLinkedDisposals(module, 5);
    write("linked-disposals", linked.bytes);
    write("linked-disposals-plain", ret2003test::WithPlainBody(linked));
    std::ofstream(folder / "ret2003file.seeds") << paths;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
