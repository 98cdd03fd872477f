/*
 * Checks three classes that keep settings in the registry store, and the batch that gathers their
 * writes. TRegistry works on an open key with typed values; TRegIniFile and TRegistryIniFile treat
 * subkeys as sections, the first storing numbers as text and the second in binary types as well.
 * Tests write through a class and inspect the store directly, or plant a value in the store and
 * read it through the class. Two tests fork, to let two programs write at once and to make a write
 * fail.
 */
#include "base/regini.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "platform/testing/hivewrites.h"
#include "settingstest.h"

namespace regini_test {

using platform::RegType;
using platform::RegValue;

// The leading backslash means a path from the root. The store's own functions take the same path
// without it, as in kStorePath.
constexpr const char* kKey = "\\Software\\Orvane\\Fiscora2003";
constexpr const char* kStorePath = "Software\\Orvane\\Fiscora2003";

class RegistryClassTest : public SettingsTest {
 protected:
  static platform::RegistryStore& Store() { return platform::RegistryStore::ForHive(platform::Hive::CurrentUser); }
  // Writes around the classes under test, so a test can plant types and bytes they would not write
  // themselves. A failed ASSERT here only leaves this helper; the test goes on.
  static void Put(const std::string& path, const std::string& name, RegType type, std::string data) {
    ASSERT_TRUE(Store().CreateKey(path));
    ASSERT_TRUE(Store().SetValue(path, name, RegValue{type, std::move(data)}));
  }
  static std::optional<RegValue> Get(const std::string& path, const std::string& name) {
    return Store().GetValue(path, name);
  }
};

std::vector<std::string> Lines(const TStringList& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
  return lines;
}

// Returns the message of a registry error, or "no error" when f succeeds, so that both outcomes
// can be compared as text. Other exceptions pass through and fail the test.
template <class F>
std::string RegistryError(F f) {
  try {
    f();
  } catch (const ERegistryException& e) {
    return e.Message();
  }
  return "no error";
}

// ---- TRegistry ----

TEST_F(RegistryClassTest, KeyPathsAreFromTheRootOrRelativeToTheOpenKey) {
  TRegistry reg;
  EXPECT_EQ(reg.RootKey(), platform::Hive::CurrentUser);
  EXPECT_FALSE(reg.HasCurrentKey());
  // The second argument says whether to create the key, so this open must fail and leave nothing
  // behind.
  EXPECT_FALSE(reg.OpenKey("Software\\Orvane", false));
  EXPECT_TRUE(reg.OpenKey("Software\\Orvane", true));
  EXPECT_EQ(reg.CurrentPath(), "Software\\Orvane");
  EXPECT_TRUE(reg.OpenKey("Fiscora2003", true));  // relative to the open key
  EXPECT_EQ(reg.CurrentPath(), "Software\\Orvane\\Fiscora2003");
  EXPECT_TRUE(Store().KeyExists("software\\orvane\\fiscora2003"));
  EXPECT_TRUE(reg.OpenKey("\\SOFTWARE", false));  // from the root, any case
  EXPECT_EQ(reg.CurrentPath(), "SOFTWARE");
  EXPECT_TRUE(reg.KeyExists("Orvane\\Fiscora2003"));
  EXPECT_FALSE(reg.OpenKey("Nope", false));
  EXPECT_EQ(reg.CurrentPath(), "SOFTWARE");  // a failed open keeps the current key
  EXPECT_TRUE(reg.OpenKeyReadOnly("\\Software\\Orvane"));
  reg.CloseKey();
  EXPECT_FALSE(reg.HasCurrentKey());
  EXPECT_EQ(reg.CurrentPath(), "");
  EXPECT_TRUE(reg.OpenKey("Software", false));  // no open key: from the root

  reg.SetRootKey(platform::Hive::ClassesRoot);
  // Changing the root closes the open key, whose path belonged to the old hive.
  EXPECT_FALSE(reg.HasCurrentKey());
  EXPECT_FALSE(reg.KeyExists("\\Software"));
  EXPECT_TRUE(reg.CreateKey("\\.S03"));
  EXPECT_TRUE(platform::RegistryStore::ForHive(platform::Hive::ClassesRoot).KeyExists(".s03"));
}

TEST_F(RegistryClassTest, CreateAndDeleteKeys) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(kKey, true));
  EXPECT_TRUE(reg.CreateKey("MainWindow\\Layout1"));
  // Creates Layout2 on the way to Toolbar; missing keys in the middle of a path are no error.
  EXPECT_TRUE(reg.CreateKey("MainWindow\\Layout2\\Toolbar"));
  reg.WriteString("keep", "1");
  TStringList names;
  reg.GetKeyNames(names);
  // Lists direct subkeys only, not the two layouts below.
  EXPECT_EQ(Lines(names), (std::vector<std::string>{"MainWindow"}));
  EXPECT_TRUE(reg.DeleteKey("mainwindow"));  // with every subkey
  EXPECT_FALSE(reg.KeyExists("MainWindow"));
  EXPECT_FALSE(reg.DeleteKey("MainWindow"));
  EXPECT_EQ(reg.ReadString("keep"), "1");

  // A hive that cannot be written refuses to create keys.
  const auto hive = Store().File();
  // Replacing the hive file with a folder makes every later write fail, even for a user whom file
  // permissions would not stop.
  std::filesystem::remove(hive);
  std::filesystem::create_directory(hive);  // a folder where the file should be
  EXPECT_EQ(RegistryError([&] { reg.CreateKey("\\New\\Key"); }), "Failed to create key \\New\\Key");
  EXPECT_EQ(RegistryError([&] { reg.WriteString("x", "y"); }), "Failed to set data for 'x'");
}

