// The client's evaluator (fields by reference and by box code, the client's
// built-ins) and the client's IKBClient and automation members.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "base/language.h"
#include "base/localclock.h"
#include "framework/auditref.h"
#include "framework/errors.h"
#include "framework/eval/argument.h"
#include "framework/eval/fieldresolver.h"
#include "framework/eval/syntaxevaluator.h"
#include "framework/messages.h"
#include "framework/module/testing/recordingservices.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/formlist.h"
#include "module/client/clientevaluator.h"
#include "module/client/clientinterface.h"
#include "module/client/testing/clientfixture.h"
#include "module/client/tests/resolvermodule.h"
#include "module/datamodel/attachment.h"

using namespace clienttest;

namespace clientevaluator_test {

// kBox1, kName and kStatus have the same four numbers and differ only in kind. Index 0 of the page
// thus names three separate fields: a number, a text and a choice.
const TQReference kBox1 = MakeQReference(kPageGroup, 0, 0, 0, kQRefNumber);
const TQReference kBox2 = MakeQReference(kPageGroup, 0, 0, 1, kQRefNumber);
const TQReference kName = MakeQReference(kPageGroup, 0, 0, 0, kQRefText);
const TQReference kStatus = MakeQReference(kPageGroup, 0, 0, 0, kQRefChoice);

class ClientEvaluatorTest : public ::testing::Test {
 protected:
  // The evaluator is built on this client and the module's resolver, and the host is given the
  // recording services, so tests can read back the sounds played and the forms opened or printed.
  ClientEvaluatorTest() {
    client.SetEvaluator(std::make_unique<TClientEvaluator>(client, *module.resolver));
    client.SetHost({nullptr, &services, nullptr});
  }
  // The module language is global state that outlives a test. Resetting it here also covers a test
  // that stops early at a failed assertion, so a French setting does not reach the next one.
  ~ClientEvaluatorTest() override { SetModuleLocaleID(0); }

  TClientEvaluator& Evaluator() { return *client.Evaluator(); }
  Amount Number(const std::string& text) { return Evaluator().EvaluateNumber(text, nullptr, true); }
  std::string Shown(const std::string& text) { return Evaluator().EvaluateToText(text, nullptr); }
  // Execution starts at position 1, the first character of the statements. The context is
  // optional, and a test passes one when it wants to see what the writes report back.
  void Run(const std::string& statements, TEvalContext* context = nullptr) {
    std::int32_t position = 1;
    Evaluator().ExecuteStatements(statements, position, context);
  }

