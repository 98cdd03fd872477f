/*
 * Cuts the compiled resources into single lists and pages and files the bytes under the fuzz
 * target that reads them. SeedsOfModule passes one SeedMap through the Add functions, which parse
 * a resource and save its lists again one by one, or take its bytes as they stand. AddBlobSeed
 * works on seeds gathered before it, so it must follow the index and dictionary steps. WriteSeeds
 * then turns the map into one folder of files per target and a list of their paths.
 */
#include "tools/lib/fuzzseeds/seeds.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>

#include "framework/errors.h"
#include "framework/imagelist.h"
#include "framework/moduledef/fuzz/uilistkinds.h"
#include "framework/moduledef/resourcemodule.h"
#include "framework/moduledef/resourcenames.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/tutorialdata.h"
#include "tools/lib/modc/resources.h"

namespace fuzzseeds {

namespace {

using Bytes = std::vector<uint8_t>;

// The first byte of a pagestream input: odd for an interview page.
constexpr uint8_t kFormPage = 0;
constexpr uint8_t kInterviewPage = 1;

template <class List>
Bytes Saved(List& list) {
  return modc::Serialize([&](TKBFiler& filer) { list.Save(filer); });
}

Bytes SavedImageList(const ImageList& list) {
  TMemoryStream stream;
  WriteImageListTo(stream, list);
  return stream.Bytes();
}

// The first byte tells the target what kind of data follows: 1 and {5, 6} become {1, 5, 6}.
Bytes Prefixed(uint8_t first, const Bytes& bytes) {
  Bytes out(bytes.size() + 1);
  out[0] = first;
  std::copy(bytes.begin(), bytes.end(), out.begin() + 1);
  return out;
}

// The result refers into the map, so it lives only as long as the map does. A missing resource
// raises an error instead of giving an empty seed.
const Bytes& Resource(const modc::ResourceMap& resources, const std::string& name) {
  auto it = resources.find(name);
  if (it == resources.end()) throw modc::ESourceError("the module data has no " + name);
  return it->second;
}

void AddIndexSeeds(const modc::ResourceMap& module, SeedMap& seeds) {
  modc::IndexResource index;
  index.Read(Resource(module, kModuleIndexResource));
  auto& records = seeds["moduleresources"];
  records.push_back({"INDEX-groups", Saved(index.Groups)});
  records.push_back({"INDEX-combinations", Saved(index.Combinations)});
  records.push_back({"INDEX-defaults", Saved(index.Defaults)});
  // The earlier reference stays valid, because inserting a key into a std::map does not move the
  // other entries.
  auto& forms = seeds["formdefs"];
  forms.push_back({"INDEX-divisions", Saved(index.Divisions)});
  forms.push_back({"INDEX-edielements", Saved(index.EdiElements)});
  forms.push_back({"INDEX-indexlist", Saved(index.IndexList)});
  auto& lists = seeds["uilists"];
  lists.push_back({"INDEX-printjobs", Prefixed(kUiPrintJobs, Saved(index.PrintJobs))});
  lists.push_back({"INDEX-printers", Prefixed(kUiPrinters, Saved(index.Printers))});
  lists.push_back({"INDEX-toolbar", Prefixed(kUiToolBar, Saved(index.ToolBar))});
  lists.push_back({"INDEX-prices", Prefixed(kUiPrices, Saved(index.Prices))});
  auto& images = seeds["imagelist"];
  images.push_back({"INDEX-iconshot", SavedImageList(index.IconsHot.List())});
  images.push_back({"INDEX-icons", SavedImageList(index.Icons.List())});
}

void AddLanguageIndexSeeds(const modc::ResourceMap& resources, const std::string& prefix, SeedMap& seeds) {
  modc::LanguageIndexResource index;
  index.Read(Resource(resources, kLanguageIndexResource));
  auto& forms = seeds["formdefs"];
  // The prefix keeps the module's and the language file's seeds apart; with equal names the second
  // file would overwrite the first.
  forms.push_back({prefix + "LANGUAGEINDEX-categories", Saved(index.Categories)});
  forms.push_back({prefix + "LANGUAGEINDEX-forms", Saved(index.Forms)});
  auto& lists = seeds["uilists"];
  lists.push_back({prefix + "LANGUAGEINDEX-monitors", Prefixed(kUiMonitors, Saved(index.Monitors))});
  lists.push_back({prefix + "LANGUAGEINDEX-shortcuts", Prefixed(kUiShortCuts, Saved(index.ShortCuts))});
  lists.push_back({prefix + "LANGUAGEINDEX-tutorialtitles", Prefixed(kUiTutorialTitles, Saved(index.TutorialTitles))});
}

void AddDictionarySeeds(const modc::ResourceMap& module, SeedMap& seeds) {
  modc::DictionaryResource dictionary;
  dictionary.Read(Resource(module, kDictionaryResource));
  seeds["moduleresources"].push_back({"DICTIONARY-dictionary", Saved(dictionary.Dictionary)});
  seeds["formdefs"].push_back({"DICTIONARY-fielddefinitions", Saved(dictionary.FieldDefinitions)});
}

// Resources that are one list each, as they stand.
void AddWholeResourceSeeds(const modc::ResourceMap& module, SeedMap& seeds) {
  seeds["formdefs"].push_back({"AUDIT", Resource(module, "AUDIT")});
  auto& lists = seeds["uilists"];
  lists.push_back({kKeywordListResource, Prefixed(kUiKeywords, Resource(module, kKeywordListResource))});
  lists.push_back({kHelpContextsResource, Prefixed(kUiHelpContexts, Resource(module, kHelpContextsResource))});
}

// The module's records as a blob of the format the container reads, named
// as a container without prefix names them.
void AddBlobSeed(SeedMap& seeds) {
  auto& records = seeds["moduleresources"];
  ResourceBlobWriter writer;
  // The blob joins the records only after this loop, so it never contains itself.
  for (const Seed& seed : records) writer.Add("_" + seed.Name, seed.Bytes);
  records.push_back({"blob", writer.Bytes()});
}

bool IsPageName(const std::string& name) {
  // Without this test an empty name would pass, as the loop would find nothing to object to. "12"
  // is a page name, "12A" is not.
  if (name.empty()) return false;
  for (char c : name) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// An interview page reads as a form page with bytes left over; a form page
// does not read as an interview page. The page outline takes the page's
// bytes as they stand, and the search for a form page's first field the
// form pages' bytes.
void AddPageSeeds(const modc::ResourceMap& module, SeedMap& seeds) {
  auto& pages = seeds["pagestream"];
  auto& outlines = seeds["pageoutline"];
  auto& formPages = seeds["findobject"];
  for (const auto& [name, bytes] : module) {
    if (!IsPageName(name)) continue;
    outlines.push_back({name, bytes});
    // ReadsWhole is false when bytes remain, which is what tells the two kinds apart. A page that
    // neither reader takes to the end stops the run, so no page is dropped silently.
    if (ReadsWhole<TTutorialData>(bytes)) {
      pages.push_back({name, Prefixed(kInterviewPage, bytes)});
    } else if (ReadsWhole<THTMLData>(bytes)) {
      pages.push_back({name, Prefixed(kFormPage, bytes)});
      formPages.push_back({name, bytes});
    } else {
      throw modc::ESourceError("page " + name + " does not read");
    }
  }
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // An open that failed leaves the stream failed too, so this one test also covers a path that
  // cannot be opened.
  if (!out) throw modc::ESourceError(path.string() + ": cannot be written");
}

}  // namespace

SeedMap SeedsOfModule(const modc::ResourceMap& module, const modc::ResourceMap& language) {
  SeedMap seeds;
  AddIndexSeeds(module, seeds);
  AddLanguageIndexSeeds(module, "", seeds);
  AddLanguageIndexSeeds(language, "FRA-", seeds);
  AddDictionarySeeds(module, seeds);
  AddWholeResourceSeeds(module, seeds);
  AddBlobSeed(seeds);
  AddPageSeeds(module, seeds);
  return seeds;
}

void WriteSeeds(const SeedMap& seeds, const std::filesystem::path& folder) {
  for (const auto& [target, list] : seeds) {
    // Absolute, so that the listed paths hold whatever folder the fuzzer is started in.
    const std::filesystem::path dir = std::filesystem::absolute(folder / target);
    // Seeds of an earlier run would otherwise stay beside the new ones, though the list would not
    // name them.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string paths;
    for (const Seed& seed : list) {
      const std::filesystem::path path = dir / seed.Name;
      // The list separates paths by commas.
      if (path.string().find(',') != std::string::npos) {
        throw modc::ESourceError(path.string() + ": a comma in a seed's path");
      }
      WriteFile(path, seed.Bytes);
      paths += (paths.empty() ? "" : ",") + path.string();
    }
    // Creating the target's folder has also created this one. A target without seeds gets an empty
    // list.
    WriteFile(folder / (target + ".seeds"), Bytes(paths.begin(), paths.end()));
  }
}

}  // namespace fuzzseeds