TEST_F(RegistryClassTest, ValuesKeepTheirTypesAndWrongReadsAreRefused) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(kKey, true));
  reg.WriteString("Text", "abc");
  reg.WriteInteger("Number", -2);
  reg.WriteFloat("Float", 2.5);
  // An amount in ten-thousandths, 123.4567. Its hexadecimal form is 12D687, hence the stored bytes
  // 87 D6 12 followed by zeros.
  reg.WriteCurrency("Money", 1234567);
  reg.WriteDateTime("When", 37716.25);
  const std::uint8_t blob[] = {1, 2, 3};
  reg.WriteBinaryData("Blob", blob, 3);

  // Stored exactly: REG_SZ with its terminating zero, little-endian numbers.
  EXPECT_EQ(*Get(kStorePath, "Text"), (RegValue{RegType::String, std::string("abc\0", 4)}));
  EXPECT_EQ(*Get(kStorePath, "Number"), (RegValue{RegType::Dword, std::string("\xFE\xFF\xFF\xFF", 4)}));
  EXPECT_EQ(Get(kStorePath, "Money")->data, std::string("\x87\xD6\x12\x00\x00\x00\x00\x00", 8));
  EXPECT_EQ(Get(kStorePath, "Float")->type, RegType::Binary);

  EXPECT_EQ(reg.ReadString("TEXT"), "abc");
  EXPECT_EQ(reg.ReadInteger("number"), -2);
  EXPECT_EQ(reg.ReadFloat("Float"), 2.5);
  EXPECT_EQ(reg.ReadCurrency("Money"), 1234567);
  // ReadDate does not cut off the time: the quarter day comes back too.
  EXPECT_EQ(reg.ReadDate("When"), 37716.25);
  // A missing string reads as empty, whereas the missing numbers in the table below raise an
  // error.
  EXPECT_EQ(reg.ReadString("missing"), "");

  struct Refused {
    const char* what;
    std::function<void()> read;
    std::string message;
  };
  // A number has to be stored in the matching type and size. Three bytes cannot be a float, which
  // takes eight, and no conversion between text and numbers is tried.
  const Refused refused[] = {
      {"string of a dword", [&] { reg.ReadString("Number"); }, "Invalid data type for 'Number'"},
      {"string of binary", [&] { reg.ReadString("Blob"); }, "Invalid data type for 'Blob'"},
      {"integer of a string", [&] { reg.ReadInteger("Text"); }, "Invalid data type for 'Text'"},
      {"integer of binary", [&] { reg.ReadInteger("Blob"); }, "Invalid data type for 'Blob'"},
      {"float of 3 bytes", [&] { reg.ReadFloat("Blob"); }, "Invalid data type for 'Blob'"},
      {"time of a dword", [&] { reg.ReadTime("Number"); }, "Invalid data type for 'Number'"},
      {"missing integer", [&] { reg.ReadInteger("None"); }, "Failed to get data for 'None'"},
      {"missing float", [&] { reg.ReadFloat("None"); }, "Failed to get data for 'None'"},
  };
  for (const auto& r : refused) EXPECT_EQ(RegistryError(r.read), r.message) << r.what;

  TRegDataInfo info;
  EXPECT_TRUE(reg.GetDataInfo("text", info));
  EXPECT_EQ(info.RegData, TRegDataType::rdString);
  // Three letters and the terminating zero.
  EXPECT_EQ(info.DataSize, 4);
  EXPECT_EQ(reg.GetDataType("Number"), TRegDataType::rdInteger);
  EXPECT_EQ(reg.GetDataType("Blob"), TRegDataType::rdBinary);
  EXPECT_EQ(reg.GetDataType("None"), TRegDataType::rdUnknown);
  EXPECT_EQ(reg.GetDataSize("None"), -1);
  EXPECT_FALSE(reg.ValueExists("None"));
  EXPECT_TRUE(reg.DeleteValue("TEXT"));
  EXPECT_FALSE(reg.DeleteValue("Text"));

  TStringList names;
  reg.GetValueNames(names);
  // Names come in the order they were first written, without the deleted Text.
  EXPECT_EQ(Lines(names), (std::vector<std::string>{"Number", "Float", "Money", "When", "Blob"}));
}