  // module and file are both built on defs, and client refers into file, so these members must
  // stay in this order.
  FakeDefinitions defs;
  ResolverModule module{defs};
  FakeFile file{defs};
  TestClient& client = *file.first;
  RecordingServices services;
};

TEST_F(ClientEvaluatorTest, AFactoryMakesTheEvaluatorOnItsFirstUseAndOnlyOnce) {
  int made = 0;
  // Setting a factory puts aside the evaluator that the fixture's constructor installed; otherwise
  // made would still be 0 at the end. The first lookup by code calls the factory, and later uses
  // get the same object back.
  client.SetEvaluatorFactory([&] {
    ++made;
    return std::make_unique<TClientEvaluator>(client, *module.resolver);
  });
  client.Page()->SetNumber(0, Pounds(3));
  EXPECT_EQ(made, 0);
  EXPECT_EQ(client.GetFieldByCode(u"APAGE.R[0] + 1").AsCurrency(), Pounds(4));
  TClientEvaluator* first = client.Evaluator();
  EXPECT_EQ(first->EvaluateNumber("APAGE.R[0] * 2", nullptr, true), Pounds(6));
  EXPECT_EQ(client.Evaluator(), first);
  EXPECT_EQ(made, 1);
}

TEST_F(ClientEvaluatorTest, ExpressionsReadAndWriteFieldsByReferenceAndByBoxCode) {
  client.Page()->SetNumber(0, Pounds(12.5));
  client.Page()->SetText(0, "Smith");
  client.Page()->SetChoice(0, 2);
  EXPECT_EQ(Number("APAGE.R[0] * 2"), Pounds(25));
  // In these definitions box codes count from 1 and references from 0, so PAGE:1 is APAGE.R[0]:
  // 12.5 + 1 gives 13.5.
  EXPECT_EQ(Number("PAGE:1 + 1"), Pounds(13.5));
  EXPECT_EQ(Evaluator().EvaluateText("APAGE.S[0]", nullptr), "Smith");
  EXPECT_EQ(Number("APAGE.B[0]"), Pounds(2));

  TEvalContext context;
  InitEvalContext(context);
  // Four writes in one run show the conversions: PAGE:2 becomes 12.5 + 0.5 = 13, the choice takes
  // 1.4 as 1, and the number 5 is dropped by the text field without stopping the run.
  Run("PAGE:2 := PAGE:1 + 0.5; APAGE.S[1] := 'Jones'; APAGE.B[0] := 1.4; APAGE.S[0] := 5", &context);
  EXPECT_EQ(client.ReadNumber(kBox2), Pounds(13));
  EXPECT_EQ(client.ReadText(MakeQReference(kPageGroup, 0, 0, 1, kQRefText)), "Jones");
  EXPECT_EQ(client.ReadChoice(kStatus), 1);
  EXPECT_EQ(client.ReadText(kName), "Smith") << "a number is not written into a text field";
  EXPECT_NE(context.Client.ChangedFlags, 0) << "the written fields' flags reach the context";
}

TEST_F(ClientEvaluatorTest, AFieldOfAMissingGroupGivesItsDefaultAndFlagsTheContext) {
  // The default is registered for the same group, index and kind that the expression names. The
  // slip group has no copy yet, so the evaluator answers this 7 and sets the lowest bit of
  // ResultFlags to show that the field itself was not there.
  auto* fallback = NewRecord<TFieldDefault>();
  fallback->Field = MakeQReference(kSlipGroup, 0, 0, 0, kQRefNumber);
  fallback->Amount = Pounds(7);
  defs.defaults.Insert(fallback);

  TEvalContext context;
  InitEvalContext(context);
  EXPECT_EQ(Evaluator().EvaluateNumber("BSLIP.R[0,0]", &context, false), Pounds(7));
  EXPECT_EQ(context.Client.ResultFlags & 1, 1);
  Run("BSLIP.R[0,0] := 3");  // no copy: nothing is written and nothing raises
  EXPECT_EQ(client.GetGroupCopyCount(kSlipGroup), 0);
}

TEST_F(ClientEvaluatorTest, ClientInformationBuiltIns) {
  EXPECT_EQ(Number("CLIENTCOUNT"), Pounds(1));
  EXPECT_EQ(Number("CLIENTNUMBER"), 0);
  // The fixture gives an evaluator to the first client only, so the spouse needs its own. C++17
  // evaluates the AddSpouse call before the arguments of SetEvaluator, so file.second is already
  // set when it is dereferenced here.
  file.AddSpouse()->SetEvaluator(std::make_unique<TClientEvaluator>(*file.second, *module.resolver));
  EXPECT_EQ(Number("CLIENTCOUNT"), Pounds(2));
  EXPECT_EQ(file.second->Evaluator()->EvaluateNumber("CLIENTNUMBER", nullptr, false), Pounds(1));

  // These items are set on the first client's information record and not on the client, yet the
  // built-ins show them at once: they read the record when they are evaluated.
  file.firstInfo.Item(ciChequeIssued).SetCurrency(Pounds(10.25));
  file.firstInfo.Item(ciPreparer).SetString("AB");
  file.firstInfo.Item(ciEFILEStatus).SetInteger(esAccepted);
  EXPECT_EQ(Shown("CHEQUEISSUED"), "10.25");
  EXPECT_EQ(Evaluator().EvaluateText("PREPARERID", nullptr), "AB");
  EXPECT_EQ(Shown("CLIENTSTATUS"), "Work in process");
  EXPECT_EQ(Shown("EFILESTATUS"), "Accepted");
  SetModuleLocaleID(kLocaleFrenchCanada);
  EXPECT_EQ(Shown("CLIENTSTATUS"), "En cours");
  // The evaluator answers in code page 1252, while the literal here is UTF-8, so the expected text
  // is converted before the comparison. The unaccented "En cours" needs no conversion.
  EXPECT_EQ(Shown("EFILESTATUS"), platform::cp1252::FromUtf8("Acceptée"));
}

TEST_F(ClientEvaluatorTest, StatusValueListsFollowTheModuleLanguage) {
  struct Case {
    TValueList list;
    int code;
    const char* english;
    const char* french;
  };
  const Case cases[] = {
      {TValueList::ClientStatus, 4, "In preparer review", "Révision - Préparateur"},
      {TValueList::ClientStatus, 9, "Not filing", "Ne pas transmettre"},
      {TValueList::FilingStatus, 3, "Ready to transmit", "Dans le FTD"},
      {TValueList::SendStatus, 6, "Debt under $10", "Dette inférieure à 10$"},
      {TValueList::SendStatus, 10, "No result", "Aucun résultat"},
      {TValueList::SendStatus, 13, "Reassessment", "Nouvelle cotisation"},
  };
  // A packed list is a run of entries, each a code byte followed by its text and a zero byte. An
  // entry with no text ends the list. For code 4 the loop skips from zero byte to zero byte until
  // the code matches, then returns what lies between the code and the next zero.
  const auto textOf = [](TValueList list, int code) {
    const std::string packed = ValueListText(list);
    for (std::size_t at = 0; at < packed.size() && packed[at + 1] != '\0';) {
      const std::size_t end = packed.find('\0', at + 1);
      // The cast makes the code byte unsigned, so a code above 127 would not compare as a negative
      // number where char is signed.
      if (static_cast<std::uint8_t>(packed[at]) == code) return packed.substr(at + 1, end - at - 1);
      at = end + 1;
    }
    return std::string("(none)");
  };
  for (const Case& c : cases) {
    // ValueListText builds its text in the language set at the time of the call, so the language
    // must be set before each lookup and not once for the table.
    SetModuleLocaleID(kLocaleEnglishUK);
    EXPECT_EQ(textOf(c.list, c.code), c.english);
    SetModuleLocaleID(kLocaleFrenchCanada);
    EXPECT_EQ(textOf(c.list, c.code), platform::cp1252::FromUtf8(c.french));
  }
  SetModuleLocaleID(kLocaleEnglishUK);
  const std::string send = ValueListText(TValueList::SendStatus);
  // The byte just before an entry's text is its code, so stepping back one character from the last
  // "No result" must land on 10.
  EXPECT_EQ(send[send.rfind("No result") - 1], '\x0A') << "the SEND list ends on code 10";
}

TEST_F(ClientEvaluatorTest, ActionBuiltInsMatchNamesWithoutCaseOrBlanks) {
  const std::string name = ClientActionTextIn(3, 0);
  ASSERT_FALSE(name.empty());
  // Both records are for action 3. The second is the later one and is also inserted last, so the
  // built-ins must answer 37010 and "KT", not the first record's values.
  for (const auto& [when, who] : {std::pair{37000.0, "JS"}, std::pair{37010.0, "KT"}}) {
    auto* record = NewRecord<TClientHistoryRecord>();
    record->Action = 3;
    record->DateTime = when;
    record->PreparerInitial = who;
    file.firstInfo.History().Insert(record);
  }
  // The kind is checked as well as the value, because a date is held as an amount: day 37010
  // compares equal to Pounds(37010) and would otherwise pass for a plain number.
  const auto date = [this](const std::string& text) {
    TArgument result;
    Evaluator().EvaluateWhole(text, result);
    EXPECT_EQ(result.Kind, kArgDate);
    return result.Value;
  };

  // This builds the name in lower case with its blanks removed, which must still find the action.
  std::string squeezed;
  for (char c : name) {
    if (c != ' ') squeezed += platform::cp1252::ToLower(c);
  }
  EXPECT_EQ(date("ACTIONDATE(" + name + ")"), Pounds(37010));
  EXPECT_EQ(date("ACTIONDATE(" + squeezed + ")"), Pounds(37010));
  // The name is given here in the other of the two languages, though the module language has not
  // been changed, so names are matched in both.
  EXPECT_EQ(Evaluator().EvaluateText("ACTIONBY(" + ClientActionTextIn(3, 1) + ")", nullptr), "KT");
  EXPECT_EQ(date("ACTIONDATE(" + ClientActionTextIn(4, 0) + ")"), 0) << "no record of that action";
  try {
    date("ACTIONDATE(Unknown action)");
    FAIL() << "an unknown action raises";
  } catch (const EEvaluatorError& error) {
    EXPECT_EQ(error.what(), Message(kMsgInvalidAction));
  }
}

TEST_F(ClientEvaluatorTest, ChaChingPlaysOnAChangeOfAtLeastOnePound) {
  // CHACHING hands its argument back unchanged, whether or not it plays. Five values give just two
  // sounds: the fall of 1.01 from 11.00 to 9.99 gives the second, and the further 0.49 down to
  // 9.50 is silent.
  for (const char* value : {"10.00", "10.50", "11.00", "9.99", "9.50"}) {
    EXPECT_EQ(Number(std::string("CHACHING(") + value + ")"), Evaluator().EvaluateNumber(value, nullptr, true));
  }
  EXPECT_EQ(services.sounds, (std::vector<std::string>{"CASHREGISTER", "BONEWAH"}));
}

TEST_F(ClientEvaluatorTest, FormBuiltIns) {
  client.AddFormCopy(kSlipCombination, kSourceEntry);
  client.AddFormCopy(kSlipCombination, kSourceEntry);
  // Only the copy with index 1 is included. That makes the form built-ins differ from a plain
  // count of copies in the checks below.
  client.SetFormIncluded(TFormRef{kSlipForm, 1}, true);
  client.SlipCopy(0)->SetNumber(0, Pounds(4));
  client.SlipCopy(1)->SetNumber(0, Pounds(6));
  defs.slip->ConditionExpression = "";

  // The number after # counts from 1, so SLIP#2 is the copy with index 1. SLIP# without a number
  // means the first copy, the same as #1, and the case of the form's name does not matter.
  EXPECT_EQ(Number("FORMUSED(SLIP#2)"), Pounds(1));
  EXPECT_EQ(Number("FORMUSED(SLIP#)"), 0) << "copy 0 is not included";
  EXPECT_EQ(Number("FORMUSED(slip#1)"), 0);
  EXPECT_EQ(Number("USEDFORMCOUNT(SLIP)"), Pounds(1));
  // SUMFORMS adds up the included copies, so the answer is 6 and not 4 + 6 = 10. USEDSLIPCOUNT
  // takes the group's name instead of the form's and counts both copies.
  EXPECT_EQ(Number("SUMFORMS(BSLIP.R[0,0])"), Pounds(6));
  EXPECT_EQ(Number("USEDSLIPCOUNT(BSLIP)"), Pounds(2));
  EXPECT_THROW(Number("USEDFORMCOUNT(NOFORM)"), EEvaluatorError);

  client.Page()->SetNumberFlags(0, 1);
  client.CreateAttachment(kBox1, true)->Note = "line one\r\nline two";
  EXPECT_EQ(Number("FLAG(APAGE.R[0])"), Pounds(1));
  EXPECT_EQ(Number("FLAG(APAGE.R[1])"), 0);
  // The line break inside the memo comes out as a single blank, so the text stays on one line.
  EXPECT_EQ(Evaluator().EvaluateText("MEMO(APAGE.R[0])", nullptr), "line one line two");
}

class NamedClient : public TestClient {
 public:
  using TestClient::TestClient;
  // The name is 70 characters long: 60 of "a" and then ten others. Segment 1 takes the first 60,
  // segment 2 is exactly the last ten, and segment 3 is empty.
  std::string GetTextHookB() override { return std::string(60, 'a') + "bcdefghijk"; }
};

TEST_F(ClientEvaluatorTest, NameSegmentsAndPrintingState) {
  TClientInformation info{nullptr};
  // This client is made directly and not through the file fixture, so the test must call
  // Initialize and set an evaluator itself. info is declared first because the client holds a
  // pointer to it.
  NamedClient named(defs, &info, nullptr);
  named.Initialize();
  named.SetEvaluator(std::make_unique<TClientEvaluator>(named, *module.resolver));
  EXPECT_EQ(named.Evaluator()->EvaluateText("T2EDICORPORATIONNAMESEGMENT2", nullptr), "bcdefghijk");
  EXPECT_EQ(named.Evaluator()->EvaluateText("T2EDICORPORATIONNAMESEGMENT3", nullptr), "");
  EXPECT_EQ(named.Evaluator()->EvaluateText("T2EDIOPERATINGNAMESEGMENT1", nullptr), "");
  // The variable is read day first: 06/04/2003 is 6 April and comes out as 20030406. It is removed
  // again before the check, so that later tests in the same process see the real date.
  setenv(kFixedTodayVariable, "06/04/2003", 1);
  const std::string created = named.Evaluator()->EvaluateText("T2EDITRANSACTIONCREATIONDATE", nullptr);
  unsetenv(kFixedTodayVariable);
  EXPECT_EQ(created, "20030406") << "the fixed date stands for today";

  Evaluator().SetPrinting(true);
  Evaluator().SetSlipCopy(3);
  EXPECT_EQ(Number("PRINTING + SLIPCOPY"), Pounds(4));
  TEvalContext context;
  InitEvalContext(context);
  // FORMNO takes its value from CopyOverride and FORMPAGE from the context's page number, which
  // gives 2 * 10 + 5 = 25.
  context.CopyOverride = 2;
  context.Client.PageNumber = 5;
  EXPECT_EQ(Evaluator().EvaluateNumber("FORMNO * 10 + FORMPAGE", &context, false), Pounds(25));
  EXPECT_EQ(Number("PRINTINSTRUCTIONS"), Pounds(1)) << "no form set: instructions are printed";
}

TEST_F(ClientEvaluatorTest, WithoutAClientBuiltInsAnswerNeutralValues) {
  // This evaluator uses the same resolver but has no client behind it. The count answers 1 and the
  // other built-ins answer zero or empty text.
  TSyntaxEvaluator syntax(*module.resolver);
  TArgument result;
  syntax.EvaluateWhole("CLIENTCOUNT", result);
  EXPECT_EQ(result.Value, Pounds(1));
  syntax.EvaluateWhole("CLIENTNUMBER + FORMUSED(PAGE) + CHEQUEISSUED", result);
  EXPECT_EQ(result.Value, 0);
  syntax.EvaluateWhole("PREPARERID", result);
  EXPECT_EQ(result.Text, "");
  // The action's name is still checked when there is no client, so an unknown one raises and does
  // not get the neutral answer.
  EXPECT_THROW(syntax.EvaluateWhole("ACTIONDATE(no such action)", result), EEvaluatorError);
}

TEST_F(ClientEvaluatorTest, FormConditionsEvaluateThroughTheClientsEvaluator) {
  // The page's number starts at zero, so the condition fails at first and the form does not apply.
  // Entering 150 changes the answer on the next call, with nothing else to refresh.
  defs.page->ConditionExpression = "APAGE.R[0] > 100";
  EXPECT_EQ(client.GetFormCondition(defs.page, 0), kFormNotApplicable);
  client.Page()->SetNumber(0, Pounds(150));
  EXPECT_EQ(client.GetFormCondition(defs.page, 0), kFormApplies);
}

// --- the client's IKBClient --------------------------------------------------

std::vector<int> BitsOf(const TClientCapabilities& set) {
  std::vector<int> bits;
  for (int n = 0; n < 80; ++n) {
    // Capability n is bit n % 8 of byte n / 8, lowest bit first: capability 9 is the mask 2 in
    // byte 1. Eighty capabilities need ten bytes.
    if (set[static_cast<std::size_t>(n / 8)] & (1 << (n % 8))) bits.push_back(n);
  }
  return bits;
}

TEST_F(ClientEvaluatorTest, CapabilitiesOfAReadOnlyAWritableAndACouplesFile) {
  TClientCapabilities set;
  // Starting from all ones shows that GetCapabilities clears the bits it does not grant; merely
  // adding bits to the set would leave all eighty on.
  set.fill(0xFF);
  file.readOnly = true;
  client.Interface().GetCapabilities(set);
  EXPECT_EQ(BitsOf(set), (std::vector<int>{1, 3, 9, 48, 67}));
  file.readOnly = false;
  client.Interface().GetCapabilities(set);
  EXPECT_EQ(BitsOf(set), (std::vector<int>{0, 1, 3, 9, 48, 67}));
  // Each client of a couple may go to the other's forms.
  file.AddSpouse();
  for (TestClient* each : {file.first.get(), file.second.get()}) {
    each->Interface().GetCapabilities(set);
    EXPECT_EQ(BitsOf(set), (std::vector<int>{0, 1, 3, 9, 48, 52, 67}));
  }
}

TEST_F(ClientEvaluatorTest, FieldAttributeWritesOnlyTheAttributeBits) {
  TKBClientInterface& api = static_cast<TKBClientInterface&>(client.Interface());
  // The three bits test different rules. The review mark 0x0100 and the bit 0x0002 must survive
  // both writes, while 0x10000 is gone after the first.
  client.Page()->SetNumberFlags(1, 0x10000 | 0x0100 | 0x0002);  // transferred, a review mark, another bit
  // Of the 32 bits passed, only the four in 0xC021 (0x8000, 0x4000, 0x20 and 0x1) reach the field.
  // Passing 0 afterwards clears those four and leaves 0x0102.
  api.SetFieldAttribute(u"APAGE.R[1]", 0xFFFFFFFF);
  // The group marks every write with the change source (ffEnteredSinceStart).
  const auto attribute = [&] { return client.GetFieldFlags(kBox2) & ~ffEnteredSinceStart; };
  EXPECT_EQ(attribute(), 0xC021 | 0x0100 | 0x0002);
  api.SetFieldAttribute(u"APAGE.R[1]", 0);
  EXPECT_EQ(attribute(), 0x0100 | 0x0002);
  EXPECT_EQ(api.GetFieldAttribute(u"PAGE:2") & ~ffEnteredSinceStart, 0x0100 | 0x0002);
}

TEST_F(ClientEvaluatorTest, FieldsByCodeThroughTheInterface) {
  IKBClient& api = client.Interface();
  client.Page()->SetNumber(0, Pounds(3));
  // Get_Field evaluates whatever expression it is given, not just a field's code, so 3 * 2 comes
  // back as 6.
  EXPECT_EQ(api.Get_Field(u"PAGE:1 * 2").AsCurrency(), Pounds(6));
  client.SetFieldByCode(u"APAGE.S[0]", Variant::FromString("Brown"));
  EXPECT_EQ(api.Get_Field(u"APAGE.S[0]").AsString(), "Brown");
  EXPECT_EQ(api.GetEvaluator(), client.Evaluator());
  EXPECT_EQ(api.GetClientObject(), &client);
  EXPECT_EQ(client.Evaluator()->GetClient(), &api);
}

TEST_F(ClientEvaluatorTest, CopiesFormCountsAndFilingErrors) {
  TKBClientInterface& api = static_cast<TKBClientInterface&>(client.Interface());
  client.AddFormCopy(kSlipCombination, kSourceEntry);
  client.AddFormCopy(kSlipCombination, kSourceEntry);
  // With two copies the valid indexes are 0 and 1, so 5 is brought down to 1 and -1 up to 0. The
  // page has a single copy, and any index for it gives 0.
  EXPECT_EQ(api.GetValidCopy(kSlipForm, 5), 1);
  EXPECT_EQ(api.GetValidCopy(kSlipForm, 0), 0);
  EXPECT_EQ(api.GetValidCopy(kSlipForm, -1), 0);
  EXPECT_EQ(api.GetValidCopy(kPageForm, 3), 0);
  EXPECT_EQ(api.GetFormCount("SLIP"), 2);
  EXPECT_EQ(api.GetFormCount("PAGE"), 1);
  api.SetFormCount("SLIP", 0);
  EXPECT_EQ(api.GetFormCount("SLIP"), 0);
  EXPECT_THROW(api.GetFormCount("NOFORM"), EEvaluatorError);

  // Writing position 3 of an empty list extends it to four entries, the first three filled with
  // zero. Reading past its end, as with position 9, gives 0 and does not raise.
  api.SetEFILEError(3, 77);
  EXPECT_EQ(file.firstInfo.Item(ciEFILEError).GetIntegerArray(), (std::vector<std::int32_t>{0, 0, 0, 77}));
  EXPECT_EQ(api.GetEFILEError(3), 77);
  EXPECT_EQ(api.GetEFILEError(9), 0);
}

TEST_F(ClientEvaluatorTest, ResolveFieldCodeFindsFormCopiesByText) {
  client.AddFormCopy(kSlipCombination, kSourceEntry);
  client.AddFormCopy(kSlipCombination, kSourceEntry);
  // The text counts copies from 1 and SlipNo counts from 0, so SLIP#2 gives SlipNo 1. When neither
  // the field nor the form is known, the answer is form number -1, not an exception.
  const TFormRef second = client.ResolveFieldCode("", "SLIP#2");
  EXPECT_EQ(second.FormNo, kSlipForm);
  EXPECT_EQ(second.SlipNo, 1);
  EXPECT_EQ(client.ResolveFieldCode("", "SLIP#").SlipNo, 0);
  EXPECT_EQ(client.ResolveFieldCode("PAGE:1", "").FormNo, kPageForm);
  EXPECT_EQ(client.ResolveFieldCode("NOPE:1", "NOPE").FormNo, -1);
}

}  // namespace clientevaluator_test

