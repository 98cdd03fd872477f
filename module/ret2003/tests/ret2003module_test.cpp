// The return module: its initial settings and options, import files, file
// directories, header reading and the field-line lookup by filing element.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "framework/module/hostinterfaces.h"
#include "framework/module/testing/stubclient.h"
#include "framework/module/testing/stubdirectory.h"
#include "framework/variantstream.h"
#include "module/ret2003/testing/moduleserver.h"

namespace {

// The module is built inside ModuleServer and reached through a reference, so server has to be
// declared first: members initialise in declaration order and module binds to server.Object().
// gtest constructs a new fixture for each test, so the directories, elements or option changes of
// one test are not seen by the next.
class Ret2003ModuleTest : public ::testing::Test {
 protected:
  ret2003test::ModuleServer server;
  TRet2003Module& module = server.Object();
};

TEST_F(Ret2003ModuleTest, InitialisationSetsTheReturnsDefinitionAndOptions) {
  EXPECT_EQ(module.DataStructure.Count(), 151);
  EXPECT_TRUE(module.GetModuleFlag());
  EXPECT_EQ(module.GetPrintOptions(), 46);
  EXPECT_EQ(module.GetModuleLimit(), 200);
  EXPECT_EQ(module.GetDisclaimer(), u"Prepared without audit based on information provided by the taxpayer.");

  TTreeOption& options = module.GeneralOptions;
  // An assertion rather than an expectation, because the lines below index children 0 to 4 and
  // must not run on a shorter list.
  ASSERT_EQ(options.ChildCount(), 5);
  // Three groups and two radio groups, in order, by caption code.
  const std::int32_t codes[] = {4, 8, 9, 12, 16};
  for (std::int32_t i = 0; i < 5; ++i) EXPECT_EQ(options.Child(i)->Code, codes[i]) << i;
  EXPECT_EQ(options.Child(4)->ChildCount(), 8);
  EXPECT_EQ(options.Child(4)->Child(7)->Name, "White");
  EXPECT_EQ(options.Child(4)->Child(7)->Code, 24);

  struct Check {
    const char* name;
    bool state;
  };
  // For example, FreeFormNotes is expected to be true and is asked for with default false, so a
  // missing option would answer false and fail here.
  for (const Check& check :
       {Check{"CarryforwardPreparer", false}, Check{"CarryforwardPartner", false}, Check{"FreeFormNotes", true},
        Check{"DefaultPreparer", true}, Check{"DefaultPartner", true}, Check{"UpdatePreparerInfo", false},
        Check{"CurrentSigningDate", true}}) {
    // The opposite default shows whether the option exists.
    EXPECT_EQ(options.GetState(check.name, !check.state), check.state) << check.name;
  }
  EXPECT_EQ(options.GetSelected("FileNaming"), 0);
  EXPECT_EQ(options.GetSelected("ClientColour"), 2);
}

// The extension decides, whatever its case, and it has to end the whole path. X.GFI.S03 ends in
// something else, /data.gfi/X has it only on a folder, GFI lacks the dot and X.gfix carries one
// letter more.
TEST_F(Ret2003ModuleTest, ImportFilesAreThoseEndingInGfi) {
  struct Case {
    const char16_t* name;
    bool import;
  };
  for (const Case& c : {Case{u"X.gfi", true}, Case{u"/home/a/X.GFI", true}, Case{u"X.GFI.S03", false},
                        Case{u"/data.gfi/X", false}, Case{u"GFI", false}, Case{u"X.gfix", false}}) {
    EXPECT_EQ(module.IsImportFile(c.name), c.import) << WideToUtf8(c.name);
  }
}

TEST_F(Ret2003ModuleTest, SplashTextsByIndex) {
  // The stale values show that each call overwrites the whole record. Index 2 then meets the
  // values left by index 1 and has to reset them to a default record, not leave them in place.
  TSplashInfo info{"stale", 1, 1};
  module.GetSplashInfo(0, info);
  EXPECT_EQ(info, (TSplashInfo{"Splash", 25, 114}));
  module.GetSplashInfo(1, info);
  EXPECT_EQ(info, (TSplashInfo{"Year", 77, 139}));
  for (std::int32_t other : {2, -1}) {
    module.GetSplashInfo(other, info);
    EXPECT_EQ(info, TSplashInfo{});
  }
}

// A host directory that records what the module asks of it.
class RecordingDirectory : public StubDirectory {
 public:
  void SetDescription(const std::string& text) override { description = text; }
  int32_t AddLink(uint8_t kind, IKBModule* module) override {
    links.push_back({kind, module});
    return 0;
  }
  int32_t AddModule(IKBModule* module) override {
    modules.push_back(module);
    return 0;
  }
  void SetModuleNumber(int32_t value) override { moduleNumber = value; }
  std::u16string GetFileDirectory(WordBool) override { return u"/returns"; }

