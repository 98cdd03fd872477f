#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/littleendian.h"
#include "framework/moduledef/moduleindex.h"
#include "framework/moduledef/resourceattached.h"
#include "framework/moduledef/resourcemodule.h"
#include "framework/testing/imagelists.h"
#include "platform/testing/temphome.h"

// As the framework's other tests name it (they may share a batch).
using Bytes = std::vector<uint8_t>;

namespace {

Bytes ToBytes(std::span<const uint8_t> span) { return Bytes(span.begin(), span.end()); }

ModuleHandle SampleModule() {
  ResourceBlobWriter writer;
  writer.Add("Ret2003_INDEX", {19, 0, 1, 2, 3});
  writer.Add("Ret2003_Dictionary", {9, 8});
  writer.Add("Ret2003_12", {});
  writer.Add("Ret2003_\xC9l\xE8ve", {'e'});  // "Élève"
  return ResourceModule::FromBytes(writer.Bytes());
}

// ---- the blob container ----

TEST(ResourceModuleTest, WriterAndReaderAgreeAndNamesAreFoldedForLookUp) {
  ModuleHandle module = SampleModule();
  EXPECT_EQ(module->Names(),
            (std::vector<std::string>{"RET2003_12", "RET2003_DICTIONARY", "RET2003_ELEVE", "RET2003_INDEX"}));
  EXPECT_EQ(ToBytes(*module->Find("Ret2003_INDEX")), (Bytes{19, 0, 1, 2, 3}));
  EXPECT_EQ(ToBytes(*module->Find("ret2003_index")), (Bytes{19, 0, 1, 2, 3}));
  EXPECT_EQ(ToBytes(*module->Find("RET2003_DICTIONARY")), (Bytes{9, 8}));
  EXPECT_EQ(ToBytes(*module->Find("ret2003_eleve")), (Bytes{'e'}));
  EXPECT_EQ(ToBytes(*module->Find("RET2003_\xC9LEVE")), (Bytes{'e'}));
  ASSERT_TRUE(module->Find("Ret2003_12").has_value());
  EXPECT_TRUE(module->Find("Ret2003_12")->empty());
  EXPECT_FALSE(module->Find("Ret2003_13").has_value());
  EXPECT_FALSE(module->Find("Ret2003_INDE").has_value());
}

TEST(ResourceModuleTest, LayoutOfASmallBlob) {
  ResourceBlobWriter writer;
  writer.Add("ab", {7});
  const Bytes expected = {'F', 'Q', 'R', 'B', 1,  0, 0, 0, 1, 0, 0, 0, 29, 0, 0, 0,  // header
                          2,   0,   'A', 'B', 28, 0, 0, 0, 1, 0, 0, 0,               // entry
                          7};                                                        // data
  EXPECT_EQ(writer.Bytes(), expected);
}

TEST(ResourceModuleTest, WriterRefusesNamesThatCannotBeStoredOrLookedUp) {
  ResourceBlobWriter writer;
  writer.Add("Ret2003_Index", {});
  EXPECT_THROW(writer.Add("RET2003_INDEX", {1}), Exception);
  EXPECT_THROW(writer.Add("", {1}), Exception);
  EXPECT_THROW(writer.Add(std::string(1025, 'A'), {1}), Exception);
  EXPECT_EQ(ResourceModule::FromBytes(writer.Bytes())->Names().size(), 1u);
}

// A blob written elsewhere may store its names in any case and order: its
// names are folded and sorted when it is read, and it answers as the
// writer's own blob of the same records (which is read where it lies).
TEST(ResourceModuleTest, NamesStoredUnfoldedOrOutOfOrderAnswerAsTheWritersOwn) {
  const auto blob = [](std::vector<std::pair<std::string, uint8_t>> records) {
    Bytes bytes = {'F', 'Q', 'R', 'B', 1, 0, 0, 0};
    AppendLittleEndian<uint32_t>(bytes, static_cast<uint32_t>(records.size()));
    AppendLittleEndian<uint32_t>(bytes, 0);  // the size, set below
    std::size_t data = bytes.size();
    for (const auto& record : records) data += 2 + record.first.size() + 8;
    for (const auto& record : records) {
      AppendLittleEndian<uint16_t>(bytes, static_cast<uint16_t>(record.first.size()));
      bytes.insert(bytes.end(), record.first.begin(), record.first.end());
      AppendLittleEndian<uint32_t>(bytes, static_cast<uint32_t>(data++));
      AppendLittleEndian<uint32_t>(bytes, 1);
    }
    for (const auto& record : records) bytes.push_back(record.second);
    StoreLittleEndian<uint32_t>(static_cast<uint32_t>(bytes.size()), &bytes[12]);
    return bytes;
  };
  ResourceBlobWriter writer;
  writer.Add("\xC9l\xE8ve", {1});
  writer.Add("Index", {2});
  writer.Add("Dictionary", {3});
  const struct {
    const char* what;
    Bytes bytes;
  } blobs[] = {
      {"the writer's", writer.Bytes()},
      {"folded, out of order", blob({{"INDEX", 2}, {"ELEVE", 1}, {"DICTIONARY", 3}})},
      {"in order, one not folded", blob({{"DICTIONARY", 3}, {"ELEVE", 1}, {"Index", 2}})},
      {"accented, in order as stored", blob({{"DICTIONARY", 3}, {"\xC9LEVE", 1}, {"INDEX", 2}})},
  };
  for (const auto& [what, bytes] : blobs) {
    ModuleHandle module = ResourceModule::FromBytes(bytes);
    EXPECT_EQ(module->Names(), (std::vector<std::string>{"DICTIONARY", "ELEVE", "INDEX"})) << what;
    EXPECT_EQ(ToBytes(*module->Find("eleve")), (Bytes{1})) << what;
    EXPECT_EQ(ToBytes(*module->Find("\xC9l\xE8ve")), (Bytes{1})) << what;
    EXPECT_EQ(ToBytes(*module->Find("index")), (Bytes{2})) << what;
    EXPECT_EQ(ToBytes(*module->Find("Dictionary")), (Bytes{3})) << what;
    EXPECT_FALSE(module->Find("Dictionar").has_value()) << what;
    EXPECT_FALSE(module->Find("Indexes").has_value()) << what;
  }
  EXPECT_THROW(ResourceModule::FromBytes(blob({{"INDEX", 2}, {"index", 1}})), ECorruptData);
  EXPECT_THROW(ResourceModule::FromBytes(blob({{"INDEX", 2}, {"INDEX", 1}})), ECorruptData);
}

// Each damaged blob is refused as a whole.
TEST(ResourceModuleTest, DamagedBlobsAreRefused) {
  ResourceBlobWriter writer;
  writer.Add("A", {1, 2});
  writer.Add("B", {3});
  const Bytes good = writer.Bytes();  // table ends at 16 + 2 * 11 = 38, data 38..41
  ASSERT_NO_THROW(ResourceModule::FromBytes(good));

  struct Damage {
    const char* what;
    std::function<void(Bytes&)> apply;
  };
  const std::vector<Damage> damages = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"magic", [](Bytes& b) { b[0] = 'X'; }},
      {"version", [](Bytes& b) { b[4] = 2; }},
      {"declared size", [](Bytes& b) { b[12] += 1; }},
      {"truncated", [](Bytes& b) { b.pop_back(); }},
      {"count beyond table", [](Bytes& b) { StoreLittleEndian<uint32_t>(0x10000000, &b[8]); }},
      {"name length zero", [](Bytes& b) { StoreLittleEndian<uint16_t>(0, &b[16]); }},
      {"name runs past end", [](Bytes& b) { StoreLittleEndian<uint16_t>(1000, &b[16]); }},
      {"offset inside table", [](Bytes& b) { StoreLittleEndian<uint32_t>(20, &b[19]); }},
      {"offset past end", [](Bytes& b) { StoreLittleEndian<uint32_t>(42, &b[19]); }},
      {"size past end", [](Bytes& b) { StoreLittleEndian<uint32_t>(4, &b[23]); }},
      {"size wraps", [](Bytes& b) { StoreLittleEndian<uint32_t>(0xFFFFFFFF, &b[23]); }},
      {"duplicate after folding", [](Bytes& b) { b[29] = 'a'; }},
  };
  for (const Damage& damage : damages) {
    Bytes bytes = good;
    damage.apply(bytes);
    EXPECT_THROW(ResourceModule::FromBytes(bytes), ECorruptData) << damage.what;
  }
}

