// The module data compiler and dumper over the committed sources and small
// fixtures: shapes of the data, cross-resource checks, round trips and the
// build checks that refuse a broken source.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "framework/filer.h"
#include "framework/moduledef/fieldinformation.h"
#include "framework/moduledef/resourceattached.h"
#include "framework/pageformat/pagedata.h"
#include "framework/stream.h"
#include "testpaths.h"
#include "tools/lib/modc/compiler.h"
#include "tools/lib/modc/formicons.h"
#include "tools/lib/modc/resources.h"
#include "tools/lib/moddump/dump.h"
#include "tools/lib/pagegen/bitmaps.h"
#include "tools/tests/modc/testing/fixture.h"
#include "tools/tests/testing/moduledata.h"

namespace {

using modc::CompiledModule;
using modc::testing::CompileError;
using modc::testing::Fixture;

// Checks the module data compiler from both ends. The ModuleData tests take the one module that
// CompiledModuleData supplies, read its resources back into their own types and compare them with
// known shapes and with each other. The ModuleCompiler tests build small modules from the text
// Fixture supplies, and look either at the resources that come out or at the message CompileError
// returns. Group numbers, form numbers and combination numbers are the keys that tie INDEX,
// LANGUAGEINDEX, DICTIONARY and the page resources together, so most checks follow such a key from
// one resource into another.
TEST(ModuleData, DataStructureHasTheReturnsGroupsInNameOrder) {
  modc::IndexResource index;
  index.Read(CompiledModuleData().Module.at("INDEX"));
  // Stops the test on a mismatch, because the table below asks for groups by number up to 150, the
  // last of 151 counted from 0.
  ASSERT_EQ(index.Groups.Count(), 151);
  struct Shape {
    int32_t number;
    const char* name;
    uint8_t flags;
    int16_t choices, texts, numbers;
  };
  // The numbers are positions in name order, so adding or renaming a group moves the ones after
  // it. Digits sort before letters and capitals by their code, which puts SA100 at 28, SAInfo at
  // 149 and SASummary last at 150.
  const Shape shapes[] = {
      {0, "ARA", kGroupHasCopies, 0, 0, 12},
      {28, "SA100", 0, 108, 78, 132},
      {150, "SASummary", 0, 15, 50, 278},
      {149, "SAInfo", 0, 12, 50, 10},
      {7, "IR203CarAvailability", kGroupHasCopies | kGroupHasRows, 0, 0, 3},
      {27, "P11D", kGroupHasRows, 50, 50, 100},
  };
  for (const Shape& s : shapes) {
    const TDataStructureItem* g = index.Groups.Item(s.number);
    EXPECT_EQ(g->Name, s.name);
    EXPECT_EQ(g->Attributes.Flags, s.flags) << s.name;
    EXPECT_EQ(g->Attributes.ChoiceCount, s.choices) << s.name;
    EXPECT_EQ(g->Attributes.TextCount, s.texts) << s.name;
    EXPECT_EQ(g->Attributes.NumberCount, s.numbers) << s.name;
  }
  // The employment family shares one copy family.
  for (const char* name : {"SA101", "IR124", "IR204", "SA101WS"})
    EXPECT_EQ(index.Groups.Item(index.Groups.IndexOfName(name))->Attributes.GroupId, 47) << name;
  // A car's table of unavailable periods gains and loses copies with the car.
  const int32_t car = index.Groups.IndexOfName("IR203");
  const int32_t periods = index.Groups.IndexOfName("IR203CarAvailability");
  EXPECT_EQ(index.Groups.Item(periods)->Attributes.GroupId, index.Groups.Item(car)->Attributes.GroupId);
  // An equal GroupId alone does not prove the link: some single combination must also list both
  // groups, so the loop looks for both numbers in the same list.
  bool carFamily = false;
  for (int32_t i = 0; i < index.Combinations.Count(); ++i) {
    const TGroupIDList& ids = index.Combinations.Item(i)->GroupIds;
    carFamily |=
        std::find(ids.begin(), ids.end(), car) != ids.end() && std::find(ids.begin(), ids.end(), periods) != ids.end();
  }
  EXPECT_TRUE(carFamily);
  EXPECT_EQ(index.Version, 19);
  // The audit form and the default form are form numbers, not positions.
  // FormsShowTheirGroupsAndHavePages finds 456 as the audit summary and 11 as the form that shows
  // SA100.
  EXPECT_EQ(index.AuditForm, 456);
  EXPECT_EQ(index.DefaultForm, 11);
  EXPECT_EQ(index.BaseModule, -1);
  // One entry only: form 9, which shows the group SAInfo.
  EXPECT_EQ(index.FormOrder.Values(), std::vector<int32_t>{9});
  EXPECT_EQ(index.Printers.Count(), 3);
  // Must hold before Jobs(1), the second job, is dereferenced.
  ASSERT_EQ(index.PrintJobs.Count(), 2);
  EXPECT_EQ(index.PrintJobs.Jobs(1)->Name, "SAFBIV2");
  EXPECT_EQ(index.ToolBar.Count(), 2);
  EXPECT_EQ(index.Icons.List().Count(), 34);
  EXPECT_EQ(index.IndexValue7, 1);
}

// LANGUAGEINDEX is kept both with the module and with the separate language resources. Each copy
// carries the checksum of the group structure, so a change to the groups has to reach both.
TEST(ModuleData, LanguageIndexMatchesTheDataStructure) {
  modc::IndexResource index;
  index.Read(CompiledModuleData().Module.at("INDEX"));
  modc::LanguageIndexResource language;
  language.Read(CompiledModuleData().Module.at("LANGUAGEINDEX"));
  // The checksum is worked out afresh from the groups just read, so a language index made for
  // another structure shows up here.
  EXPECT_EQ(language.Checksum, index.Groups.GetChecksum());
  EXPECT_EQ(language.LanguageId, 2308);
  EXPECT_EQ(language.Categories.Count(), 12);
  EXPECT_EQ(language.Monitors.Count(), 3);
  EXPECT_EQ(language.ShortCuts.Count(), 1);
  EXPECT_EQ(language.HelpFiles.GetString(0), "Ret2003.CHM");

  modc::LanguageIndexResource french;
  french.Read(CompiledModuleData().Language.at("LANGUAGEINDEX"));
  EXPECT_EQ(french.LanguageId, 3084);
  // The two languages must agree on the structure even though their texts and language ids differ.
  EXPECT_EQ(french.Checksum, language.Checksum);
  // The structure itself travels only with the module; the language resources hold no INDEX of
  // their own.
  EXPECT_FALSE(CompiledModuleData().Language.count("INDEX"));
}

// Ties three things together by number: the form in the language index, the group it shows in
// INDEX, and the page stored under the form's number as its resource name.
TEST(ModuleData, FormsShowTheirGroupsAndHavePages) {
  modc::IndexResource index;
  index.Read(CompiledModuleData().Module.at("INDEX"));
  modc::LanguageIndexResource language;
  language.Read(CompiledModuleData().Module.at("LANGUAGEINDEX"));
  const std::pair<int32_t, const char*> known[] = {{9, "SAInfo"}, {11, "SA100"}, {28, "SA101"}, {30, "SA101M"},
                                                   {39, "SA103"}, {41, "SA104"}, {42, "SA105"}};
  for (auto [number, group] : known) {
    // Find gives the abstract form type, so the cast yields null both for a missing form and for
    // one of another class. Either ends the test before the pointer is used.
    auto* form = dynamic_cast<TFormInformation*>(language.Forms.Find(number));
    ASSERT_NE(form, nullptr) << number;
    ASSERT_FALSE(form->GroupIds.empty());
    // The first group id is the form's main group and is an index into the groups of INDEX, so
    // form 9 leads to SAInfo.
    EXPECT_EQ(index.Groups.Item(form->GroupIds[0])->Name, group);
  }
  auto* audit = language.Forms.Find(456);
  ASSERT_NE(audit, nullptr);
  EXPECT_EQ(audit->GetFormKind(), kFormKindAuditSummary);

  int pages = 0;
  for (int32_t i = 0; i < language.Forms.Count(); ++i) {
    TFormInformationAbstract* form = language.Forms.Entry(i);
    // A page resource is named by the form number in decimal, so form 11 has its page under "11".
    // The lookup may fail here; the cases below decide whether that is right.
    auto it = CompiledModuleData().Module.find(std::to_string(form->Number));
    // Interview sections have pages of their own kind (their tests read them).
    if (form->GetFormKind() == kFormKindInterviewSection) continue;
    // For these five numbers a page must be absent, so a page compiled for one of them fails the
    // test just as a missing page does for the others.
    if (form->Number >= 454 && form->Number <= 458) {  // the summaries the host draws
      EXPECT_EQ(it, CompiledModuleData().Module.end()) << form->Number;
      continue;
    }
    ASSERT_NE(it, CompiledModuleData().Module.end()) << "no page for form " << form->Number;
    // An empty resource would make the look at its first byte undefined.
    ASSERT_FALSE(it->second.empty());
    EXPECT_EQ(it->second[0], 1);
    THTMLData page;
    // The filer takes ownership of the stream made over the page's bytes, so nothing has to be
    // freed by hand.
    TKBFiler filer(std::make_unique<TMemoryStream>(it->second));
    page.Load(filer);
    // Loading without an error is not enough: leftover bytes would mean that the reader and the
    // writer disagree about the layout.
    EXPECT_EQ(filer.Remaining(), 0) << form->Number;
    ++pages;
  }
  // A floor rather than an exact count, so forms can be added freely while a loop that skipped
  // nearly everything would still fail.
  EXPECT_GT(pages, 110);
}

// The client counts, adds and finds a multi-copy form's copies through the
// combination its group id names: that combination must hold the form's
// first group, or the form's copies are never made.
TEST(ModuleData, EveryMultiCopyFormNamesTheCombinationOfItsGroup) {
  modc::IndexResource index;
  index.Read(CompiledModuleData().Module.at("INDEX"));
  modc::LanguageIndexResource language;
  language.Read(CompiledModuleData().Module.at("LANGUAGEINDEX"));
  int multiCopy = 0;
  for (int32_t i = 0; i < language.Forms.Count(); ++i) {
    auto* form = dynamic_cast<TFormInformation*>(language.Forms.Entry(i));
    // Forms of another class, single forms and forms with no group have no copies to find, so they
    // are passed over and not counted.
    if (form == nullptr || !form->IsMultiCopy() || form->GroupIds.empty()) continue;
    ++multiCopy;
    const int16_t combination = form->GetGroupId();
    // The group id is used as an index on the next line, so both ends of the range are checked
    // first; a form left at a negative id stops here with its number.
    ASSERT_TRUE(combination >= 0 && combination < index.Combinations.Count()) << form->Number;
    const std::vector<int16_t>& groups = index.Combinations.Item(combination)->GroupIds;
    EXPECT_NE(std::find(groups.begin(), groups.end(), form->GroupIds.front()), groups.end())
        << "form " << form->Number << " names combination " << combination;
  }
  // Keeps the test from passing merely because the filter above let no form through.
  EXPECT_GT(multiCopy, 30);
}

// A dictionary item is found by its field reference and lists the places where the field is shown.
// The test follows one field by hand, then checks the totals over the whole dictionary.
TEST(ModuleData, DictionaryPlacesEveryBoxOnItsPage) {
  modc::DictionaryResource dictionary;
  dictionary.Read(CompiledModuleData().Module.at("DICTIONARY"));
  // This counts slots and not fields: ItemAt gives null for an empty slot, as the loop further
  // down allows for.
  EXPECT_EQ(dictionary.Dictionary.Size(), 16411);
  modc::IndexResource index;
  index.Read(CompiledModuleData().Module.at("INDEX"));
  // SA101 box 1.15 is number 11 of the employment group, calculated.
  TQReference ref{static_cast<int16_t>(index.Groups.IndexOfName("SA101")), 0, 0, 11, kQRefNumber};
  // The reference reads group, two zeros, field number and kind. The field number counts from 0
  // within its kind, so the same number can also name a text or a choice.
  TFieldDictionaryItem* item = dictionary.Dictionary.Find(ref);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->EntryKind, kEntryKindCalculated);
  EXPECT_EQ(FieldKeyCode(item->LineKey), "1.15");
  // Its home is its form; the guide's question is a second place.
  ASSERT_FALSE(item->Links.empty());
  // The first link is the main place, and form 28 is the one that shows SA101.
  EXPECT_EQ(item->Links[0].Form, 28);
  // A definition's key joins the field's position on the form with the form number, both taken
  // from the link, so the link and the definition have to agree.
  auto* def =
      dictionary.FieldDefinitions.Find(TFieldInformation::MakeNumber(item->Links[0].Field, item->Links[0].Form));
  ASSERT_NE(def, nullptr);
  // Every place of a field on a page is one field definition.
  std::size_t places = 0;
  // Empty slots are skipped, and a field shown on two forms adds two places.
  for (int32_t slot = 0; slot < dictionary.Dictionary.Size(); ++slot)
    if (TFieldDictionaryItem* entry = dictionary.Dictionary.ItemAt(slot)) places += entry->Links.size();
  // The two counters differ: this one stays 0 even though a definition was found above, and
  // FieldDefinitionCount gives the number to compare with the places.
  EXPECT_EQ(dictionary.FieldDefinitions.Count(), 0);
  EXPECT_EQ(static_cast<std::size_t>(dictionary.FieldDefinitions.FieldDefinitionCount()), places);
}

