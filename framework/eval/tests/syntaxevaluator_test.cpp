// The field reference resolver over a small data structure, and the syntax
// evaluator that checks expressions with it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/eval/compilererror.h"
#include "framework/eval/fieldresolver.h"
#include "framework/eval/syntaxevaluator.h"
#include "framework/eval/tests/evaltestutil.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/fielddefault.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/formdef.h"
#include "framework/moduledef/formlist.h"

namespace {

using evaltest::ErrorOf;

// Group numbers follow the name order: SA100 0, SA101 1, SA101T 2, SASummary 3, TCopies 4.
constexpr std::int16_t kSA100 = 0, kSA101 = 1, kTable = 2, kSummary = 3, kTableCopies = 4;

// A small data structure of five groups, four dictionary items and one form, tied together by a
// resolver. The resolver works on these members themselves, so groups and items that a test adds
// later are found too. It is declared last and so destroyed before the lists it was given.
struct Fixture {
  TDataStructure structure;
  TFieldDictionary dictionary;
  TFormInformationList forms;
  std::unique_ptr<StructureFieldResolver> resolver;

  Fixture() {
    // The groups are added out of name order and the structure sorts them, which is what the group
    // constants above rely on. The three counts are for the letters R, S and B: SA100 has 40
    // numbers, 5 texts and 10 choices, so its last text is S[4].
    AddGroup("SASummary", 0, 30, 0, 0);
    AddGroup("SA101", kGroupHasCopies, 10, 3, 2);
    AddGroup("SA100", 0, 40, 5, 10);
    AddGroup("TCopies", kGroupHasRows | kGroupHasCopies, 4, 0, 0);
    AddGroup("SA101T", kGroupHasRows, 4, 1, 0);

    TFieldDictionaryItem* surname = AddItem(MakeQReference(kSA100, 0, 0, 0, kQRefText));
    surname->Alias = "Surname";
    surname->ValueKind = kArgText;
    TFieldDictionaryItem* postcode = AddItem(MakeQReference(kSA100, 0, 0, 2, kQRefText));
    postcode->ValueKind = kArgText;
    postcode->EditMask = "99-99";
    postcode->FormatText = "unused for a laid-out text";
    TFieldDictionaryItem* date = AddItem(MakeQReference(kSA100, 0, 0, 3, kQRefNumber));
    date->ValueKind = kArgDate;
    date->DisplayFlags = 1;
    date->Decimals = 2;
    date->FormatText = "dd/mm/yyyy";
    // Box 12 of the employment page, placed on form 28.
    TFieldDictionaryItem* pay = AddItem(MakeQReference(kSA101, 0, 0, 4, kQRefNumber));
    // The form number in the link must match the Number of the form added below; the BoxCodes test
    // reaches this field as SA101:12 through the form and this line key.
    pay->LineKey = MakeFieldKeyFromCode(0, "12");
    pay->Links.push_back({kXRefMainPlace, 28, 1});

    auto* employment = new TFormInformation();
    employment->Number = 28;
    employment->SetShortName("SA101");
    forms.Add(employment);
    resolver = std::make_unique<StructureFieldResolver>(structure, &dictionary, &forms);
  }

  void AddGroup(const std::string& name, std::uint8_t flags, std::int16_t numbers, std::int16_t texts,
                std::int16_t choices) {
    TDataStructureAttributes attributes;
    attributes.Flags = flags;
    attributes.NumberCount = numbers;
    attributes.TextCount = texts;
    attributes.ChoiceCount = choices;
    structure.Insert(NewRecord<TDataStructureItem>(name, std::string(), attributes));
  }

  // Field is set before the insert, while callers fill in alias, kind, key and links on the
  // returned item, which is in the dictionary by then. Look-ups therefore have to see values that
  // were set after the insert.
  TFieldDictionaryItem* AddItem(const TQReference& field) {
    TFieldDictionaryItem* item = dictionary.NewItem();
    item->Field = field;
    dictionary.Insert(item);
    return item;
  }

