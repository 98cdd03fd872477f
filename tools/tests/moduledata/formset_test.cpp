// The form set loaded from the compiled module data: one current language
// set, the French language file, field references, form codes and resource
// filers, read the way the rest of the system reads the module.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "base/language.h"
#include "base/programfiles.h"
#include "base/regini.h"
#include "base/registryclass.h"
#include "framework/errors.h"
#include "framework/eval/compilererror.h"
#include "framework/formset/formset.h"
#include "framework/formset/testing/plainformset.h"
#include "framework/imagelist.h"
#include "framework/module/testing/stubclient.h"
#include "framework/moduledef/auditdefs.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/fieldinformation.h"
#include "framework/moduledef/formdef.h"
#include "framework/moduledef/formgroups.h"
#include "framework/moduledef/formlistindex.h"
#include "framework/moduledef/tutorialsection.h"
#include "platform/cp1252.h"
#include "platform/registry.h"
#include "platform/testing/hivewrites.h"
#include "platform/testing/temphome.h"
#include "ret2003testpaths.h"

namespace {

// A caller's list kept in sorted order.
class SortedList : public TStringList {
 public:
  // The answer is fixed whatever the list holds, so a test must add its texts in ascending order
  // for it to be true. The rest of the list's behaviour is the base class's.
  bool IsSorted() const override { return true; }
};

// Each test gets a form set of its own, loaded afresh from the same module, so a test may change
// languages, alter entries or clear the whole definition without touching the next one.
class FormSetTest : public ::testing::Test {
 protected:
  // The test's own reference is taken before the load and given back in TearDown, so formSet stays
  // valid for the whole test body. A test that makes further form sets takes and releases their
  // references itself.
  void SetUp() override {
    formSet = new PlainFormSet();
    formSet->AddRef();
    formSet->LoadModuleDefinition(ResourceModule::FromFile(RET2003_BLOB_PATH), "Ret2003", "\\Software\\Test");
  }
  void TearDown() override { formSet->Release(); }

  // Resolves the whole text from position 1, the first character, and drops the alias the resolver
  // may report. The null evaluator means that no client takes part, so names are settled by the
  // module's definitions alone. With raiseIfUnknown false an unknown name comes back as a
  // reference instead of an exception.
  TQReference Resolve(const std::string& text, bool raiseIfUnknown = true) {
    int32_t position = 1;
    TFieldDictionaryItem* alias = nullptr;
    TQReference reference{};
    formSet->ResolveFieldReference(static_cast<TEvaluator*>(nullptr), text, position, alias, raiseIfUnknown, nullptr,
                                   reference);
    return reference;
  }

  // Loading Path as a French language file is refused, naming the file.
  void ExpectInvalidLanguageFile(const std::string& path, const std::string& what = {}) {
    // The set is a local one and not one of the form set's list, so each refused file meets a
    // fresh set and leaves the sets of the test as they were.
    TKBLanguageSet other(*formSet, kLocaleFrenchCanada);
    try {
      // Only EInvalidResourceFile is caught here. An exception of another type leaves the helper
      // and fails the test, so a file that fails in some other way does not count as refused.
      other.LoadLanguageFile(path, "Ret2003", -1);
      ADD_FAILURE() << (what.empty() ? path : what) << " was accepted";
    } catch (const EInvalidResourceFile& e) {
      // The path must come back exactly as it was passed in, which also holds for a relative name.
      // The text in what labels the failure message only and is not compared.
      EXPECT_EQ(std::string(e.what()), "Invalid language file: " + path);
    }
  }

