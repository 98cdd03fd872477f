// The program's file directories: found by name, kept in order, and their
// settings in the registry and in a folder's INI file.
#include "app/shell/returns/filedirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/shell/tests/fakemodules.h"
#include "base/inifile.h"
#include "base/regini.h"
#include "framework/textutil.h"
#include "framework/userfolders.h"
#include "framework/variantstream.h"
#include "platform/testing/temphome.h"

namespace {

namespace fs = std::filesystem;
using shelltest::FakeConverter;
using shelltest::Hold;

// Root key handed to each list. A directory's own key is this text, a backslash and its name, so
// "2003 SA100" gets a key of that name directly below it.
constexpr char kAppKey[] = "\\Software\\Orvane\\Test";

class FileDirectoryTest : public ::testing::Test {
 protected:
  // create_directories accepts a folder that is already there, so a test may ask for the same name
  // twice, as with "second" below, and gets the same path.
  std::string Folder(const std::string& name) {
    const fs::path folder = home_.Root() / name;
    fs::create_directories(folder);
    return folder.string();
  }
  // The temporary stream closes at the end of its statement, so the file is on disk before its
  // path is returned. Loading settings drops listed files that are gone, so a path meant to
  // survive a load has to come from here.
  std::string ExistingFile(const std::string& name) {
    const fs::path file = home_.Root() / name;
    std::ofstream(file) << "x";
    return file.string();
  }

