/*
 * Checks moving a collection entry, storing past the end of an array and writing a reference, each
 * with its refused or unresolved case. Collections are filled with numbered markers so that their
 * order can be compared as a list of numbers. References go to a filer over a memory stream that
 * records each call to its resolve hook, which shows whether bytes were written or the hook was
 * asked.
 */
#include "app/lib/collections/baseextras.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/array1d.h"
#include "framework/collection.h"
#include "framework/filer.h"
#include "framework/stream.h"

namespace {

// A collection of the unowned markers 1..n.
void FillMarkers(TKBCollection& list, int n) {
  // The markers are plain numbers made into pointers, so the collection must not own them: there
  // is no object behind them to free.
  list.SetOwnership(kOwnsNothing);
  for (intptr_t i = 1; i <= n; ++i) list.Insert(reinterpret_cast<void*>(i));
}

std::vector<intptr_t> Markers(const TKBCollection& list) {
  std::vector<intptr_t> values;
  for (int32_t i = 0; i < list.Count(); ++i) values.push_back(reinterpret_cast<intptr_t>(list.At(i)));
  return values;
}

TEST(CollectionMove, MovesWithoutFreeing) {
  struct Case {
    int32_t from, to;
    std::vector<intptr_t> result;
  };
  // Both directions, a neighbour and an equal pair. From 0 to 3, the 1 is taken out and put back
  // behind 2, 3, 4.
  for (const Case& c :
       {Case{0, 3, {2, 3, 4, 1}}, Case{3, 0, {4, 1, 2, 3}}, Case{1, 2, {1, 3, 2, 4}}, Case{2, 2, {1, 2, 3, 4}}}) {
    TKBCollection list;
    FillMarkers(list, 4);
    MoveCollectionItem(list, c.from, c.to);
    EXPECT_EQ(Markers(list), c.result) << c.from << "->" << c.to;
  }
}

TEST(CollectionMove, BadIndexesRaiseWithTheIndex) {
  TKBCollection empty;
  MoveCollectionItem(empty, 2, 2);  // equal: nothing, even on an empty list
  EXPECT_EQ(empty.Count(), 0);

  TKBCollection list;
  FillMarkers(list, 3);
  struct Case {
    int32_t from, to;
    const char* text;
  };
  // In the last case both indexes are bad, and the message names 7 because the new index is
  // checked first. In the second the new index is good, so reading entry 5 raises.
  for (const Case& c : {Case{0, 3, "List index out of bounds (3)"}, Case{5, 1, "List index out of bounds (5)"},
                        Case{-1, 7, "List index out of bounds (7)"}}) {
    try {
      MoveCollectionItem(list, c.from, c.to);
      FAIL() << c.text;
    } catch (const EListError& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
    // The error comes before the entry is removed, so the list is still whole.
    EXPECT_EQ(Markers(list), (std::vector<intptr_t>{1, 2, 3}));
  }
}

TEST(ArrayPut, GrowsWhenTolerant) {
  T1DArray array;
  // The empty array grows to 3 + 1 values, with 0 in the places before the new one.
  PutArrayValue(array, 3, 7);
  EXPECT_EQ(array.Values(), (std::vector<int32_t>{0, 0, 0, 7}));
  PutArrayValue(array, 1, -5);
  EXPECT_EQ(array.Values(), (std::vector<int32_t>{0, -5, 0, 7}));

  array.Tolerant = false;
  try {
    // Index 4 is the first place past the 4 values, so a strict array refuses it.
    PutArrayValue(array, 4, 1);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (4)");
  }
  EXPECT_EQ(array.Count(), 4);
}

// Notes each request to resolve a reference. With fill_ set it answers with identifier 4242;
// otherwise it leaves the record as the caller prepared it.
class RecordingFiler : public TKBFiler {
 public:
  RecordingFiler(bool fill) : TKBFiler(std::make_unique<TMemoryStream>()), fill_(fill) {}
  void ResolveReference(TObject* owner, int32_t kind, TFilerReference& reference, bool create) override {
    calls.push_back({owner, kind, create});
    if (fill_) {
      reference.Tag = 1;
      reference.Id = 4242;
    }
  }
  struct Call {
    TObject* owner;
    int32_t kind;
    bool create;
  };
  std::vector<Call> calls;

 private:
  bool fill_;
};

TEST(WriteReference, ResolvedWritesUnresolvedAsksTheHook) {
  TObject owner;
  RecordingFiler filer(true);
  // Four different bytes, so the check below also fixes their order in the stream: lowest first.
  int32_t ref = 0x01020304;
  WriteReference(filer, &owner, 3, ref);
  EXPECT_EQ(static_cast<TMemoryStream*>(filer.Stream())->Bytes(), (std::vector<uint8_t>{4, 3, 2, 1}));
  EXPECT_TRUE(filer.calls.empty());

  ref = -1;
  WriteReference(filer, &owner, 3, ref);
  EXPECT_EQ(ref, 4242);
  // Still the 4 bytes of the first reference.
  EXPECT_EQ(filer.Size(), 4);  // nothing more written
  ASSERT_EQ(filer.calls.size(), 1u);
  EXPECT_EQ(filer.calls[0].owner, &owner);
  EXPECT_EQ(filer.calls[0].kind, 3);
  EXPECT_TRUE(filer.calls[0].create);

  RecordingFiler silent(false);
  ref = -1;
  WriteReference(silent, &owner, 1, ref);
  EXPECT_EQ(ref, -1);  // the hook filled nothing: still unresolved
}

}  // namespace
