/*
 * Checks how record filers register with their container, are handed out again and leave it when
 * freed. TestContainer serves records from a map, and TestFiler opens one as a memory stream and
 * counts its own destruction. A request goes from GetFiler to OpenFiler, which returns the filer
 * already open or builds one. If there is no such record, EResNotFound leads to the not-found
 * handler, if one is set, or to the caller.
 */
#include "framework/recordfiler.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "framework/resourcefile.h"
#include "framework/tests/filertestutil.h"
#include "platform/cp1252.h"

namespace {

// The two classes refer to each other, so TestFiler's constructor and OpenStream are defined after
// TestContainer is complete.
class TestContainer;

// A record filer over one record of the test container; counts its deaths.
class TestFiler : public TRecordFiler {
 public:
  TestFiler(TestContainer* container, int16_t language, const std::string& name, int* deaths);
  ~TestFiler() override {
    if (deaths_) ++*deaths_;
  }
  TStream* OpenStream() override;

 private:
  TestContainer* records_;
  int* deaths_;
};

// A container whose records are held in memory, keyed by folded name.
class TestContainer : public TResourceFileAbstract {
 public:
  // The keys must already be folded, because OpenStream looks them up by the filer's folded name.
  // A record stored as "Eleve" would not be found.
  std::map<std::string, Bytes> records;
  int filerDeaths = 0;
  int* deathCounter = &filerDeaths;  // may point outside, to outlive the container

  bool IsOpen(const std::string& name) override {
    int32_t index = 0;
    std::string folded = platform::cp1252::FoldAccentsUpper(name);
    return OpenRecords().Search(&folded, index);
  }

  TKBFiler* OpenFiler(const std::string& name, int16_t language) override {
    std::string folded = platform::cp1252::FoldAccentsUpper(name);
    int32_t index = 0;
    if (OpenRecords().Search(&folded, index)) {
      auto* open = ItemObject<TRecordFiler>(OpenRecords().At(index));
      // The caller gets the same filer as the earlier one, so rewinding also moves the position
      // the earlier holder sees.
      open->SetPosition(0);
      return open;
    }
    // The new filer opens its stream through the virtual OpenStream. If that raises, the filer is
    // freed and taken off the list again.
    return TRecordFiler::Open<TestFiler>(this, language, name, deathCounter);
  }
};

TestFiler::TestFiler(TestContainer* container, int16_t language, const std::string& name, int* deaths)
    : TRecordFiler(container, language, name), records_(container), deaths_(deaths) {}

TStream* TestFiler::OpenStream() {
  auto found = records_->records.find(Name());
  // Raised while the filer is already in the container's list, so opening it has to undo the
  // registration.
  if (found == records_->records.end()) throw EResNotFound(Name());
  return new TMemoryStream(found->second);
}

TEST(RecordFilerTest, RegistersUnderItsFoldedNameAndUnregistersWhenFreed) {
  TestContainer container;
  container.records["ELEVE"] = {1, 2};
  TKBFiler* filer = container.GetFiler("\xE9l\xE8ve", 9);  // "élève" folds to "ELEVE"
  auto* record = dynamic_cast<TRecordFiler*>(filer);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Name(), "ELEVE");
  EXPECT_EQ(record->Language(), 9);
  EXPECT_EQ(record->Container(), &container);
  EXPECT_TRUE(container.IsOpen("eleve"));
  // Bytes 1 and 2 read with the low byte first give 0x0201.
  EXPECT_EQ(filer->ReadInt16(), 0x0201);

  delete filer;
  EXPECT_EQ(container.OpenRecords().Count(), 0);
  EXPECT_FALSE(container.IsOpen("eleve"));
}

TEST(RecordFilerTest, AnOpenRecordIsHandedOutAgainRewound) {
  TestContainer container;
  container.records["INDEX"] = {7, 0, 8, 0};
  TKBFiler* first = container.GetFiler("Index", 0);
  EXPECT_EQ(first->ReadInt16(), 7);
  TKBFiler* second = container.GetFiler("INDEX", 0);
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->Position(), 0);
  EXPECT_EQ(container.OpenRecords().Count(), 1);
  // Both pointers name one filer, so it is deleted once.
  delete first;
}

