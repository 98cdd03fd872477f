/*
 * Exercises the in-memory lists behind windows, topics, lines and field choices, and the reset of
 * an evaluation context. The tests work through public calls: they add entries, then check
 * positions, object identity or raw bytes. Each test builds its own objects, so no state passes
 * from one to the next. Where a call should clear or keep a value, the test first gives it a
 * recognisable non-default value, because a zero that was there from the start would prove
 * nothing.
 */
#include "framework/datamodel.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/evalcontext.h"

namespace {

// MakeFormRef takes no kind and leaves it 0, so Kind is set afterwards.
TFormRef Form(std::int32_t formNo, std::int16_t slip = 0, std::int16_t row = 0, std::uint8_t kind = 0) {
  TFormRef ref = MakeFormRef(formNo, slip, row);
  ref.Kind = kind;
  return ref;
}

// Returns the numbers in index order, so one comparison checks both the order and the count.
std::vector<std::int32_t> FormNumbers(const TWindowFormListAbstract& list) {
  std::vector<std::int32_t> numbers;
  for (std::int32_t i = 0; i < list.Count(); ++i) numbers.push_back(list.FormAt(i)->FormNo);
  return numbers;
}

TEST(WindowFormList, SelectedFormsGoRightAfterTheCurrentOne) {
  TWindowFormListAbstract list;
  EXPECT_EQ(list.Current, -1);
  // With Current at -1, "right after the current one" is index 0, so an empty list needs no
  // special treatment. Form 20 then goes to index 1.
  list.AddForm(Form(10), true);
  list.AddForm(Form(20), true);
  list.AddForm(Form(30), false);  // appended, Current stays
  EXPECT_EQ(FormNumbers(list), (std::vector<std::int32_t>{10, 20, 30}));
  EXPECT_EQ(list.Current, 1);
  list.Current = 0;
  // Form 40 goes to index 1 and pushes 20 and 30 up by one. Current moves from 0 to 1, following
  // the new entry.
  list.AddForm(Form(40), true);
  EXPECT_EQ(FormNumbers(list), (std::vector<std::int32_t>{10, 40, 20, 30}));
  EXPECT_EQ(list.Current, 1);
  // A Current beyond the end is first lowered to the last entry.
  list.Current = 99;
  // 99 is lowered to 3, the last index, so form 50 lands at 4 and becomes current.
  list.AddForm(Form(50), true);
  EXPECT_EQ(FormNumbers(list), (std::vector<std::int32_t>{10, 40, 20, 30, 50}));
  EXPECT_EQ(list.Current, 4);
}

TEST(WindowFormList, AddingAKnownFormMovesCurrentWithoutAddingAnEntry) {
  TWindowFormListAbstract list;
  list.AddForm(Form(10), true);
  list.AddForm(Form(20, 1, 0), true);
  list.AddForm(Form(30), true);
  ASSERT_EQ(list.Current, 2);

  // Same form in its low 16 bits, slip, row and kind: the entry takes all
  // 18 bytes of the new reference.
  TFormRef again = Form(0x10000 + 20, 1, 0);
  // Extra takes no part in the match. A nonzero byte there makes the new reference differ from the
  // stored one, so the equality check below shows that the whole record was replaced.
  again.Extra[8] = 0x5A;
  list.AddForm(again, true);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Current, 1);
  EXPECT_EQ(*list.FormAt(1), again);

  // Without Select the entry is updated but Current stays.
  list.AddForm(Form(30), false);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Current, 1);

  // A different slip, row or kind is another entry.
  list.AddForm(Form(20, 2, 0), false);
  list.AddForm(Form(20, 1, 1), false);
  list.AddForm(Form(20, 1, 0, 1), false);
  EXPECT_EQ(list.Count(), 6);
}

TEST(TopicStack, StartsWithNoCurrentTopicAndReleasesItsRecords) {
  struct Topic {
    std::int32_t FormNo;
    std::int16_t CopyNo;
    std::int16_t Position;
  };
  TTopicStackAbstract stack(nullptr);
  EXPECT_EQ(stack.Current, -1);
  EXPECT_EQ(stack.Client, nullptr);
  // The stack takes over the record: the test frees neither one directly, and the second is still
  // inside when the stack is destroyed.
  stack.Insert(NewRecord<Topic>(Topic{5, 0, 1}));
  stack.Insert(NewRecord<Topic>(Topic{6, 1, 2}));
  EXPECT_EQ(+static_cast<Topic*>(stack.At(1))->FormNo, 6);
  stack.FreeAt(0);  // released as a record (checked by the sanitizer build)
  EXPECT_EQ(stack.Count(), 1);
}