namespace clientevaluator_test {

TEST_F(ClientEvaluatorTest, AutomationMembersReachTheHostAndTheClientsLists) {
  TKBClientInterface& api = static_cast<TKBClientInterface&>(client.Interface());
  api.OpenForm(u"SLIP");
  api.PrintForm(u"PAGE");
  EXPECT_EQ(services.openedForms, std::vector<std::u16string>{u"SLIP"});
  EXPECT_EQ(services.printedForms, std::vector<std::u16string>{u"PAGE"});
  api.CloseWindow();
  // This must be an ASSERT: calling back() on an empty list is undefined, so the test has to stop
  // here if no notice came.
  ASSERT_FALSE(file.notices.empty());
  EXPECT_EQ(file.notices.back().msg, 0x242Fu);

  // 9 is binary 1001, and its low three bits are 001. The mark is stored in bits 8 to 10, so the
  // flags show 0x100.
  api.SetFieldReviewMark(u"APAGE.R[0]", 9);
  EXPECT_EQ(client.GetFieldFlags(kBox1) & 0x700, 0x100) << "only the low three bits are taken";
  api.SetUserData(u"Key", u"one");
  // The value was stored under "Key" and is found under "KEY", so the keys ignore case. A key that
  // was never set gives empty text.
  EXPECT_EQ(api.GetUserData(u"KEY"), u"one");
  EXPECT_EQ(api.GetUserData(u"other"), u"");
  EXPECT_THROW(api.GetTableItemCount("APAGE", 0), EEvaluatorError) << "a page is no table";
}

}  // namespace clientevaluator_test