TEST(RecordFilerTest, MissingRecordGoesToTheNotFoundHandlerOrToTheCaller) {
  TestContainer container;
  EXPECT_THROW(container.GetFiler("Absent", 0), EResNotFound);
  EXPECT_EQ(container.OpenRecords().Count(), 0);  // the half-built filer left the list
  EXPECT_EQ(container.filerDeaths, 1);

  std::string askedName;
  int16_t askedLanguage = 0;
  // Receives the name as it was asked for, "Absent", not the folded form. The filer it returns
  // belongs to the caller of GetFiler.
  container.OnNotFound = [&](const std::string& name, int16_t language) -> TKBFiler* {
    askedName = name;
    askedLanguage = language;
    return NewFilerOver({42});
  };
  std::unique_ptr<TKBFiler> replacement(container.GetFiler("Absent", 12));
  EXPECT_EQ(askedName, "Absent");
  EXPECT_EQ(askedLanguage, 12);
  EXPECT_EQ(replacement->ReadUInt8(), 42);

  // A record filer asks the same handler.
  TRecordFiler* plain = TRecordFiler::Open<TRecordFiler>(&container, 0, "Other");
  std::unique_ptr<TKBFiler> viaFiler(plain->ResourceNotFound("Else", 3));
  EXPECT_EQ(askedName, "Else");
  EXPECT_EQ(plain->Size(), 0);  // the base record filer opens an empty memory stream
  delete plain;
}

TEST(RecordFilerTest, FreeingTheContainerFreesItsOpenFilers) {
  int deaths = 0;
  auto container = std::make_unique<TestContainer>();
  // The counter has to live outside: the base class frees the open filers after TestContainer's
  // own members, filerDeaths among them, are gone.
  container->deathCounter = &deaths;
  container->records["A"] = {1};
  container->records["B"] = {2};
  container->GetFiler("a", 0);
  container->GetFiler("b", 0);
  EXPECT_EQ(container->OpenRecords().Count(), 2);
  container.reset();  // the filers do not unregister from a container being destroyed
  EXPECT_EQ(deaths, 2);
}

TEST(RecordFilerTest, FilerMissingFromTheListReportsTheProblem) {
  TestContainer container;
  container.records["X"] = {};
  auto* filer = static_cast<TRecordFiler*>(container.GetFiler("x", 0));
  container.OpenRecords().DeleteAt(0);  // taken out behind the filer's back
  try {
    // Called directly because the error can be caught here, whereas the destructor below must not
    // let it out.
    filer->Unregister();
    ADD_FAILURE() << "no error";
  } catch (const EStreamError& e) {
    EXPECT_STREQ(e.what(), "TResourceFile has a problem!");
  }
  delete filer;  // still freed, without raising
  EXPECT_EQ(container.filerDeaths, 1);
}

TEST(RecordFilerTest, ResolveReferenceGoesToTheContainersEvent) {
  TestContainer container;
  TRecordFiler* filer = TRecordFiler::Open<TRecordFiler>(&container, 0, "Page");
  TFilerReference reference;
  // The reference keeps its initial Id of 0, which shows that nothing was filled in.
  filer->ResolveReference(nullptr, 5, reference, true);  // no event: nothing happens
  EXPECT_EQ(reference.Id, 0);

  // Stays null unless the handler runs, so the last comparison also proves that the event was
  // raised.
  TRecordFiler* seenFiler = nullptr;
  container.OnResolveReference = [&](TObject* owner, int32_t kind, TFilerReference& ref, bool create,
                                     TRecordFiler& from) {
    EXPECT_EQ(owner, &container);
    EXPECT_EQ(kind, 5);
    EXPECT_TRUE(create);
    // The handler answers by filling in the caller's reference, which is passed through and not
    // copied.
    ref.Tag = 1;
    ref.Id = 99;
    seenFiler = &from;
  };
  filer->ResolveReference(&container, 5, reference, true);
  EXPECT_EQ(reference.Tag, 1);
  EXPECT_EQ(reference.Id, 99);
  EXPECT_EQ(seenFiler, filer);
  delete filer;
}

}  // namespace