TEST(ResourceModuleTest, StaticBlobIsReadInPlaceAndLanguageFilesFromDisk) {
  ResourceBlobWriter writer;
  writer.Add("Lang_LANGUAGEINDEX", {19, 0});
  static Bytes staticBlob;
  staticBlob = writer.Bytes();
  ModuleHandle linked = ResourceModule::FromStatic(staticBlob.data(), staticBlob.size());
  EXPECT_EQ(linked->Find("Lang_LanguageIndex")->data(), staticBlob.data() + 16 + 2 + 18 + 8);

  platform::testing::TempHome home;
  const std::filesystem::path folder = home.Root();
  const std::string path = (folder / "French.dat").string();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(staticBlob.data()), static_cast<std::streamsize>(staticBlob.size()));
  ModuleHandle file = ResourceModule::FromFile(path);
  EXPECT_EQ(ToBytes(*file->Find("LANG_LANGUAGEINDEX")), (Bytes{19, 0}));
  EXPECT_THROW(ResourceModule::FromFile((folder / "absent.dat").string()), EFOpenError);
}

// ---- the container over a module ----

TEST(ResourceAttachedTest, OpensTheResourceOfPrefixAndNameWithoutRegardToCase) {
  TResourceAttached container(SampleModule(), "Ret2003");
  EXPECT_EQ(container.Prefix(), "Ret2003_");
  std::unique_ptr<TKBFiler> filer(container.GetFiler("Index", 2308));
  auto* record = dynamic_cast<TResourceFiler*>(filer.get());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Name(), "RET2003_INDEX");
  EXPECT_EQ(record->Language(), 2308);
  EXPECT_EQ(filer->Size(), 5);
  EXPECT_EQ(filer->ReadInt16(), 19);
  EXPECT_TRUE(container.IsOpen("index"));
  EXPECT_FALSE(container.IsOpen("Dictionary"));
  // Resources are read only.
  EXPECT_THROW(filer->WriteUInt8(1), EWriteError);
}

