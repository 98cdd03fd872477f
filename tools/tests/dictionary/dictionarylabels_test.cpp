// Box labels and descriptions of the field dictionary: the committed label
// data, the compiled module's dictionary and pages, and the compiler's checks
// on label lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "framework/moduledef/fieldinformation.h"
#include "testpaths.h"
#include "tools/lib/modc/compiler.h"
#include "tools/lib/modc/lexer.h"
#include "tools/lib/modc/resources.h"
#include "tools/tests/testing/moduledata.h"

namespace {

namespace fs = std::filesystem;
using modc::CompiledModule;

const fs::path kDataFolder = fs::path(FISCORA_SOURCE_DIR) / "moduledata";

struct LabelLine {
  std::string Group, Kind;
  int Field = 0;
  std::string Box, Description, Where;
};

// Every label line of the committed data, read with the sources' own lexer.
std::vector<LabelLine> CommittedLabels() {
  std::vector<LabelLine> labels;
  for (const auto& entry : fs::directory_iterator(kDataFolder / "dictionary")) {
    if (entry.path().extension() != ".txt") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    for (const modc::Directive& d : modc::ParseText(entry.path().filename().string(), text.str()))
      if (d.Keyword == "label")
        labels.push_back({d.Arg(0), d.Arg(1), std::stoi(d.Arg(2)), d.Arg(3), d.Arg(4), d.Where()});
  }
  return labels;
}

TEST(DictionaryLabelData, EveryBoxLabelBelongsToExactlyOneField) {
  std::vector<LabelLine> labels = CommittedLabels();
  std::map<std::pair<std::string, std::string>, std::string> boxes;  // (group, box) -> where
  std::set<std::tuple<std::string, std::string, int>> fields;
  for (const LabelLine& l : labels) {
    EXPECT_TRUE(fields.insert({l.Group, l.Kind, l.Field}).second) << l.Where << " labels a field twice";
    EXPECT_FALSE(l.Description.empty()) << l.Where;
    if (l.Box.empty()) continue;
    auto [it, added] = boxes.emplace(std::make_pair(l.Group, l.Box), l.Where);
    EXPECT_TRUE(added) << l.Where << ": box " << l.Box << " also at " << it->second;
  }
  // The filed boxes of the main return and the supplementary pages.
  EXPECT_GE(boxes.size(), 770u);
}

TEST(DictionaryLabelData, FiledBoxesCarryTheirLabels) {
  struct Case {
    const char* group;
    const char* kind;
    int field;
    const char* box;
  } cases[] = {
      {"SA100", "number", 2, "10.1"},        {"SA100", "text", 8, "11.14"},    {"SA100", "choice", 72, "13.1A"},
      {"SA100", "number", 120, "15.2A"},     {"SA100", "number", 96, "15A.1"}, {"SA100", "number", 128, "22.6"},
      {"SA100", "choice", 80, "22.5"},       {"SA101", "choice", 4, "1.39A"},  {"SA101", "number", 7, "1.18"},
      {"SA101M", "number", 52, "1M.52"},     {"SA102Page1", "text", 2, "2.1"}, {"SA102Page3", "number", 10, "2.76"},
      {"SA103", "number", 97, "3.4"},        {"SA103", "choice", 9, "3.94"},   {"SA103L", "number", 53, "3L.58A"},
      {"SA104", "number", 27, "4.75A"},      {"SA105", "number", 22, "5.22A"}, {"SA106Page2", "number", 2, "6.3A"},
      {"SA106Page5", "number", 10, "6.38"},  {"SA107", "choice", 0, "7.12A"},  {"SA108P1", "number", 0, "F1"},
      {"SA108Page8", "number", 12, "8.13B"}, {"SA109", "choice", 13, "9.33"},
  };
  std::vector<LabelLine> labels = CommittedLabels();
  for (const Case& c : cases) {
    auto it = std::find_if(labels.begin(), labels.end(), [&](const LabelLine& l) {
      return l.Group == c.group && l.Kind == c.kind && l.Field == c.field;
    });
    ASSERT_NE(it, labels.end()) << c.group << " " << c.kind << " " << c.field;
    EXPECT_EQ(it->Box, c.box) << c.group << " " << c.kind << " " << c.field;
  }
}

TEST(DictionaryLabelData, EveryFieldOnAPageHasACaptionAndItsLabel) {
  modc::IndexResource index;
  index.Read(CompiledModuleData().Module.at("INDEX"));
  modc::DictionaryResource dictionary;
  dictionary.Read(CompiledModuleData().Module.at("DICTIONARY"));
  int onPages = 0;
  for (int32_t slot = 0; slot < dictionary.Dictionary.Size(); ++slot) {
    const TFieldDictionaryItem* item = dictionary.Dictionary.ItemAt(slot);
    if (!item || item->Links.empty()) continue;
    ++onPages;
    EXPECT_FALSE(item->Description.empty()) << index.Groups.Item(item->Field.Form)->Name << " "
                                            << modc::KindName(item->Field.Kind) << " " << item->Field.Field;
  }
  EXPECT_GT(onPages, 0);

  for (const LabelLine& l : CommittedLabels()) {
    int16_t group = static_cast<int16_t>(index.Groups.IndexOfName(l.Group));
    uint8_t kind = l.Kind == "number" ? kQRefNumber : l.Kind == "text" ? kQRefText : kQRefChoice;
    TFieldDictionaryItem* item = dictionary.Dictionary.Find({group, 0, 0, static_cast<int16_t>(l.Field), kind});
    ASSERT_NE(item, nullptr) << l.Where;
    EXPECT_EQ(item->Description, l.Description) << l.Where;
    if (l.Box.empty()) continue;
    EXPECT_EQ(FieldKeyCode(item->LineKey), l.Box) << l.Where;
    // The page row that shows the field carries the same box number.
    ASSERT_FALSE(item->Links.empty()) << l.Where;
    auto* def = dynamic_cast<TFieldInformation*>(
        dictionary.FieldDefinitions.Find(TFieldInformation::MakeNumber(item->Links[0].Field, item->Links[0].Form)));
    ASSERT_NE(def, nullptr) << l.Where;
    EXPECT_EQ(std::string(def->BoxCode, 6), std::string(item->LineKey.Code, 6)) << l.Where;
  }
}

TEST(DictionaryLabelData, LineKeysLeadToOneField) {
  // Box codes repeat across forms (line form 0 outside the report
  // sequence); on each form that shows a box its code names one field.
  modc::DictionaryResource dictionary;
  dictionary.Read(CompiledModuleData().Module.at("DICTIONARY"));
  std::map<std::pair<int16_t, std::string>, TQReference> keys;
  for (int32_t slot = 0; slot < dictionary.Dictionary.Size(); ++slot) {
    const TFieldDictionaryItem* item = dictionary.Dictionary.ItemAt(slot);
    if (!item || !item->HasBoxCode()) continue;
    std::vector<int16_t> forms;
    for (const TXRef& link : item->Links) forms.push_back(link.Form);
    if (forms.empty()) forms.push_back(item->LineForm());
    for (int16_t form : forms) {
      auto [it, added] = keys.emplace(std::make_pair(form, FieldKeyCode(item->LineKey)), item->Field);
      EXPECT_TRUE(added || it->second == item->Field)
          << "form " << form << " box " << FieldKeyCode(item->LineKey) << " is field " << it->second.Form << ":"
          << it->second.Field << " and " << item->Field.Form << ":" << item->Field.Field;
    }
  }
}

// A small module: two groups ("Other" is group 0, "Page" group 1 in name
// order) and a form for each; the labels replace form 5's placeholder caption.
constexpr int16_t kPage = 1;
std::vector<modc::SourceFile> Fixture(const std::string& labels) {
  return {{"groups.txt",
           "resource INDEX\ngroup \"Page\" numbers=3 texts=1 choices=1\n"
           "group \"Other\" numbers=1\n"},
          {"index.txt", "resource INDEX\n"},
          {"forms.txt",
           "resource FORMS\nform 5 short=\"P\" groups=Page\n"
           "box \"\" field=0 caption=\"Number 0\"\nbox \"17\" field=1 caption=\"Own caption\"\n"
           "form 6 short=\"O\" groups=Other\nbox \"\" field=0 caption=\"Other amount\"\n"},
          {"labels.txt", "resource LABELS\n" + labels}};
}

std::string CompileError(const std::string& labels) {
  try {
    modc::CompileSources(Fixture(labels));
  } catch (const modc::ESourceError& e) {
    return e.what();
  }
  return "(compiled)";
}

TEST(DictionaryLabels, LabelsGiveItemsAndPageRowsTheirBoxAndCaption) {
  CompiledModule module =
      modc::CompileSources(Fixture("label Page number 0 \"10.1\" \"Interest received gross\"\n"
                                   "label Page number 1 \"\" \"Described only\"\n"
                                   "label Page number 2 \"10.3\" \"Not on a page\"\n"));
  modc::DictionaryResource dictionary;
  dictionary.Read(module.Module.at("DICTIONARY"));

  TFieldDictionaryItem* labelled = dictionary.Dictionary.Find({kPage, 0, 0, 0, kQRefNumber});
  ASSERT_NE(labelled, nullptr);
  EXPECT_EQ(labelled->Description, "Interest received gross");
  // Forms outside the report sequence key their boxes with form 0, as box
  // codes are looked up.
  EXPECT_EQ(labelled->LineKey, MakeFieldKeyFromCode(0, "10.1"));
  auto* def = dynamic_cast<TFieldInformation*>(dictionary.FieldDefinitions.Find(TFieldInformation::MakeNumber(1, 5)));
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(std::string(def->BoxCode, 6), "0010.1");

  // A label without a box keeps the page's own box number.
  TFieldDictionaryItem* described = dictionary.Dictionary.Find({kPage, 0, 0, 1, kQRefNumber});
  ASSERT_NE(described, nullptr);
  EXPECT_EQ(described->Description, "Described only");
  EXPECT_EQ(FieldKeyCode(described->LineKey), "17");

  // A labelled field that no page shows gets an item with no links, its box
  // on the first form that shows its group.
  TFieldDictionaryItem* hidden = dictionary.Dictionary.Find({kPage, 0, 0, 2, kQRefNumber});
  ASSERT_NE(hidden, nullptr);
  EXPECT_TRUE(hidden->Links.empty());
  EXPECT_EQ(hidden->LineKey, MakeFieldKeyFromCode(0, "10.3"));
  EXPECT_EQ(hidden->Description, "Not on a page");

  // The page shows the label in place of the placeholder caption.
  const std::vector<uint8_t>& page = module.Module.at("5");
  auto contains = [&](const std::string& text) {
    return std::search(page.begin(), page.end(), text.begin(), text.end()) != page.end();
  };
  EXPECT_TRUE(contains("Interest received gross"));
  EXPECT_TRUE(contains("10.1"));
  EXPECT_FALSE(contains("Number 0"));
  EXPECT_TRUE(contains("Described only"));
  EXPECT_FALSE(contains("Own caption"));
  // The other form's unlabelled field keeps its caption.
  const std::vector<uint8_t>& other = module.Module.at("6");
  const std::string own = "Other amount";
  EXPECT_NE(std::search(other.begin(), other.end(), own.begin(), own.end()), other.end());
}

TEST(DictionaryLabels, RefusesLabelsThatDoNotFit) {
  const std::pair<std::string, std::string> cases[] = {
      {"label Page number 0 \"1\" \"A\"\n", "(compiled)"},
      {"label Nowhere number 0 \"1\" \"A\"\n", "labels.txt:2: label: no group named Nowhere"},
      {"label Page number 3 \"1\" \"A\"\n", "group Page has no number field 3 (it has 3)"},
      {"label Page text 1 \"1\" \"A\"\n", "has no text field 1"},
      {"label Page amount 0 \"1\" \"A\"\n", "amount"},
      {"label Page number 0 \"1\" \"A\"\nlabel Page number 0 \"2\" \"B\"\n",
       "labels.txt:3: label: Page number 0 is already labelled at labels.txt:2"},
      {"label Page number 0 \"1\" \"A\"\nlabel Page number 1 \"1\" \"B\"\n", "box 1 already belongs to Page number 0"},
      {"label Page number 0 \"1234567\" \"A\"\n", "at most six characters"},
      {"label Page number 0 \"\" \"\"\n", "a box, a description or both"},
      {"label Page number 0 \"1\"\n", "label"},
      {"item Page number 0 \"1\" \"A\"\n", "a LABELS resource holds label lines"},
      // A box line that gives its own number must agree with the label.
      {"label Page number 1 \"9\" \"B\"\n", "forms.txt:4: box: box 17 is box 9 in the field's label"},
  };
  for (const auto& [labels, expected] : cases) {
    std::string message = CompileError(labels);
    EXPECT_NE(message.find(expected), std::string::npos) << labels << " -> " << message;
  }
  // The same box number in two groups is two boxes.
  EXPECT_EQ(CompileError("label Page number 0 \"1\" \"A\"\nlabel Other number 0 \"1\" \"B\"\n"), "(compiled)");
}

}  // namespace