  // Resolves from position 1 without a caller's evaluator. When the resolver throws, the exception
  // passes straight through and neither end nor alias is written.
  TQReference Resolve(const std::string& text, bool raise = true, std::int32_t* end = nullptr,
                      TFieldDictionaryItem** alias = nullptr) {
    std::int32_t position = 1;
    TFieldDictionaryItem* entry = nullptr;
    TQReference reference;
    resolver->ResolveFieldReference(nullptr, text, position, entry, raise, nullptr, reference);
    if (end) *end = position;
    if (alias) *alias = entry;
    return reference;
  }
};

TEST(FieldResolverTest, ResolvesTheGrammar) {
  Fixture f;
  // Stops here if the sort order differs from the constants, since the expected references below
  // are built from them.
  ASSERT_EQ(f.structure.IndexOfName("SASummary"), kSummary);
  ASSERT_EQ(f.structure.IndexOfName("TCopies"), kTableCopies);
  // Indexes are counted from the right: the last is the field, the one before it the row if the
  // group has rows, and the next the copy if it has copies. So [2,3] on TCopies is row 2 and field
  // 3, while [2,1] on SA101, which has no rows, is copy 2 and field 1. Indexes left over are
  // dropped.
  struct Case {
    const char* text;
    TQReference expected;
  } cases[] = {
      {"SA101.S[1]", MakeQReference(kSA101, 0, 0, 1, kQRefText)},  // only index: the field
      {"SA101.S[2,1]", MakeQReference(kSA101, 2, 0, 1, kQRefText)},
      {"SASummary[2.9]", MakeQReference(kSummary, 0, 0, 2, kQRefNumber)},  // truncated
      {"sa100.r[0]", MakeQReference(kSA100, 0, 0, 0, kQRefNumber)},
      {"SPOUSE.SA100.B[3]", MakeQReference(kSA100, 0, 0, 3, 0x42)},
      {"SA100.R[5,6,7]", MakeQReference(kSA100, 0, 0, 7, kQRefNumber)},  // unused indexes ignored
      {"SA101T.R[3,1]", MakeQReference(kTable, 0, 3, 1, kQRefNumber)},
      {"SA101T.R[2]", MakeQReference(kTable, 0, 0, 2, kQRefNumber)},
      {"TCopies.R[1,2,3]", MakeQReference(kTableCopies, 1, 2, 3, kQRefNumber)},
      {"TCopies.R[2,3]", MakeQReference(kTableCopies, 0, 2, 3, kQRefNumber)},
      {"SA100.R[ 1 + 2 * 3 ]", MakeQReference(kSA100, 0, 0, 7, kQRefNumber)},
      {"SA100.R[SASummary[4] + 1]", MakeQReference(kSA100, 0, 0, 1, kQRefNumber)},  // fields read as 0
      {"  SA100.R [2]", MakeQReference(kSA100, 0, 0, 2, kQRefNumber)},
  };
  for (const Case& c : cases) {
    std::int32_t end = 0;
    EXPECT_EQ(f.Resolve(c.text, true, &end), c.expected) << c.text;
    EXPECT_EQ(end, static_cast<std::int32_t>(std::strlen(c.text)) + 1) << c.text;
  }
}

// A group found for one reference is found again after the structure has
// gained a group before it.
TEST(FieldResolverTest, FollowsTheStructureAsItChanges) {
  Fixture f;
  // This look-up has to come before the insert, so that a number remembered for the group would be
  // out of date afterwards. SA100A takes number 1, and SA101T goes from 2 to 3.
  EXPECT_EQ(f.Resolve("SA101T.R[3,1]"), MakeQReference(kTable, 0, 3, 1, kQRefNumber));
  f.AddGroup("SA100A", 0, 1, 0, 0);  // sorts before SA101T, which moves up one
  EXPECT_EQ(f.Resolve("sa101t.R[3,1]"), MakeQReference(kTable + 1, 0, 3, 1, kQRefNumber));
  EXPECT_EQ(f.Resolve("SA100A.R[0]"), MakeQReference(kSA100 + 1, 0, 0, 0, kQRefNumber));
}

TEST(FieldResolverTest, AliasesAndUnknownNames) {
  Fixture f;
  TFieldDictionaryItem* alias = nullptr;
  EXPECT_EQ(f.Resolve("surname", true, nullptr, &alias), MakeQReference(kSA100, 0, 0, 0, kQRefText));
  ASSERT_NE(alias, nullptr);
  EXPECT_EQ(alias->Alias, "Surname");
  EXPECT_EQ(f.Resolve("SPOUSE.Surname"), MakeQReference(kSA100, 0, 0, 0, kQRefText | kQRefSpouse));

  // Without RaiseIfUnknown: the unresolved form, Form 18 and the position after the name.
  std::int32_t end = 0;
  // Nothing is thrown here; the failure travels inside the reference. The name has ten characters,
  // so both positions are 11, and .R[1] is left unread.
  const TQReference unknown = f.Resolve("Nosuchname.R[1]", false, &end);
  EXPECT_EQ(unknown.Form, 18);
  EXPECT_EQ(QRefValueKind(unknown), kQRefUnresolved);
  EXPECT_EQ(UnresolvedPosition(unknown), 11);
  EXPECT_EQ(end, 11);
}

TEST(FieldResolverTest, BoxCodes) {
  Fixture f;
  // The copy after # counts from 1 and the reference from 0, so #2 gives Copy 1. A copy given as
  // an index is taken as it stands: SA101.S[2,1] gives Copy 2.
  TQReference expected = MakeQReference(kSA101, 1, 0, 4, kQRefNumber);
  EXPECT_EQ(f.Resolve("SA101#2:12"), expected);
  expected.Copy = 0;
  EXPECT_EQ(f.Resolve("sa101:12"), expected);
  // Box numbers with full stops are read whole: "1.8" is not box 1.
  Fixture g;
  // One code is the start of the other, so a reader that stopped at the full stop would find field
  // 5 for 1.8 instead of field 6.
  TFieldDictionaryItem* one = g.AddItem(MakeQReference(kSA101, 0, 0, 5, kQRefNumber));
  one->LineKey = MakeFieldKeyFromCode(0, "1");
  one->Links.push_back({kXRefMainPlace, 28, 2});
  TFieldDictionaryItem* eight = g.AddItem(MakeQReference(kSA101, 0, 0, 6, kQRefNumber));
  eight->LineKey = MakeFieldKeyFromCode(0, "1.8");
  eight->Links.push_back({kXRefMainPlace, 28, 3});
  std::int32_t end = 0;
  EXPECT_EQ(g.Resolve("SA101:1.8", true, &end), MakeQReference(kSA101, 0, 0, 6, kQRefNumber));
  EXPECT_EQ(end, 10);  // positions count from 1: just past the text
  EXPECT_EQ(g.Resolve("SA101:1", true, &end), MakeQReference(kSA101, 0, 0, 5, kQRefNumber));
  EXPECT_EQ(end, 8);
}

TEST(FieldResolverTest, ErrorsCarryCodeAndPosition) {
  Fixture f;
  // A syntax error is placed where reading failed, but an invalid index is placed just after the
  // group name, at 6. Three indexes are the most allowed: the comma after the third is read, and
  // the error falls on the 4 at position 15. SA100 has 5 texts, so S[5] is out of range although
  // R[5] exists.
  struct Case {
    const char* text;
    std::int32_t code;
    std::int32_t position;
  } cases[] = {
      {"SA100.X[1]", kEvalTypeExpected, 7},  // at the letter
      {"SA100", kEvalTypeExpected, 6},       // the text ends after the group
      {"SA100(1)", kEvalPeriodExpected, 6},
      {"SA100.R(1)", kEvalOpenSquareBracketExpected, 8},
      {"SA100.R[1", kEvalCloseBracketExpected, 10},
      {"SA100.R[1)", kEvalCloseBracketExpected, 10},  // a ")" ends the index
      {"SA100.R['a']", kEvalRealExpected, 9},
      {"SA100.R[1,2,3,4]", kEvalCloseSquareBracketExpected, 15},
      {"Nosuch.R[1]", kEvalGroupExpected, 7},  // after the name
      {"SPOUSE SA100", kEvalPeriodExpected, 8},
      {"SA101#x:12", kEvalIntegerExpected, 7},
      {"SA101#2:99", kEvalInvalidLineNumber, 6},  // no such line on the form
      {"SA999:12", kEvalGroupExpected, 6},
      {"SA101#2 12", kEvalColonExpected, 9},
      {"SA100.R[9999]", kCompilerInvalidIndex, 6},
      {"SA100.S[5]", kCompilerInvalidIndex, 6},  // the count of the kind counts
      {"SA100.R[-1]", kCompilerInvalidIndex, 6},
  };
  for (const Case& c : cases) {
    auto error = ErrorOf([&] { f.Resolve(c.text); });
    ASSERT_TRUE(error) << c.text;
    EXPECT_EQ(error->code, c.code) << c.text;
    EXPECT_EQ(error->position, c.position) << c.text;
  }
  auto error = ErrorOf([&] { f.Resolve("SA100.R[9999]"); });
  EXPECT_NE(error->message.find("Invalid index: 9999"), std::string::npos) << error->message;
  error = ErrorOf([&] { f.Resolve("Nosuch.R[1]"); });
  EXPECT_NE(error->message.find("Nosuch"), std::string::npos) << error->message;
}

// Without a caller's evaluator, names and plain whole-number indexes are
// read directly; read through an evaluator (the resolver's own, given as
// the caller's) every reference must resolve, end and fail the same way.
TEST(FieldResolverTest, DirectReadingAgreesWithTheEvaluator) {
  evaltest::LocaleScope locale;
  Fixture f;
  // The list mixes indexes that are plain digits with ones that need working out, such as 1+2, and
  // adds missing or empty indexes, digit runs of nine and ten, blanks in odd places and text after
  // the bracket.
  const char* texts[] = {
      "SA100.R[3]",
      "SA100.R[ 3 ]",
      "SA100.R[003]",
      "SA101.S[2 ,1]",
      "TCopies.R[1,2,3]",
      "SA100.R[5,6,7]",
      "SA100.R[3.0]",
      "SA100.R[3.]",
      "SA100.R[1+2]",
      "SA100.R[3 +1]",
      "SA100.R[2 3]",
      "SA100.R[3x]",
      "SA100.R[123456789]",
      "SA100.R[1234567890]",
      "SA100.R[-1]",
      "SA100.R[]",
      "SA100.R[1,]",
      "SA100.R[,1]",
      "SA100.R[1",
      "SA100.R[1 ",
      "SPOUSE.SA100.B[3]",
      "SPOUSE .SA100.B[3]",
      "  sa100 .r [ 2 ] ",
      "surname",
      "SA100.R['a']",
      "'SA100'.R[1]",
      "Nosuch.R[1]",
      "SA101#2:12",
      "",
      "  ",
      "[1]",
      "SA100.R[9]tail",
  };
  for (const char* text : texts) {
    TQReference direct{}, evaluated{};
    std::int32_t directEnd = 1, evaluatedEnd = 1;
    TFieldDictionaryItem* alias = nullptr;
    const auto directError =
        ErrorOf([&] { f.resolver->ResolveFieldReference(nullptr, text, directEnd, alias, true, nullptr, direct); });
    const auto evaluatedError = ErrorOf([&] {
      f.resolver->ResolveFieldReference(&f.resolver->OwnEvaluator(), text, evaluatedEnd, alias, true, nullptr,
                                        evaluated);
    });
    // Must stop the test on a mismatch, as the branch below reads through both errors.
    ASSERT_EQ(directError.has_value(), evaluatedError.has_value()) << text;
    if (directError) {
      EXPECT_EQ(directError->code, evaluatedError->code) << text;
      EXPECT_EQ(directError->position, evaluatedError->position) << text;
      EXPECT_EQ(directError->message, evaluatedError->message) << text;
    } else {
      EXPECT_EQ(direct, evaluated) << text;
      EXPECT_EQ(directEnd, evaluatedEnd) << text;
    }
  }
}

// ---- The syntax evaluator ----

TEST(SyntaxEvaluatorTest, FieldsEvaluateToEmptyTypedValues) {
  evaltest::LocaleScope locale;
  Fixture f;
  TSyntaxEvaluator& evaluator = f.resolver->OwnEvaluator();
  // A field has its kind but no data: texts are empty, and numbers and choices are 0. A whole
  // expression can so be checked for names and kinds without any values.
  EXPECT_EQ(evaltest::Whole(evaluator, "SA100.S[4]"), TextArgument(""));
  EXPECT_EQ(evaltest::Whole(evaluator, "'Employment ' + SA101.S[0]").Text, "Employment ");
  EXPECT_EQ(evaltest::Whole(evaluator, "Surname").Kind, kArgText);
  const TArgument sum = evaltest::Whole(evaluator, "SASummary[0] + SA100.R[1] * 2");
  EXPECT_EQ(sum.Kind, kArgNumber);
  EXPECT_EQ(sum.Value, 0);
  EXPECT_EQ(evaltest::Whole(evaluator, "IF(SA100.B[5]=0, 1, 2)").Value, kAmountScale);
  // Zero divided by zero is 0 here and not an error; otherwise a formula that divides by a field
  // would fail the check, as number fields read as 0.
  EXPECT_EQ(evaltest::Whole(evaluator, "SASummary[3] / SASummary[4]").Value, 0);
}

TEST(SyntaxEvaluatorTest, MisspeltFieldGivesTheResolversError) {
  evaltest::LocaleScope locale;
  Fixture f;
  TSyntaxEvaluator& evaluator = f.resolver->OwnEvaluator();
  TEvalContext context;
  InitEvalContext(context);
  TArgument result;
  // Position 5 is the S of SA10. The call does not throw: it returns an error argument with the
  // code in Flags and 9, just past the name, in Position. Evaluating the whole expression below
  // raises the failure as an error.
  std::int32_t position = 5;
  evaluator.EvaluateFieldReference("1 + SA10.R[1]", position, result, 0, context);
  EXPECT_EQ(result.Kind, kArgError);
  EXPECT_EQ(result.Flags, 18);
  EXPECT_EQ(result.Position, 9);

  auto error = evaltest::WholeError(evaluator, "1 + SA10 > 0");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, kEvalGroupExpected);
  EXPECT_EQ(error->position, 9);
  // SA100 has 40 numbers, so 39 is the last index and 40 the first refused. The group is known, so
  // the code differs from that of the misspelt name.
  error = evaltest::WholeError(evaluator, "SA100.R[40] > 0");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, kCompilerInvalidIndex);
}

