// The module data the build compiles and links into the library: the
// library carries the blob, its index resources read to their last byte
// through a resource container (names in any case), and the French language
// file beside the library agrees with the module's data structure.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "framework/moduledef/auditdefs.h"
#include "framework/moduledef/dictionaryindex.h"
#include "framework/moduledef/fielddefinitionindex.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/fieldindexes.h"
#include "framework/moduledef/fieldinformation.h"
#include "framework/moduledef/formlist.h"
#include "framework/moduledef/resourceattached.h"
#include "framework/stream.h"
#include "ret2003testpaths.h"
#include "testpaths.h"
#include "tools/lib/modc/lexer.h"
#include "tools/lib/modc/moduleicons.h"
#include "tools/lib/modc/resources.h"
#include "tools/lib/pagegen/bitmaps.h"
#include "tools/lib/pagegen/testing/bitmapcheck.h"

namespace {

// The whole file in one read: the library is tens of megabytes, too slow to
// take a byte at a time in the sanitizer build.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::vector<uint8_t> bytes(in ? static_cast<std::size_t>(in.tellg()) : 0);
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in) bytes.clear();
  return bytes;
}

// The sum of the channels of 0x00RRGGBB: the lighter, the higher.
uint32_t Brightness(uint32_t rgb) { return (rgb & 0xFF) + ((rgb >> 8) & 0xFF) + ((rgb >> 16) & 0xFF); }

std::vector<uint8_t> Resource(TResourceAttached& container, const std::string& name) {
  std::unique_ptr<TKBFiler> filer(container.OpenFiler(name, 0));
  if (!filer) {
    ADD_FAILURE() << "the module has no resource " << name;
    return {};
  }
  std::vector<uint8_t> bytes(static_cast<std::size_t>(filer->Size()));
  filer->Read(bytes.data(), bytes.size());
  return bytes;
}

TEST(ModuleResources, LibraryCarriesTheCompiledBlob) {
  std::vector<uint8_t> blob = ReadAll(RET2003_BLOB_PATH);
  ASSERT_GT(blob.size(), 16u);
  std::vector<uint8_t> library = ReadAll(std::string(FISCORA_BIN_DIR) + "/libRet2003.so");
  const std::boyer_moore_horspool_searcher blobSearcher(blob.begin(), blob.end());
  EXPECT_NE(std::search(library.begin(), library.end(), blobSearcher), library.end());
}

// The module's eight icons are the bitmaps of its drawing in
// icons/moduleicon.txt: each of the size and depth its name gives, its
// corner in the colour the program makes transparent, the highlighted one
// lighter than the normal.
TEST(ModuleResources, TheModuleIconsAreItsDrawingAtEachSizeDepthAndState) {
  const std::string source = std::string(FISCORA_SOURCE_DIR) + "/moduledata/icons/moduleicon.txt";
  const std::vector<modc::Directive> lines = modc::ParseText("moduleicon.txt", modc::ReadSourceFile(source));
  modc::ModuleIconSources drawing;
  for (const modc::Directive& line : lines) {
    if (line.Keyword == "resource") continue;
    ASSERT_TRUE(drawing.Apply(line)) << line.Where();
  }
  const std::map<std::string, std::vector<uint8_t>> drawn = drawing.Bitmaps();

  TResourceAttached module(ResourceModule::FromFile(RET2003_BLOB_PATH), "Ret2003");
  const struct {
    const char *normal, *highlighted;
    uint32_t size, bits;
  } icons[] = {{"MD_16X16_HN", "MD_16X16_HH", 16, 24},
               {"MD_16x16_LN", "MD_16X16_LH", 16, 8},
               {"MD_24X24_HN", "MD_24X24_HH", 24, 24},
               {"MD_24x24_LN", "MD_24x24_LH", 24, 8}};
  std::size_t checked = 0;
  for (const auto& icon : icons) {
    for (const char* name : {icon.normal, icon.highlighted}) {
      SCOPED_TRACE(name);
      const std::vector<uint8_t> bitmap = Resource(module, name);
      const pagegen::testing::BitmapInfo info = pagegen::testing::CheckBitmap(bitmap);
      EXPECT_EQ(info.width, icon.size);
      EXPECT_EQ(info.height, icon.size);
      EXPECT_EQ(info.bits, icon.bits);
      EXPECT_EQ(pagegen::testing::PixelAt(bitmap, info, 0, icon.size - 1), pagegen::kTransparentKey & 0x00FFFFFFu);
      std::string upper = name;
      std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
      ASSERT_EQ(drawn.count(upper), 1u);
      EXPECT_EQ(bitmap, drawn.at(upper)) << "the drawing's bitmap";
      ++checked;
    }
    const std::vector<uint8_t> normal = Resource(module, icon.normal), lit = Resource(module, icon.highlighted);
    const pagegen::testing::BitmapInfo info = pagegen::testing::CheckBitmap(normal);
    int lighter = 0;
    for (uint32_t y = 0; y < icon.size; ++y) {
      for (uint32_t x = 0; x < icon.size; ++x) {
        const uint32_t a = pagegen::testing::PixelAt(normal, info, x, y),
                       b = pagegen::testing::PixelAt(lit, info, x, y);
        if (a == (pagegen::kTransparentKey & 0x00FFFFFFu)) {
          EXPECT_EQ(b, a) << "transparent stays transparent at " << x << "," << y;
        } else if (a != 0xFFFFFF) {
          EXPECT_GT(Brightness(b), Brightness(a)) << x << "," << y;
          ++lighter;
        }
      }
    }
    EXPECT_GT(lighter, 0) << icon.highlighted;
  }
  EXPECT_EQ(checked, drawn.size()) << "every bitmap drawn is in the module";
}