TEST(ResourceAttachedTest, AskingTwiceGivesTheSameFilerRewound) {
  TResourceAttached container(SampleModule(), "Ret2003");
  TKBFiler* first = container.GetFiler("Index", 0);
  first->ReadInt32();
  TKBFiler* second = container.GetFiler("INDEX", 0);
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->Position(), 0);
  EXPECT_EQ(container.OpenRecords().Count(), 1);
  delete first;
  EXPECT_FALSE(container.IsOpen("Index"));
  EXPECT_EQ(container.OpenRecords().Count(), 0);
}

TEST(ResourceAttachedTest, MissingResourceRaisesOrGoesToTheHandler) {
  TResourceAttached container(SampleModule(), "Ret2003");
  try {
    container.GetFiler("Audit", 0);
    ADD_FAILURE() << "no error";
  } catch (const EResNotFound& e) {
    EXPECT_STREQ(e.what(), "Resource RET2003_AUDIT not found");
  }
  EXPECT_EQ(container.OpenRecords().Count(), 0);

  std::string askedName;
  int16_t askedLanguage = 0;
  container.OnNotFound = [&](const std::string& name, int16_t language) -> TKBFiler* {
    askedName = name;
    askedLanguage = language;
    return new TKBFiler(std::make_unique<TMemoryStream>(std::vector<uint8_t>{5}));
  };
  std::unique_ptr<TKBFiler> replacement;
  ASSERT_NO_THROW(replacement.reset(container.GetFiler("Audit", 3084)));
  EXPECT_EQ(askedName, "Audit");
  EXPECT_EQ(askedLanguage, 3084);
  EXPECT_EQ(replacement->ReadUInt8(), 5);
  // OpenFiler itself knows no handler.
  EXPECT_THROW(container.OpenFiler("Audit", 0), EResNotFound);
}