namespace clientevaluator_test {

TEST_F(ClientEvaluatorTest, AdjacentFormsFollowTheDisplayOrderAndSkipAuditLists) {
  IKBClient& api = client.Interface();
  client.AddFormCopy(kSlipCombination, kSourceEntry);
  client.SetFormIncluded(TFormRef{kSlipForm, 0}, true);
  client.SetFormIncluded(TFormRef{kPageForm, 0}, true);

  // The display order follows the forms' order keys: the slip before the page.
  EXPECT_EQ(api.GetAdjacentForm(TFormRef{kPageForm, 0}, true).FormNo, -1) << "nothing after the last form";
  // The last argument is the direction: true asks for the next form and false for the one before.
  const TFormRef before = api.GetAdjacentForm(TFormRef{kPageForm, 0}, false);
  EXPECT_EQ(before.FormNo, kSlipForm);
  EXPECT_EQ(api.GetAdjacentForm(TFormRef{kSlipForm, 0}, true).FormNo, kPageForm);
  EXPECT_EQ(api.GetAdjacentForm(TFormRef{kSlipSummaryForm, 0}, true).FormNo, -1) << "a form without record";

  // The form's kind is read from its definition on each call, so the slip drops out although its
  // record is still in the display order. Nothing else stands before the page, so the answer
  // becomes -1.
  defs.slip->Attributes.FormKind = 6;
  EXPECT_EQ(api.GetAdjacentForm(TFormRef{kPageForm, 0}, false).FormNo, -1) << "an audit-list form is skipped";
}

}  // namespace clientevaluator_test