  TKBFormSet* formSet = nullptr;
};

TEST_F(FormSetTest, LoadingLeavesOneCurrentEnglishSet) {
  // This has to stop the test when it fails, because the next lines take the set at index 0.
  ASSERT_EQ(formSet->LanguageSets().Count(), 1);
  EXPECT_EQ(formSet->LanguageSets().At(0)->LanguageID(), kLanguageEnglish);
  // Compares addresses: the current set is the very object in the list and not a copy, so a change
  // made through one is seen through the other.
  EXPECT_EQ(formSet->CurrentLanguage(), formSet->LanguageSets().At(0));
  // The counts and form numbers from here on belong to the module file the tests load. Another
  // module file needs other values.
  EXPECT_EQ(formSet->DataStructure.Count(), 151);
  EXPECT_EQ(formSet->AuditFormNumber, 456);
  EXPECT_EQ(formSet->DefaultFormNumber, 11);
  EXPECT_EQ(formSet->GetBaseModuleNumber(), -1);
  EXPECT_NE(formSet->GetFormInfo(28), nullptr);
}

// Every form the navigator lists shows an icon of the form icons, 16 by 16,
// plain and highlighted; a form's pages and working sheets share their
// family's, and other families have icons of their own.
TEST_F(FormSetTest, EveryListedFormHasItsFamilysIcon) {
  const ImageList* plain = formSet->GetFormIcons();
  const ImageList* hot = formSet->GetFormIconsHot();
  // One image index serves both lists, so they must be equally long before the loop below uses the
  // same index in each.
  ASSERT_EQ(plain->Count(), hot->Count());
  EXPECT_EQ(plain->Width, 16);
  EXPECT_EQ(plain->Height, 16);
  TIndexList* listed = formSet->GetIndexList();
  // Without this an empty list would skip the loop and the checks on each form would pass without
  // looking at a form.
  ASSERT_GT(listed->Count(), 0);
  std::set<int16_t> used;
  for (int32_t i = 0; i < listed->Count(); ++i) {
    TFormInformationAbstract* form = formSet->GetFormInfo(listed->Value(i), -1);
    ASSERT_NE(form, nullptr) << listed->Value(i);
    const int16_t image = form->GetImageIndex();
    EXPECT_GE(image, 0) << form->ShortName() << " has no icon";
    EXPECT_LT(image, plain->Count()) << form->ShortName();
    // The expectations above report a bad index but do not stop the test, so the form is skipped
    // here before the index reaches either Images array.
    if (image < 0 || image >= plain->Count()) continue;
    used.insert(image);
    EXPECT_NE(plain->Images[static_cast<std::size_t>(image)], hot->Images[static_cast<std::size_t>(image)])
        << form->ShortName() << ": the highlighted icon is the plain one";
  }
  // Goes from short name to form number to form information and uses the result without a null
  // check, so it is meant only for names the module has.
  const auto icon = [&](const char* shortName) {
    return formSet->GetFormInfo(formSet->FindFormByShortName(shortName, -1), -1)->GetImageIndex();
  };
  EXPECT_EQ(icon("SA101"), icon("SA101Working"));
  EXPECT_EQ(icon("SA108P1"), icon("SA108Page2"));
  EXPECT_NE(icon("SA100"), icon("SA103"));
  EXPECT_NE(icon("SA103"), icon("SA105"));
  // Counts distinct images, since used is a set. Twenty forms sharing one image would add a single
  // entry, so a module with one icon for all its forms fails here.
  EXPECT_GE(used.size(), 20u) << "families have icons of their own";
}

// A form's caption is what the navigator, the help's contents, index and
// search show: words, never the name of a group ("SA150StudentLoan"), which
// mixes cases; a form the Inland Revenue numbers ("P11D") may go by its number.
TEST_F(FormSetTest, EveryListedFormIsCaptionedInWords) {
  TIndexList* listed = formSet->GetIndexList();
  ASSERT_GT(listed->Count(), 0);
  for (int32_t i = 0; i < listed->Count(); ++i) {
    TFormInformationAbstract* form = formSet->GetFormInfo(listed->Value(i), -1);
    ASSERT_NE(form, nullptr) << listed->Value(i);
    const std::string name = form->ShortName();
    // A lower-case letter is what marks a group name. "SA150StudentLoan" has some and must not
    // appear in its caption; "P11D" has none, so the caption check is passed over for it.
    const bool groupName = std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (groupName) {
      EXPECT_EQ(form->Caption().find(name), std::string::npos) << form->Caption();
    }
  }
  EXPECT_EQ(formSet->GetFormInfo(formSet->FindFormByShortName("SA150StudentLoan", -1), -1)->Caption(),
            "Student loan working sheet");
}

TEST_F(FormSetTest, FieldDefinitionsComeWithTheDictionaryAndKnowTheirPage) {
  TKBLanguageSet& english = *formSet->CurrentLanguage();
  // The order matters. A plain form number must be answered without reading the dictionary, and
  // that can be seen only before the larger number below causes the read.
  formSet->GetFormInfo(28);
  EXPECT_FALSE(english.DictionaryLoaded());
  // A field definition's number keeps its form in the low 16 bits and lies above 0xFFFF. Here
  // 0x10000 + 28 is 65564, and 65564 & 0xFFFF gives form 28 back. Asking for such a number is what
  // brings the dictionary in.
  formSet->GetFormInfo(0x10000 + 28);
  EXPECT_TRUE(english.DictionaryLoaded());
  int32_t checked = 0;
  for (int32_t i = 0; i < english.FormInformation.FieldDefinitionCount(); ++i) {
    TFormInformationAbstract* entry = english.FormInformation.FieldDefinition(i);
    ASSERT_GT(entry->Number, 0xFFFF);
    // The parent must be there before its number is compared on the next line. Its number is the
    // low half of the definition's own, which ties each definition to the page it stands on.
    ASSERT_NE(entry->GetParent(), nullptr) << entry->Number;
    EXPECT_EQ(entry->GetParent()->Number, entry->Number & 0xFFFF);
    ++checked;
  }
  // Shows that the loop had definitions to check, as it would pass just as well with none.
  EXPECT_GT(checked, 0);
}

// Field definitions are made and linked when first asked for: each shows its
// own stored caption, else the description of the first dictionary item (in
// stored order, an item's links from the last) that shows it and has one.
TEST_F(FormSetTest, FieldDefinitionsMadeOnRequestShowTheCaptionsOfAWholeLink) {
  TKBLanguageSet& english = *formSet->CurrentLanguage();
  TFieldDictionary& dictionary = english.Dictionary();
  TFormInformationList& list = english.FormInformation;
  // Made now, from the stored bytes, before any dictionary item is built.
  std::vector<std::string> captions;
  // The captions are kept as strings so that they can be compared again after dictionary items
  // have been built. They must be taken before the loop over the places below, which builds those
  // items.
  for (int32_t i = 0; i < list.FieldDefinitionCount(); ++i) captions.push_back(list.FieldDefinition(i)->Caption());

  // The stored definitions, unlinked, and the descriptions from built items.
  const std::unique_ptr<TKBFiler> filer(english.Resources()->GetFiler("DICTIONARY", english.LanguageID()));
  // The stream holds the dictionary first and the form list after it. This dictionary is loaded
  // only to move the filer on to where the form list starts, and its contents are not used.
  TFieldDictionary skipped;
  skipped.Load(*filer);
  TFormInformationList stored;
  stored.Load(*filer);
  // The loop further down walks both lists with one index, so they must be equally long. It also
  // checks at each step that the numbers agree.
  ASSERT_EQ(stored.FieldDefinitionCount(), list.FieldDefinitionCount());
  std::map<int32_t, std::string> shown;
  // Walks the places in stored order, which decides whose description wins when several items show
  // the same field. A place may give no item and is then passed over.
  for (int32_t place = 0; place < dictionary.Places(); ++place) {
    const TFieldDictionaryItem* item = dictionary.ItemAtPlace(place);
    if (!item) continue;
    // Every link names a field on a page, never a form itself.
    for (const TXRef& link : item->Links) EXPECT_GT(link.Field, 0) << place;
    if (item->Description.empty()) continue;
    // emplace leaves an entry that is already there alone, so the first item to reach a field
    // number keeps it. If items at places 5 and 9 both link to field 3 of form 28, the description
    // from place 5 stays. Plain assignment would let the last one win.
    for (auto link = item->Links.rbegin(); link != item->Links.rend(); ++link)
      shown.emplace(TFieldInformation::MakeNumber(link->Field, link->Form), item->Description);
  }
  int32_t described = 0;
  for (int32_t i = 0; i < list.FieldDefinitionCount(); ++i) {
    TFieldInformation* own = stored.FieldDefinition(i);
    SCOPED_TRACE(own->Number);
    ASSERT_EQ(own->Number, list.FieldDefinitionNumber(i));
    std::string expected = own->Caption();
    // A stored caption comes first. The map is asked only when it is empty, and count is tested
    // before the subscript because the subscript would add an empty entry for a missing number.
    if (expected.empty() && shown.count(own->Number) != 0) {
      expected = shown[own->Number];
      ++described;
    }
    EXPECT_EQ(captions[static_cast<std::size_t>(i)], expected);
    // Asks for the caption again now that the dictionary's items are built, so a definition that
    // changed its text because of them would show up here.
    EXPECT_EQ(list.FieldDefinition(i)->Caption(), expected);
    EXPECT_EQ(list.FieldDefinitionHelpContext(i), own->HelpContext);
  }
  // Makes sure that some captions did come from a description. If each definition had a stored
  // caption, the fallback would have gone untested.
  EXPECT_GT(described, 0);
}

// The forms of a help context: the forms that carry it, then the page of the
// first field definition of each other page that carries it, each page once.
TEST_F(FormSetTest, HelpTopicFormsNameThePagesOfFormsAndFieldDefinitionsOnce) {
  TKBLanguageSet& english = *formSet->CurrentLanguage();
  // Called for its effect: reading the dictionary brings the field definitions into the form list,
  // and the search below needs them.
  english.Dictionary();
  TFormInformationList& list = english.FormInformation;
  TContextIDMapper& contexts = *formSet->GetHelpContexts();
  ASSERT_GT(contexts.Count(), 0);
  const std::string name = contexts.Items(0)->Name;
  const int32_t context = contexts.Items(0)->ContextId;
  // Collects pages by the low 16 bits of the number, the same measure used for field definitions
  // below, so the two kinds can be compared.
  std::set<int32_t> formPages;
  for (int32_t i = 0; i < list.Count(); ++i)
    if (list.Entry(i)->HelpContext == context) formPages.insert(list.Entry(i)->Number & 0xFFFF);
  // Two definitions of a page no form of the context is, given the context.
  int32_t first = -1;
  // Looks for two neighbouring definitions on one page that is not yet in formPages. The bound i +
  // 1 keeps the second of the pair inside the list, and the loop ends as soon as first is set.
  for (int32_t i = 0; i + 1 < list.FieldDefinitionCount() && first < 0; ++i) {
    const int32_t page = list.FieldDefinitionNumber(i) & 0xFFFF;
    if (formPages.count(page) == 0 && (list.FieldDefinitionNumber(i + 1) & 0xFFFF) == page) first = i;
  }
  ASSERT_GE(first, 0);
  // Both definitions of the pair get the context, though they share a page. The result must
  // therefore grow by one entry and not by two, and that entry must be the one with the lower
  // index.
  list.FieldDefinition(first + 1)->HelpContext = context;
  list.FieldDefinition(first)->HelpContext = context;

  TFormReferenceList forms;
  EXPECT_EQ(formSet->GetHelpTopicForms(name, forms), context);
  std::set<int32_t> pages;
  // insert reports false in second when the page is already there, so a page named twice fails
  // with the number that repeated it.
  for (int32_t number : forms) EXPECT_TRUE(pages.insert(number & 0xFFFF).second) << number;
  // The one extra entry is the page of the two definitions marked above. Its place at the end,
  // checked next, shows that forms come before field definitions.
  ASSERT_EQ(forms.size(), formPages.size() + 1);
  EXPECT_EQ(forms.back(), list.FieldDefinitionNumber(first));
  EXPECT_EQ(formSet->FindFormOfHelpContext(context), forms.front() & 0xFFFF);
}

TEST_F(FormSetTest, AuditsAndTheirGatewayErrorIndexesAreReadOnFirstUse) {
  TKBLanguageSet& english = *formSet->CurrentLanguage();
  TAuditCollection& audits = english.Audits();
  ASSERT_GT(audits.Count(), 0);
  // A second call must give the same collection, so the records are read once and pointers to them
  // stay good between calls.
  EXPECT_EQ(&english.Audits(), &audits);
  for (int32_t i = 0; i < audits.Count(); ++i) {
    TAuditRecord* audit = audits.Items(i);
    if (!audit->EDICode.empty()) {
      // The look-up must give back this very record. Should two audits share a code, it could
      // answer with only one of them and the check would fail for the other.
      EXPECT_EQ(english.EDIErrors().Search(audit->EDICode), audit);
    }
    if (audit->FilingErrorNumber > 0) {
      EXPECT_EQ(english.EFILEErrors().Search(audit->FilingErrorNumber), audit);
    }
  }
  // Numbers of 0 or less are passed over in the loop above. This shows that such audits are left
  // out of the index, so a search for 0 finds none of them.
  EXPECT_EQ(english.EFILEErrors().Search(0), nullptr);
  EXPECT_GT(english.Strings().Count(), 0);
}

TEST_F(FormSetTest, ModuleStringsReadInPlaceAnswerAsTheTableReadWhole) {
  TKBLanguageSet& english = *formSet->CurrentLanguage();
  // The range begins below zero so that keys no table is expected to hold are asked for too. It
  // covers -2 to 19999, which makes 20002 look-ups, and the loop below checks that no stored key
  // lies outside it.
  constexpr int32_t kFirstKey = -2, kPastKeys = 20000;
  std::vector<std::string> inPlace;
  // These answers must be collected before the test calls Strings(), as they could otherwise come
  // from the table read whole and the comparison would say nothing.
  for (int32_t key = kFirstKey; key < kPastKeys; ++key) inPlace.push_back(english.ModuleString(key));
  TSparseStrings& whole = english.Strings();
  ASSERT_GT(whole.Count(), 10);
  for (int32_t i = 0; i < whole.Count(); ++i) {
    const int32_t key = static_cast<TSparseStringItem*>(whole.At(i))->Key;
    ASSERT_TRUE(key >= kFirstKey && key < kPastKeys) << key;  // every stored key was asked for
  }
  // The vector starts at key -2, so a key's answer is at key - kFirstKey: key -2 is at index 0 and
  // key 0 at index 2. Keys without a string are compared as well.
  for (int32_t key = kFirstKey; key < kPastKeys; ++key)
    ASSERT_EQ(inPlace[static_cast<std::size_t>(key - kFirstKey)], whole.GetString(key)) << key;
}

TEST_F(FormSetTest, HelpFilesAreFoundOnlyInTheProgramFolder) {
  TKBLanguageSet& english = *formSet->CurrentLanguage();
  // The expected folder is taken from the running program's own file name, so the test holds
  // wherever the program is built.
  const std::filesystem::path programFolder = std::filesystem::path(ModuleFileName()).parent_path();
  EXPECT_EQ(english.HelpFilePath(0), (programFolder / "Ret2003.CHM").string());
  // Only the last part of a stored name counts. The folders in front of "evil.htm" are dropped, so
  // the result stays in the program folder even though the stored path leads out of it.
  english.HelpFiles.SetString(5, "../../elsewhere/evil.htm");
  EXPECT_EQ(english.HelpFilePath(5), (programFolder / "evil.htm").string());
  // A number with no stored help file gives an empty path and not the bare program folder.
  EXPECT_EQ(english.HelpFilePath(99), "");
}

TEST_F(FormSetTest, SelectLanguageCreatesASetOnce) {
  bool created = false;
  TKBLanguageSet* french = formSet->SelectLanguageSet(kLocaleFrenchCanada, false, &created);
  EXPECT_TRUE(created);
  EXPECT_EQ(french->Name(), "French");
  // The flag still holds true from the first call, so the check after this one passes only if the
  // second call writes false into it. The same pointer shows that the set was found again.
  EXPECT_EQ(formSet->SelectLanguageSet(kLocaleFrenchCanada, false, &created), french);
  EXPECT_FALSE(created);
  EXPECT_EQ(formSet->LanguageSets().Count(), 2);
  // Asking for a set does not make it current. That takes SelectLanguage or SetLanguage, as in the
  // lines that follow.
  EXPECT_EQ(formSet->CurrentLanguage()->LanguageID(), kLanguageEnglish);
  // Language 0 chooses the first (lowest id) set, and the module's texts
  // follow the current set.
  formSet->SelectLanguage(kLocaleFrenchCanada, true);
  formSet->SetLanguage(kCurrentLanguageSet, 0);
  EXPECT_EQ(formSet->CurrentLanguage()->LanguageID(), kLanguageEnglish);
  EXPECT_EQ(ModuleLocaleID(), kLanguageEnglish);
  formSet->SetLanguage(kCurrentLanguageSet, kLocaleFrenchCanada);
  EXPECT_EQ(ModuleLocaleID(), kLocaleFrenchCanada);
  TStringList names;
  formSet->GetLanguageNames(names);
  // The names follow the current language, so French is named in French here. The literal is split
  // because a hex escape takes in all the hex digits after it, and the "a" of "ais" would
  // otherwise become part of \xE7.
  EXPECT_EQ(names.Strings(1),
            "Fran\xE7"
            "ais");
  // The list's object slot carries the language id itself in place of a pointer, so it is turned
  // back into a number for the comparison.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(names.Objects(1)), kLocaleFrenchCanada);
  formSet->SetLanguage(kCurrentLanguageSet, kLanguageEnglish);
  // The list is emptied by the test before it is used again, so that index 1 is sure to be a name
  // from this second call.
  names.Clear();
  formSet->GetLanguageNames(names);
  EXPECT_EQ(names.Strings(1), "French");

  EXPECT_THROW(formSet->SetLanguage(3, 0), ENoLanguageResource);
  // The secondary set cannot be switched to a language for which no set exists.
  EXPECT_THROW(formSet->SetLanguage(kSecondaryLanguageSet, 1033), ENoLanguageResource);
  // The second argument decides what a missing set gives. With false the answer is null. With true
  // the secondary set falls back to the current one, and an unknown id falls back to the first set
  // in the list.
  EXPECT_EQ(formSet->GetLanguageSet(kSecondaryLanguageSet, false), nullptr);
  EXPECT_EQ(formSet->GetLanguageSet(kSecondaryLanguageSet, true), formSet->CurrentLanguage());
  EXPECT_EQ(formSet->GetLanguageSet(1033, false), nullptr);
  EXPECT_EQ(formSet->GetLanguageSet(1033, true), formSet->LanguageSets().At(0));
}

TEST_F(FormSetTest, FrenchLanguageFileLoadsAndAForeignOneIsRefused) {
  TKBLanguageSet* french = formSet->SelectLanguageSet(kLocaleFrenchCanada, false);
  french->LoadLanguageFile(RET2003_FRENCH_PATH, "Ret2003", -1);
  EXPECT_EQ(french->LanguageID(), kLocaleFrenchCanada);
  EXPECT_GT(french->FormInformation.Count(), 0);
  // The template name comes from the English set and is looked up in the French one. That it leads
  // to form 28 shows that both languages use the same unique name for a form.
  EXPECT_EQ(french->FindUniqueDefinition(formSet->CurrentLanguage()->FormInformation.Find(28)->GetTemplateName()),
            french->FormInformation.Find(28));
  // What the language file lacks (INDEX) is read from the module's own set.
  formSet->SetLanguage(kCurrentLanguageSet, kLocaleFrenchCanada);
  EXPECT_EQ(formSet->GetResourceFiler("INDEX", kCurrentLanguageSet)->ReadInt16(), kLanguageIndexVersion);
  // English is made current again before the refusal checks, which work with language sets of
  // their own.
  formSet->SetLanguage(kCurrentLanguageSet, kLanguageEnglish);

  // The same language index over another data structure is refused with
  // the file's name; so are relative names and files that are no module.
  platform::testing::TempHome home;
  std::ifstream in(RET2003_FRENCH_PATH, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TResourceAttached original(ResourceModule::FromBytes(bytes), "Ret2003");
  std::unique_ptr<TKBFiler> index(original.OpenFiler("LANGUAGEINDEX", 0));
  std::vector<uint8_t> record(static_cast<std::size_t>(index->Size()));
  index->Read(record.data(), record.size());
  // XOR with 0xFF flips all eight bits, so the byte is sure to differ from what was stored,
  // whatever its value. The rest of the index stays correct.
  record[6] ^= 0xFF;  // a byte of the stored data-structure checksum
  ResourceBlobWriter writer;
  // The new file holds the index and nothing else, and it keeps the name that the loader looks
  // for.
  writer.Add("Ret2003_LANGUAGEINDEX", record);
  const std::string foreign = home.Root().string() + "/foreign.res";
  std::vector<uint8_t> blob = writer.Bytes();
  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // disk before it is loaded below.
  std::ofstream(foreign, std::ios::binary)
      .write(reinterpret_cast<const char*>(blob.data()), static_cast<std::streamsize>(blob.size()));
  const std::string notModule = home.Root().string() + "/text.res";
  std::ofstream(notModule) << "not a module";
  // The three names stand for three reasons to refuse: an index that does not match, contents that
  // are no module, and a name without a full path.
  for (const std::string& name : {foreign, notModule, std::string("Ret2003FRA.res")}) {
    ExpectInvalidLanguageFile(name);
  }
}

TEST(FormSetLoading, IndexOfAnotherVersionIsRefused) {
  ResourceBlobWriter writer;
  // The index begins with its version as a 16-bit number, low byte first, so the bytes 18 and 0
  // read as version 18.
  writer.Add("Ret2003_INDEX", {18, 0});
  TKBFormSet* formSet = new PlainFormSet();
  formSet->AddRef();
  try {
    formSet->LoadModuleDefinition(ResourceModule::FromBytes(writer.Bytes()), "Ret2003", "\\Software\\Test");
    ADD_FAILURE() << "version 18 was accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Invalid form resource");
  }
  // Reached after the failed load as well, so a form set whose definition was refused must still
  // be able to let go of its last reference.
  formSet->Release();
}

TEST_F(FormSetTest, FieldReferencesResolveAgainstTheDataStructure) {
  const TQReference spouse = Resolve("SPOUSE.SA100.B[3]");
  // Kind holds the spouse flag together with the group, so it has to be read as a whole. The form
  // and field are the same as they would be without "SPOUSE.".
  EXPECT_EQ(int(spouse.Kind), 0x42);
  // Form is a position in the data structure and not a form number such as 11 or 28. The two must
  // not be mixed.
  EXPECT_EQ(int(spouse.Form), formSet->DataStructure.IndexOfName("SA100"));
  EXPECT_EQ(int(spouse.Field), 3);
  // With two indexes the first is the copy and the second the field, so [2,1] is field 1 of copy
  // 2. A single index, as in B[3] above, is the field.
  const TQReference copy = Resolve("SA101.S[2,1]");
  EXPECT_EQ(int(copy.Copy), 2);
  EXPECT_EQ(int(copy.Field), 1);
  EXPECT_EQ(int(copy.Kind), 1);
  try {
    Resolve("SA100.R[9999]");
    ADD_FAILURE() << "an index beyond the group was accepted";
  } catch (const ECompilerError& e) {
    EXPECT_EQ(e.Code(), kCompilerInvalidIndex);
    // The message must repeat the index that was typed, so that the user can find it in a longer
    // formula.
    EXPECT_NE(std::string(e.what()).find("9999"), std::string::npos);
  }
  const TQReference unknown = Resolve("Nosuchname.R[1]", false);
  EXPECT_EQ(int(unknown.Form), 18);
  EXPECT_EQ(int(unknown.Kind), 3);
}

TEST_F(FormSetTest, FieldReferenceTextNamesTheGroupAndIndexes) {
  // The text is written in the module's own spelling, so "SPOUSE" comes back as "Spouse". The
  // second case shows that a copy is written in front of the field again.
  EXPECT_EQ(formSet->GetFieldReferenceText(Resolve("SPOUSE.SA100.B[3]"), false), "Spouse.SA100.B[3]");
  EXPECT_EQ(formSet->GetFieldReferenceText(Resolve("SA101.S[2,1]"), false), "SA101.S[2,1]");
  TQReference null{};
  // A form of -1 stands for no group at all. The text is then "NULL" with the letter of the kind,
  // and the indexes are left out.
  null.Form = -1;
  null.Kind = 1;
  EXPECT_EQ(formSet->GetFieldReferenceText(null, false), "NULL.S");
}

TEST_F(FormSetTest, SyntaxEvaluatorChecksThroughTheFormSet) {
  TSyntaxEvaluator& evaluator = *formSet->GetEvaluator();
  // The cast is needed for a fair comparison: a base class may lie at another address inside the
  // object, and the evaluator holds the form set through SyntaxFormSet.
  EXPECT_EQ(&evaluator.GetFormSet(), static_cast<SyntaxFormSet*>(formSet));
  TQReference target{};
  int32_t position = 1;
  TEvalContext context{};
  evaluator.ParseFieldReference("SA100.R[4]", position, target, context);
  EXPECT_EQ(int(target.Form), formSet->DataStructure.IndexOfName("SA100"));
  EXPECT_EQ(int(target.Field), 4);
}

TEST_F(FormSetTest, ParseFieldCodeFindsFormsBySelectorsAndShortNames) {
  TFormRef position;
  // The code is matched without regard to case, so "sa100" finds form 11.
  formSet->ParseFieldCode("sa100", -1, 255, nullptr, nullptr, position);
  EXPECT_EQ(int(position.FormNo), 11);

  formSet->ParseFieldCode("SA101/B", -1, 255, nullptr, nullptr, position);
  EXPECT_EQ(int(position.FormNo), 28);
  int32_t selector = 0;
  // The first byte of Extra tells which kind of selector was typed, and its number follows in the
  // next four bytes. The number does not start on an aligned address there, so it is copied out
  // and not read through a cast pointer.
  std::memcpy(&selector, &position.Extra[1], sizeof selector);
  EXPECT_EQ(position.Extra[0], 3);
  EXPECT_EQ(selector, 11);

  // The same position record is used again, so these checks also show that a new code replaces
  // both the kind and the number left by the last one. After a hyphen the kind is 1, and "-3" is
  // kept as 4.
  formSet->ParseFieldCode("SA101-3", -1, 255, nullptr, nullptr, position);
  std::memcpy(&selector, &position.Extra[1], sizeof selector);
  EXPECT_EQ(int(position.FormNo), 28);
  EXPECT_EQ(position.Extra[0], 1);
  EXPECT_EQ(selector, 4);

  formSet->ParseFieldCode("NOSUCHFORM", -1, 255, nullptr, nullptr, position);
  // An unknown code is no error here: the call returns and the form number -1 tells that nothing
  // was found.
  EXPECT_EQ(int(position.FormNo), -1);
}

TEST_F(FormSetTest, ResourceFilerReadsAFormsPageStream) {
  // A form's page stream is stored under the form number written as text, so "28" is the page of
  // SA101.
  std::unique_ptr<TKBFiler> filer = formSet->GetResourceFiler("28", 0);
  ASSERT_GT(filer->Size(), 0);
  EXPECT_EQ(filer->ReadUInt8(), 1);
  EXPECT_THROW(formSet->GetResourceFiler("NOSUCHRESOURCE", 0), EResNotFound);
}

// Settings go to a temporary home: the registry hives live under it.
class FormSetSettingsTest : public FormSetTest {
 protected:
  // The member is built together with the fixture, before SetUp loads the form set, and is
  // destroyed after TearDown has released it. The form set therefore lives wholly within the
  // temporary home.
  platform::testing::TempHome home;
};

TEST_F(FormSetSettingsTest, FirstLoadFromTheRegistryTakesTheDefaults) {
  formSet->PrintOptions = 46;  // what the return module sets before loading
  formSet->TabOpen = 7;
  formSet->LoadSettings("");
  EXPECT_EQ(formSet->PrintOptions, 46);
  EXPECT_EQ(formSet->PDFResolution, 300);
  // Amounts are whole numbers scaled by kAmountScale. By the saved value 1234500 for 123.45 the
  // scale is 10000, so 500 is held as 5000000.
  EXPECT_EQ(formSet->VarianceMinimumDollar, 500 * kAmountScale);
  EXPECT_EQ(formSet->VarianceMinimumPercent, 2 * kAmountScale);
  EXPECT_EQ(formSet->TabOpen, 7);  // no FormExplorer key yet
  EXPECT_TRUE(formSet->SettingsLoaded);
  // Without monitors of the user's own the module's are copied.
  TKBLanguageSet& english = *formSet->CurrentLanguage();
  ASSERT_GT(english.Monitors.Count(), 0);
  ASSERT_EQ(english.UserMonitors.Count(), english.Monitors.Count());
  // The user's monitors are copies: the formula is equal but the objects differ, so editing one of
  // them leaves the module's own monitor unchanged.
  EXPECT_EQ(english.UserMonitors.Items(0)->Formula, english.Monitors.Items(0)->Formula);
  EXPECT_NE(english.UserMonitors.Items(0), english.Monitors.Items(0));
  TRegistryIniFile stored("\\Software\\Test");
  // The default of -1 tells a stored 0 from a value that is missing, so this also shows that the
  // load wrote the number.
  EXPECT_EQ(stored.ReadInteger("", "ForceCreateDirectoryVersionNumber", -1), 0);
  EXPECT_TRUE(std::filesystem::is_directory(formSet->GetDefaultFolder()));
}

TEST_F(FormSetSettingsTest, SavedSettingsReadBack) {
  formSet->PrintOptions = 46 | print_option::kDuplex;
  formSet->VarianceMinimumDollar = 1234500;  // 123.45: stored as 123
  formSet->FileTemplate = "/home/user/template.S03";
  formSet->CurrentLanguage()->Header = "Prepared by";
  formSet->TabOpen = TKBFormSet::kTabChecked;
  const std::filesystem::path hive = platform::RegistryStore::ForHive(platform::Hive::CurrentUser).File();
  // Taken after the settings are changed and just before the save, so that the difference counts
  // the save's writes alone.
  const std::uint64_t writesBefore = platform::testing::HiveWrites(hive);
  formSet->SaveSettings("");
  EXPECT_EQ(platform::testing::HiveWrites(hive), writesBefore + 1);  // every value in one write of the hive

  // A second form set reads the same registry root. Checking the first would prove nothing, since
  // it still holds the values in memory.
  TKBFormSet* other = new PlainFormSet();
  other->AddRef();
  other->LoadModuleDefinition(ResourceModule::FromFile(RET2003_BLOB_PATH), "Ret2003", "\\Software\\Test");
  other->LoadSettings("");
  EXPECT_EQ(other->PrintOptions, 46 | print_option::kDuplex);
  // The fraction is lost on the way: 1234500 / 10000 is 123.45, 123 is stored, and it is read back
  // as 1230000.
  EXPECT_EQ(other->VarianceMinimumDollar, 123 * kAmountScale);
  EXPECT_EQ(other->FileTemplate, "/home/user/template.S03");
  EXPECT_EQ(other->CurrentLanguage()->Header, "Prepared by");
  EXPECT_EQ(other->TabOpen, TKBFormSet::kTabChecked);
  other->Release();
}

// The print jobs' selections and settings are read from the settings the
// load read when the jobs are first asked for, not by the load; a save
// with the jobs never asked for keeps what was stored.
TEST_F(FormSetSettingsTest, PrintJobSettingsAreReadWhenTheJobsAreFirstAskedFor) {
  ASSERT_GT(formSet->PrintJobs.Count(), 0);
  const std::string job = formSet->PrintJobs.Jobs(0)->Name;
  // The path of the job's settings as the form set stores them, below the root it was loaded with.
  // It must match for the values written here to be seen.
  const std::string section = "FormSelection\\" + job + "\\Settings";

  TKBFormSet* other = new PlainFormSet();
  other->AddRef();
  other->LoadModuleDefinition(ResourceModule::FromFile(RET2003_BLOB_PATH), "Ret2003", "\\Software\\Test");
  other->LoadSettings("");
  TRegistryIniFile stored("\\Software\\Test");
  // Written after the load but before any job is asked for. Had the load read the jobs already,
  // the look-up below would give the older value.
  stored.WriteString(section, "JobCondition", "changed after the load");
  ASSERT_NE(other->FindPrintJob(job), nullptr);
  EXPECT_EQ(other->FindPrintJob(job)->JobCondition, "changed after the load");
  EXPECT_EQ(other->GetPrintJobs()->Jobs(0)->JobCondition, "changed after the load");
  stored.WriteString(section, "JobCondition", "stored");
  // The jobs in memory still hold "changed after the load". Loading again makes their settings
  // pending once more, so the save that follows must leave "stored" alone and not write the old
  // text over it.
  other->LoadSettings("");
  other->SaveSettings("");
  EXPECT_EQ(stored.ReadString(section, "JobCondition", ""), "stored");
  other->Release();
}

TEST_F(FormSetSettingsTest, PrinterClassesGoToTheHostUntilOneFails) {
  ASSERT_EQ(formSet->Printers.Count(), 3);
  formSet->PrintOptions = 46;
  std::vector<std::string> asked;
  formSet->LoadSettings(
      "", [&](TCustomIniFile&, const std::string& name, TKBPrinterInformation&, bool useDefault, int32_t flags) {
        EXPECT_TRUE(useDefault);
        EXPECT_EQ(flags, 2);
        asked.push_back(name);
        // The exception comes at the second of three printer classes. It must not leave
        // LoadSettings, the third class must not be asked for, and the settings must still count
        // as loaded.
        if (asked.size() == 2) throw Exception("no such printer");
      });
  EXPECT_EQ(asked, (std::vector<std::string>{formSet->Printers.Items(0)->Name, formSet->Printers.Items(1)->Name}));
  EXPECT_TRUE(formSet->SettingsLoaded);
}

TEST_F(FormSetSettingsTest, TabOpenNamesAreReadWithoutRegardToCase) {
  const struct {
    const char* stored;
    // The stored name is matched in any case, an empty name stands for the tab with all forms, and
    // a name that is not known gives 0.
    int32_t tab;
  } cases[] = {{"usED", TKBFormSet::kTabUsed}, {"", TKBFormSet::kTabAll}, {"nonsense", 0}};
  for (const auto& c : cases) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Test\\FormExplorer", true));
    registry.WriteString("TabOpen", c.stored);
    // The same form set loads in each round, so the value of the round before must be replaced and
    // may not linger when the name is unknown.
    formSet->LoadSettings("");
    EXPECT_EQ(formSet->TabOpen, c.tab) << c.stored;
  }
}