// The "unused" lines of the form sources: fields nothing reads or writes.
int DeclaredUnusedFields() {
  // Works on the source text and not on compiled data, which gives the test below a figure that
  // does not come from the compiler.
  int count = 0;
  // Looks at the files directly in the folder and does not go down into subfolders.
  for (const auto& entry : std::filesystem::directory_iterator(std::string(FISCORA_SOURCE_DIR) + "/moduledata/forms")) {
    std::ifstream in(entry.path());
    // A line counts only if "unused " stands at its very start: rfind with position 0 can match
    // nowhere else. An indented or commented line is therefore not counted, and each matching line
    // stands for one field.
    for (std::string line; std::getline(in, line);) count += line.rfind("unused ", 0) == 0 ? 1 : 0;
  }
  return count;
}

// Walks every field that INDEX declares, kind by kind, and asks the dictionary where it is shown.
// A field with no dictionary item must be balanced by an "unused" line in the sources.
TEST(ModuleData, EveryFieldOfEveryGroupIsOnAPageUnlessDeclaredUnused) {
  modc::IndexResource index;
  index.Read(CompiledModuleData().Module.at("INDEX"));
  modc::DictionaryResource dictionary;
  dictionary.Read(CompiledModuleData().Module.at("DICTIONARY"));
  int fields = 0, offThePages = 0;
  for (int16_t g = 0; g < index.Groups.Count(); ++g) {
    const TDataStructureAttributes& a = index.Groups.Item(g)->Attributes;
    // The counts in the group's attributes give the valid field numbers: a group with 3 numbers
    // has number fields 0, 1 and 2.
    for (auto [kind, count] : {std::pair<uint8_t, int16_t>{kQRefText, a.TextCount},
                               {kQRefNumber, a.NumberCount},
                               {kQRefChoice, a.ChoiceCount}}) {
      // The total goes up in the loop header, so a field that leaves through continue below is
      // still counted.
      for (int16_t field = 0; field < count; ++field, ++fields) {
        TFieldDictionaryItem* item = dictionary.Dictionary.Find({g, 0, 0, field, kind});
        if (!item) {
          ++offThePages;  // an unused field has no place on a page, so no dictionary item
          continue;
        }
        bool onPage = false;
        // One link to a form that has a page resource is enough. Links to forms without a page do
        // not count, since nobody would see the field there.
        for (const TXRef& link : item->Links)
          onPage |= CompiledModuleData().Module.count(std::to_string(link.Form)) > 0;
        EXPECT_TRUE(onPage) << index.Groups.Item(g)->Name << " " << modc::KindName(kind) << " " << field;
      }
    }
  }
  EXPECT_EQ(fields, 4754);
  // Only the totals are compared. Leaving a field off the pages without declaring it, or declaring
  // one that has an item, upsets the balance.
  EXPECT_EQ(offThePages, DeclaredUnusedFields());
  // A group that the return's pages do not show has a working sheet of its
  // own: the employment benefits sheet, a page per copy of the family.
  modc::LanguageIndexResource language;
  language.Read(CompiledModuleData().Module.at("LANGUAGEINDEX"));
  auto* sheet = dynamic_cast<TFormInformation*>(language.Forms.Find(99));
  ASSERT_NE(sheet, nullptr);
  // at() throws on an empty list, so a sheet without groups fails the test instead of reading past
  // the end.
  EXPECT_EQ(index.Groups.Item(sheet->GroupIds.at(0))->Name, "IR124");
  // The employment family's combination links its page and its sheets.
  bool family = false;
  // Any combination that links form 99 will do; the test does not rely on its number.
  for (int32_t i = 0; i < index.Combinations.Count(); ++i)
    for (const TXRef& link : index.Combinations.Item(i)->Links) family |= link.Form == 99;
  EXPECT_TRUE(family);
}