namespace clientevaluator_test {

TEST_F(ClientEvaluatorTest, PrintJobsAnswerTheirClientsInterface) {
  EXPECT_EQ(client.PrintJobs().GetClient(), &client.Interface());
  TClientPrintJob job(&client);
  EXPECT_EQ(job.GetClient(), &client.Interface());
}

// The program's figure reads as the box shows it: a choice by its word (or
// blank when the program chooses nothing), an amount with the box's
// decimals; never the bare code or count the return stores.
TEST_F(ClientEvaluatorTest, AnOverridesLineShowsTheProgramsFigureAsTheBoxShowsIt) {
  // The line is formatted from the field's dictionary entry, so the entries are set up first: the
  // choice kind gives "Married" instead of 2, and two decimals with the thousands flag give
  // 1,234.50.
  defs.Field(kPageGroup, 0, kQRefChoice).ValueKind = kArgChoice;
  TFieldDictionaryItem& amount = defs.Field(kPageGroup, 1, kQRefNumber);
  amount.Decimals = 2;
  amount.DisplayFlags = kArgThousands;
  const struct {
    TQReference Ref;
    Amount Kept;
    const char* Shown;
  } cases[] = {
      {kStatus, 2 * kAmountScale, "Field 0.0.2 (Fiscora: Married)"},
      {kStatus, 0, "Field 0.0.2 (Fiscora: <blank>)"},
      {kBox2, Pounds(1234.5), "Field 0.1.0 (Fiscora: 1,234.50)"},
  };
  client.Page()->SetChoice(0, 1);  // the user's choice, which the program's blank differs from
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Shown);
    // The audit list is emptied so that entry 0 belongs to this row. The kept values need no
    // clearing, because a field has at most one and the second row's 0 replaces the first row's 2.
    client.AuditList().FreeAll();
    client.AddFieldMarkAudits(c.Ref, ofaOverride | ffCalculated);
    ASSERT_EQ(client.AuditList().Count(), 1);
    client.StoreKeptValue(c.Ref, c.Kept, "");
    std::string heading, name, location;
    client.GetAuditDetails(*client.AuditList().Entry(0), heading, -1, -1, name, location);
    EXPECT_EQ(name, c.Shown);
  }
}

