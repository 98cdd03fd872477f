/*
 * Checks how key presses become command numbers, and how the tables behind that survive being
 * stored and loaded. A new processor holds "Default" (enabled) at index 0 and "WordStar"
 * (disabled) at index 1, and translation asks them in that order. Translation also carries state:
 * the first key of a sequence leaves the processor pending, so the order of calls within a test
 * matters. The later tests write tables to a memory stream or a text file, read them into fresh
 * objects, and feed in damaged data to see the load refused.
 */
#include "app/lib/entry/keybindings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "app/lib/entry/builtinbindings.h"
#include "app/lib/entry/commands.h"
#include "app/lib/entry/virtualkeys.h"
#include "framework/collection.h"
#include "framework/filer.h"
#include "framework/stream.h"
#include "platform/inouterror.h"
#include "platform/testing/temphome.h"

namespace {

// Single bits that combine with |, so Ctrl+Shift is kCtrl | kShift. Ctrl is 4, as the packed key
// and the saved text line below both show.
constexpr std::uint8_t kCtrl = kShiftKeyCtrl;
constexpr std::uint8_t kShift = kShiftKeyShift;
constexpr std::uint8_t kAlt = kShiftKeyAlt;
constexpr std::uint8_t kF1 = 112;  // bound in no built-in table

// One row of the translation table: the key and its exact shift byte, then the command expected.
struct KeyCase {
  std::uint8_t key;
  std::uint8_t shift;
  std::int16_t command;
};

TEST(BuiltInBindingsTest, TablesHaveTheirSizesAndUniqueKeys) {
  // Other tests build on these two sizes: deleting one default binding must leave 83, and adding
  // one to WordStar must give 42.
  EXPECT_EQ(DefaultBindings().size(), 84u);
  EXPECT_EQ(WordStarBindings().size(), 41u);
  TKBCommandProcessor processor;  // adding a duplicate key would throw
  EXPECT_EQ(processor.TableCount(), 2);
  EXPECT_TRUE(processor.Table(0).Enabled());
  EXPECT_FALSE(processor.Table(1).Enabled());
  EXPECT_EQ(processor.Table(1).Name(), "WordStar");
}

// WordStar stays disabled here, so each answer comes from "Default" alone. Rows with the same key
// and different shift bytes show that the shift must match: Backspace gives 1 plain or with Shift,
// but 54 with Alt.
TEST(TranslateTest, DefaultTableGivesItsCommands) {
  const KeyCase cases[] = {
      {vk::kUp, kCtrl, 80},
      {vk::kUp, kAlt, 80},
      {vk::kDown, kCtrl, 76},
      {vk::kDown, kAlt, 76},
      {vk::kBack, 0, 1},
      {vk::kBack, kShift, 1},
      {vk::kBack, kAlt, 54},
      {vk::kLeft, kCtrl | kShift, 29},
      {vk::kEscape, 0, 88},
      {vk::Digit(7), kCtrl, 39},
      {vk::Digit(9), kCtrl | kShift, 67},
      {vk::Digit(4), kCtrl | kAlt, 104},
      {vk::Digit(5), kCtrl | kAlt, cmd::kNone},  // only 0 to 4 are bound
      {vk::kReturn, 0, cmd::kNone},
      {vk::Letter('A'), 0, cmd::kNone},
      {vk::kNumpad0, kCtrl, cmd::kNone},  // keypad digits are not the digit keys
  };
  TKBCommandProcessor processor;
  for (const KeyCase& c : cases) {
    // The key and shift are printed as int because a std::uint8_t would be streamed as a
    // character.
    EXPECT_EQ(processor.TranslateShiftByte(c.key, c.shift), c.command) << int(c.key) << "/" << int(c.shift);
  }
}

// TranslateKey takes a toolkit-style key number and a set of shift states. It must reduce both to
// the bytes that bindings hold before any lookup.
TEST(TranslateTest, ShiftStateMapsToTheShiftByte) {
  TKBCommandProcessor processor;
  EXPECT_EQ(processor.TranslateKey(vk::kHome, ssCtrl | ssShift), 26);
  EXPECT_EQ(processor.TranslateKey(vk::kHome, ssAlt | ssLeft), 82);  // mouse buttons ignored
  EXPECT_EQ(processor.TranslateKey(0x100 | vk::kEnd, 0), 16);        // only the low byte counts
}

// The page keeps the keys that give commands from the window's shortcuts.
TEST(TranslateTest, AKeyIsClaimedWhenABindingTakesItOrASequenceIsPending) {
  TKBCommandProcessor processor;
  EXPECT_TRUE(processor.ClaimsKey(vk::kUp, kCtrl));
  // 112 + 8 is 120, the code of F9. It is free in both tables, so only a pending sequence can make
  // it claimed.
  EXPECT_FALSE(processor.ClaimsKey(kF1 + 8, 0)) << "F9";
  EXPECT_FALSE(processor.ClaimsKey(vk::Letter('A'), 0));
  EXPECT_FALSE(processor.ClaimsKey(vk::Letter('Q'), kCtrl)) << "bound only in the disabled table";
  processor.FindTable("WordStar")->SetEnabled(true);
  EXPECT_TRUE(processor.ClaimsKey(vk::Letter('Q'), kCtrl));
  // ClaimsKey only asks, so the sequence starts here, with the real translation of Ctrl+Q.
  EXPECT_EQ(processor.TranslateShiftByte(vk::Letter('Q'), kCtrl), cmd::kSequencePending);
  EXPECT_TRUE(processor.ClaimsKey(kF1 + 8, 0)) << "the sequence's second key";
  // Had the claim on F9 been taken as the second key, the sequence would be over and a plain S
  // would not give 42.
  EXPECT_EQ(processor.TranslateShiftByte(vk::Letter('S'), 0), 42) << "claiming changed nothing";
}

// The framework builds a new fixture for each test, so no pending sequence or table change leaks
// from one test to the next.
class WordStarTest : public ::testing::Test {
 protected:
  // The lower-case name finds "WordStar": table lookup ignores case.
  WordStarTest() { processor.FindTable("wordstar")->SetEnabled(true); }
  std::int16_t Key(std::uint8_t key, std::uint8_t shift = 0) { return processor.TranslateShiftByte(key, shift); }
  TKBCommandProcessor processor;
};

TEST_F(WordStarTest, SequenceGivesItsCommandThenTranslatesAfresh) {
  EXPECT_EQ(Key(vk::Letter('Q'), kCtrl), cmd::kSequencePending);
  EXPECT_EQ(Key(vk::Letter('S')), 42);
  // Ctrl+S is bound on its own to 46 and also ends Ctrl+Q, S as 42. Getting 46 proves that the
  // finished sequence left nothing pending.
  EXPECT_EQ(Key(vk::Letter('S'), kCtrl), 46);  // afresh: Ctrl+S alone
  EXPECT_EQ(Key(vk::Letter('Q'), kCtrl), cmd::kSequencePending);
  EXPECT_EQ(Key(vk::Letter('S'), kCtrl), 42);  // second key with Ctrl
}

// The second key of these sequences matches plain or with Ctrl, but not with Shift. A mismatch
// uses up the key and ends the sequence, so the next S is looked up alone and finds nothing.
TEST_F(WordStarTest, SecondKeyWithShiftMatchesNothing) {
  EXPECT_EQ(Key(vk::Letter('Q'), kCtrl), cmd::kSequencePending);
  EXPECT_EQ(Key(vk::Letter('S'), kShift), cmd::kSequenceMismatch);
  EXPECT_EQ(Key(vk::Letter('S')), cmd::kNone);  // the sequence was abandoned
}

TEST_F(WordStarTest, ModifierAndLockKeysKeepASequencePending) {
  EXPECT_EQ(Key(vk::Letter('Q'), kCtrl), cmd::kSequencePending);
  // Pressing a modifier sends a key of its own before the key it modifies. If that counted as the
  // second key, the sequence would break before Y arrived.
  EXPECT_EQ(Key(vk::kShift, kShift), cmd::kSequencePending);
  EXPECT_EQ(Key(vk::kCapital), cmd::kSequencePending);
  EXPECT_EQ(Key(vk::Letter('Y')), 12);
  // With nothing pending, the same lock keys are ordinary unbound keys.
  EXPECT_EQ(Key(vk::kCapital), cmd::kNone);
  EXPECT_EQ(Key(vk::kNumLock), cmd::kNone);
}

// After Ctrl+P the next key is not looked up at all, so Left gives no command once and its usual
// 46 the time after.
TEST_F(WordStarTest, LiteralNextSwallowsOneKey) {
  EXPECT_EQ(Key(vk::Letter('P'), kCtrl), cmd::kLiteralNext);
  EXPECT_EQ(Key(vk::kLeft), cmd::kNone);
  EXPECT_EQ(Key(vk::kLeft), 46);
}

TEST_F(WordStarTest, DefaultWinsWhereBothTablesBindAKey) {
  EXPECT_EQ(Key(vk::Letter('C'), kCtrl), 6);   // WordStar would say 48
  EXPECT_EQ(Key(vk::Letter('V'), kCtrl), 51);  // WordStar would say 44
  // "Default" does not take Ctrl+K, so the search goes on to WordStar and its sequence starts.
  EXPECT_EQ(Key(vk::Letter('K'), kCtrl), cmd::kSequencePending);
  EXPECT_EQ(Key(vk::Digit(3)), 61);
  processor.ResetState();
  EXPECT_EQ(Key(vk::Letter('Q'), kCtrl), cmd::kSequencePending);
  // Drops the pending Ctrl+Q. Without the reset, the S that follows would complete the sequence
  // and give 42.
  processor.ResetState();
  EXPECT_EQ(Key(vk::Letter('S')), cmd::kNone);
}

TEST(ProcessorTest, AddBindingErrors) {
  TKBCommandProcessor processor;
  try {
    processor.AddBinding("Nowhere", TKeyBinding{vk::kLeft, 0, 0, 0, 1});
    // FAIL returns from the test, so a missing exception stops it here instead of running on into
    // the next case.
    FAIL();
  } catch (const Exception& e) {
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(e.what(), "Table Not Found");
  }
  // Ctrl+Left and Ctrl+Right stand at indexes 2 and 3 of "Default".
  try {
    // The clash is on the key alone: command 99 differs from the bound one and is still refused.
    // The number ending the message is the index of the binding already there.
    processor.AddBinding("default", TKeyBinding{vk::kLeft, kCtrl, 0, 0, 99});
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Duplicate Command2");
  }
  try {
    processor.AddBinding("Default", TKeyBinding{vk::kRight, kCtrl, 0, 0, 99});
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Duplicate Command3");
  }
  // The refused bindings left the table as it was.
  EXPECT_EQ(processor.FindTable("Default")->Count(), 84);
}

// A name is compared without regard to case but kept as given. When it is taken, or ends in digits
// and its base is taken, the base gets the first free number: "default" becomes "default2" because
// "Default" and "Default1" exist.
TEST(ProcessorTest, AddedTablesGetUniqueNames) {
  TKBCommandProcessor processor;
  // NewTable appends, so the last index holds the table just added, under the name it really got.
  auto add = [&](const std::string& name) {
    processor.NewTable(name, true);
    return processor.Table(processor.TableCount() - 1).Name();
  };
  EXPECT_EQ(add("Default"), "Default1");
  EXPECT_EQ(add("default"), "default2");
  EXPECT_EQ(add("Table5"), "Table5");  // no table named "Table"
  EXPECT_EQ(add("Table5"), "Table");   // taken itself: the free base
  EXPECT_EQ(add("Table5"), "Table1");
  EXPECT_EQ(add("7"), "7");
  // "Default7" is free, yet it is renumbered because its base "Default" exists. 1 and 2 are taken
  // by then, which leaves 3.
  EXPECT_EQ(add("Default7"), "Default3");
}

// The digits asked for are dropped, not counted up from: 7 becomes 1, and asking for 1 once that
// is taken gives 2.
TEST(ProcessorTest, TrailingDigitsGiveWayToTheFirstFreeNumber) {
  TKBCommandProcessor processor;
  processor.NewTable("Default7", true);
  EXPECT_EQ(processor.Table(2).Name(), "Default1");
  processor.NewTable("Default1", true);
  EXPECT_EQ(processor.Table(3).Name(), "Default2");
}

TEST(CommandTableTest, IndexChecksAndKeyLookup) {
  TKBCommandTable table;
  EXPECT_EQ(table.Name(), "Unknown");
  EXPECT_TRUE(table.Enabled());
  table.Add({1, 0, 0, 0, 5});
  // Inserting at 0 moves the first binding to index 1, where the lookup below finds it.
  table.InsertAt(0, {2, 0, 0, 0, 6});
  // Lookup compares keys and shifts but not the command: 77 finds the binding that holds 5, while
  // a Shift1 of 4 finds nothing even with command 5.
  EXPECT_EQ(table.IndexOfKey({1, 0, 0, 0, 77}), 1);
  EXPECT_EQ(table.IndexOfKey({1, 4, 0, 0, 5}), -1);
  table.ReplaceAt(1, {3, 0, 0, 0, 7});
  EXPECT_EQ(table.GetBinding(1).Key1, 3);
  // The table holds two bindings, so 2 is just past the last one; 3 is beyond even the end
  // position for an insert.
  EXPECT_THROW(table.GetBinding(2), EListError);
  EXPECT_THROW(table.InsertAt(3, {}), EListError);
  EXPECT_THROW(table.DeleteAt(-1), EListError);
  table.DeleteAt(0);
  EXPECT_EQ(table.Count(), 1);
}

// The four bytes are packed with Key1 lowest: Q is 0x51, Ctrl 0x04, S 0x53 and the second shift
// 0x80, giving 0x80530451. The top bit of Shift2 lands on the sign bit, so such keys are negative
// and must survive the way back through FromKey.
TEST(KeyBindingTest, KeyIsLittleEndianAndNegativeWithShift2Bit128) {
  const TKeyBinding b{vk::Letter('Q'), kCtrl, vk::Letter('S'), kShiftPlainOrCtrl, 42};
  EXPECT_EQ(b.Key(), static_cast<std::int32_t>(0x80530451u));
  EXPECT_LT(b.Key(), 0);
  EXPECT_EQ(TKeyBinding::FromKey(b.Key(), 42), b);
  // A single plain key packs to its own code, which is why Escape appears as 27 in the stored
  // pairs.
  EXPECT_EQ((TKeyBinding{27, 0, 0, 0, 88}).Key(), 27);
}

// ---- Stored forms ----

std::unique_ptr<TKBFiler> MemoryFiler() { return std::make_unique<TKBFiler>(std::make_unique<TMemoryStream>()); }

// The stored form of one table, read without the table's own reader so that the bytes themselves
// are checked. Each pair is a packed key and its command.
struct StoredList {
  std::string name;
  bool enabled;
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
};

StoredList ReadBack(TKBFiler& filer) {
  filer.SetPosition(0);
  // A braced list is evaluated left to right, so the name is read before the flag, as they were
  // written.
  StoredList list{filer.ReadString(), filer.ReadBoolean(), {}};
  const std::int32_t count = filer.ReadInt32();
  for (std::int32_t i = 0; i < count; ++i) {
    // The key needs its own statement: the order in which function arguments are evaluated is not
    // fixed, and two reads in one call could swap key and command.
    const std::int32_t key = filer.ReadInt32();
    list.pairs.emplace_back(key, filer.ReadInt32());
  }
  // Bytes left over would mean that the writer stored more than this layout accounts for.
  EXPECT_EQ(filer.Remaining(), 0);
  return list;
}

// A built-in table is stored as its differences from the built-in bindings, so an untouched one
// has a count of 0.
TEST(CommandListTest, UnchangedDefaultStoresNoPairs) {
  TKBCommandProcessor processor;
  auto filer = MemoryFiler();
  ASSERT_TRUE(processor.FindTable("Default")->StoresCommandList());
  processor.FindTable("Default")->WriteCommandList(*filer);
  const StoredList list = ReadBack(*filer);
  EXPECT_EQ(list.name, "Default");
  EXPECT_TRUE(list.enabled);
  EXPECT_TRUE(list.pairs.empty());
}

TEST(CommandListTest, DeletedEscapeStoresOnePairAndReadsBack) {
  TKBCommandProcessor processor;
  TKBCommandTable& table = *processor.FindTable("Default");
  table.DeleteAt(table.IndexOfKey({vk::kEscape, 0, 0, 0, 0}));
  auto filer = MemoryFiler();
  table.WriteCommandList(*filer);
  // Command 0 marks a built-in binding as deleted. A missing pair could not say so, since it means
  // "unchanged".
  EXPECT_EQ(ReadBack(*filer).pairs, (std::vector<std::pair<std::int32_t, std::int32_t>>{{27, 0}}));

  filer->SetPosition(0);
  TKBCommandTable copy;
  copy.ReadCommandList(*filer);
  EXPECT_EQ(copy.Name(), "Default");
  EXPECT_EQ(copy.Count(), 83);
  EXPECT_EQ(copy.IndexOfKey({vk::kEscape, 0, 0, 0, 0}), -1);
  // Order matters as well as content: the rebuilt table must hold the same binding at each index.
  for (std::int32_t i = 0; i < copy.Count(); ++i) EXPECT_EQ(copy.GetBinding(i), table.GetBinding(i));
}

TEST(CommandListTest, ChangedAndAddedBindingsOfABuiltInTable) {
  TKBCommandProcessor processor;
  TKBCommandTable& table = *processor.FindTable("WordStar");
  table.SetEnabled(false);
  // Index 0 already holds Ctrl+S with 46, so only its command changes and the key stays the same.
  table.ReplaceAt(0, {vk::Letter('S'), kCtrl, 0, 0, 99});  // changed command
  table.Add({vk::Letter('B'), kCtrl, 0, 0, 100});          // new key
  auto filer = MemoryFiler();
  table.WriteCommandList(*filer);
  const StoredList list = ReadBack(*filer);
  EXPECT_FALSE(list.enabled);
  ASSERT_EQ(list.pairs.size(), 2u);
  EXPECT_EQ(list.pairs[0].second, 99);
  EXPECT_EQ(list.pairs[1].second, 100);

  filer->SetPosition(0);
  TKBCommandTable copy;
  // Reading starts from the 41 built-in bindings and applies the pairs. A known key is replaced
  // where it stands and a new one goes to the end, at index 41.
  copy.ReadCommandList(*filer);
  ASSERT_EQ(copy.Count(), 42);
  EXPECT_EQ(copy.GetBinding(0).Command, 99);  // replaced in place
  EXPECT_EQ(copy.GetBinding(41).Command, 100);
}

// A name that is not built in has nothing to be compared with, so the full list is written.
TEST(CommandListTest, OtherTablesStoreEveryBindingInOrder) {
  TKBCommandTable table;
  table.SetName("Mine");
  table.Add({vk::kHome, 0, 0, 0, 16});
  table.Add({vk::kEnd, 0, 0, 0, 42});
  auto filer = MemoryFiler();
  table.WriteCommandList(*filer);
  EXPECT_EQ(ReadBack(*filer).pairs,
            (std::vector<std::pair<std::int32_t, std::int32_t>>{{vk::kHome, 16}, {vk::kEnd, 42}}));
  // A table just made, still unnamed and empty, has nothing to store.
  EXPECT_FALSE(TKBCommandTable().StoresCommandList());
}

TEST(TableListTest, RoundTripKeepsTablesInOrder) {
  TKBCommandProcessor processor;
  const std::int32_t mine = processor.NewTable("Mine", true);
  // Command 300 does not fit a byte, so the round trip also covers the wider command field.
  processor.Table(mine).Add({kF1, kAlt, vk::kEnd, 0, 300});
  processor.FindTable("WordStar")->SetEnabled(true);
  auto filer = MemoryFiler();
  processor.WriteTableList(*filer);

  TKBCommandProcessor copy;
  // The list read below replaces the processor's tables: "Extra" is gone and index 2 holds "Mine".
  copy.NewTable("Extra", true);
  filer->SetPosition(0);
  copy.ReadTableList(*filer);
  ASSERT_EQ(copy.TableCount(), 3);
  EXPECT_EQ(copy.Table(0).Count(), 84);
  EXPECT_TRUE(copy.Table(1).Enabled());
  EXPECT_EQ(copy.Table(2).Name(), "Mine");
  EXPECT_EQ(copy.TranslateShiftByte(kF1, kAlt), cmd::kSequencePending);
  // End alone gives 16 in "Default". Here it completes the sequence begun by Alt+F1, so 300 wins.
  EXPECT_EQ(copy.TranslateShiftByte(vk::kEnd, 0), 300);
}

TEST(TableListTest, DamagedStreamsRaiseTheReadError) {
  TKBCommandProcessor processor;
  auto filer = MemoryFiler();
  processor.WriteTableList(*filer);
  std::vector<std::uint8_t> bytes = static_cast<TMemoryStream*>(filer->Stream())->Bytes();

  // Each damaged copy is read into a new processor, so one failure cannot affect the next.
  auto readFrom = [](std::vector<std::uint8_t> data) {
    TKBFiler reader(std::make_unique<TMemoryStream>(std::move(data)));
    TKBCommandProcessor target;
    target.ReadTableList(reader);
  };
  auto cut = bytes;
  // Removes part of the last value, so the read fails at the very end, after everything else was
  // accepted.
  cut.resize(cut.size() - 3);
  EXPECT_THROW(readFrom(cut), EReadError);
  auto hugeCount = bytes;
  // Read as a little-endian 32-bit number, the first four bytes become 0x7FFFFFFF, or 2147483647,
  // far more than the stream can hold. It must end in the read error.
  hugeCount[0] = 0xFF;
  hugeCount[1] = 0xFF;
  hugeCount[2] = 0xFF;
  hugeCount[3] = 0x7F;
  EXPECT_THROW(readFrom(hugeCount), EReadError);

  // A pair whose command does not fit 16 bits.
  TKBFiler bad(std::make_unique<TMemoryStream>());
  bad.WriteString("Mine");
  bad.WriteBoolean(true);
  bad.WriteInt32(1);
  bad.WriteInt32(5);
  // 70000 is above 32767, the largest std::int16_t. It must be refused, not cut down to its low 16
  // bits.
  bad.WriteInt32(70000);
  bad.SetPosition(0);
  TKBCommandTable table;
  EXPECT_THROW(table.ReadCommandList(bad), EReadError);
}

// ---- Text files ----

TEST(TableFileTest, SavesFixedWidthLinesAndLoadsThemBack) {
  platform::testing::TempHome home;
  const std::string path = (home.Root() / "keys.txt").string();
  TKBCommandProcessor processor;
  // The table is found without regard to case, but the file gets the table's own spelling of its
  // name.
  processor.SaveTableToFile("WORDSTAR", path);
  std::ifstream in(path);
  std::string name, first;
  std::getline(in, name);
  std::getline(in, first);
  EXPECT_EQ(name, "WordStar");
  // Four columns of width 4, then the command in width 6: Ctrl+S (83 with shift 4) gives 46.
  EXPECT_EQ(first, "  83   4   0   0    46");

  const std::int32_t index = processor.LoadTableFromFile(path);
  EXPECT_EQ(index, 2);
  // The file says "WordStar", which is taken, so loading goes through the same renaming as
  // NewTable.
  EXPECT_EQ(processor.Table(index).Name(), "WordStar1");
  ASSERT_EQ(processor.Table(index).Count(), 41);
  for (std::int32_t i = 0; i < 41; ++i) {
    EXPECT_EQ(processor.Table(index).GetBinding(i), processor.Table(1).GetBinding(i));
  }
  processor.SaveTableToFile("none such", path);  // nothing happens
}

TEST(TableFileTest, BadFilesRaiseTheIOErrorAndAddNothing) {
  platform::testing::TempHome home;
  auto write = [&](const std::string& text) {
    const std::string path = (home.Root() / "bad.txt").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is used. Each call overwrites the same file.
    std::ofstream(path) << text;
    return path;
  };
  TKBCommandProcessor processor;
  const std::string cases[] = {
      "Mine\n 1 2 3 4 x\n",      // not a number
      "Mine\n 1 2 3 4\n",        // cut short
      "Mine\n 256 0 0 0 1\n",    // a key is a byte
      "Mine\n 1 0 0 0 65536\n",  // a command is 16 bits
      "Mine\n 1 0 0 0 -1\n",
  };
  for (const std::string& text : cases) {
    EXPECT_THROW(processor.LoadTableFromFile(write(text)), EInOutError) << text;
  }
  EXPECT_THROW(processor.LoadTableFromFile((home.Root() / "missing.txt").string()), EInOutError);
  // A table is added only once its whole file has been read, so six failed loads leave just the
  // two built-in ones.
  EXPECT_EQ(processor.TableCount(), 2);

  TKBCommandTable table;
  // Carriage returns and the blank last line are not data: the name comes out without "\r" and one
  // binding is loaded.
  table.LoadFromFile(write("Crlf\r\n  37   0   0   0    46\r\n\r\n"));
  EXPECT_EQ(table.Name(), "Crlf");
  EXPECT_EQ(table.Count(), 1);
  EXPECT_THROW(table.SaveToFile((home.Root() / "no" / "such" / "x.txt").string()), EInOutError);
}

}  // namespace