TEST_F(RegistryClassTest, StringsOfBothKindsEndAtTheirFirstZero) {
  // Eleven bytes: the six of %HOME%, a zero and four more that must not be read. The variable name
  // is returned as it stands, not replaced by its value.
  Put(kStorePath, "Expand", RegType::ExpandString, std::string("%HOME%\0junk", 11));
  Put(kStorePath, "NoZero", RegType::String, "plain");
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(kKey, false));
  EXPECT_EQ(reg.ReadString("Expand"), "%HOME%");
  EXPECT_EQ(reg.ReadString("NoZero"), "plain");
}

TEST_F(RegistryClassTest, ReadBinaryDataRules) {
  Put(kStorePath, "Bin", RegType::Binary, "\x01\x02\x03");
  Put(kStorePath, "Unknown", RegType::None, "zz");
  Put(kStorePath, "Str", RegType::String, std::string("s\0", 2));
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(kKey, false));
  char buffer[8] = {};
  EXPECT_EQ(reg.ReadBinaryData("Missing", buffer, sizeof buffer), 0);
  EXPECT_EQ(reg.ReadBinaryData("bin", buffer, 3), 3);
  EXPECT_EQ(std::string(buffer, 3), "\x01\x02\x03");
  // Data stored without a type is readable as binary, but the string below is not.
  EXPECT_EQ(reg.ReadBinaryData("Unknown", buffer, sizeof buffer), 2);
  // A buffer that is too small raises an error instead of receiving part of the data.
  EXPECT_EQ(RegistryError([&] { reg.ReadBinaryData("Bin", buffer, 2); }), "Invalid data type for 'Bin'");
  EXPECT_EQ(RegistryError([&] { reg.ReadBinaryData("Str", buffer, 8); }), "Invalid data type for 'Str'");
}

TEST_F(RegistryClassTest, NoOpenKeyMeansNoValues) {
  TRegistry reg;
  EXPECT_FALSE(reg.ValueExists("x"));
  EXPECT_EQ(reg.ReadString("x"), "");
  // Without an open key reads quietly find nothing, but a write raises, since its value would be
  // lost.
  EXPECT_EQ(RegistryError([&] { reg.WriteInteger("x", 1); }), "Failed to set data for 'x'");
}

// ---- TRegIniFile ----