// An unknown name whose error position lies past 255 (and past any one
// byte) keeps that position through the resolver and the evaluator.
TEST(SyntaxEvaluatorTest, ErrorPositionPastOneByteSurvives) {
  evaltest::LocaleScope locale;
  Fixture f;
  // 289 blanks put the name at 290 to 299 and the error at 300. Cut to one byte, 300 would come
  // back as 44.
  const std::string text = std::string(289, ' ') + "Nosuchname > 0";  // the name ends before 300
  std::int32_t end = 0;
  const TQReference unknown = f.Resolve(text, false, &end);
  EXPECT_EQ(QRefValueKind(unknown), kQRefUnresolved);
  EXPECT_EQ(UnresolvedPosition(unknown), 300);
  // 70000 would not fit in 16 bits either.
  EXPECT_EQ(UnresolvedPosition(UnresolvedReference(kEvalGroupExpected, 70000)), 70000);

  TSyntaxEvaluator& evaluator = f.resolver->OwnEvaluator();
  TEvalContext context;
  InitEvalContext(context);
  TArgument result;
  std::int32_t position = 1;
  evaluator.EvaluateFieldReference(text, position, result, 0, context);
  EXPECT_EQ(result.Kind, kArgError);
  EXPECT_EQ(result.Position, 300);
  const auto error = evaltest::WholeError(evaluator, text);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, kEvalGroupExpected);
  EXPECT_EQ(error->position, 300);
}