TEST(ModuleResources, IndexesReadToTheirLastByteAndAgree) {
  TResourceAttached module(ResourceModule::FromFile(RET2003_BLOB_PATH), "Ret2003");
  modc::IndexResource index;
  index.Read(Resource(module, "index"));
  EXPECT_EQ(index.Groups.Count(), 151);
  EXPECT_EQ(index.Groups.Item(28)->Name, "SA100");
  EXPECT_EQ(index.Groups.Item(150)->Name, "SASummary");
  modc::LanguageIndexResource language;
  language.Read(Resource(module, "LanguageIndex"));
  EXPECT_EQ(language.Checksum, index.Groups.GetChecksum());
  modc::DictionaryResource dictionary;
  dictionary.Read(Resource(module, "dictionary"));
  EXPECT_GT(dictionary.Dictionary.Count(), 0);

  TResourceAttached french(ResourceModule::FromFile(RET2003_FRENCH_PATH), "Ret2003");
  modc::LanguageIndexResource frenchIndex;
  frenchIndex.Read(Resource(french, "LANGUAGEINDEX"));
  EXPECT_EQ(frenchIndex.LanguageId, 3084);
  EXPECT_EQ(frenchIndex.Checksum, language.Checksum);
}

// The module's dictionary read in place (items built on request) and read
// whole into the table give the same items in the same slot order, and the
// same line and alias indexes: the order decides which duplicate line key
// and which alias a look-up finds.
TEST(ModuleResources, TheStoredAuditIndexFindsEveryDefinitionAWalkFinds) {
  TResourceAttached module(ResourceModule::FromFile(RET2003_BLOB_PATH), "Ret2003");
  TAuditCollection walked, indexed;
  int64_t walkedEnd = 0, indexedEnd = 0;
  {
    std::unique_ptr<TKBFiler> resource(module.OpenFiler("AUDIT", 0));
    walked.Load(*resource);
    walkedEnd = resource->Position();
  }
  {
    std::unique_ptr<TKBFiler> resource(module.OpenFiler("AUDIT", 0));
    std::unique_ptr<TKBFiler> index(module.OpenFiler(kAuditIndexResource, 0));
    indexed.LoadIndexed(*resource, index.get());
    indexedEnd = resource->Position();
  }
  ASSERT_TRUE(indexed.Indexed());
  ASSERT_FALSE(walked.Indexed());
  EXPECT_EQ(indexedEnd, walkedEnd);
  ASSERT_GT(walked.Count(), 900);
  ASSERT_EQ(indexed.Count(), walked.Count());
  const auto written = [](const TAuditRecord& record) {
    TKBFiler out(std::make_unique<TMemoryStream>());
    record.Write(out);
    return static_cast<TMemoryStream*>(out.Stream())->Bytes();
  };
  for (int32_t i = 0; i < walked.Count(); ++i) EXPECT_EQ(written(*indexed.Items(i)), written(*walked.Items(i))) << i;
}