TEST(ResourceAttachedTest, FilersKeepTheModuleBytesAndGoWithTheContainer) {
  auto container = std::make_unique<TResourceAttached>(SampleModule(), "Ret2003");
  TKBFiler* dictionary = container->GetFiler("Dictionary", 0);
  container->GetFiler("\xE9l\xE8ve", 0);  // "élève"
  EXPECT_EQ(container->OpenRecords().Count(), 2);
  // The module handle went out of scope with SampleModule(); the stream
  // keeps the bytes.
  EXPECT_EQ(dictionary->ReadUInt8(), 9);
  container.reset();  // frees both filers without an error
}

// A resource stream reads its bytes without the virtual Read; every step
// must leave it where a memory stream over the same bytes is left.
TEST(ResourceStreamTest, ReadsSeeksAndShortReadsAsAMemoryStreamDoes) {
  const Bytes bytes = {1, 2, 3, 4, 5, 6, 7};
  TResourceStream resource(nullptr, bytes);
  TMemoryStream memory(bytes);
  struct Step {
    int64_t seekTo;  // -1: read on from where the last step stopped
    std::size_t count;
    bool reads;
  };
  const Step steps[] = {
      {-1, 0, true}, {-1, 3, true}, {-1, 4, true}, {-1, 1, false},  // at the end
      {2, 1, true},  {5, 3, false}, {9, 1, false}, {0, 7, true},    // short, past the end, all
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "seek " << step.seekTo << " read " << step.count);
    TStream* streams[] = {&resource, &memory};
    Bytes read[2];
    for (int i = 0; i < 2; ++i) {
      if (step.seekTo >= 0) streams[i]->SetPosition(step.seekTo);
      read[i].assign(step.count, 0);
      if (step.reads) {
        streams[i]->ReadBuffer(read[i].data(), step.count);
      } else {
        EXPECT_THROW(streams[i]->ReadBuffer(read[i].data(), step.count), EReadError);
      }
    }
    EXPECT_EQ(read[0], read[1]);
    EXPECT_EQ(resource.Position(), memory.Position());
    EXPECT_EQ(resource.Remaining(), memory.Remaining());
  }
}

TEST(ResourceAttachedTest, ContainerWithoutAModuleFindsNothing) {
  TResourceAttached container(nullptr, "Ret2003");
  EXPECT_THROW(container.GetFiler("Index", 0), EResNotFound);
}

// ---- the module index read from a resource ----

// Read from a module's resource, the INDEX record keeps its image lists as
// stored bytes until first used: what it gives, writes and refuses must be
// what a read that decodes at once gives, writes and refuses.

constexpr std::size_t kImageListHeaderBytes = 28;
constexpr std::size_t kBitmapFileHeaderBytes = 14;
constexpr std::size_t kBitmapWidthAt = kBitmapFileHeaderBytes + 4;
constexpr std::size_t kBitmapColorsUsedAt = kBitmapFileHeaderBytes + 32;