// The dump has to be a complete source form of the data: compiling it must give the same set of
// names and, for each, the same bytes. The module and its language resources are checked
// separately.
TEST(ModuleData, EveryResourceDumpsToTextThatCompilesToTheSameBytes) {
  for (const auto* resources : {&CompiledModuleData().Module, &CompiledModuleData().Language}) {
    std::string text = moddump::DumpResources(*resources);
    modc::ResourceMap again = modc::CompileDump("dump", text);
    // Equal sizes rule out extra resources, which the loop over the original names would not
    // notice; at() in that loop throws for a missing one.
    ASSERT_EQ(again.size(), resources->size());
    for (const auto& [name, bytes] : *resources) EXPECT_EQ(again.at(name), bytes) << name;
  }
}

// The resources are stored under capital names but asked for in lower case, so the lookup must
// ignore case. "11" has no letters and stands for the pages.
TEST(ModuleData, ResourcesAreFoundByLowerCaseName) {
  ModuleHandle module = ResourceModule::FromBytes(CompiledModuleData().ModuleBlob());
  TResourceAttached container(module, "ret2003");
  for (const char* name : {"index", "languageindex", "dictionary", "md_16x16_hn", "11"}) {
    // OpenFiler hands over a raw pointer, and the unique_ptr takes charge of freeing it.
    std::unique_ptr<TKBFiler> filer(container.OpenFiler(name, 0));
    ASSERT_NE(filer, nullptr) << name;
    std::string upper = name;
    // toupper is undefined for negative values, hence the step through unsigned char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(filer->Size(), static_cast<int64_t>(CompiledModuleData().Module.at(upper).size())) << name;
  }
}