TEST(ModuleResources, TheDictionaryReadInPlaceAgreesWithAWholeRead) {
  TResourceAttached module(ResourceModule::FromFile(RET2003_BLOB_PATH), "Ret2003");
  TFieldDictionary whole;
  TKBFiler copy(std::make_unique<TMemoryStream>(Resource(module, "DICTIONARY")));
  whole.Load(copy);
  TFieldDictionary inPlace;
  std::unique_ptr<TKBFiler> resource(module.OpenFiler("DICTIONARY", 0));
  inPlace.Load(*resource);
  ASSERT_GT(whole.Count(), 1000);
  ASSERT_EQ(inPlace.Count(), whole.Count());
  ASSERT_TRUE(inPlace.OnlyStoredPlaces());

  TLineInformationList placedLines, wholeLines;
  TAliasCollection placedAliases, wholeAliases;
  for (TLineInformationList* lines : {&placedLines, &wholeLines}) lines->SetDuplicates(kDuplicatesAllow);
  IndexDictionary(inPlace, &placedLines, nullptr, &placedAliases);
  IndexDictionary(whole, &wholeLines, nullptr, &wholeAliases);

  std::vector<TFieldDictionaryItem*> wholeItems;
  for (int32_t slot = 0; slot < whole.Size(); ++slot)
    if (TFieldDictionaryItem* item = whole.ItemAt(slot)) wholeItems.push_back(item);
  ASSERT_EQ(inPlace.Places(), static_cast<int32_t>(wholeItems.size()));
  const auto same = [&](TFieldDictionaryItem* a, TFieldDictionaryItem* b) {
    TKBFiler one(std::make_unique<TMemoryStream>()), other(std::make_unique<TMemoryStream>());
    inPlace.WriteItem(one, a);
    whole.WriteItem(other, b);
    return static_cast<TMemoryStream*>(one.Stream())->Bytes() == static_cast<TMemoryStream*>(other.Stream())->Bytes();
  };
  for (std::size_t i = 0; i < wholeItems.size(); ++i) {
    TFieldDictionaryItem* item = inPlace.Find(wholeItems[i]->Field);
    ASSERT_NE(item, nullptr) << i;
    EXPECT_EQ(inPlace.ItemAtPlace(static_cast<int32_t>(i)), item) << i;
    EXPECT_TRUE(same(item, wholeItems[i])) << i;
  }
  ASSERT_EQ(placedLines.Count(), wholeLines.Count());
  for (int32_t i = 0; i < wholeLines.Count(); ++i)
    EXPECT_EQ(placedLines.Item(i)->Field, wholeLines.Item(i)->Field) << i;
  ASSERT_EQ(placedAliases.Count(), wholeAliases.Count());
  for (TFieldDictionaryItem* item : wholeItems) {
    if (item->Alias.empty()) continue;
    EXPECT_EQ(placedAliases.Find(item->Alias)->Field, wholeAliases.Find(item->Alias)->Field) << item->Alias;
  }
}