  std::string description;
  std::vector<std::pair<uint8_t, IKBModule*>> links;
  std::vector<IKBModule*> modules;
  // The start value -99 differs from the -1 the module assigns, so a directory whose number was
  // never set can be told from one that was.
  int32_t moduleNumber = -99;
};

TEST_F(Ret2003ModuleTest, RegistersLastYearsAndThisYearsDirectories) {
  struct Request {
    std::string family, name, folder;
    int32_t order;
  };
  std::vector<Request> requests;
  // Holds a pointer to each directory handed out, so that the recorded calls can still be
  // inspected after registration returns.
  std::vector<com::ComPtr<RecordingDirectory>> made;
  module.RegisterFileDirectories(
      [&](const std::string& family, const std::string& name, const std::string& folder, int32_t order) {
        requests.push_back({family, name, folder, order});
        made.emplace_back(new RecordingDirectory);
        return com::ComPtr<IKBFileDirectory>(made.back().Get());
      });
  // The module asks for last year's directory first and this year's second. The indexes 0 and 1
  // into requests and made rely on that order, so the test stops here if the count differs.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].name, "2002 SA100");
  EXPECT_EQ(requests[1].name, "2003 SA100");
  for (const Request& request : requests) {
    EXPECT_EQ(request.family, "SA100");
    EXPECT_EQ(request.folder, module.GetDefaultFolder());
    EXPECT_EQ(request.order, 640);
  }
  // The directories record interface pointers, so the module is converted to the same type before
  // the comparison.
  IKBModule* self = static_cast<IKBModule*>(&module);
  RecordingDirectory& prior = *made[0].Get();
  EXPECT_EQ(prior.description, "2002 Personal tax return (SA100)");
  // Last year's directory receives only a link of kind 0. This year's gets a link of kind 1, the
  // module itself and the number -1, so files are registered to this module for the current year
  // alone.
  EXPECT_EQ(prior.links, (std::vector<std::pair<uint8_t, IKBModule*>>{{0, self}}));
  EXPECT_TRUE(prior.modules.empty());
  EXPECT_EQ(prior.moduleNumber, -99);

  RecordingDirectory& current = *made[1].Get();
  EXPECT_EQ(current.description, "2003 Personal tax return (SA100)");
  EXPECT_EQ(current.links, (std::vector<std::pair<uint8_t, IKBModule*>>{{1, self}}));
  EXPECT_EQ(current.modules, std::vector<IKBModule*>{self});
  EXPECT_EQ(current.moduleNumber, -1);
  EXPECT_EQ(module.GetPriorYearDirectory().Get(), static_cast<IKBFileDirectory*>(&prior));
  EXPECT_EQ(module.GetFileDirectory().Get(), static_cast<IKBFileDirectory*>(&current));
  EXPECT_EQ(module.GetFileDirectoryPath(), u"/returns");
}

// The factory may return an empty pointer. Registration then has to go on without calling through
// it, and both getters stay empty.
TEST_F(Ret2003ModuleTest, AHostWithoutDirectoriesLeavesTheModuleWithout) {
  module.RegisterFileDirectories([](const std::string&, const std::string&, const std::string&, int32_t) {
    return com::ComPtr<IKBFileDirectory>();
  });
  EXPECT_FALSE(module.GetPriorYearDirectory());
  EXPECT_FALSE(module.GetFileDirectory());
}

// Four failures have to end the same way, with an empty result and no exception: a path that does
// not exist, a file with other content, a file of zero length and a path that is a folder.
TEST_F(Ret2003ModuleTest, AHeaderThatCannotBeReadIsNil) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::filesystem::path foreign = folder / "foreign.S03";
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the module opens it.
  std::ofstream(foreign) << "not a return file at all, no signature";
  const std::filesystem::path empty = folder / "empty.S03";
  // Braces are needed here. With parentheses the statement would declare a variable called empty
  // instead of creating the file.
  std::ofstream{empty};
  for (const std::filesystem::path& path : {folder / "missing.S03", foreign, empty, folder}) {
    EXPECT_FALSE(module.ReadFileHeader(Utf8ToWide(path.string()))) << path;
  }
}