TEST(SyntaxEvaluatorTest, ReferenceListHoldsEachFieldOnce) {
  evaltest::LocaleScope locale;
  Fixture f;
  TSyntaxEvaluator& evaluator = f.resolver->OwnEvaluator();
  TFieldDefaultCollection list;
  TEvalContext context;
  InitEvalContext(context);
  context.ReferenceList = &list;
  TArgument result;
  evaluator.EvaluateWithContext("SASummary[1] + sa100.r[2] + SASummary[1] + IF(SA101.S[0,1] = '', 1, 0)", &context,
                                result);
  // Four references name three fields, as SASummary[1] comes twice. The list is in order of group
  // number, 0, 1, 3, and not of reading. The field in the condition of IF is listed too.
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Item(0)->Field, MakeQReference(kSA100, 0, 0, 2, kQRefNumber));
  EXPECT_EQ(list.Item(1)->Field, MakeQReference(kSA101, 0, 0, 1, kQRefText));
  EXPECT_EQ(list.Item(2)->Field, MakeQReference(kSummary, 0, 0, 1, kQRefNumber));
  EXPECT_EQ(list.Item(2)->Amount, 0);

  // A context without a list lists nothing and needs none.
  TEvalContext plain;
  InitEvalContext(plain);
  evaluator.EvaluateWithContext("SASummary[2]", &plain, result);
  // Still 3: the list goes with the context of a call and does not stay with the evaluator.
  EXPECT_EQ(list.Count(), 3);
}