// The index the compiler stores beside the dictionary is taken as it lies
// and answers every look-up as the orders computed at load do: each key,
// the line index's order (which decides the duplicate line key found), the
// CT23 numbers and the aliases.
TEST(ModuleResources, TheStoredDictionaryIndexAgreesWithTheOrdersComputedAtLoad) {
  TResourceAttached module(ResourceModule::FromFile(RET2003_BLOB_PATH), "Ret2003");
  struct Indexed {
    TFieldDictionary Dictionary;
    TLineInformationList Lines;
    TCT23InformationList CT23;
    TAliasCollection Aliases;
  } computed, stored;
  for (Indexed* indexed : {&computed, &stored}) {
    std::unique_ptr<TKBFiler> resource(module.OpenFiler("DICTIONARY", 0));
    std::unique_ptr<TKBFiler> index(indexed == &stored ? module.OpenFiler(kDictionaryIndexResource, 0) : nullptr);
    indexed->Dictionary.LoadIndexed(*resource, index.get());
    indexed->Lines.SetDuplicates(kDuplicatesAllow);
    IndexDictionary(indexed->Dictionary, &indexed->Lines, &indexed->CT23, &indexed->Aliases);
  }
  ASSERT_EQ(computed.Dictionary.StoredIndex(), nullptr);
  ASSERT_NE(stored.Dictionary.StoredIndex(), nullptr);
  ASSERT_GT(stored.Dictionary.Places(), 1000);
  ASSERT_EQ(stored.Dictionary.Places(), computed.Dictionary.Places());
  for (int32_t place = 0; place < computed.Dictionary.Places(); ++place) {
    const TFieldDictionaryItem* item = computed.Dictionary.ItemAtPlace(place);
    EXPECT_EQ(stored.Dictionary.Find(item->Field), stored.Dictionary.ItemAtPlace(place)) << place;
    TQReference otherCopy = item->Field;
    otherCopy.Copy = 1;
    EXPECT_EQ(stored.Dictionary.Find(otherCopy) == nullptr, computed.Dictionary.Find(otherCopy) == nullptr) << place;
    if (!item->Alias.empty()) {
      EXPECT_EQ(stored.Aliases.Find(item->Alias)->Field, computed.Aliases.Find(item->Alias)->Field) << place;
    }
  }
  ASSERT_GT(stored.Lines.Count(), 100);
  ASSERT_EQ(stored.Lines.Count(), computed.Lines.Count());
  for (int32_t i = 0; i < computed.Lines.Count(); ++i)
    EXPECT_EQ(stored.Lines.Item(i)->Field, computed.Lines.Item(i)->Field) << i;
  ASSERT_EQ(stored.CT23.Count(), computed.CT23.Count());
  for (int32_t i = 0; i < computed.CT23.Count(); ++i)
    EXPECT_EQ(stored.CT23.Item(i)->Field, computed.CT23.Item(i)->Field) << i;
  EXPECT_EQ(stored.Aliases.Count(), computed.Aliases.Count());
  // The reader trusts the stored orders where no read checks them: what the
  // compiler stored is what it computes from the stored dictionary.
  const std::unique_ptr<TKBFiler> index(module.OpenFiler(kDictionaryIndexResource, 0));
  const std::span<const uint8_t> bytes = dynamic_cast<TResourceStream&>(*index->Stream()).Bytes();
  EXPECT_EQ(WriteDictionaryIndex(ComputeDictionaryOrders(computed.Dictionary)),
            std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// The field-definition index the compiler stores beside the dictionary is
// taken as it lies and answers as the definitions read one by one: the same
// definitions, where each lies, and the caption places computed at load.
TEST(ModuleResources, TheStoredFieldDefinitionIndexAgreesWithTheDefinitionsReadAtLoad) {
  TResourceAttached module(ResourceModule::FromFile(RET2003_BLOB_PATH), "Ret2003");
  struct Read {
    TFieldDictionary Dictionary;
    TFormInformationList Definitions;
    int64_t End = 0;
  } computed, stored;
  for (Read* read : {&computed, &stored}) {
    std::unique_ptr<TKBFiler> resource(module.OpenFiler("DICTIONARY", 0));
    std::unique_ptr<TKBFiler> index(read == &stored ? module.OpenFiler(kFieldDefinitionIndexResource, 0) : nullptr);
    read->Dictionary.Load(*resource);
    read->Definitions.LoadIndexed(*resource, index.get(), static_cast<uint32_t>(read->Dictionary.Places()));
    read->End = resource->Position();
  }
  ASSERT_FALSE(computed.Definitions.StoredCaptionPlace(0).has_value());
  ASSERT_TRUE(stored.Definitions.StoredCaptionPlace(0).has_value());
  EXPECT_EQ(stored.End, computed.End);
  const int32_t count = computed.Definitions.FieldDefinitionCount();
  ASSERT_GT(count, 1000);
  ASSERT_EQ(stored.Definitions.FieldDefinitionCount(), count);
  const std::vector<uint32_t> places = ComputeCaptionPlaces(computed.Dictionary, computed.Definitions);
  int32_t described = 0;
  for (int32_t i = 0; i < count; ++i) {
    SCOPED_TRACE(computed.Definitions.FieldDefinitionNumber(i));
    ASSERT_EQ(stored.Definitions.FieldDefinitionNumber(i), computed.Definitions.FieldDefinitionNumber(i));
    EXPECT_EQ(stored.Definitions.FieldDefinitionHelpContext(i), computed.Definitions.FieldDefinitionHelpContext(i));
    const uint32_t place = *stored.Definitions.StoredCaptionPlace(i);
    EXPECT_EQ(place, places[static_cast<std::size_t>(i)]);
    described += place != kNoCaptionPlace ? 1 : 0;
    const TFieldInformation* a = stored.Definitions.FieldDefinition(i);
    const TFieldInformation* b = computed.Definitions.FieldDefinition(i);
    EXPECT_EQ(a->Caption(), b->Caption());
    EXPECT_EQ(a->ShortName(), b->ShortName());
    EXPECT_EQ(std::string(a->BoxCode, 6), std::string(b->BoxCode, 6));
  }
  EXPECT_GT(described, 0);
  // What the compiler stored is what it computes from the stored dictionary.
  const auto bytesOf = [&module](const char* name) {
    const std::unique_ptr<TKBFiler> filer(module.OpenFiler(name, 0));
    return dynamic_cast<TResourceStream&>(*filer->Stream()).Bytes();
  };
  const std::span<const uint8_t> index = bytesOf(kFieldDefinitionIndexResource);
  EXPECT_EQ(ComputeFieldDefinitionIndex(bytesOf("DICTIONARY")), std::vector<uint8_t>(index.begin(), index.end()));
}

}  // namespace