// The values of one INDEX record.
struct IndexRecord {
  int16_t Version = 19;
  int32_t AuditForm = 11, DefaultForm = 12, BaseModule = 13;
  TCombinationList Combinations;
  TDataStructure Groups;
  TDivisionList Divisions;
  TEDIElementList EdiElements;
  TFieldDefaultCollection Defaults;
  T1DArray FormOrder;
  TGraphInfoCollection Graphs;
  StoredImageList IconsHot;
  TIndexList IndexList;
  TPriceInformationList Prices;
  int32_t IndexValue4 = 14;
  TKBPrinterCollection Printers;
  TPrintJobList PrintJobs;
  int32_t FormTabImageIndex = 15;
  StoredImageList Icons;
  TSparseStrings TypingNames;
  int32_t IndexValue6 = 16;
  TToolBarList ToolBar;
  int32_t IndexValue7 = 17;

  ModuleIndexFields Fields() {
    return {Version,   AuditForm,         DefaultForm, BaseModule,  Combinations, Groups,  Divisions,   EdiElements,
            Defaults,  FormOrder,         Graphs,      IconsHot,    IndexList,    Prices,  IndexValue4, Printers,
            PrintJobs, FormTabImageIndex, Icons,       TypingNames, IndexValue6,  ToolBar, IndexValue7};
  }
};

Bytes WriteIndexRecord(IndexRecord& index) {
  TKBFiler filer(std::make_unique<TMemoryStream>());
  WriteModuleIndex(filer, index.Fields());
  return static_cast<TMemoryStream*>(filer.Stream())->Bytes();
}

// Over a module's resource: the lists are kept undecoded. The module and
// the filer go when the read is done; the lists keep what they need.
void ReadIndexFromResource(const Bytes& bytes, IndexRecord& index) {
  ResourceBlobWriter writer;
  writer.Add("M_INDEX", bytes);
  ModuleHandle module = ResourceModule::FromBytes(writer.Bytes());
  TKBFiler filer(std::make_unique<TResourceStream>(module, *module->Find("M_INDEX")));
  ReadModuleIndex(filer, index.Fields());
}

// Over a memory stream: the lists are decoded at once.
void ReadIndexFromMemory(const Bytes& bytes, IndexRecord& index) {
  TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
  ReadModuleIndex(filer, index.Fields());
}

// A stored INDEX with two masked image lists, and where each list starts.
struct StoredIndex {
  Bytes bytes;
  std::size_t hot = 0;
  std::size_t normal = 0;

  // Where a list's mask bitmap starts: after its colour bitmap, whose file
  // size is at the bitmap's offset 2.
  std::size_t MaskOf(std::size_t list) const { return BitmapEnd(list + kImageListHeaderBytes); }
  std::size_t EndOf(std::size_t list) const { return BitmapEnd(MaskOf(list)); }

 private:
  std::size_t BitmapEnd(std::size_t bitmap) const { return bitmap + LoadLittleEndian<uint32_t>(&bytes[bitmap + 2]); }
};

StoredIndex SampleStoredIndex() {
  IndexRecord index;
  index.IconsHot = StoredImageList(SampleImageList());
  ImageList normal = SampleImageList();
  normal.Images.resize(3);
  index.Icons = StoredImageList(normal);
  StoredIndex stored{WriteIndexRecord(index)};
  const Bytes magic = {'I', 'L', 0x01, 0x01};
  auto find = [&](std::size_t from) {
    return static_cast<std::size_t>(
        std::search(stored.bytes.begin() + from, stored.bytes.end(), magic.begin(), magic.end()) -
        stored.bytes.begin());
  };
  stored.hot = find(0);
  stored.normal = find(stored.EndOf(stored.hot));
  return stored;
}