TEST(SyntaxEvaluatorTest, DisplayAttributesComeFromTheDictionary) {
  evaltest::LocaleScope locale;
  Fixture f;
  TSyntaxEvaluator& evaluator = f.resolver->OwnEvaluator();
  TEvalContext context;
  InitEvalContext(context);
  auto field = [&](const std::string& text, std::int32_t mode) {
    TArgument result;
    std::int32_t position = 1;
    evaluator.EvaluateFieldReference(text, position, result, mode, context);
    return result;
  };
  const TArgument date = field("SA100.R[3]", kModeFieldFormat);
  EXPECT_EQ(date.Kind, kArgDate);
  EXPECT_EQ(date.Flags, 1);
  EXPECT_EQ(date.Decimals, 2);
  EXPECT_EQ(date.Format, "dd/mm/yyyy");
  EXPECT_EQ(field("SA100.R[3]", kModePlain), TArgument{});  // without kModeFieldFormat a plain number

  // A number without a dictionary item shows thousands and default decimals.
  EXPECT_EQ(field("SA100.R[9]", kModeFieldFormat).Flags, kArgThousands | kArgDefaultDecimals);
  EXPECT_EQ(field("SA100.S[4]", kModeFieldFormat).Flags, 0);

  // A text field with bit 1 is laid out through its edit mask.
  const TArgument laidOut = field("SA100.S[2]", kModeFieldFormat | kModeFieldText);
  EXPECT_EQ(laidOut.Kind, kArgText);
  EXPECT_EQ(laidOut.Text, "__-__");
  EXPECT_EQ(laidOut.Format, "");
  EXPECT_EQ(field("SA100.S[2]", kModeFieldFormat).Format, "unused for a laid-out text");
}