TEST_F(FormSetSettingsTest, SettingsFileTellsWhetherSettingsChanged) {
  const std::string folder = home.Root().string() + "/";
  // With a folder the settings go to a file in it and not to the registry, which is what the empty
  // string in the other tests asks for.
  formSet->LoadSettings(folder);
  EXPECT_FALSE(formSet->SettingsModified());
  formSet->FileTemplate = "changed";
  EXPECT_TRUE(formSet->SettingsModified());
  formSet->SaveSettings(folder);
  // The save makes the stored settings agree with those in memory again, so the form set no longer
  // counts as modified.
  EXPECT_FALSE(formSet->SettingsModified());
  // The framework's form set has no product name: the file is ".ini".
  const auto status = std::filesystem::status(folder + ".ini");
  ASSERT_TRUE(std::filesystem::exists(status));
  // The mask leaves the permission bits alone. Equality means that the owner may read and write
  // and that group and others get nothing.
  EXPECT_EQ(status.permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(FormSetTest, GraphFieldNamesNameAKnownGraph) {
  auto* graph = NewRecord<TGraphInformation>();
  graph->Name = "Income";
  graph->Definition = "SA100.R[1]";
  formSet->GraphInfos.Add(graph);
  // A graph field is the graph's name in any case, then ".G" and a number in brackets. The refused
  // names each break one part: no index, an unknown graph, letters as the index, another group
  // letter, no closing bracket.
  for (const char* name : {"Income.G[0]", "income.g[12]"}) EXPECT_TRUE(formSet->IsGraphFieldName(name)) << name;
  for (const char* name : {"Income", "Other.G[0]", "Income.G[x]", "Income.R[0]", "Income.G[1"})
    EXPECT_FALSE(formSet->IsGraphFieldName(name)) << name;
  // The index has no influence on the definition, which belongs to the graph as a whole, so any
  // index leads to the same text.
  EXPECT_EQ(formSet->GetGraphDefinition("Income.G[3]"), "SA100.R[1]");
  EXPECT_EQ(formSet->GetGraphDefinition("Other"), "");
  TStringList names;
  // An entry left by the caller shows that the list is emptied before the names are put in.
  // Otherwise the count below would be 2.
  names.Add("stale");
  formSet->GetGraphFieldNames(names);
  ASSERT_EQ(names.Count(), 1);
  EXPECT_EQ(names.Strings(0), "Income.G[0]");
}

TEST_F(FormSetTest, FieldNotificationMarksTheDictionaryItem) {
  int32_t position = 1;
  TFieldDictionaryItem* alias = nullptr;
  TQReference reference{};
  formSet->ResolveFieldReference(static_cast<TEvaluator*>(nullptr), "SA100.R[1]", position, alias, true, nullptr,
                                 reference);
  // Kept so that the test can watch the item itself. The notification id is written into the
  // dictionary's item, which all look-ups of this field share.
  TFieldDictionaryItem* item = formSet->FindFieldInfo(reference);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(formSet->RegisterFieldNotification("SA100.R[1]", 77));
  EXPECT_EQ(item->NotificationId, 77);
  EXPECT_THROW(formSet->RegisterFieldNotification("Nosuchname.R[1]", 1), EEvaluatorError);
}

TEST_F(FormSetTest, TypingHistoryKeepsTheLatestEntriesFirst) {
  // A limit of three makes a fourth entry push one out, as the first case below shows.
  formSet->PredictiveTypingLimit = 3;
  const TStringList none;
  // Shown: the list the caller holds; Sorted: whether it is sorted.
  auto history = [&](std::vector<std::string> texts, std::vector<std::string> shown, bool sorted,
                     const std::string& added) {
    // The cases all use the entry for form 28, field 1, so it is cleared and filled again each
    // time and nothing carries over from the case before.
    TPredictiveStrings* entry = formSet->PredictiveTyping.Add(28, 1);
    entry->Clear();
    for (const std::string& text : texts) entry->Add(text);
    SortedList sortedCaller;
    TStringList unsortedCaller;
    // Held by its base class so that the virtual IsSorted tells the update which of the two lists
    // it was given.
    TStringList& caller = sorted ? sortedCaller : unsortedCaller;
    for (const std::string& text : shown) caller.Add(text);
    formSet->UpdatePredictiveTyping(0, 28, 1, caller, &added);
    std::vector<std::string> result;
    for (int i = 0; i < entry->Count(); ++i) result.push_back(entry->Strings(i));
    return result;
  };
  // The new text goes to the front, giving d, a, b, c, and the limit of 3 then drops "c" from the
  // end.
  EXPECT_EQ(history({"a", "b", "c"}, {"a", "b", "c"}, true, "d"), (std::vector<std::string>{"d", "a", "b"}));
  // "B" matches "b" without regard to case, so it moves to the front in its new spelling and the
  // old entry goes. Nothing is pushed out, as the history keeps three entries.
  EXPECT_EQ(history({"a", "b", "c"}, {"a", "b", "c"}, true, "B"), (std::vector<std::string>{"B", "a", "c"}));
  // A shorter list from the caller: sorted, it drops what it lacks;
  // unsorted, it replaces the history.
  EXPECT_EQ(history({"a", "b", "c"}, {"a", "c"}, true, "d"), (std::vector<std::string>{"d", "a", "c"}));
  // With the unsorted list the order in which the caller holds its texts is kept, so "z" stays in
  // front of "y" behind the new "d".
  EXPECT_EQ(history({"a", "b", "c"}, {"z", "y"}, false, "d"), (std::vector<std::string>{"d", "z", "y"}));

  // Selector 1 records nothing; a negative selector keys on itself alone.
  const std::string text = "x";
  formSet->UpdatePredictiveTyping(1, 30, 2, none, &text);
  EXPECT_EQ(formSet->PredictiveTyping.Find(30, 2), nullptr);
  // The entry is filed under the selector itself with 0 as its second key, and the form 30 and
  // field 2 play no part.
  formSet->UpdatePredictiveTyping(-3, 30, 2, none, &text);
  ASSERT_NE(formSet->PredictiveTyping.Find(-3, 0), nullptr);
  EXPECT_EQ(formSet->PredictiveTyping.Find(-3, 0)->Strings(0), "x");
}

// A client whose forms, copies and form conditions the test sets.
class FormsClient : public StubClient {
 public:
  // Notes the question before answering, so a test can check both what the form set asked and what
  // it did with the answer.
  std::int32_t FindFormIndex(const std::string& shortName, std::int16_t copy, bool alternatives) override {
    asked.push_back({shortName, copy, alternatives});
    return formIndex;
  }
  // Copies that have an entry in conditions answer with it. Copy -1, which asks about the form as
  // such, and copies past the end get noCopyCondition.
  std::uint8_t CheckFormCondition(TFormInformationAbstract*, std::int16_t copy) override {
    return copy >= 0 && copy < static_cast<std::int16_t>(conditions.size()) ? conditions[copy] : noCopyCondition;
  }
  // The number of copies follows from conditions, so one list sets both how many copies there are
  // and which of them apply.
  std::int16_t GetCopyCount(std::int32_t) override { return static_cast<std::int16_t>(conditions.size()); }
  // Keeps the mask of each call, which lets a test see for which flag the form set asked.
  bool IsFormIncludedByNo(TFormInformationAbstract*, std::int32_t formNo, std::uint8_t mask, std::int16_t) override {
    included.push_back(mask);
    return formNo == includedForm;
  }

  struct Asked {
    std::string name;
    std::int16_t copy;
    bool alternatives;
  };
  std::vector<Asked> asked;
  std::int32_t formIndex = -1;
  std::vector<std::uint8_t> conditions{0};  // copy -> condition (0 or 3: applies)
  std::uint8_t noCopyCondition = 1;         // the condition of copy -1
  std::int32_t includedForm = -1;
  std::vector<std::uint8_t> included;
};

// The form set's syntax evaluator with a client bound.
class ClientSyntaxEvaluator : public TSyntaxEvaluator {
 public:
  // Holds the client by reference only, so the client must outlive the evaluator. In these tests
  // it is a member of the fixture and the evaluator a local variable.
  ClientSyntaxEvaluator(SyntaxFormSet& formSet, IKBClient& client) : TSyntaxEvaluator(formSet), client_(client) {}
  IKBClient* GetClient() override { return &client_; }

 private:
  IKBClient& client_;
};

class FormSetClientTest : public FormSetTest {
 protected:
  // A field shown on form 28 (SA101) with the box code "12": the module's
  // own codes ("1.8") are more than one token.
  TFieldDictionaryItem* BoxOnSA101() {
    // The field's form is a position in the data structure, while the link below uses the form
    // number 28. Both mean SA101, but in different numberings.
    box.Field.Form = static_cast<int16_t>(formSet->DataStructure.IndexOfName("SA101"));
    box.Field.Field = 3;
    // A form without an RSI number may hold a negative value, which is taken as 0 so that the key
    // is made from a valid number.
    box.LineKey = MakeFieldKeyFromCode(std::max<int16_t>(formSet->GetFormInfo(28)->RSINumber, 0), "12");
    box.Links = {TXRef{4, 28, 3}};
    // The list gets the address of box and not a copy. That works because box is a fixture member:
    // TearDown releases the form set before the members are destroyed.
    formSet->CurrentLanguage()->LineInformation().Insert(&box);
    return &box;
  }

  // As Resolve, but with an evaluator that has a client, and with unknown names always raised as
  // exceptions.
  TQReference ResolveWith(TEvaluator& evaluator, const std::string& text) {
    int32_t position = 1;
    TFieldDictionaryItem* alias = nullptr;
    TQReference reference{};
    formSet->ResolveFieldReference(&evaluator, text, position, alias, true, nullptr, reference);
    return reference;
  }

  FormsClient client;
  TFieldDictionaryItem box;
};

TEST_F(FormSetClientTest, BoxCodesFindTheirFormThroughTheClient) {
  TFieldDictionaryItem* item = BoxOnSA101();
  ASSERT_NE(item, nullptr);
  // The code is made back from the key, so the references below use the same spelling as the
  // stored line.
  const std::string code = FieldKeyCode(item->LineKey);
  ClientSyntaxEvaluator evaluator(*formSet, client);

  client.formIndex = 28;
  // A typed copy counts from 1, while the client and the reference count from 0, so "#2" must
  // arrive as copy 1 in both places.
  const TQReference onCopy = ResolveWith(evaluator, "SA101#2:" + code);
  ASSERT_EQ(client.asked.size(), 1u);
  EXPECT_EQ(client.asked[0].name, "SA101");
  EXPECT_EQ(client.asked[0].copy, 1);
  EXPECT_FALSE(client.asked[0].alternatives);
  EXPECT_EQ(int(onCopy.Form), int(item->Field.Form));
  EXPECT_EQ(int(onCopy.Field), int(item->Field.Field));
  EXPECT_EQ(int(onCopy.Copy), 1);

  // The client's answer decides: a form it does not know is an unknown
  // name, one that does not show the code an invalid line.
  client.formIndex = -1;
  try {
    ResolveWith(evaluator, "SA101:" + code);
    ADD_FAILURE() << "a form the client lacks was accepted";
  } catch (const EEvaluatorError& e) {
    EXPECT_EQ(e.Code(), kEvalGroupExpected);
  }
  // Form 11 exists but does not show this code. The error must therefore speak of the line, not of
  // the group as in the case above.
  client.formIndex = 11;
  try {
    ResolveWith(evaluator, "SA101:" + code);
    ADD_FAILURE() << "a code not on the client's form was accepted";
  } catch (const EEvaluatorError& e) {
    EXPECT_EQ(e.Code(), kEvalInvalidLineNumber);
  }
  // Without a client the short name finds the form.
  EXPECT_EQ(int(Resolve("SA101:" + code).Field), int(item->Field.Field));
  // What follows "#" must be a number, so a letter there is an error even when no client is asked.
  EXPECT_THROW(Resolve("SA101#x:" + code), EEvaluatorError);
}

TEST_F(FormSetClientTest, FormCodesTakeTheCopyTheClientCanShow) {
  // A multi-copy form of the module and its short name.
  TFormInformationAbstract* multi = nullptr;
  // Takes the first form with copies that the module lists, so the test does not depend on a
  // certain form number.
  for (int32_t i = 0; i < formSet->IndexList.Count() && !multi; ++i) {
    TFormInformationAbstract* form = formSet->GetFormInfo(formSet->IndexList.Value(i));
    if (form && form->IsMultiCopy()) multi = form;
  }
  ASSERT_NE(multi, nullptr);
  const std::string name = multi->ShortName();
  TFormRef position;

  client.conditions = {1, 3};  // copy 0 does not apply, copy 1 does
  // No copy is typed, so the first copy that applies is taken. Copy 0 answers 1 and is passed
  // over, copy 1 answers 3, and the slip number becomes 1.
  formSet->ParseFieldCode(name, -1, 255, nullptr, &client, position);
  EXPECT_EQ(int(position.FormNo), multi->Number);
  EXPECT_EQ(int(position.SlipNo), 1);
  formSet->ParseFieldCode(name + "#2", -1, 255, nullptr, &client, position);
  EXPECT_EQ(int(position.SlipNo), 1);

  client.conditions = {1};
  client.noCopyCondition = 0;  // no copy applies, but the form as such does
  // The only copy does not apply but the form without a copy does, so the form is still found,
  // with slip number -1 for no copy.
  formSet->ParseFieldCode(name, -1, 255, nullptr, &client, position);
  EXPECT_EQ(int(position.FormNo), multi->Number);
  EXPECT_EQ(int(position.SlipNo), -1);
  client.noCopyCondition = 1;
  formSet->ParseFieldCode(name, -1, 255, nullptr, &client, position);
  EXPECT_NE(int(position.FormNo), multi->Number);

  // A typed copy beyond the client's copies cannot be used.
  client.conditions = {0, 0};
  // "#4" means copy 3 counted from 0, and the client has only copies 0 and 1.
  formSet->ParseFieldCode(name + "#4", -1, 255, nullptr, &client, position);
  EXPECT_NE(int(position.FormNo), multi->Number);
}

TEST_F(FormSetClientTest, FormCodesPreferFormsThatPassTheFilter) {
  // "SA10" names several forms equally well; the filter decides.
  TFormRef position;
  // Form 28 is SA101 and form 11 is SA100, so the same typed text must lead to two different forms
  // depending on the list it is given.
  const TFormReferenceList onlySA101{28};
  formSet->ParseFieldCode("SA10", -1, 255, &onlySA101, nullptr, position);
  EXPECT_EQ(int(position.FormNo), 28);
  const TFormReferenceList onlySA100{11};
  formSet->ParseFieldCode("SA10", -1, 255, &onlySA100, nullptr, position);
  EXPECT_EQ(int(position.FormNo), 11);

  // "Used" forms are those the client includes for the flag 64.
  client.includedForm = 28;
  // Here -2 limits the search to used forms, where the calls above pass -1 for no such limit.
  formSet->ParseFieldCode("SA10", -2, 255, nullptr, &client, position);
  EXPECT_EQ(int(position.FormNo), 28);
  ASSERT_FALSE(client.included.empty());
  EXPECT_EQ(client.included[0], 64);
  // Without a client no form is used.
  const int32_t unfiltered = [&] {
    formSet->ParseFieldCode("SA10", -1, 255, nullptr, nullptr, position);
    return position.FormNo;
  }();
  // With nobody to say which forms are used, the search must settle on the same form as the one
  // without the limit, not fail.
  formSet->ParseFieldCode("SA10", -2, 255, nullptr, nullptr, position);
  EXPECT_EQ(int(position.FormNo), unfiltered);
}

TEST_F(FormSetTest, ClearLeavesAnEmptyEnglishDefinition) {
  // The limit, the second language, the help contexts and the loaded flag are set first so that
  // Clear has something to undo. Checked on a form set that never had them, the results would mean
  // little.
  formSet->SetModuleLimit(200);
  formSet->SelectLanguage(kLocaleFrenchCanada, true);
  formSet->GetHelpContexts();
  formSet->SettingsLoaded = true;
  formSet->Clear();
  ASSERT_EQ(formSet->LanguageSets().Count(), 1);
  EXPECT_EQ(formSet->CurrentLanguage()->LanguageID(), kLanguageEnglish);
  EXPECT_EQ(formSet->CurrentLanguage()->FormInformation.Count(), 0);
  // Clear must also drop the pointer to the secondary set, whose object goes with the old list of
  // sets.
  EXPECT_EQ(formSet->SecondaryLanguage(), nullptr);
  EXPECT_EQ(formSet->DataStructure.Count(), 0);
  EXPECT_EQ(formSet->IndexList.Count(), 0);
  EXPECT_EQ(formSet->GetAuditFormNumber(), -1);
  EXPECT_EQ(formSet->GetModuleLimit(), 0);
  EXPECT_FALSE(formSet->GetSettingsLoaded());
}

TEST_F(FormSetTest, LanguageSetLooksUpItsOwnDefinitions) {
  TKBLanguageSet& english = *formSet->CurrentLanguage();
  // Edit masks read 'N' and 'n' as 'M' and 'm'; every other byte as itself.
  const char* map = english.GetMaskCharMap();
  // The table is indexed with an unsigned value. With a signed char, 0xE9 would be negative and
  // would read in front of the table.
  const auto mapped = [&](unsigned char c) { return static_cast<unsigned char>(map[c]); };
  EXPECT_EQ(mapped('N'), 'M');
  EXPECT_EQ(mapped('n'), 'm');
  EXPECT_EQ(mapped('9'), '9');
  EXPECT_EQ(mapped(0xE9), 0xE9);

  EXPECT_EQ(english.FindFormByShortName("sa101"), 28);
  EXPECT_EQ(english.FindFormByShortName("ZZZZZZ"), -1);
  EXPECT_GT(english.GetKeyWordList()->Count(), 0);
  EXPECT_EQ(formSet->GetHelpContexts()->GetContextId("IDD_ACCOUNTING_PERIOD"), 3);

  // Field look-ups ignore the copy and the spouse bit and fall back to row 0.
  const TQReference field = Resolve("SA100.R[1]");
  TFieldDictionaryItem* item = english.FindFieldInfo(field, false);
  ASSERT_NE(item, nullptr);
  TQReference other = field;
  other.Copy = 2;
  other.Row = 3;
  other.Kind |= kQRefSpouse;
  // Row 3 does not exist for this field, and without the fallback the answer is null. The next
  // call allows row 0 and finds the same item although copy and spouse bit differ too.
  EXPECT_EQ(english.FindFieldInfo(other, false), nullptr);
  EXPECT_EQ(english.FindFieldInfo(other, true), item);

  // The plain description is the item's; the boxed one adds line and box.
  EXPECT_EQ(english.GetFieldDescription(&field, nullptr, 0, nullptr), item->Description);
  TFieldDictionaryItem* boxed = english.LineInformation().Item(0);
  const std::string shown = english.GetFieldDescription(nullptr, boxed, 1, nullptr);
  // The boxed text is searched and not compared whole, because it may carry more around the part
  // checked here. On failure the full text is shown.
  EXPECT_NE(shown.find(FieldKeyCode(boxed->LineKey) + ": " + boxed->Description), std::string::npos) << shown;
  EXPECT_EQ(english.FindLineInfo(boxed->LineKey, true)->LineKey, boxed->LineKey);
}

// What the dictionary's line, CT23 and alias indexes hold, in their order.
std::vector<std::string> DictionaryIndexes(TKBLanguageSet& language) {
  std::vector<std::string> held;
  // Names an item by its key and not by its address, so that the lists made from different form
  // sets can be compared as text.
  const auto field = [](const TFieldDictionaryItem* item) {
    return item ? std::to_string(item->Field.Form) + "." + std::to_string(item->Field.Field) + "/" +
                      std::to_string(item->Field.Row) + "/" + std::to_string(item->Field.Kind)
                : std::string("none");
  };
  // Asked for before the walk over the dictionary below, because ItemAtPlace builds the items it
  // gives.
  TLineInformationList& lines = language.LineInformation();
  for (int32_t i = 0; i < lines.Count(); ++i)
    held.push_back("line " + FieldKeyCode(lines.Item(i)->LineKey) + " " + field(lines.Item(i)));
  TCT23InformationList& ct23 = language.CT23Information();
  for (int32_t i = 0; i < ct23.Count(); ++i)
    held.push_back("ct23 " + std::to_string(ct23.Item(i)->CT23Number) + " " + field(ct23.Item(i)));
  TFieldDictionary& dictionary = language.Dictionary();
  for (int32_t place = 0; place < dictionary.Places(); ++place) {
    const TFieldDictionaryItem* item = dictionary.ItemAtPlace(place);
    if (item && !item->Alias.empty())
      held.push_back("alias " + item->Alias + " " + field(language.Aliases().Find(item->Alias)));
  }
  // The walk above looks up only aliases that items carry. The count also catches an index that
  // holds too many or too few entries.
  held.push_back("aliases " + std::to_string(language.Aliases().Count()));
  return held;
}

// The indexes are made when first asked for: after look-ups that built
// items, and after every item was built, they hold what indexes made as
// the dictionary is read hold.
TEST_F(FormSetTest, TheDictionarysIndexesMadeOnFirstUseHoldWhatTheyHoldMadeAtItsRead) {
  PlainFormSet* fresh = new PlainFormSet();
  fresh->AddRef();
  fresh->LoadModuleDefinition(ResourceModule::FromFile(RET2003_BLOB_PATH), "Ret2003", "\\Software\\Test");
  TKBLanguageSet& atRead = *fresh->CurrentLanguage();
  (void)atRead.LineInformation();
  // Taken from a form set of its own whose indexes were asked for right after the load. It is the
  // yardstick for the two form sets below.
  const std::vector<std::string> expected = DictionaryIndexes(atRead);
  fresh->Release();
  ASSERT_GT(expected.size(), 800u);  // the module numbers its boxed fields by line only

  TKBLanguageSet& english = *formSet->CurrentLanguage();
  // These look-ups build a few items before any index exists. The index made afterwards must
  // neither miss those items nor hold them twice.
  for (const char* text : {"SA100.R[1]", "SA101.R[3]", "SA100.S[0]"})
    ASSERT_NE(english.FindFieldInfo(Resolve(text), true), nullptr) << text;
  EXPECT_EQ(DictionaryIndexes(english), expected);

  PlainFormSet* built = new PlainFormSet();
  built->AddRef();
  built->LoadModuleDefinition(ResourceModule::FromFile(RET2003_BLOB_PATH), "Ret2003", "\\Software\\Test");
  TFieldDictionary& dictionary = built->CurrentLanguage()->Dictionary();
  // The other extreme: each item is built before the first index is asked for.
  for (int32_t place = 0; place < dictionary.Places(); ++place) (void)dictionary.ItemAtPlace(place);
  EXPECT_EQ(DictionaryIndexes(*built->CurrentLanguage()), expected);
  built->Release();
}

// The value kind and the links answered from the stored bytes are those of
// the item FindFieldInfo builds, for every item of the module's dictionary
// and for the references the look-up maps onto it (another copy, the
// spouse's, a row that falls back to row 0), and the answers build no item.
TEST_F(FormSetTest, ValueKindAndLinksLookUpsAgreeWithTheBuiltItemForEveryField) {
  TFieldDictionary& dictionary = *formSet->GetFieldDictionary();
  ASSERT_GT(dictionary.Places(), 1000);
  // Counts by BuiltItemAtPlace, which reports an item only if it was built already, so that
  // counting does not change the count.
  const auto builtCount = [&dictionary] {
    int32_t built = 0;
    for (int32_t place = 0; place < dictionary.Places(); ++place)
      built += dictionary.BuiltItemAtPlace(place) != nullptr;
    return built;
  };
  const int32_t builtBefore = builtCount();
  std::vector<TQReference> references;
  for (int32_t place = 0; place < dictionary.Places(); ++place) {
    const std::span<const uint8_t> bytes = dictionary.StoredBytesAtPlace(place);
    ASSERT_GE(bytes.size(), static_cast<std::size_t>(kDictionaryBlockBytes)) << place;
    // The stored block is unpacked into a local item to learn its key. Using ItemAtPlace here
    // would build the item and spoil the count taken above.
    TFieldDictionaryItem keyOnly;
    UnpackStoredBlock(bytes, keyOnly);
    TQReference mapped = keyOnly.Field;
    mapped.Copy = 2;
    // A row far from the stored one, so that the look-up has to fall back to row 0. Copy and
    // spouse are changed as well, since they should make no difference to the field found.
    mapped.Row = static_cast<int16_t>(mapped.Row + 9);
    mapped.Kind |= kQRefSpouse;
    references.insert(references.end(), {keyOnly.Field, mapped});
  }
  // One reference with no item in the dictionary. It is added last, so the checks at the end can
  // reach its answers through back().
  references.push_back(MakeQReference(0, 0, 0, 30000, kQRefNumber));
  std::vector<std::optional<uint8_t>> kinds;
  std::vector<std::optional<std::vector<TXRef>>> links;
  for (const TQReference& reference : references) {
    kinds.push_back(formSet->FindFieldValueKind(reference));
    const std::optional<TFieldLinks> found = formSet->FindFieldLinks(reference);
    // An entry is added even when nothing is found, so that links stays in step with references.
    // An empty optional means no such field, while an empty vector means a field without links.
    links.emplace_back();
    if (!found) continue;
    links.back().emplace();
    for (std::size_t i = 0; i < found->Count(); ++i) links.back()->push_back(found->At(i));
  }
  // Must be checked before the loop below, where FindFieldInfo builds items.
  EXPECT_EQ(builtCount(), builtBefore);

  int32_t dates = 0;
  int32_t linked = 0;
  for (std::size_t i = 0; i < references.size(); ++i) {
    const TFieldDictionaryItem* item = formSet->FindFieldInfo(references[i]);
    // Both kinds of look-up must agree on whether the field exists before the item or the optional
    // values are read.
    ASSERT_EQ(kinds[i].has_value(), item != nullptr) << i;
    ASSERT_EQ(links[i].has_value(), item != nullptr) << i;
    if (item == nullptr) continue;
    EXPECT_EQ(*kinds[i], item->ValueKind) << i;
    EXPECT_EQ(*links[i], item->Links) << i;
    linked += !item->Links.empty();
    // Once built, the item's own links are answered.
    EXPECT_EQ(formSet->FindFieldLinks(references[i])->Count(), item->Links.size()) << i;
    dates += item->ValueKind == kArgDate;
  }
  EXPECT_FALSE(kinds.back().has_value());
  EXPECT_FALSE(links.back().has_value());
  // Date fields and linked fields must have turned up among the references, or the comparisons
  // above could all have been of the same plain case.
  EXPECT_GT(dates, 0);
  EXPECT_GT(linked, 1000);
}

TEST_F(FormSetTest, ResourcesAreReadFromTheSelectedLanguageOnly) {
  // A record counts as local while a filer holds it open.
  EXPECT_FALSE(formSet->HasLocalResource("28", 0));
  // The filer is held in a variable on purpose: as a temporary it would be gone before the next
  // line asks whether the record is local.
  std::unique_ptr<TKBFiler> page = formSet->GetResourceFiler("28", 0);
  EXPECT_TRUE(formSet->HasLocalResource("28", 0));
  EXPECT_FALSE(formSet->HasLocalResource("28", kLocaleFrenchCanada));
  EXPECT_THROW(formSet->GetResourceFiler("28", kLocaleFrenchCanada), ENoLanguageResource);
}

TEST_F(FormSetTest, EDIElementsCoverTheNumbersUpToTheirBound) {
  // The module's own elements are removed so that only the one added below can answer.
  formSet->EDIElements.FreeAll();
  auto* element = NewRecord<TEDIElement>();
  element->GroupNumber = 5;
  element->ElementNumber = 10;
  const std::int16_t bound = 15;
  // The upper bound sits in the first two bytes of Data. It is exclusive: with element number 10
  // and bound 15 the record answers for 10 to 14, so 12 finds it while 15 and 9 do not.
  std::memcpy(element->Data, &bound, sizeof bound);
  formSet->EDIElements.Insert(element);
  EXPECT_EQ(formSet->FindEDIElement(5, 10), element);
  EXPECT_EQ(formSet->FindEDIElement(5, 12), element);
  EXPECT_EQ(formSet->FindEDIElement(5, 15), nullptr);
  EXPECT_EQ(formSet->FindEDIElement(5, 9), nullptr);
}

TEST_F(FormSetTest, DataLockTakesEitherMask) {
  formSet->SetDataLockClientMask(8);
  // With only the client mask set, 3 is locked and 2 is not. After the EFILE mask is added, 2 is
  // locked with the same second argument, so a match in either mask is enough.
  EXPECT_TRUE(formSet->IsDataLocked(std::uint8_t{3}, std::uint8_t{0}));
  EXPECT_FALSE(formSet->IsDataLocked(std::uint8_t{2}, std::uint8_t{0}));
  formSet->SetDataLockEFILEMask(1);
  EXPECT_TRUE(formSet->IsDataLocked(std::uint8_t{2}, std::uint8_t{0}));
  // The file header asks through its services.
  EXPECT_EQ(static_cast<TFileHeaderServices*>(formSet)->IsDataLocked(31, 0), std::optional<bool>(true));
}

// A form set with a slip-printer object of its own.
class SlipPrinterFormSet : public PlainFormSet {
 public:
  // Makes a new object for each call and hands over its ownership. The plain form set gives none,
  // and the two tests below tell the cases apart by that.
  std::unique_ptr<TObject> GetExtraValue() override { return std::make_unique<TObject>(); }
  // Remembers the address only to compare it with the object that the host was given.
  void AcceptSlipPrinters(TObject* slipPrinters) override { accepted = slipPrinters; }
  TObject* accepted = nullptr;
};

TEST_F(FormSetSettingsTest, SlipPrintersGoToTheHostWithTheFormSetsObject) {
  std::vector<std::pair<std::string, TObject*>> read;
  formSet->LoadSettings("", {}, [&](const std::string& key, TObject* object) { read.push_back({key, object}); });
  // The host is called once even when there is no object, so it must be ready to get null with the
  // key.
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].first, "\\Software\\Test\\SlipPrinters");
  EXPECT_EQ(read[0].second, nullptr);

  auto* own = new SlipPrinterFormSet();
  own->AddRef();
  own->LoadModuleDefinition(ResourceModule::FromFile(RET2003_BLOB_PATH), "Ret2003", "\\Software\\Test");
  TObject* handed = nullptr;
  own->LoadSettings("", {}, [&](const std::string&, TObject* object) { handed = object; });
  EXPECT_NE(handed, nullptr);
  // The same object goes first to the host to be filled and then back to the form set, with no
  // copy in between.
  EXPECT_EQ(own->accepted, handed);
  own->Release();
}