// The lookup by filing element: the module data has no elements, so each
// case adds the one it needs.
class ElementLineTest : public Ret2003ModuleTest {
 protected:
  // Shared by the elements' GroupNumber and the keys' Form, so that a lookup fails or succeeds on
  // the element number alone.
  static constexpr std::int16_t kStructure = 7;

  // An element of number Number up to Bound whose line is Reference, its
  // key number read from field KeyIndex.
  void AddElement(std::int16_t number, std::int16_t bound, const TQReference& reference, std::int16_t keyIndex) {
    auto* element = NewRecord<TEDIElement>();
    element->GroupNumber = kStructure;
    element->ElementNumber = number;
    // The three values lie at fixed byte offsets 0, 4 and 17 of the raw data. They are copied with
    // memcpy because an offset such as 17 is not aligned for a 16-bit value. A change to the
    // record's layout has to be repeated here.
    std::memcpy(element->Data + 0, &bound, sizeof bound);
    std::memcpy(element->Data + 4, &reference, sizeof reference);
    std::memcpy(element->Data + 17, &keyIndex, sizeof keyIndex);
    module.EDIElements.Insert(element);
  }

  // The array parameter accepts only literals of six characters plus the terminator. Just the six
  // characters are copied, so Code is not a terminated string.
  static TFieldKey Key(const char (&code)[7]) {
    TFieldKey key;
    key.Form = kStructure;
    std::memcpy(key.Code, code, 6);
    return key;
  }

  bool Find(const TFieldKey& key, TQReference& reference, IKBClient* client = nullptr) {
    return module.FindFieldLine(key, 0, 0, reference, client);
  }

  const TQReference line{90, 1, 0, 3, kQRefNumber};
};

// The bound is exclusive: an element numbered 12 with bound 20 covers 12 to 19. Key 000015 falls
// inside, while 000020 and 000011 lie just outside either end.
TEST_F(ElementLineTest, WithoutAClientTheElementsLine) {
  AddElement(12, 20, line, 0);
  TQReference found{};
  ASSERT_TRUE(Find(Key("000015"), found));
  EXPECT_EQ(found, line);
  EXPECT_FALSE(Find(Key("000020"), found));  // beyond the element's bound
  EXPECT_FALSE(Find(Key("000011"), found));  // before any element
}

// A code that does not parse as a number is looked up as 0, which the element from 0 to 5 covers.
TEST_F(ElementLineTest, ANonNumericKeySearchesElementZero) {
  AddElement(0, 5, line, 0);
  TQReference found{};
  EXPECT_TRUE(Find(Key("00AB12"), found));
  EXPECT_EQ(found, line);
}

// Bound 0 is not read as unlimited. The element does not even answer for its own number 3.
TEST_F(ElementLineTest, AnElementWithoutAnUpperBoundFindsNothing) {
  AddElement(3, 0, line, 0);
  TQReference found{};
  EXPECT_FALSE(Find(Key("000003"), found));
}

// A client whose table has no rows, or cannot count them.
class RowlessClient : public StubClient {
 public:
  explicit RowlessClient(bool fails) : fails_(fails) {}
  // Fails in one of two ways, by an exception or by a count of zero, so one test can require the
  // same answer for both.
  std::int32_t GetRowCount(std::int32_t, std::int16_t) override {
    if (fails_) throw std::runtime_error("no such form");
    return 0;
  }

 private:
  bool fails_;
};

TEST_F(ElementLineTest, AnEmptyTableAnswersItsFirstRow) {
  AddElement(12, 20, line, 0);
  for (bool fails : {false, true}) {
    RowlessClient client(fails);
    TQReference found{};
    // A row of 9 going in shows that the lookup writes row 0 itself and does not leave the
    // caller's value. In the second pass the client throws, and the lookup has to absorb that and
    // still succeed.
    found.Row = 9;
    ASSERT_TRUE(Find(Key("000012"), found, &client));
    TQReference expected = line;
    expected.Row = 0;
    EXPECT_EQ(found, expected) << fails;
  }
}

}  // namespace