TEST(SyntaxEvaluatorTest, AssignmentsChangeNothing) {
  evaltest::LocaleScope locale;
  Fixture f;
  TSyntaxEvaluator& evaluator = f.resolver->OwnEvaluator();
  std::int32_t position = 1;
  // The last statement has no blank before the colon: after a name a colon can also start a box
  // code, as in SA101:12, and := must not be taken for one.
  evaluator.ExecuteStatements("SA100.R[1] := 5; SA100.S[0] := 'x'; Surname := 'y'; Surname:='z'", position, nullptr);
  EXPECT_EQ(evaltest::Whole(evaluator, "SA100.R[1]").Value, 0);
  EXPECT_EQ(evaltest::Whole(evaluator, "SA100.S[0]").Text, "");
  EXPECT_EQ(evaltest::Whole(evaluator, "Surname").Text, "");
  EXPECT_EQ(f.dictionary.Count(), 4);

  // An assignment to a name that is no field is refused.
  position = 1;
  auto error = ErrorOf([&] { evaluator.ExecuteStatements("Nosuch.R[1] := 5", position, nullptr); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, kEvalGroupExpected);
}

TEST(SyntaxEvaluatorTest, ParseFieldReferenceAppliesTheOverrides) {
  Fixture f;
  TSyntaxEvaluator& evaluator = f.resolver->OwnEvaluator();
  TEvalContext context;
  InitEvalContext(context);
  TQReference target;
  std::int32_t position = 1;
  evaluator.ParseFieldReference("SA101.S[1]", position, target, context);
  EXPECT_EQ(target, MakeQReference(kSA101, 0, 0, 1, kQRefText));

  context.CopyOverride = 2;
  position = 1;
  evaluator.ParseFieldReference("SA101.S[1]", position, target, context);
  EXPECT_EQ(target, MakeQReference(kSA101, 2, 0, 1, kQRefText));

  // -1 turns the copy override off, so the written copy 1 stays. RowOverride wins over a row in
  // the text: 2 becomes 6.
  context.CopyOverride = -1;
  context.RowOverride = 6;
  position = 1;
  evaluator.ParseFieldReference("TCopies.R[1,2,3]", position, target, context);
  EXPECT_EQ(target, MakeQReference(kTableCopies, 1, 6, 3, kQRefNumber));
}

}  // namespace