// Gives the items' addresses in list order, so comparing two results checks both that the same
// objects are held and that they stand in the same order.
std::vector<void*> ItemsOf(const TKBCollection& list) {
  std::vector<void*> items;
  for (int32_t i = 0; i < list.Count(); ++i) items.push_back(list.At(i));
  return items;
}

// The language set's name lists are the ones sorting its forms gives, and
// it holds more than a few entries.
void ExpectSortedNameLists(TKBLanguageSet& set) {
  TShortNameList shortNames;
  TUniqueNameList uniqueNames;
  TRSIFormList rsiForms;
  // The local lists are built from the set's own entries, so they point to the same objects and
  // can be compared with the set's lists by address.
  BuildNameLists(set.FormInformation, {shortNames, uniqueNames, rsiForms});
  EXPECT_EQ(ItemsOf(set.ShortNames()), ItemsOf(shortNames));
  EXPECT_EQ(ItemsOf(set.UniqueNames()), ItemsOf(uniqueNames));
  EXPECT_EQ(ItemsOf(set.RSIForms()), ItemsOf(rsiForms));
  EXPECT_GT(set.ShortNames().Count(), 100);
}

TEST_F(FormSetTest, NameListsTakenFromTheStoredIndexAreTheSortedOnesAndTheEntriesLieInOneBlock) {
  TKBLanguageSet& set = *formSet->CurrentLanguage();
  ExpectSortedNameLists(set);
  std::size_t forms = 0;
  std::size_t sections = 0;
  // The lowest and highest addresses at which an entry starts. Their distance tells how far the
  // entries are spread in memory.
  const std::byte* low = nullptr;
  const std::byte* high = nullptr;
  for (int32_t i = 0; i < set.FormInformation.Count(); ++i) {
    TFormInformationAbstract* entry = set.FormInformation.Entry(i);
    (dynamic_cast<TTutorialSection*>(entry) ? sections : forms) += 1;
    const auto* at = reinterpret_cast<const std::byte*>(entry);
    if (!low || at < low) low = at;
    if (!high || at > high) high = at;
  }
  EXPECT_GT(sections, 0u);
  // The distance runs to the start of the last entry and not to its end, so for entries packed
  // together it is less than the sum of their sizes. Two forms side by side give one size against
  // two. Entries allocated one by one would normally lie further apart.
  EXPECT_LT(static_cast<std::size_t>(high - low),
            forms * sizeof(TFormInformation) + sections * sizeof(TTutorialSection));
}