TEST(LineList, KeepsObjectsAndSortsCaseInsensitivelyWithDuplicates) {
  TLineList plain(7);
  EXPECT_EQ(plain.Key(), 7);
  // Without sorting, AddObject appends and returns the new index, so "b" stays ahead of "a".
  EXPECT_EQ(plain.AddObject("b", 1), 0);
  EXPECT_EQ(plain.AddObject("a", 2), 1);
  EXPECT_EQ(plain.Strings(1), "a");
  EXPECT_EQ(plain.Objects(0), 1);
  // Two entries make 1 the last valid index. Index 2 must raise and not return an empty text.
  EXPECT_THROW(plain.Strings(2), EListError);

  // The second argument turns sorting on. "house" sorts before "Shares" because case is ignored;
  // by byte value the capital S would come first.
  TLineList sorted(0, true);
  sorted.AddObject("Shares", 1);
  sorted.AddObject("house", 2);
  sorted.AddObject("shares", 3);
  sorted.AddObject("Antiques", 4);
  ASSERT_EQ(sorted.Count(), 4);
  EXPECT_EQ(sorted.Strings(0), "Antiques");
  EXPECT_EQ(sorted.Strings(1), "house");
  // The later duplicate goes before its equal.
  EXPECT_EQ(sorted.Objects(2), 3);
  EXPECT_EQ(sorted.Objects(3), 1);
}

// A plug-in that builds a list for each key and counts the lists it built.
class CountingPlugIn : public TFieldPlugIn {
 public:
  int built = 0;

 protected:
  // GetChoiceList reaches this hook when it has no list for the key, so built tells cache misses
  // from hits.
  std::unique_ptr<TLineList> CreateChoiceList(std::int16_t key) override {
    ++built;
    auto list = std::make_unique<TLineList>(key);
    list->Add("choice " + std::to_string(key));
    return list;
  }
};

TEST(FieldPlugIn, ChoiceListIsCachedPerKey) {
  CountingPlugIn plugIn;
  TLineList* first = plugIn.GetChoiceList(nullptr, 0, 3);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Strings(0), "choice 3");
  // Comparing pointers shows that the same list object came back, which equal text alone would
  // not. The plug-in keeps ownership, so callers must not delete it.
  EXPECT_EQ(plugIn.GetChoiceList(nullptr, 0, 3), first);
  EXPECT_EQ(plugIn.built, 1);
  // A new key forces a second build. The test does not read first after this call, so it makes no
  // promise that the earlier list is still alive.
  TLineList* other = plugIn.GetChoiceList(nullptr, 0, 4);
  EXPECT_EQ(other->Strings(0), "choice 4");
  EXPECT_EQ(plugIn.built, 2);
}

TEST(FieldPlugIn, BaseAnswersNothing) {
  TFieldPlugIn plugIn;
  const TQReference ref = MakeQReference(5, 0, 0, 1, kQRefText);
  EXPECT_EQ(plugIn.GetChoiceList(nullptr, 0, 1), nullptr);
  EXPECT_FALSE(plugIn.HasChoices(nullptr));
  EXPECT_EQ(plugIn.GetLinkCount(nullptr, ref), 0);

  // Starts with one entry so that the empty result shows GetFormRefs clears the caller's list.
  TFieldRefs refs = {MakeFormRef(1, 0, 0)};
  plugIn.GetFormRefs(nullptr, 0, refs);
  EXPECT_TRUE(refs.empty());

  TXRefAndFlags link;
  // Filling with 0xAB first means that any byte GetLinkRecord fails to clear shows up in the
  // memcmp, padding included.
  std::memset(static_cast<void*>(&link), 0xAB, sizeof link);
  plugIn.GetLinkRecord(nullptr, ref, 0, link);
  const TXRefAndFlags zero{};
  EXPECT_EQ(std::memcmp(&link, &zero, sizeof link), 0);

  std::string caption = "x", hint = "y";
  std::int32_t value = 9;
  std::uint16_t shortCut = 9;
  plugIn.GetLink(nullptr, ref, 0, caption, value, shortCut, hint);
  EXPECT_EQ(caption, "");
  EXPECT_EQ(hint, "");
  EXPECT_EQ(value, 0);
  EXPECT_EQ(shortCut, 0);

  // Unlike GetLink, which resets its outputs, the base choice calls leave text and index as the
  // caller set them.
  std::string text = "kept";
  std::int16_t index = 2;
  plugIn.GetChoice(nullptr, ref, text, index);
  plugIn.SetChoice(nullptr, ref, text, index);
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(index, 2);
}

TEST(EvalContext, InitClearsEverythingButTheOverrides) {
  TEvalContext context;
  context.Mode = 7;
  context.Client.PageNumber = 3;
  context.Client.IRMark = 99;
  // Just a non-null address of the wrong type. It must not be dereferenced; it is there so the
  // reset to null can be seen.
  TFieldDefaultCollection* const someList = reinterpret_cast<TFieldDefaultCollection*>(&context);
  context.ReferenceList = someList;
  InitEvalContext(context);
  EXPECT_EQ(context.CopyOverride, -1);
  EXPECT_EQ(context.RowOverride, -1);
  EXPECT_EQ(context.Mode, 0);
  EXPECT_EQ(context.Client.PageNumber, 0);
  EXPECT_EQ(context.Client.IRMark, 0);
  EXPECT_EQ(context.ReferenceList, nullptr);
}

}  // namespace