// Each case breaks one reference between source lines. The first is a correct source that must
// compile, which shows that the shared form line is not itself what gets refused.
TEST(ModuleCompiler, RefusesNamesThatDoNotExist) {
  const std::string form = "form 5 short=\"P\" groups=Page\n";
  struct Case {
    std::string index, forms, expected;
  } cases[] = {
      {"", form + "box \"1\" field=1 caption=\"Box\"\n", "(compiled)"},
      {"", "form 5 groups=Missing\n", "forms.txt:2: form: no group named Missing"},
      {"", form + "box \"1\" field=2 caption=\"Box\"\n",
       "forms.txt:3: box: group Page has no number field 2 (it has 2)"},
      {"", form + "box \"1\" field=1 kind=text caption=\"Box\"\n", "has no text field 1"},
      {"", form + "box \"1\" field=0 group=Nowhere caption=\"Box\"\n", "no group named Nowhere"},
      {"", form + "table \"T\" group=Rows\ncolumn \"C\" field=3\n", "group Rows has no number field 3"},
      {"indexlist 5,6\n", form, "indexlist names form 6, which has no form definition"},
      {"toolbar form=7\n", form, "toolbar names form 7"},
      {"", form + "box \"1\" field=0 colour=red caption=\"Box\"\n", "unknown option colour"},
      {"", form + "box \"1\" field=1 caption=\"Box\" drill=9\n", "drill=9: no such form"},
      {"", form + "form 5 short=\"Q\"\n", "form 5 is defined twice"},
  };
  // The expected text may stand anywhere in the message, so the cases without a file and line
  // leave the position open.
  for (const Case& c : cases) {
    std::string message = CompileError(Fixture(c.index, c.forms));
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
}

// An INDEX directive that fails after its record is made frees the record
// (the sanitizer build's leak check sees any that is lost).
TEST(ModuleCompiler, RefusesMalformedIndexDirectives) {
  // A valid form, so that whatever is refused comes from the index line under test.
  const std::string form = "form 5 short=\"P\" groups=Page\n";
  struct Case {
    std::string index, expected;
  } cases[] = {
      {"group Other kind=bogus\n", "kind is page, table, copies or tablecopies, not bogus"},
      {"group Page\n", "group Page is defined twice"},
      {"division D data=zz\n", "data: "},
      {"edi group=1 element=2 data=0\n", "data: "},
      {"price P data=0102\n", "data: 3 bytes in hexadecimal expected"},
      {"printer P string=x\n", "printer: "},
      {"toolbar form=x\n", "toolbar: "},
      {"jobitem form=5\n", "comes before any printjob"},
      {"default ref=0:0:0:0:0 amount=x\n", "bad amount x"},
      {"combination groups=Nowhere\n", "no group named Nowhere"},
  };
  // The index line is printed along with the message, because several cases expect no more than a
  // directive's name.
  for (const Case& c : cases) {
    const std::string message = CompileError(Fixture(c.index, form));
    EXPECT_NE(message.find(c.expected), std::string::npos) << c.index << message;
  }
}

// A directive is only allowed under the right resource line and after the directive it belongs to.
// Whole file lists are given where the fixture's own resource lines would hide the mistake.
TEST(ModuleCompiler, RefusesDirectivesOutOfTheirPlace) {
  const struct {
    std::vector<modc::SourceFile> files;
    std::string expected;
  } cases[] = {
      {{{"a.txt", "string 1 \"x\"\n"}}, "a.txt:1: string: comes before any resource line"},
      {{{"a.txt", "resource BOGUS\n"}},
       "sources hold INDEX, LANGUAGEINDEX, STRINGS, HELPCONTEXTS, KEYWORDLIST, LABELS, INTERVIEW, FORMS, MODULEICON, "
       "not BOGUS"},
      {{{"a.txt", "resource STRINGS\nkeyword \"x\" 5\n"}}, "a STRINGS resource holds string lines"},
      {{{"a.txt", "resource LANGUAGEINDEX\nform 5\n"}}, "forms belong in a FORMS resource"},
      {Fixture("", "box \"1\" field=1 caption=\"Box\"\n"), "forms.txt:2: box: comes before any form"},
      {Fixture("", "form 5 groups=Page\ncolumn \"C\" field=0\n"), "a column comes after a table"},
      {Fixture("", "form 5 groups=Page\nframe \"F\"\n"), "not a form directive"},
  };
  for (const auto& c : cases) {
    const std::string message = CompileError(c.files);
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
}

// A form prints on the printer class its line names, else on its
// category's, else on the first; it shows the icon it names, drawn one
// letter a pixel, plain and lightened; the compiler refuses what it cannot
// draw or name.
TEST(ModuleCompiler, FormsTakeTheirPrinterClassesAndDrawnIcons) {
  // Builds a 16 by 16 icon with a single red pixel at the top left, the rest transparent, so that
  // the first two pixels of the image show both cases.
  std::string icons = "palette . none\npalette r \"#FF0000\"\nicon \"red\"\n";
  for (int row = 0; row < 16; ++row)
    icons += row == 0 ? "pixels \"r...............\"\n" : "pixels \"................\"\n";
  // Printer classes are numbered in the order of their lines from 0: Jacket is 0 and Forms is 1.
  const std::string index = "printer \"Jacket\" string=1\nprinter \"Forms\" string=2\n" + icons;
  std::vector<modc::SourceFile> files =
      Fixture(index,
              "form 5 short=\"P\" groups=Page category=1 icon=red\nform 6 nopage short=\"Q\" printer=\"Forms\"\n"
              "form 7 nopage short=\"R\" category=2\n");
  // Only the second category names a printer, so form 5 can reach class 1 only through its
  // category, while form 6 gets there by its own line.
  files.push_back({"language.txt", "resource LANGUAGEINDEX\ncategory \"A\"\ncategory \"B\" printer=\"Forms\"\n"});
  CompiledModule module = modc::CompileSources(files);
  modc::IndexResource read;
  read.Read(module.Module.at("INDEX"));
  ASSERT_EQ(read.Icons.List().Count(), 1);
  ASSERT_EQ(read.IconsHot.List().Count(), 1);
  // Pixels are held as alpha, red, green, blue: "#FF0000" gains a full alpha and becomes
  // 0xFFFF0000, while the palette's "none" becomes 0.
  EXPECT_EQ(read.Icons.List().Images[0][0], 0xFFFF0000u);
  EXPECT_EQ(read.IconsHot.List().Images[0][0], modc::HighlightedPixel(0xFFFF0000u));
  // Without this line the test would also pass if highlighting left the colour as it was.
  EXPECT_NE(read.IconsHot.List().Images[0][0], 0xFFFF0000u);
  EXPECT_EQ(read.Icons.List().Images[0][1], 0u) << "transparent";
  modc::LanguageIndexResource language;
  language.Read(module.Module.at("LANGUAGEINDEX"));
  // The cast is unchecked and a missing form would give null, so use this only for the forms 5, 6
  // and 7 defined above.
  const auto form = [&](int number) { return static_cast<TFormInformation*>(language.Forms.Find(number)); };
  EXPECT_EQ(form(5)->Attributes.Attribute27, 1) << "its category's class";
  EXPECT_EQ(form(6)->Attributes.Attribute27, 1) << "the class its line names";
  EXPECT_EQ(form(7)->Attributes.Attribute27, 0) << "a category naming none: the first";
  EXPECT_EQ(form(5)->GetImageIndex(), 0);
  // Form 6 names no icon and gets the marker value, since 0 is already the first image.
  EXPECT_EQ(form(6)->GetImageIndex(), kNoFormImage);

  const struct {
    // The first two cases use the valid index, so the fault lies in the form. The others spoil the
    // drawing itself: one row where 16 are needed, a row of 3 letters, a letter the palette lacks,
    // and a colour that is not in hexadecimal.
    std::string index, forms, expected;
  } refused[] = {
      {index, "form 5 printer=\"Letters\"\n", "no printer class is named Letters"},
      {index, "form 5 icon=blue\n", "no icon is drawn as blue"},
      {"palette . none\nicon \"x\"\npixels \"................\"\n", "form 5\n", "icon x has 1 of its 16 rows"},
      {"palette r \"#FF0000\"\nicon \"x\"\npixels \"rrr\"\n", "form 5\n", "a row is 16 letters"},
      {"palette . none\nicon \"x\"\npixels \"q...............\"\n", "form 5\n", "the palette has no q"},
      {"palette r red\n", "form 5\n", "a colour is #RRGGBB or none, not red"},
  };
  for (const auto& c : refused) {
    const std::string message = CompileError(Fixture(c.index, c.forms));
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
}

// The module's icon is drawn at 16 and 24 pixels and becomes its eight
// bitmaps; without a drawing the module carries none. The compiler refuses
// a drawing it cannot make the eight from.
TEST(ModuleCompiler, TheModuleIconDrawingBecomesItsEightBitmaps) {
  // Draws a filled square whose bottom left pixel is the given letter. The size is added to the
  // name, so the drawings for 16 and 24 pixels do not clash.
  const auto drawing = [](int size, char corner, const std::string& name = "icon") {
    std::string text = "icon \"" + name + std::to_string(size) + "\" size=" + std::to_string(size) + "\n";
    for (int row = 0; row < size; ++row)
      text += "pixels \"" + std::string(1, row + 1 == size ? corner : 'r') + std::string(size - 1, 'r') + "\"\n";
    return text;
  };
  const std::string palette = "resource MODULEICON\npalette . none\npalette r \"#C02020\"\n";
  std::vector<modc::SourceFile> files = Fixture("", "form 5 nopage\n");
  // The same files without the drawing come first, to show that the bitmaps come from the drawing
  // and not from the fixture.
  EXPECT_EQ(modc::CompileSources(files).Module.count("MD_16X16_LN"), 0u);
  files.push_back({"moduleicon.txt", palette + drawing(16, '.') + drawing(24, '.')});
  const CompiledModule module = modc::CompileSources(files);
  std::size_t icons = 0;
  // Counts by prefix, so an unexpected ninth bitmap would be noticed too.
  for (const auto& [name, bytes] : module.Module) icons += name.rfind("MD_", 0) == 0 ? 1 : 0;
  EXPECT_EQ(icons, 8u);
  std::vector<uint32_t> large(24 * 24, 0xFFC02020u);
  // Rows run from the top, so the last row starts at 23 * 24 = 552. A picture turned upside down
  // would put the gap at 0 and fail the comparison.
  large[23 * 24] = 0;  // the bottom left pixel, transparent
  // The two bitmaps come from the same pixels and differ only in the last argument, 24 here and 8
  // on the next line.
  EXPECT_EQ(module.Module.at("MD_24X24_HN"), pagegen::EncodeBitmap(large, 24, 24, 24));
  EXPECT_EQ(module.Module.at("MD_24X24_LN"), pagegen::EncodeBitmap(large, 24, 24, 8));
  EXPECT_NE(module.Module.at("MD_16X16_LN"), module.Module.at("MD_16X16_LH"));
  EXPECT_EQ(module.Language.count("MD_16X16_LN"), 1u) << "the icons belong to the language";

  // The second case gives the repeated drawing another name, so it is the size that is refused and
  // not a duplicate name. The last one puts a valid INDEX line under the wrong resource.
  const struct {
    std::string source, expected;
  } refused[] = {
      {palette + drawing(16, 'r'), "the module icon is not drawn at 24 pixels"},
      {palette + drawing(16, 'r') + drawing(24, 'r') + drawing(24, 'r', "again"),
       "the module icon is drawn once at 24 pixels"},
      {palette + drawing(20, 'r'), "the module icon is drawn at 16 and 24 pixels"},
      {palette + "icon \"x\" size=24\npixels \"rr\"\n", "a row is 24 letters"},
      {palette + "version 19\n", "a MODULEICON resource holds palette, icon and pixels lines"},
  };
  for (const auto& c : refused) {
    std::vector<modc::SourceFile> bad = Fixture("", "form 5 nopage\n");
    bad.push_back({"moduleicon.txt", c.source});
    const std::string message = CompileError(bad);
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
}

// Follows two boxes through all that they produce: a dictionary item, a field definition, a page
// for each form and the form's entry in the language index.
TEST(ModuleCompiler, BoxesBecomeDictionaryItemsFieldDefinitionsAndPages) {
  CompiledModule module =
      modc::CompileSources(Fixture("",
                                   "form 5 short=\"P\" caption=\"Page\" groups=Page\n"
                                   "box \"2.1\" field=1 caption=\"Total\" calc whole\n"
                                   "box \"2.2\" field=0 kind=choice choices=\"1:Yes,0:No\" caption=\"Ticked\"\n"
                                   "form 6 short=\"Q\" groups=Page\nbox \"9\" field=1 caption=\"Box\"\n"));
  modc::DictionaryResource dictionary;
  dictionary.Read(module.Module.at("DICTIONARY"));
  // Page comes before Rows in name order and so is group 0; field 1 is its second number.
  TFieldDictionaryItem* total = dictionary.Dictionary.Find({0, 0, 0, 1, kQRefNumber});
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->Description, "Total");
  EXPECT_EQ(total->FieldFlags, kFieldWholeNumber);
  EXPECT_EQ(total->EntryKind, kEntryKindCalculated);
  // Shown on form 6 as well: a secondary place.
  ASSERT_EQ(total->Links.size(), 2u);
  // A link holds the kind of place, the form and the box's position on that form counted from 1.
  // The order of the links matters: the main place on form 5 comes before the one on form 6.
  EXPECT_EQ(total->Links[0], (TXRef{kXRefMainPlace, 5, 1}));
  EXPECT_EQ(total->Links[1], (TXRef{kXRefSecondaryPlace, 6, 1}));
  TFieldDictionaryItem* ticked = dictionary.Dictionary.Find({0, 0, 0, 0, kQRefChoice});
  ASSERT_NE(ticked, nullptr);
  // Each choice is its value as a byte, its text and a zero, and one more zero ends the list: 01
  // Yes 00, then 00 No 00, then 00, ten bytes in all. The length must be given because the text
  // contains zeros.
  EXPECT_EQ(ticked->FormatText, std::string("\x01Yes\0\0No\0\0", 10));
  // Position 2 on form 5 is the choice box, the second one defined there.
  EXPECT_NE(dictionary.FieldDefinitions.Find(TFieldInformation::MakeNumber(2, 5)), nullptr);
  EXPECT_TRUE(module.Module.count("5"));
  EXPECT_TRUE(module.Module.count("6"));
  modc::LanguageIndexResource language;
  language.Read(module.Module.at("LANGUAGEINDEX"));
  auto* form = dynamic_cast<TFormInformation*>(language.Forms.Find(5));
  ASSERT_NE(form, nullptr);
  // The first reference comes from the form's first box, which shows number field 1, and not from
  // the lowest field of the group.
  EXPECT_EQ(form->FirstQReference, (TQReference{0, 0, 0, 1, kQRefNumber}));
  EXPECT_EQ(form->TemplateName, "P");
}

// A multi-copy form takes its first group's copy family as its group id
// unless it names one; naming another family is refused.
TEST(ModuleCompiler, AMultiCopyFormTakesTheCopyFamilyOfItsGroup) {
  const std::string slips = "group \"Slips\" kind=copies numbers=1 id=3\n";
  const std::string box = "box \"1\" field=0 caption=\"Box\"\n";
  const std::string form = "form 5 short=\"S\" groups=Slips multi=1";
  // Leaving the id out and naming the right one must give the same result.
  for (const char* named : {"", " groupid=3"}) {
    CompiledModule module = modc::CompileSources(Fixture(slips, form + named + "\n" + box));
    modc::LanguageIndexResource language;
    language.Read(module.Module.at("LANGUAGEINDEX"));
    ASSERT_NE(language.Forms.Find(5), nullptr);
    EXPECT_EQ(language.Forms.Find(5)->GetGroupId(), 3) << named;
  }
  // Family 4 differs from the 3 on the group's line, so the form would look for its copies in the
  // wrong family.
  const std::string message = CompileError(Fixture(slips, form + " groupid=4\n" + box));
  EXPECT_NE(message.find("groupid 4 is not the copy family 3 of the form's first group"), std::string::npos) << message;
}

TEST(ModuleCompiler, RefusesAFieldThatIsOnNoPage) {
  // Shows all five fields the fixture declares: two numbers, a text and a choice of Page, and the
  // one number of Rows. Each case below takes something away from this.
  const std::string all =
      "box \"1\" field=0 caption=\"Box\"\nbox \"2\" field=1 caption=\"Box\"\nbox \"3\" field=0 kind=text "
      "caption=\"Box\"\n"
      "box \"4\" field=0 kind=choice caption=\"Box\"\ntable \"T\" group=Rows\ncolumn \"C\" field=0\n";
  const std::string head = "form 5 short=\"P\" groups=Page\n";
  struct Case {
    std::string forms, expected;
  } cases[] = {
      {head + all, "(compiled)"},
      // The choice box missing.
      {head + "box \"1\" field=0 caption=\"Box\"\nbox \"2\" field=1 caption=\"Box\"\nbox \"3\" field=0 kind=text "
              "caption=\"Box\"\n"
              "table \"T\" group=Rows\ncolumn \"C\" field=0\n",
       "group Page: choice field 0 is on no page"},
      // The table group's only column missing.
      {head + "box \"1\" field=0 caption=\"Box\"\nbox \"2\" field=1 caption=\"Box\"\nbox \"3\" field=0 kind=text "
              "caption=\"Box\"\nbox \"4\" field=0 kind=choice caption=\"Box\"\n",
       "group Rows: number field 0 is on no page"},
      // Shown on a form without a page: still on no page.
      {head + "box \"1\" field=0 caption=\"Box\"\nbox \"3\" field=0 kind=text caption=\"Box\"\nbox \"4\" field=0 "
              "kind=choice caption=\"Box\"\n"
              "table \"T\" group=Rows\ncolumn \"C\" field=0\n"
              "form 6 nopage short=\"Q\" groups=Page\nbox \"2\" field=1 caption=\"Box\"\n",
       "group Page: number field 1 is on no page"},
  };
  for (const Case& c : cases) {
    std::string message = "(compiled)";
    try {
      // The third argument turns on the check that every field is on a page. CompileError leaves
      // it at its default, so the exception is caught here by hand.
      modc::CompileSources(Fixture("", c.forms), {}, true);
    } catch (const modc::ESourceError& e) {
      message = e.what();
    }
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
  // A field declared unused needs no page, and may stand on none.
  const std::string unused = "unused field=0 kind=choice\n";
  // The full form less its choice box, so choice field 0 is the one field left for the unused line
  // to cover.
  const std::string noChoice = head +
                               "box \"1\" field=0 caption=\"Box\"\nbox \"2\" field=1 caption=\"Box\"\nbox \"3\" "
                               "field=0 kind=text caption=\"Box\"\n"
                               "table \"T\" group=Rows\ncolumn \"C\" field=0\n";
  EXPECT_NO_THROW(modc::CompileSources(Fixture("", noChoice + unused), {}, true));
  // An unused line must be true, unique and about a real field: the first case also shows the
  // field, the second declares it twice, and the third names choice 1 of a group whose only choice
  // is 0.
  for (const auto& [forms, expected] : std::vector<std::pair<std::string, std::string>>{
           {head + all + unused, "group Page: choice field 0 is declared unused but a page shows it"},
           {noChoice + unused + unused, "already declared unused"},
           {noChoice + "unused field=1 kind=choice\n", "group Page has no choice field 1"}}) {
    std::string message = "(compiled)";
    try {
      modc::CompileSources(Fixture("", forms), {}, true);
    } catch (const modc::ESourceError& e) {
      message = e.what();
    }
    EXPECT_NE(message.find(expected), std::string::npos) << message;
  }
  // Without the check, fixtures that show a part of a group compile.
  EXPECT_NO_THROW(modc::CompileSources(Fixture("", head + "box \"1\" field=0 caption=\"Box\"\n")));
}

// Reading must use up a resource exactly. One byte too many or too few means that the data and the
// reader do not match.
TEST(ModuleCompiler, ResourcesLeftUnreadAreRefused) {
  CompiledModule module = modc::CompileSources(Fixture("", "form 5 groups=Page\n"));
  std::vector<uint8_t> longer = module.Module.at("INDEX");
  longer.push_back(0);
  modc::IndexResource index;
  // All the fields read correctly here, so only a check for leftover bytes can raise this error.
  EXPECT_THROW(index.Read(longer), modc::ESourceError);
  std::vector<uint8_t> shorter = module.Module.at("LANGUAGEINDEX");
  shorter.pop_back();
  modc::LanguageIndexResource language;
  // A cut-off resource may fail at whatever read runs out of data, so any exception is accepted.
  EXPECT_ANY_THROW(language.Read(shorter));
}

// Quote and ParseText must undo each other for any bytes, since dumped texts are compiled again.
TEST(SourceText, QuotedTextsSurviveTheRoundTrip) {
  // Chosen for what could break a quoted, line-based format: a zero inside the text, which needs
  // the explicit length, then quotes and a closing backslash, bytes above 7F, and tabs and line
  // ends.
  const std::string texts[] = {std::string("a\0b", 3), "say \"hi\"\\", "caf\xE9 \x80 5", "\x81\x9D\t\r\n"};
  for (const std::string& text : texts) {
    // The same text is used as a plain argument and as a named option, so both ways of reading a
    // value are tested.
    auto directives = modc::ParseText("t", "name " + modc::Quote(text) + " key=" + modc::Quote(text));
    ASSERT_EQ(directives.size(), 1u);
    EXPECT_EQ(directives[0].Arg(0), text);
    EXPECT_EQ(directives[0].Text("key"), text);
  }
  EXPECT_THROW(modc::ParseText("t", "name \"open"), modc::ESourceError);
  // Amounts are whole numbers of ten-thousandths: 10000.00 becomes 10000 * 10000 = 100000000. A
  // fifth decimal cannot be held, so 1.23456 is refused and not rounded.
  EXPECT_EQ(modc::ParseAmount("10000.00"), 100000000);
  EXPECT_EQ(modc::ParseAmount("-0.5"), -5000);
  EXPECT_EQ(modc::ParseAmount("1.23456"), std::nullopt);
  // All four decimals are written, and the minus sign must survive although the whole part is 0.
  EXPECT_EQ(modc::FormatAmount(-5000), "-0.5000");
}

}  // namespace