// The line of a box overridden with 24,272 says what the calculation gave:
// no difference when it gave the same, its own figure with the box's
// separators when it gave another, and nothing (0) when it left the box alone.
TEST_F(ClientEvaluatorTest, AnOverridesLineSaysWhatTheCalculationGave) {
  defs.Field(kPageGroup, 1, kQRefNumber);  // a plain amount: no display flags of its own
  const struct {
    std::optional<Amount> Calculated;
    const char* Shown;
  } cases[] = {
      {Pounds(24272), "Field 0.1.0 (No difference)"},
      {Pounds(24000), "Field 0.1.0 (Fiscora: 24,000)"},
      {std::nullopt, "Field 0.1.0 (Fiscora: 0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Shown);
    // The kept values must go as well here: the third row stores nothing, and the 24,000 left by
    // the second would otherwise appear in its line.
    client.KeptValues().FreeAll();
    client.AuditList().FreeAll();
    TSingleGroup& page = *client.Page();
    page.SetNumber(1, Pounds(24272));
    page.SetNumberFlags(1, ofaOverride | ffCalculated);
    // From here on, writes to the page count as the calculation's. The order matters: the user's
    // figure and its override flag must be in place before this, or the next SetNumber would
    // simply replace the 24,272.
    page.ClearChangeFlags(0, kSourceCalculation);
    // An empty case makes no write at all. That differs from writing the same figure: a repeated
    // 24,272 reads as "No difference", while no write reads as 0.
    if (c.Calculated) page.SetNumber(1, *c.Calculated);
    page.ClearChangeFlags(0, kSourceEntry);
    EXPECT_EQ(client.ReadNumber(kBox2), Pounds(24272)) << "the override stands";
    client.AddFieldMarkAudits(kBox2, ofaOverride | ffCalculated);
    ASSERT_EQ(client.AuditList().Count(), 1);
    std::string heading, name, location;
    client.GetAuditDetails(*client.AuditList().Entry(0), heading, -1, -1, name, location);
    EXPECT_EQ(name, c.Shown);
  }
}

}  // namespace clientevaluator_test