TEST_F(RegistryClassTest, RegIniFileKeepsTextValuesInSectionKeys) {
  TRegIniFile ini(kKey);
  EXPECT_EQ(ini.FileName(), kKey);
  EXPECT_EQ(ini.CurrentPath(), kStorePath);
  ini.WriteString("MainWindow", "Caption", "Fiscora");
  ini.WriteInteger("MainWindow", "Left", -15);
  ini.WriteBool("Freshline", "Automatic", true);

  // The number is stored as the text "-15" with its zero, so this class can also read it back as a
  // string.
  EXPECT_EQ(*Get(std::string(kStorePath) + "\\MainWindow", "Left"),
            (RegValue{RegType::String, std::string("-15\0", 4)}));
  EXPECT_EQ(ini.ReadString("mainwindow", "CAPTION", ""), "Fiscora");
  EXPECT_EQ(ini.ReadInteger("MAINWINDOW", "left", 0), -15);
  EXPECT_TRUE(ini.ReadBool("freshline", "automatic", false));
  EXPECT_EQ(ini.ReadString("MainWindow", "Missing", "d"), "d");
  EXPECT_EQ(ini.ReadString("NoSection", "x", "d"), "d");
  // Text that is no number gives the default. A value of another registry type raises instead, as
  // the next test shows.
  EXPECT_EQ(ini.ReadInteger("MainWindow", "Caption", 7), 7);  // not a number
  EXPECT_EQ(ini.CurrentPath(), kStorePath);                   // each call restores the current key
  EXPECT_FALSE(ini.KeyExists("NoSection"));                   // reads create nothing

  TStringList list;
  ini.ReadSections(list);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"MainWindow", "Freshline"}));
  ini.ReadSection("MainWindow", list);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"Caption", "Left"}));
  ini.ReadSectionValues("MainWindow", list);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"Caption=Fiscora", "Left=-15"}));
  ini.DeleteKey("MainWindow", "caption");
  EXPECT_EQ(ini.ReadString("MainWindow", "Caption", "gone"), "gone");
  ini.EraseSection("MAINWINDOW");
  EXPECT_FALSE(ini.KeyExists("MainWindow"));

  // A section beginning with "\" is a path from the root; an empty one is the key itself.
  ini.WriteString("\\Software\\Elsewhere", "v", "1");
  // The path was taken from the root, so the key lies beside Orvane and not below the object's own
  // key.
  EXPECT_TRUE(Get("Software\\Elsewhere", "v").has_value());
  ini.WriteString("", "Own", "yes");
  EXPECT_TRUE(Get(kStorePath, "Own").has_value());
  EXPECT_EQ(ini.ReadString("", "own", ""), "yes");
}

TEST_F(RegistryClassTest, RegIniFileReadIntegerOfADwordIsRefused) {
  Put(std::string(kStorePath) + "\\S", "D", RegType::Dword, std::string("\x05\x00\x00\x00", 4));
  TRegIniFile ini(kKey);
  EXPECT_EQ(RegistryError([&] { ini.ReadInteger("S", "D", 0); }), "Invalid data type for 'D'");
  EXPECT_EQ(RegistryError([&] { ini.ReadString("S", "D", ""); }), "Invalid data type for 'D'");
  EXPECT_EQ(ini.CurrentPath(), kStorePath);  // restored after the error too
}

TEST_F(RegistryClassTest, RegIniFileBinaryValues) {
  TRegIniFile ini(kKey);
  const char mode[] = "devmode\0bytes";
  // sizeof counts the zero in the middle and the one at the end, 14 bytes in all, so a copy that
  // stopped at the first zero would be noticed.
  ini.WriteBinary("Print", "DevMode", mode, sizeof mode);
  EXPECT_EQ(Get(std::string(kStorePath) + "\\Print", "DevMode")->type, RegType::Binary);
  EXPECT_EQ(ini.GetValueSize("Print", "DevMode"), static_cast<std::int32_t>(sizeof mode));
  // A missing value has size 0 here, where GetDataSize of TRegistry gives -1.
  EXPECT_EQ(ini.GetValueSize("Print", "None"), 0);
  EXPECT_EQ(ini.GetValueSize("NoSection", "DevMode"), 0);
  char buffer[32] = {};
  EXPECT_EQ(ini.ReadBinary("print", "devmode", buffer, sizeof buffer), static_cast<std::int32_t>(sizeof mode));
  EXPECT_EQ(std::memcmp(buffer, mode, sizeof mode), 0);
  EXPECT_EQ(ini.ReadBinary("NoSection", "DevMode", buffer, sizeof buffer), 0);
  EXPECT_EQ(RegistryError([&] { ini.ReadBinary("Print", "DevMode", buffer, 4); }), "Invalid data type for 'DevMode'");
}

