/*
 * Takes the fuzzing seeds drawn from the compiled module and checks that the framework's readers
 * use them up to the last byte. Each target's name is paired with a predicate over a seed's bytes;
 * the seeds are built once and shared. Where a target serves several formats, the predicate tries
 * the types in turn or lets the first byte choose. A second test writes a small hand-made map to a
 * temporary folder and checks the list file and the clearing of old seeds.
 */
#include "tools/lib/fuzzseeds/seeds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "framework/imagelist.h"
#include "framework/moduledef/fuzz/uilistkinds.h"
#include "framework/moduledef/keywordlist.h"
#include "framework/moduledef/resourcemodule.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/tutorialdata.h"
#include "platform/testing/temphome.h"
#include "testpaths.h"
#include "tools/lib/modc/resources.h"
#include "tools/tests/testing/moduledata.h"

namespace {

using Bytes = std::vector<uint8_t>;
using fuzzseeds::ReadsWhole;

const fuzzseeds::SeedMap& Seeds() {
  static const fuzzseeds::SeedMap seeds =
      fuzzseeds::SeedsOfModule(CompiledModuleData().Module, CompiledModuleData().Language);
  return seeds;
}

// The fold stops at the first type that reads the bytes whole, so one fitting reader is enough.
template <class... Lists>
bool ReadsWholeAsOneOf(const Bytes& bytes) {
  return (ReadsWhole<Lists>(bytes) || ...);
}

bool ReadsAsImageList(const Bytes& bytes) {
  TMemoryStream stream(bytes);
  ReadImageListFrom(stream);
  // What the reader returns is ignored; bytes left over after it are what fails a seed.
  return stream.Remaining() == 0;
}

bool ReadsAsModuleRecord(const Bytes& bytes) {
  return ReadsWholeAsOneOf<TDataStructure, TCombinationList, TFieldDefaultCollection, TFieldDictionary>(bytes);
}

bool ReadsAsModuleBlob(const Bytes& bytes) {
  const ModuleHandle blob = ResourceModule::FromBytes(bytes);
  for (const std::string& name : blob->Names()) {
    const auto record = blob->Find(name);
    if (!ReadsAsModuleRecord(Bytes(record->begin(), record->end()))) return false;
  }
  // A blob without names would pass the loop untested, so it is turned down here.
  return !blob->Names().empty();
}

// The first byte picks the reader, as in the fuzz targets.
bool ReadsAsUiList(const Bytes& bytes) {
  // Needs at least one byte: the first is the selector and is not handed to the list reader.
  const Bytes rest(bytes.begin() + 1, bytes.end());
  switch (bytes.at(0)) {
    case kUiKeywords: return ReadsWhole<TKeyWordList>(rest);
    case kUiPrintJobs: return ReadsWhole<TPrintJobList>(rest);
    case kUiPrinters: return ReadsWhole<TKBPrinterCollection>(rest);
    case kUiMonitors: return ReadsWhole<TMonitorList>(rest);
    case kUiShortCuts: return ReadsWhole<TShortCutList>(rest);
    case kUiTutorialTitles: return ReadsWhole<TTutorialTitles>(rest);
    case kUiHelpContexts: return ReadsWhole<TContextIDMapper>(rest);
    case kUiToolBar: return ReadsWhole<TToolBarList>(rest);
    case kUiPrices: return ReadsWhole<TPriceInformationList>(rest);
    default: return false;
  }
}

bool ReadsAsPage(const Bytes& bytes) {
  const Bytes rest(bytes.begin() + 1, bytes.end());
  // The lowest bit alone decides: 1 and 3 both pick the tutorial reader, 0 and 2 the page reader.
  return (bytes.at(0) & 1) != 0 ? ReadsWhole<TTutorialData>(rest) : ReadsWhole<THTMLData>(rest);
}

TEST(FuzzSeeds, EverySeedIsReadWholeByItsTargetsReader) {
  const std::map<std::string, std::function<bool(const Bytes&)>> readers = {
      {"formdefs", ReadsWholeAsOneOf<TFormInformationList, TAuditCollection, TCategoryList, TDivisionList, TIndexList,
                                     TEDIElementList>},
      {"findobject", ReadsWhole<THTMLData>},
      {"imagelist", ReadsAsImageList},
      {"moduleresources", [](const Bytes& b) { return ReadsAsModuleRecord(b) || ReadsAsModuleBlob(b); }},
      {"pageoutline", [](const Bytes& b) { return ReadsWhole<THTMLData>(b) || ReadsWhole<TTutorialData>(b); }},
      {"pagestream", ReadsAsPage},
      {"uilists", ReadsAsUiList}};
  // Equal sizes, together with the lookup of each target below, mean that neither side has a name
  // the other lacks.
  ASSERT_EQ(Seeds().size(), readers.size());
  for (const auto& [target, seeds] : Seeds()) {
    ASSERT_TRUE(readers.count(target)) << target;
    EXPECT_FALSE(seeds.empty()) << target;
    for (const fuzzseeds::Seed& seed : seeds) {
      EXPECT_TRUE(readers.at(target)(seed.Bytes)) << target << ": " << seed.Name;
    }
  }
  // Both kinds of page, and the French language index beside the module's.
  int interviewPages = 0;
  // Adds the low bit that ReadsAsPage switches on, so the sum is the number of tutorial pages; it
  // must lie strictly between none and all.
  for (const fuzzseeds::Seed& seed : Seeds().at("pagestream")) interviewPages += seed.Bytes[0] & 1;
  EXPECT_GT(interviewPages, 0);
  EXPECT_LT(interviewPages, static_cast<int>(Seeds().at("pagestream").size()));
  int french = 0;
  for (const fuzzseeds::Seed& seed : Seeds().at("formdefs")) french += seed.Name.rfind("FRA-", 0) == 0;
  EXPECT_EQ(french, 2);
}

TEST(FuzzSeeds, WrittenListNamesEverySeedFile) {
  platform::testing::TempHome folder;
  // Seed b is empty and still gets an entry in the list, which has a comma between paths and none
  // at the end.
  fuzzseeds::SeedMap seeds = {{"one", {{"a", {1, 2}}, {"b", {}}}}};
  fuzzseeds::WriteSeeds(seeds, folder.Root());
  std::ifstream list(folder.Root() / "one.seeds");
  const std::string text((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
  const std::filesystem::path dir = folder.Root() / "one";
  EXPECT_EQ(text, (dir / "a").string() + "," + (dir / "b").string());
  EXPECT_EQ(std::filesystem::file_size(dir / "a"), 2u);

  // Written again, the folder holds only the new seeds.
  seeds["one"].pop_back();
  fuzzseeds::WriteSeeds(seeds, folder.Root());
  EXPECT_FALSE(std::filesystem::exists(dir / "b"));
}

}  // namespace
