// Writes the seeds of the whole-file fuzz target: last year's files as the
// test writer makes them (a minimal file, a full one with a partnership
// statement, one with short partner records) into <folder>/taxdocument/,
// and their paths, separated by commas, into <folder>/taxdocument.seeds.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "module/prevyear/testing/taxfilewriter.h"
#include "platform/testing/seedfile.h"

namespace {

using prevyear_test::TaxFileWriter;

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
    } files[] = {
        {"minimal.TAX", {}},
        {"full.TAX", {.statement = true, .shortPartnerRecords = false, .partners = 2}},
        {"short.TAX", {.statement = true, .shortPartnerRecords = true, .partners = 2}},
    };
    std::string paths;
    for (const auto& file : files) {
      TaxFileWriter writer;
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