  // Declared before the list, so the temporary home is there when the list is built and is removed
  // only after the list is gone.
  platform::testing::TempHome home_;
  TKBFileDirectoryList list_{kAppKey};
};

TEST_F(FileDirectoryTest, ANameInAnotherLetterCaseFindsTheSameDirectoryAndOnlyFillsEmptyFolders) {
  const std::string first = Folder("first");
  const com::ComPtr<IKBFileDirectory> made = list_.GetModuleDirectory("SA100", "2003 SA100", first, 640);
  EXPECT_EQ(made->GetName(), "2003 SA100");
  EXPECT_EQ(made->GetModuleName(), "SA100");
  EXPECT_EQ(made->GetIniName(), "2003 SA100");
  EXPECT_EQ(made->GetRegistryKey(), std::string(kAppKey) + "\\2003 SA100");
  EXPECT_EQ(made->GetFileDirectory(kWordFalse), Utf8ToWide(first));

  // The lookup ignores letter case and hands back the same object. The module name and folder of
  // this second call are dropped, because the directory already has both.
  EXPECT_EQ(list_.GetModuleDirectory("Other", "2003 sa100", Folder("second"), 100), made);
  EXPECT_EQ(made->GetFileDirectory(kWordFalse), Utf8ToWide(first));
  EXPECT_EQ(made->GetModuleName(), "SA100");

  // A blank folder is what lets a later request supply its default. The count stays 1, since the
  // request finds the entry and makes no second one.
  made->SetFileDirectory(kWordFalse, u"");
  list_.GetModuleDirectory("Other", "2003 SA100", Folder("second"), 100);
  EXPECT_EQ(made->GetFileDirectory(kWordFalse), Utf8ToWide(Folder("second")));
  EXPECT_EQ(list_.Count(), 1);
}

TEST_F(FileDirectoryTest, DirectoriesAreListedByOrderEqualOrdersInTheOrderAskedFor) {
  const std::string folder = Folder("f");
  // A and C share order 640, so only the order of asking separates them. B at 100 goes ahead of
  // both although it was asked for second, and D at 900 goes last: BACD.
  const std::pair<const char*, int32_t> asked[] = {{"A", 640}, {"B", 100}, {"C", 640}, {"D", 900}};
  for (const auto& [name, order] : asked) list_.GetModuleDirectory("M", name, folder, order);
  std::string names;
  for (int i = 0; i < list_.Count(); ++i) names += list_.At(i)->GetName();
  EXPECT_EQ(names, "BACD");
}

TEST_F(FileDirectoryTest, AnUnusableDefaultFolderBecomesTheDocumentsFolder) {
  for (const std::string& folder :
       {std::string(), std::string("relative/folder"), (home_.Root() / "missing").string()}) {
    SCOPED_TRACE(folder);
    // A new list for each folder. In a shared one the name X would be found again with its folder
    // already filled, and the later defaults would not be tried.
    TKBFileDirectoryList list(kAppKey);
    const com::ComPtr<IKBFileDirectory> made = list.GetModuleDirectory("M", "X", folder, 0);
    EXPECT_EQ(made->GetFileDirectory(kWordFalse), Utf8ToWide(PersonalFolder()));
  }
}

TEST_F(FileDirectoryTest, TheCarryForwardFolderIsUsedOnlyWhenAskedForUsedAndSet) {
  TKBFileDirectory directory;
  directory.SetFileDirectory(kWordTrue, u"/files");  // not used: sets the file folder
  EXPECT_EQ(directory.GetFileDirectory(kWordTrue), u"/files");
  directory.SetUsesCarryForward(true);
  EXPECT_EQ(directory.GetFileDirectory(kWordTrue), u"/files");  // carry-forward folder empty
  directory.SetFileDirectory(kWordTrue, u"/forward");
  EXPECT_EQ(directory.GetFileDirectory(kWordTrue), u"/forward");
  EXPECT_EQ(directory.GetFileDirectory(kWordFalse), u"/files");
  directory.SetFileDirectoryLock(static_cast<WordBool>(0x10000));  // only the low 16 bits count
  EXPECT_EQ(directory.GetFileDirectoryLock(), kWordFalse);
}

TEST_F(FileDirectoryTest, LinksAndModulesAreFoundByKindAndRemovedWithTheirModule) {
  // Hold sets the raw pointer and returns the counted reference that keeps the fake alive. Both
  // references are declared before the directory and so outlast it.
  FakeConverter* raw = nullptr;
  const com::ComPtr<IKBModule> module = Hold(raw, shelltest::ModuleTraits{});
  FakeConverter* otherRaw = nullptr;
  const com::ComPtr<IKBModule> other = Hold(otherRaw, shelltest::ModuleTraits{});
  const com::ComPtr<IKBFileDirectory> directory(new TKBFileDirectory);
  // AddLink and AddModule return the position of the new entry, and each list counts from 0 on its
  // own: links 0 and 1, then module 0.
  EXPECT_EQ(directory->AddLink(kLinkThisYear, module.Get()), 0);
  EXPECT_EQ(directory->AddLink(kLinkPriorYear, other.Get()), 1);
  EXPECT_EQ(directory->AddModule(module.Get()), 0);

  // HasLink takes a set of kinds, one bit for each, so the kind is shifted into a mask.
  // FindLinkedModule takes the kind itself.
  EXPECT_FALSE(directory->HasLink(1u << kLinkPriorYear, module.Get()));
  EXPECT_TRUE(directory->HasLink(1u << kLinkThisYear, module.Get()));
  EXPECT_EQ(directory->FindLinkedModule(kLinkThisYear), module);
  EXPECT_EQ(directory->FindLinkedModule(5), nullptr);

  // One call clears the module's link and its entry in the module list. The link to the other
  // module has to stay.
  directory->RemoveModule(module.Get());
  EXPECT_EQ(directory->FindLinkedModule(kLinkThisYear), nullptr);
  EXPECT_EQ(directory->FindLinkedModule(kLinkPriorYear), other);
  EXPECT_TRUE(directory->GetModules().empty());
}

TEST_F(FileDirectoryTest, KnownFilesThatAreGoneAreDroppedAndLoadingAgainAppends) {
  const com::ComPtr<IKBFileDirectory> directory = list_.GetModuleDirectory("SA100", "2003 SA100", Folder("f"), 640);
  const std::string kept0 = ExistingFile("a.S03"), kept2 = ExistingFile("c.S03");
  {
    TRegistryIniFile settings(directory->GetRegistryKey());
    settings.WriteString("", "FileDirectory", "/stored/folder");
    settings.WriteString("", "FilesOfType", "*.S03");
    settings.WriteBool("", "FileDirectoryLock", true);
    // Three items are announced, but Item1 names a file that was never made. Loading keeps Item0
    // and Item2 and closes the gap, so c.S03 ends up at index 1.
    settings.WriteInteger("Files", "Count", 3);
    settings.WriteString("Files\\Item0", "FileName", kept0);
    settings.WriteString("Files\\Item1", "FileName", (home_.Root() / "deleted.S03").string());
    settings.WriteString("Files\\Item2", "FileName", kept2);
  }
  directory->LoadSettings("");
  EXPECT_EQ(directory->GetFileDirectory(kWordFalse), u"/stored/folder");
  EXPECT_EQ(directory->GetFilesOfType(), "*.S03");
  EXPECT_EQ(directory->GetFileDirectoryLock(), kWordTrue);
  ASSERT_EQ(directory->GetFiles()->Count(), 2);
  EXPECT_EQ(directory->GetFiles()->Strings(1), kept2);

  directory->SaveSettings("");
  // Saving renumbers the shortened list: Count falls from 3 to 2 and c.S03 moves from Item2 to
  // Item1.
  TRegistryIniFile settings(directory->GetRegistryKey());
  EXPECT_EQ(settings.ReadInteger("Files", "Count", 0), 2);
  EXPECT_EQ(settings.ReadString("Files\\Item1", "FileName", ""), kept2);
  // A registry loaded and saved without a folder counts as changed.
  EXPECT_TRUE(directory->IsModified());

  // Loading neither empties the list first nor looks for duplicates, so the two saved files join
  // the two already held and make four.
  directory->LoadSettings("");
  EXPECT_EQ(directory->GetFiles()->Count(), 4);
}

TEST_F(FileDirectoryTest, AFolderKeepsTheSettingsInAnIniFileNamedWithoutBlanks) {
  const std::string folder = Folder("settings") + "/";
  const com::ComPtr<IKBFileDirectory> saved = list_.GetModuleDirectory("SA100", "2003 SA100", Folder("f"), 640);
  saved->SetFileDirectory(kWordFalse, u"/returns");
  saved->GetFiles()->Add(ExistingFile("known.S03"));
  saved->SaveSettings(folder);
  // Saving to a folder clears the modified mark, unlike the registry save in the test above, and a
  // new file pattern sets it again.
  EXPECT_FALSE(saved->IsModified());
  saved->SetFilesOfType("*.X");
  EXPECT_TRUE(saved->IsModified());

  const std::string iniFile = folder + "2003SA100.ini";
  ASSERT_TRUE(fs::exists(iniFile));
  TIniFile ini(iniFile);
  EXPECT_EQ(ini.ReadString("Database", "FileDirectory", ""), "/returns");
  EXPECT_EQ(ini.ReadInteger("Database\\Files", "Count", 0), 1);

  // A second list starts without directories and its default folder is "g", so "/returns" and the
  // known file can only have come from the INI file.
  TKBFileDirectoryList other(kAppKey);
  const com::ComPtr<IKBFileDirectory> loaded = other.GetModuleDirectory("SA100", "2003 SA100", Folder("g"), 640);
  loaded->LoadSettings(folder);
  EXPECT_EQ(loaded->GetFileDirectory(kWordFalse), u"/returns");
  ASSERT_EQ(loaded->GetFiles()->Count(), 1);
  EXPECT_FALSE(loaded->IsModified());
}

// A file list whose count is far beyond its items (a damaged or hand-made
// hive: "Count"=dword:ffffff7f) is read up to its first missing item, in
// the registry and in a folder's INI file alike, so the start goes on at
// once; an item after the gap is not the list's.
TEST_F(FileDirectoryTest, AFileCountBeyondTheItemsStopsAtTheFirstMissingItem) {
  const std::string first = ExistingFile("first.S03"), second = ExistingFile("second.S03");
  const std::string iniFolder = Folder("settings") + "/";
  for (const bool inIniFile : {false, true}) {
    SCOPED_TRACE(inIniFile ? "INI file" : "registry");
    // Loading appends, so each round needs a directory whose file list is still empty, or the
    // second round would count the files of the first.
    TKBFileDirectoryList list(kAppKey);
    const com::ComPtr<IKBFileDirectory> directory = list.GetModuleDirectory("SA100", "2003 SA100", Folder("f"), 640);
    // The INI file keeps the values below a Database section, while the registry keeps them
    // directly below the directory's own key.
    const std::string base = inIniFile ? "Database\\" : "";
    {
      std::unique_ptr<TCustomIniFile> settings;
      if (inIniFile) settings = std::make_unique<TIniFile>(iniFolder + "2003SA100.ini");
      else settings = std::make_unique<TRegistryIniFile>(directory->GetRegistryKey());
      // The largest signed 32-bit number, 2147483647. A loop that trusted it would try over two
      // billion items where only three are stored.
      settings->WriteInteger(base + "Files", "Count", 0x7FFFFFFF);
      settings->WriteString(base + "Files\\Item0", "FileName", first);
      settings->WriteString(base + "Files\\Item1", "FileName", second);
      // Item2 is left out on purpose. The file named here does exist, so its absence from the
      // result shows that the gap ended the reading, not the rule that drops missing files.
      settings->WriteString(base + "Files\\Item3", "FileName", ExistingFile("after-the-gap.S03"));
      // Writes the values out before the block ends, so that LoadSettings finds them in the store.
      settings->UpdateFile();
    }
    directory->LoadSettings(inIniFile ? iniFolder : "");
    ASSERT_EQ(directory->GetFiles()->Count(), 2);
    EXPECT_EQ(directory->GetFiles()->Strings(0), first);
    EXPECT_EQ(directory->GetFiles()->Strings(1), second);
  }
}

TEST(FileDirectoryClass, ServedInProcessAsNewEmptyDirectories) {
  const GUID classId = com::MakeGuid("{9050CC22-9856-11D3-8609-B23EF709D12C}");
  IClassFactory* factory = nullptr;
  // This lookup has to come before the class is served, as it expects the class to be unknown to
  // the process.
  EXPECT_EQ(com::ComServer::GetClassObject(classId, IClassFactory::kIid, reinterpret_cast<void**>(&factory)),
            CLASS_E_CLASSNOTAVAILABLE);
  ServeFileDirectoryClass(classId);
  ASSERT_EQ(com::ComServer::GetClassObject(classId, IClassFactory::kIid, reinterpret_cast<void**>(&factory)), S_OK);
  com::ComPtr<IKBFileDirectory> directory;
  ASSERT_EQ(factory->CreateInstance(nullptr, IKBFileDirectory::kIid, directory.PutVoid()), S_OK);
  // The factory is a bare pointer, so its reference is given back by hand. The directory holds a
  // reference of its own and stays usable.
  factory->Release();
  EXPECT_EQ(directory->GetName(), "");
  // A directory made by the factory was not asked for through a list, so it has no name and its
  // module number is -1.
  EXPECT_EQ(directory->GetModuleNumber(), -1);
}

}  // namespace