// The name lists are made at their first use, which may come after the
// dictionary's field definitions joined the form list and after a change of
// language: they are still the ones sorting gives, and look-ups by unique
// and short name answer through them.
TEST_F(FormSetTest, NameListsMadeAtFirstUseAfterTheDictionaryAndALanguageChangeAreTheSortedOnes) {
  TKBLanguageSet* english = formSet->CurrentLanguage();
  TKBLanguageSet* french = formSet->SelectLanguageSet(kLocaleFrenchCanada, false);
  french->LoadLanguageFile(RET2003_FRENCH_PATH, "Ret2003", -1);
  formSet->SetLanguage(kCurrentLanguageSet, kLocaleFrenchCanada);
  ASSERT_EQ(formSet->CurrentLanguage(), french);
  // Reading the dictionary adds the field definitions to the English form list. This must come
  // before the name lists are first used below, or the case in question would not arise.
  english->GetFieldDictionary();
  ASSERT_GT(english->FormInformation.FieldDefinitionCount(), 0);
  for (TKBLanguageSet* set : {french, english}) {
    SCOPED_TRACE(set->LanguageID());
    ExpectSortedNameLists(*set);
    TFormInformationAbstract* form = set->FormInformation.Find(28);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(set->FindUniqueName(form->GetTemplateName()), 28);
    EXPECT_EQ(set->FindUniqueDefinition(form->GetTemplateName()), form);
    // A copy of the text is kept, because the view only points to characters held elsewhere.
    const std::string shortName(form->ShortNameView());
    ASSERT_FALSE(shortName.empty());
    const TFormInformationAbstract* byShortName = set->FindShortName(shortName);
    ASSERT_NE(byShortName, nullptr);
    // Compares the names and not the entries, so another form with the same short name is an
    // answer as good as form 28.
    EXPECT_EQ(byShortName->ShortNameView(), shortName);
  }
  formSet->SetLanguage(kCurrentLanguageSet, kLanguageEnglish);
}