TEST_F(RegistryClassTest, TwoProcessesWritingTheSameKeyLoseNothing) {
  constexpr int kRounds = 40;
  // Parent and child run the same rounds against one hive file. If either wrote back an outdated
  // copy, some of the other's values would vanish.
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    int status = 0;
    try {
      TRegIniFile ini(kKey);
      for (int i = 0; i < kRounds; ++i) {
        ini.WriteInteger("Shared", "Value", 2000 + i);
        ini.WriteInteger("Shared", "Child" + std::to_string(i), i);
      }
    } catch (...) {
      status = 1;
    }
    ::_exit(status);
  }
  TRegIniFile ini(kKey);
  for (int i = 0; i < kRounds; ++i) {
    ini.WriteInteger("Shared", "Value", 1000 + i);
    ini.WriteInteger("Shared", "Parent" + std::to_string(i), i);
  }
  int status = -1;
  // The child must have finished before the values are read, or its last ones might still be
  // missing.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  TRegIniFile reread(kKey);
  for (int i = 0; i < kRounds; ++i) {
    EXPECT_EQ(reread.ReadInteger("Shared", "Parent" + std::to_string(i), -1), i);
    EXPECT_EQ(reread.ReadInteger("Shared", "Child" + std::to_string(i), -1), i);
  }
  // The shared value is one of the two last writes, whole.
  const std::int32_t last = reread.ReadInteger("Shared", "Value", -1);
  // The two ranges do not overlap, so only 1039 or 2039 can be a final write; anything else would
  // be an older or damaged value.
  EXPECT_TRUE(last == 1000 + kRounds - 1 || last == 2000 + kRounds - 1) << last;
}

// ---- TRegistryBatch ----

// Settings written through key objects that go away inside a batch are read
// back at once and reach the file, in one write, when the batch goes.
TEST_F(RegistryClassTest, BatchKeepsWhatKeyObjectsWroteAndWritesItOnce) {
  // Makes sure the hive file exists before its writes are counted, and gives the batch an older
  // value that it must keep.
  Put(kStorePath, "Before", RegType::String, std::string("x\0", 2));
  const auto writesBefore = platform::testing::HiveWrites(Store().File());
  {
    TRegistryBatch batch;
    {
      TRegIniFile ini(kKey);
      for (int i = 0; i < 20; ++i) ini.WriteInteger("Window", "Value" + std::to_string(i), i);
    }
    // The key object is a temporary and is gone after this statement; what it wrote has to live on
    // in the batch.
    TRegistryIniFile(kKey).WriteFloat("Window", "Zoom", 1.5);
    TRegIniFile reader(kKey);
    EXPECT_EQ(reader.ReadInteger("Window", "Value19", -1), 19);
    EXPECT_EQ(TRegistryIniFile(kKey).ReadFloat("Window", "Zoom", 0), 1.5);
    // A separate store opened on the same file sees only what is on disk, where nothing of the
    // batch has arrived yet.
    EXPECT_FALSE(platform::RegistryStore(Store().File()).KeyExists(std::string(kStorePath) + "\\Window"));
    EXPECT_EQ(platform::testing::HiveWrites(Store().File()), writesBefore);
  }
  EXPECT_EQ(platform::testing::HiveWrites(Store().File()), writesBefore + 1);
  platform::RegistryStore otherProgram(Store().File());
  // Twenty integers and Zoom.
  EXPECT_EQ(otherProgram.ValueNames(std::string(kStorePath) + "\\Window").size(), 21u);
  EXPECT_TRUE(otherProgram.GetValue(kStorePath, "Before").has_value());
}