TEST(ResourceModuleIndexTest, ImageListsDecodeOnFirstUseToWhatADecodingReadGives) {
  StoredIndex stored = SampleStoredIndex();
  // A stored maximum below the count, which the writer's own layout never
  // holds: writing back must write what a decoding read writes, not the
  // stored bytes.
  StoreLittleEndian(uint16_t{0}, &stored.bytes[stored.hot + 6]);
  IndexRecord lazy, eager;
  ReadIndexFromResource(stored.bytes, lazy);
  ReadIndexFromMemory(stored.bytes, eager);
  EXPECT_FALSE(lazy.IconsHot.IsDecoded());
  EXPECT_FALSE(lazy.Icons.IsDecoded());
  EXPECT_TRUE(eager.IconsHot.IsDecoded() && eager.Icons.IsDecoded());
  // The values after each list are read from where the list ends.
  EXPECT_EQ(lazy.IndexValue4, 14);
  EXPECT_EQ(lazy.FormTabImageIndex, 15);
  EXPECT_EQ(lazy.IndexValue6, 16);
  EXPECT_EQ(lazy.IndexValue7, 17);

  const Bytes rewritten = WriteIndexRecord(eager);
  ASSERT_NE(rewritten, stored.bytes);
  EXPECT_EQ(WriteIndexRecord(lazy), rewritten);
  EXPECT_FALSE(lazy.IconsHot.IsDecoded());  // writing keeps no decoded copy

  ExpectSameImageList(lazy.IconsHot.List(), eager.IconsHot.List());
  ExpectSameImageList(lazy.Icons.List(), eager.Icons.List());
  EXPECT_TRUE(lazy.IconsHot.IsDecoded() && lazy.Icons.IsDecoded());
  EXPECT_EQ(lazy.IconsHot.List().Count(), 5);
  EXPECT_EQ(lazy.Icons.List().Count(), 3);
  EXPECT_EQ(WriteIndexRecord(lazy), rewritten);
}

TEST(ResourceModuleIndexTest, ImageListsTheResourceCannotHoldFailAtLoadAsADecodingReadDoes) {
  const StoredIndex stored = SampleStoredIndex();
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
  } cases[] = {
      {"hot list's magic", [&](Bytes& b) { b[stored.hot] = 'X'; }},
      {"hot list's bits cut short", [&](Bytes& b) { b.resize(stored.MaskOf(stored.hot) - 3); }},
      {"hot list's mask cut short", [&](Bytes& b) { b.resize(stored.EndOf(stored.hot) - 3); }},
      {"normal list counts more images than its grid holds",
       [&](Bytes& b) { StoreLittleEndian(uint16_t{9}, &b[stored.normal + 4]); }},
      {"normal list's mask wider than its images",
       [&](Bytes& b) { b[stored.MaskOf(stored.normal) + kBitmapWidthAt] += 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes damaged = stored.bytes;
    c.damage(damaged);
    IndexRecord lazy, eager;
    ExpectImageListReadError([&] { ReadIndexFromResource(damaged, lazy); });
    ExpectImageListReadError([&] { ReadIndexFromMemory(damaged, eager); });
  }
}

TEST(ResourceModuleIndexTest, ImageListDamagedInsideItsPixelsLoadsAndDecodesAsEmpty) {
  StoredIndex stored = SampleStoredIndex();
  // A one-colour mask palette: the transparent pixels index past it, which
  // only decoding the pixels finds.
  StoreLittleEndian(uint32_t{1}, &stored.bytes[stored.MaskOf(stored.hot) + kBitmapColorsUsedAt]);
  IndexRecord eager;
  ExpectImageListReadError([&] { ReadIndexFromMemory(stored.bytes, eager); });

  IndexRecord lazy;
  ReadIndexFromResource(stored.bytes, lazy);
  EXPECT_EQ(lazy.IndexValue7, 17);
  EXPECT_EQ(lazy.IconsHot.List().Count(), 0);
  EXPECT_EQ(lazy.IconsHot.List().Count(), 0);  // and stays so, without decoding again
  EXPECT_EQ(lazy.Icons.List().Count(), 3);
  ExpectImageListReadError([&] { WriteIndexRecord(lazy); });
}

}  // namespace