// A language file whose form-list index is damaged is refused with its name;
// one without an index sorts its lists (the module's own index is another
// list's and is not taken).
TEST_F(FormSetTest, ALanguageFilesDamagedFormListIndexIsRefusedAndOneWithoutItSorts) {
  platform::testing::TempHome home;
  const ModuleHandle french = ResourceModule::FromFile(RET2003_FRENCH_PATH);
  const std::string indexName = std::string("Ret2003_") + kFormListIndexResource;
  ASSERT_TRUE(french->Find(indexName));
  // Writes a copy of the French file in which only the form-list index differs. The change gets
  // the index bytes to alter, and its answer tells whether the index is kept (true) or left out
  // (false).
  auto fileWith = [&](const char* name, auto change) {
    ResourceBlobWriter writer;
    for (const std::string& resource : french->Names()) {
      const std::span<const uint8_t> bytes = *french->Find(resource);
      std::vector<uint8_t> copy(bytes.begin(), bytes.end());
      // The name is compared first, so change runs for the index alone and all other resources are
      // copied as they are.
      if (platform::cp1252::CompareText(resource, indexName) == 0 && !change(copy)) continue;
      writer.Add(resource, std::move(copy));
    }
    const std::string path = home.Root().string() + "/" + name;
    const std::vector<uint8_t> blob = writer.Bytes();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(blob.data()), static_cast<std::streamsize>(blob.size()));
    return path;
  };
  using Change = bool (*)(std::vector<uint8_t>&);
  // The function-pointer type gives the four lambdas one common type, which is possible because
  // they capture nothing. Each entry damages a different part of the index.
  const std::vector<std::pair<const char*, Change>> damages = {
      {"orders.res",
       [](std::vector<uint8_t>& b) {
         // Exchanges two bytes just behind the header, so the index keeps its length and its
         // header and only the stored order is wrong.
         std::swap(b[TFormListIndex::kHeaderBytes], b[TFormListIndex::kHeaderBytes + 2]);
         return true;
       }},
      {"start.res",
       [](std::vector<uint8_t>& b) {
         // XOR with 1 flips a single bit, so the byte is certain to change whatever was stored.
         b[4] ^= 1;
         return true;
       }},
      {"forms.res",
       [](std::vector<uint8_t>& b) {
         b[8] ^= 1;
         return true;
       }},
      {"short.res",
       [](std::vector<uint8_t>& b) {
         // Nothing is altered, but the index is one byte shorter than its contents call for.
         b.pop_back();
         return true;
       }},
  };
  for (const auto& [name, damage] : damages) {
    const std::string path = fileWith(name, damage);
    ExpectInvalidLanguageFile(path, name);
  }
  TKBLanguageSet sorted(*formSet, kLocaleFrenchCanada);
  // Returning false leaves the index out of the file. The load must then succeed, with the lists
  // made by sorting.
  sorted.LoadLanguageFile(fileWith("none.res", [](std::vector<uint8_t>&) { return false; }), "Ret2003", -1);
  ExpectSortedNameLists(sorted);
  EXPECT_EQ(sorted.FormInformation.Count(), formSet->CurrentLanguage()->FormInformation.Count());
}

}  // namespace