TEST_F(RegistryClassTest, BatchCommitRaisesWhenTheHiveCannotBeWritten) {
  Put(kStorePath, "Before", RegType::String, std::string("x\0", 2));
  // The file size limit set below would stay with the process, so only a child takes it on.
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // Limited to small files, the child cannot write the batch's hive.
    ::signal(SIGXFSZ, SIG_IGN);
    // 1024 bytes, while the text written below has 2048. With SIGXFSZ ignored, going over the
    // limit makes the write fail instead of ending the process.
    const rlimit limit{1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    try {
      TRegistryBatch batch;
      TRegIniFile(kKey).WriteString("Big", "Text", std::string(2048, 'x'));
      // Commit is called by hand so that its error can be caught and compared.
      error = RegistryError([&] { batch.Commit(); });
    } catch (...) {
      ::_exit(2);
    }
    // The message names the hive file and not a value, because a commit covers many values. The
    // child answers 0 only if the text matches and the refused value can no longer be read.
    const std::string expected = "Failed to set data for '" + Store().File().string() + "'";
    ::_exit(error == expected && TRegIniFile(kKey).ReadString("Big", "Text", "gone") == "gone" ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The parent looks as well: the failed commit must not have put the key into the hive.
  EXPECT_FALSE(Store().KeyExists(std::string(kStorePath) + "\\Big"));
}

// ---- TRegistryIniFile ----

TEST_F(RegistryClassTest, RegistryIniFileIntegersKeepTextOrUseDword) {
  const std::string section = std::string(kStorePath) + "\\Monitors";
  // Planted as text, so that the later writes have an existing type to respect.
  Put(section, "AsText", RegType::String, std::string("12\0", 3));
  TRegistryIniFile ini(kKey);
  EXPECT_EQ(ini.FileName(), kKey);

  ini.WriteInteger("Monitors", "AsText", 13);  // stays text
  ini.WriteInteger("Monitors", "Fresh", 14);   // new: REG_DWORD
  EXPECT_EQ(*Get(section, "AsText"), (RegValue{RegType::String, std::string("13\0", 3)}));
  EXPECT_EQ(*Get(section, "Fresh"), (RegValue{RegType::Dword, std::string("\x0E\x00\x00\x00", 4)}));
  EXPECT_EQ(ini.ReadInteger("monitors", "astext", 0), 13);
  EXPECT_EQ(ini.ReadInteger("monitors", "fresh", 0), 14);
  EXPECT_EQ(ini.ReadInteger("Monitors", "Missing", 5), 5);
  EXPECT_EQ(ini.ReadInteger("NoSection", "Fresh", 6), 6);
  Put(section, "Bad", RegType::String, std::string("0x10\0", 5));  // decimal only here
  // Text that is not a decimal number counts as unreadable and gives the default.
  EXPECT_EQ(ini.ReadInteger("Monitors", "Bad", 8), 8);
  EXPECT_TRUE(ini.ReadBool("Monitors", "Fresh", false));  // the base rule over the override

  ini.WriteInt64("Monitors", "Big", 0x0102030405060708LL);
  // A new 64-bit value is stored as eight bytes, lowest first, so the digits appear in reverse
  // order.
  EXPECT_EQ(*Get(section, "Big"), (RegValue{RegType::Binary, std::string("\x08\x07\x06\x05\x04\x03\x02\x01", 8)}));
  EXPECT_EQ(ini.ReadInt64("Monitors", "Big", 0), 0x0102030405060708LL);
  ini.WriteInt64("Monitors", "AsText", -9);
  EXPECT_EQ(ini.ReadString("Monitors", "AsText", ""), "-9");
  EXPECT_EQ(ini.ReadInt64("Monitors", "AsText", 0), -9);
  // An existing text value is accepted for 64 bits, as AsText shows, but a 32-bit number is not
  // widened.
  EXPECT_EQ(RegistryError([&] { ini.ReadInt64("Monitors", "Fresh", 0); }), "Invalid data type for 'Fresh'");
  Put(section, "Short", RegType::Binary, "\x01\x02");
  // Binary data of the wrong length raises an error and is not answered with the default.
  EXPECT_EQ(RegistryError([&] { ini.ReadInteger("Monitors", "Short", 0); }), "Invalid data type for 'Short'");
}

TEST_F(RegistryClassTest, RegistryIniFileTypedValuesAreEightByteBinary) {
  TRegistryIniFile ini(kKey);
  ini.WriteCurrency("Tax", "Allowance", 46150000);  // 4,615.00
  ini.WriteFloat("Tax", "Rate", 0.22);
  ini.WriteDate("Tax", "YearEnd", 37716);
  ini.WriteDateTime("Tax", "Stamp", 37716.5);
  ini.WriteTime("Tax", "At", 0.5);
  const std::string section = std::string(kStorePath) + "\\Tax";
  // Amounts, floats, dates and times all share one stored form, so the type alone does not tell
  // which of them a value is.
  for (const char* name : {"Allowance", "Rate", "YearEnd", "Stamp", "At"}) {
    const auto value = Get(section, name);
    ASSERT_TRUE(value.has_value()) << name;
    EXPECT_EQ(value->type, RegType::Binary) << name;
    EXPECT_EQ(value->data.size(), 8u) << name;
  }
  EXPECT_EQ(ini.ReadCurrency("tax", "allowance", 0), 46150000);
  EXPECT_EQ(ini.ReadFloat("Tax", "Rate", 0), 0.22);
  EXPECT_EQ(ini.ReadDate("Tax", "YearEnd", 0), 37716);
  EXPECT_EQ(ini.ReadDateTime("Tax", "Stamp", 0), 37716.5);
  EXPECT_EQ(ini.ReadTime("Tax", "At", 0), 0.5);
  EXPECT_EQ(ini.ReadFloat("Tax", "Missing", 1.25), 1.25);
  EXPECT_EQ(ini.ReadCurrency("Nothing", "Allowance", 7), 7);
  ini.WriteString("Tax", "Text", "0.22");
  // Numeric text is not converted: a value written as a string cannot be read as a float.
  EXPECT_EQ(RegistryError([&] { ini.ReadFloat("Tax", "Text", 0); }), "Invalid data type for 'Text'");
}

TEST_F(RegistryClassTest, RegistryIniFileSectionsAndTheEmptySection) {
  TRegistryIniFile ini(kKey);
  ini.WriteString("Empty", "x", "1");
  ini.DeleteKey("Empty", "x");
  // This differs from TMemIniFile, where a section without entries does not exist.
  EXPECT_TRUE(ini.SectionExists("EMPTY"));  // the key opens although it is empty
  EXPECT_FALSE(ini.SectionExists("Absent"));

  // The empty section is the key's own values.
  ini.WriteString("", "Version", "1.0");
  ini.WriteInteger("", "Count", 3);
  EXPECT_EQ(Get(kStorePath, "Version")->data, std::string("1.0\0", 4));
  EXPECT_EQ(Get(kStorePath, "Count")->type, RegType::Dword);
  EXPECT_EQ(ini.ReadString("", "version", ""), "1.0");
  EXPECT_EQ(ini.ReadInteger("", "COUNT", 0), 3);
  EXPECT_TRUE(ini.ValueExists("", "Version"));
  TStringList list;
  ini.ReadSection("", list);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"Version", "Count"}));
  ini.ReadSections(list);
  // Values written to the empty section add no section of their own, so only the subkey is listed.
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"Empty"}));

  // Binary streams go through the text operations.
  std::istringstream source(std::string("\x10\x20", 2));
  // Each byte becomes two hexadecimal digits, so 10 and 20 are stored as the text "1020". Reading
  // reverses this and returns the number of bytes, 2, not of characters.
  ini.WriteBinaryStream("Blobs", "Two", source);
  EXPECT_EQ(ini.ReadString("Blobs", "Two", ""), "1020");
  std::ostringstream target;
  EXPECT_EQ(ini.ReadBinaryStream("Blobs", "Two", target), 2);
  EXPECT_EQ(target.str(), std::string("\x10\x20", 2));
  ini.EraseSection("Blobs");
  EXPECT_FALSE(ini.SectionExists("Blobs"));
  ini.UpdateFile();
}

}  // namespace regini_test
