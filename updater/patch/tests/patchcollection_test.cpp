/*
 * Pins the keying, the order and the stored form of the patch collection. A record's key is its
 * target file name, compared without regard to letter case, together with a number. FindOrAdd
 * looks up by that key, and the same records are then read by index. The last test saves through a
 * filer, rewinds the stream beneath it and loads into a fresh collection.
 */
#include "updater/patch/patchcollection.h"

#include <gtest/gtest.h>

#include "framework/filer.h"
#include "updater/patch/tests/samples.h"

namespace {

TEST(PatchCollection, NamesDifferingOnlyInCaseAreOneKey) {
  TPatchCollection patches;
  TPatchRecord* upper = patches.FindOrAdd("ABC.DLL", 0, true);
  ASSERT_NE(upper, nullptr);
  EXPECT_EQ(patches.FindOrAdd("abc.dll", 0, true), upper);
  EXPECT_EQ(patches.Count(), 1);
  // The spelling of the first call stays; finding the record under another spelling does not
  // rename it.
  EXPECT_EQ(upper->PatchFile.PatchTo.FileName(), "ABC.DLL");
  // Another number is another key.
  EXPECT_NE(patches.FindOrAdd("abc.dll", 1, true), upper);
  EXPECT_EQ(patches.Count(), 2);
}

TEST(PatchCollection, FindOrAddCreatesOnlyWhenAsked) {
  TPatchCollection patches;
  EXPECT_EQ(patches.FindOrAdd("x.so", 0, false), nullptr);
  EXPECT_EQ(patches.Count(), 0);
  TPatchRecord* added = patches.FindOrAdd("x.so", 0, true);
  EXPECT_EQ(added->PatchFile.PatchTo.ID.Number, 0);
  // With creation off, a lookup in another letter case still finds the stored record.
  EXPECT_EQ(patches.FindOrAdd("X.SO", 0, false), added);
}

TEST(PatchCollection, KeepsKeyOrder) {
  TPatchCollection patches;
  // Added out of order on purpose. "B.so" with -3 belongs between "a.so" and "b.so" with 0: the
  // names count as equal, so the number decides. A bytewise comparison would put "B.so" first.
  for (auto [name, number] : std::initializer_list<std::pair<const char*, int>>{
           {"b.so", 2}, {"B.so", -3}, {"a.so", 0}, {"c.so", 0}, {"b.so", 0}})
    patches.FindOrAdd(name, number, true);
  std::vector<std::pair<std::string, int>> keys;
  for (std::int32_t i = 0; i < patches.Count(); ++i)
    keys.emplace_back(patches.Record(i)->PatchFile.PatchTo.FileName(), patches.Record(i)->PatchFile.PatchTo.ID.Number);
  EXPECT_EQ(keys, (std::vector<std::pair<std::string, int>>{
                      {"a.so", 0}, {"B.so", -3}, {"b.so", 0}, {"b.so", 2}, {"c.so", 0}}));
}

TEST(PatchCollection, StoredFormReadsBackEqual) {
  TPatchCollection written;
  written.Text = "Release 2";
  // The empty middle line must survive as a line of its own.
  written.Lines = {"first", "", "third"};
  for (const char* name : {"Ret2003.so", "Fiscora2003"}) {
    TPatchRecord* record = written.FindOrAdd(name, 0, true);
    record->Assign(*patch::testing::SampleRecord());
    // The sample brings its own target name, so the name the record was filed under is put back
    // after Assign.
    record->PatchFile.PatchTo.ID.FileName = name;
  }
  {
    auto owned = std::make_unique<TMemoryStream>();
    // The filer takes ownership of the stream, so a plain pointer is kept for rewinding it.
    TMemoryStream* stream = owned.get();
    TKBFiler filer(std::move(owned));
    written.Save(filer);
    stream->SetPosition(0);
    TPatchCollection read;
    read.Load(filer);
    EXPECT_EQ(read.Text, written.Text);
    EXPECT_EQ(read.Lines, written.Lines);
    ASSERT_EQ(read.Count(), written.Count());
    for (std::int32_t i = 0; i < read.Count(); ++i) {
      EXPECT_EQ(read.Record(i)->PatchFile, written.Record(i)->PatchFile);
      EXPECT_EQ(read.Record(i)->URLs, written.Record(i)->URLs);
    }
    // Loading must consume exactly what saving wrote, with no bytes left over.
    EXPECT_EQ(stream->Position(), stream->Size());
  }
}

}  // namespace
