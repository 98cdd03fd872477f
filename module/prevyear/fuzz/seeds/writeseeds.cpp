// Writes the seeds of the whole-file fuzz target: last year's files as the
// test writer makes them (a minimal file, a full one with a partnership
// statement, one with short partner records, one with several disposals
// and the records that hang from them) into <folder>/taxdocument/, and
// their paths, separated by commas, into <folder>/taxdocument.seeds.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "module/prevyear/testing/taxfilewriter.h"
#include "platform/testing/seedfile.h"

namespace {

using prevyear_test::ChildSeed;
using prevyear_test::TaxFileWriter;

// The capital gains of a whole file of seed 1 hold three disposals with two
// allowable expenses each, two clogged losses and two attributed gains.
void SeveralDisposals(TaxFileWriter& writer) {
  constexpr int kDisposals = 3, kEach = 2;
  const int gains = ChildSeed(1, 5);
  const int assets = ChildSeed(gains, 1);
  writer.SetCount(assets, kDisposals);
  for (int i = 1; i <= kDisposals; ++i) writer.SetCount(ChildSeed(ChildSeed(assets, i), 1), kEach);
  writer.SetCount(ChildSeed(ChildSeed(gains, 2), 1), kEach);
  writer.SetCount(ChildSeed(gains, 3), kEach);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: prevyear_fuzzseeds <seed folder>\n";
    return 2;
  }
  try {
    const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
    const std::filesystem::path dir = folder / "taxdocument";
    std::filesystem::create_directories(dir);
    const struct {
      const char* name;
      TaxFileWriter::FileShape shape;
      bool disposals;
    } files[] = {
        {"minimal.TAX", {}, false},
        {"full.TAX", {.statement = true, .shortPartnerRecords = false, .partners = 2}, false},
        {"short.TAX", {.statement = true, .shortPartnerRecords = true, .partners = 2}, false},
        {"disposals.TAX", {.businesses = 2}, true},
    };
    std::string paths;
    for (const auto& file : files) {
      TaxFileWriter writer;
      if (file.disposals) SeveralDisposals(writer);
      writer.WholeFile(1, file.shape);
      platform::testing::WriteSeedFile(dir / file.name, writer.Bytes());
      paths += (paths.empty() ? "" : ",") + (dir / file.name).string();
    }
    platform::testing::WriteSeedFile(folder / "taxdocument.seeds", paths);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
