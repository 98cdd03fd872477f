// The client's built-in variables and functions of the expression language.
// Each reads the bound client (GetClient) or the hooks of the client's
// evaluator; without a client each answers its neutral value.
#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "base/daycount.h"
#include "base/localclock.h"
#include "framework/errors.h"
#include "framework/eval/clientevaluatorbase.h"
#include "framework/header/history.h"
#include "framework/messages.h"
#include "framework/module/formrecord.h"
#include "framework/module/hostinterfaces.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "platform/cp1252.h"
#include "platform/filenamepart.h"
#include "platform/trim.h"

namespace {

std::string Narrow(const std::u16string& text) { return platform::cp1252::FromUtf16(text); }

// A choice holds its code scaled like an amount, so the code must not be scaled before the call.
TArgument ChoiceArgument(std::int32_t value, TValueList list) {
  TArgument result;
  result.Kind = kArgChoice;
  result.Value = static_cast<std::int64_t>(value) * kAmountScale;
  result.Format = ValueListText(list);
  return result;
}

TArgument WholeNumber(std::int64_t value) { return NumberArgument(value * kAmountScale); }

TArgument DateOfDays(double dayCount) {
  TArgument result;
  result.Kind = kArgDate;
  // Adding half a unit away from zero makes the cast round to the nearest ten-thousandth of a day:
  // 1.50007 gives 15,000.7 and then 15,001. A product that falls just below a whole unit in
  // floating point would otherwise lose one.
  result.Value = static_cast<std::int64_t>(dayCount * kAmountScale + (dayCount < 0 ? -0.5 : 0.5));
  return result;
}

// The local date and time now, as calendar parts.
std::tm LocalTime() {
  const LocalClockReading now = ReadLocalClock();
  std::int64_t year = 0;
  int month = 0, day = 0;
  DateOfDayCount(now.DayCount, year, month, day);
  // Zeroed first, as the weekday, day of the year and daylight saving fields are not filled in;
  // callers must not rely on them.
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so users of the result add these back, as
  // TodayYYYYMMDD does.
  local.tm_year = static_cast<int>(year - 1900);
  local.tm_mon = month - 1;
  local.tm_mday = day;
  // 45,296,000 milliseconds are 45,296 seconds, which split into 12 hours, 34 minutes and 56
  // seconds.
  const std::int64_t seconds = now.Milliseconds / 1000;
  local.tm_hour = static_cast<int>(seconds / 3600);
  local.tm_min = static_cast<int>(seconds / 60 % 60);
  local.tm_sec = static_cast<int>(seconds % 60);
  return local;
}

// Pads with leading zeros: 7 at width 2 gives "07". A value already wider is kept whole.
std::string Digits(int value, int width) {
  std::string text = std::to_string(value);
  return std::string(static_cast<std::size_t>(width > static_cast<int>(text.size()) ? width - text.size() : 0), '0') +
         text;
}

std::string TodayYYYYMMDD() {
  const std::tm local = LocalTime();
  return Digits(local.tm_year + 1900, 4) + Digits(local.tm_mon + 1, 2) + Digits(local.tm_mday, 2);
}

// Characters First to First + Count - 1 (1-based) of a text, empty beyond it.
std::string Segment(const std::string& text, std::size_t first, std::size_t count) {
  // For a text of 70 characters, first 61 and count 60 give the last 10, and first 121 gives the
  // empty text. The test is needed because substr throws for a start beyond the end.
  return first - 1 < text.size() ? text.substr(first - 1, count) : std::string();
}

std::string WithoutBlanks(std::string_view text) {
  std::string result;
  for (char c : text) {
    if (c != ' ' && c != '\r') result += c;
  }
  return result;
}

// The history action a name stands for (English names first); -1 when none.
int ActionOfName(std::string_view name) {
  const std::string wanted = WithoutBlanks(name);
  for (int language = 0; language < 2; ++language) {
    for (int action = 0; action < kClientActionCount; ++action) {
      const std::string text = WithoutBlanks(ClientActionTextIn(action, language));
      // Actions without a text are passed over; otherwise an empty name would match one of them.
      // The first match wins, so a name found in both languages takes its English action.
      if (!text.empty() && platform::cp1252::SameText(text, wanted)) return action;
    }
  }
  return -1;
}

// Only blanks come off: a control character is part of the name.
std::string Trimmed(std::string_view text) { return std::string(platform::Trim(text, " ")); }

}  // namespace

// Construction registers names and handlers. The client and the hooks are read when a handler
// runs, so a client may be bound afterwards.
TClientEvaluatorBase::TClientEvaluatorBase() { RegisterClientBuiltIns(); }

void TClientEvaluatorBase::RegisterClientBuiltIns() {
  RegisterInformationBuiltIns();
  RegisterFormSetBuiltIns();
  RegisterContextBuiltIns();
  RegisterFieldBuiltIns();
}

// A variable-style built-in: its value from an expression of no arguments
// (CLIENT_VALUE reads the evaluator, FIXED_VALUE does not).
#define CLIENT_VALUE(name, expression) \
  RegisterFunction(                    \
      name, [this](std::string_view, std::int32_t&, TArgument& result, TEvalContext&) { result = (expression); })
// Captures nothing, so its expression cannot use members of the evaluator. The expression still
// runs at each evaluation: a date in it is that of the call, not of the registration.
#define FIXED_VALUE(name, expression) \
  RegisterFunction(name,              \
                   [](std::string_view, std::int32_t&, TArgument& result, TEvalContext&) { result = (expression); })

void TClientEvaluatorBase::RegisterInformationBuiltIns() {
  // The cheque amounts go in unmultiplied, so the client must supply them already scaled by
  // 10,000; the 2 asks for two decimals. Counts and codes go through WholeNumber and
  // ChoiceArgument, which do the scaling.
  CLIENT_VALUE("CHEQUEISSUED", NumberArgument(GetClient() ? GetClient()->Get_ChequeIssued() : 0, 2));
  CLIENT_VALUE("CHEQUERECEIVED", NumberArgument(GetClient() ? GetClient()->Get_ChequeReceived() : 0, 2));
  CLIENT_VALUE("CLIENTCOUNT", WholeNumber(ClientCount()));
  CLIENT_VALUE("CLIENTNUMBER", WholeNumber(GetClient() ? GetClient()->GetClientNumber() : 0));
  CLIENT_VALUE("CLIENTSTATUS",
               ChoiceArgument(GetClient() ? GetClient()->Get_ClientStatus() : 0, TValueList::ClientStatus));
  CLIENT_VALUE("EFILESTATUS",
               ChoiceArgument(GetClient() ? GetClient()->Get_EFILEStatus() : 0, TValueList::FilingStatus));
  CLIENT_VALUE("SENDSTATUS", ChoiceArgument(GetClient() ? GetClient()->Get_SENDStatus() : 0, TValueList::SendStatus));
  CLIENT_VALUE("DOCUMENTCONTROLNUMBER",
               TextArgument(GetClient() ? Narrow(GetClient()->Get_DocumentControlNumber()) : std::string()));
  CLIENT_VALUE("TP1DCN",
               TextArgument(GetClient() ? Narrow(GetClient()->Get_TP1DocumentControlNumber()) : std::string()));
  CLIENT_VALUE("PREPARERID", TextArgument(GetClient() ? Narrow(GetClient()->Get_Preparer()) : std::string()));
  CLIENT_VALUE("PARTNERID", TextArgument(GetClient() ? Narrow(GetClient()->Get_Partner()) : std::string()));
  CLIENT_VALUE("FILENAME", TextArgument(FileName()));
  CLIENT_VALUE("SHORTFILENAME", TextArgument(std::string(platform::FileNamePart(FileName()))));
  // This module's client keeps no file heading.
  FIXED_VALUE("FILEHEADING", TextArgument(std::string()));
  // The lambda is called on the spot, which lets several statements stand as the macro's
  // expression. Missing host services or options give an empty text.
  CLIENT_VALUE("DISCOUNTERNUMBER", TextArgument([this] {
                 IKBServices* services = HostServices();
                 com::ComPtr<IKBGlobalOptions> options = services ? services->GetGlobalOptions() : nullptr;
                 return options ? options->GetOptionText(32) : std::string();
               }()));
  RegisterFunction("ACTIONBY", [this](std::string_view text, std::int32_t& position, TArgument& result, TEvalContext&) {
    FnAction(text, position, result, false);
  });
  RegisterFunction("ACTIONDATE", [this](std::string_view text, std::int32_t& position, TArgument& result,
                                        TEvalContext&) { FnAction(text, position, result, true); });
  // The T1, T2 and TP1 names serve other tax forms; this client has no
  // business or operating name, so their segments come out empty.
  FIXED_VALUE("T1EDIDCN", TextArgument(std::string()));
  FIXED_VALUE("T2EDITRANSACTIONCREATIONDATE", TextArgument(TodayYYYYMMDD()));
  // Joins the tax reference, the date, the time and six zeros without separators; at 09:05:07 the
  // time part is "090507". The padding keeps what follows the reference at 20 characters.
  CLIENT_VALUE("T2EDIBUSNUMDATETIMETRANSACTION", TextArgument([this] {
                 if (!GetClient()) return std::string();
                 const std::tm now = LocalTime();
                 return GetClient()->GetTaxReference() + TodayYYYYMMDD() + Digits(now.tm_hour, 2) +
                        Digits(now.tm_min, 2) + Digits(std::min(now.tm_sec, 59), 2) + "000000";
               }()));
  // The segments adjoin: 1 to 60, 61 to 120 and 121 to 175. What lies beyond character 175 appears
  // in none of them, and a short name leaves the later ones empty.
  static const char* const kSegments[] = {"1", "2", "3"};
  static const std::size_t kStarts[] = {1, 61, 121};
  static const std::size_t kLengths[] = {60, 60, 55};
  for (int n = 0; n < 3; ++n) {
    // Captured by value, because the handlers run after the loop has ended.
    const std::size_t start = kStarts[n], length = kLengths[n];
    RegisterFunction(std::string("T2EDICORPORATIONNAMESEGMENT") + kSegments[n],
                     [this, start, length](std::string_view, std::int32_t&, TArgument& result, TEvalContext&) {
                       result = TextArgument(GetClient() ? Segment(GetClient()->GetTextHookB(), start, length) : "");
                     });
    RegisterFunction(std::string("T2EDIOPERATINGNAMESEGMENT") + kSegments[n],
                     [this, start, length](std::string_view, std::int32_t&, TArgument& result, TEvalContext&) {
                       result = TextArgument(GetClient() ? Segment(GetClient()->GetTextHookC(), start, length) : "");
                     });
  }
}

void TClientEvaluatorBase::RegisterFormSetBuiltIns() {
  CLIENT_VALUE("DISCLAIMER", TextArgument(ClientFormSet() ? Narrow(ClientFormSet()->GetDisclaimer()) : ""));
  CLIENT_VALUE("DISCLAIMERBUSINESS",
               TextArgument(ClientFormSet() ? Narrow(ClientFormSet()->GetDisclaimerBusiness()) : ""));
  CLIENT_VALUE("FOOTER", TextArgument(ClientFormSet() ? Narrow(ClientFormSet()->GetFooter()) : ""));
  CLIENT_VALUE("HEADER", TextArgument(ClientFormSet() ? Narrow(ClientFormSet()->GetHeader()) : ""));
  CLIENT_VALUE("USEDISCLAIMER", TruthArgument(ClientFormSet() && ClientFormSet()->GetUseDisclaimer()));
  CLIENT_VALUE("USEDISCLAIMERBUSINESS", TruthArgument(ClientFormSet() && ClientFormSet()->GetUseDisclaimerBusiness()));
  CLIENT_VALUE("USEFOOTER", TruthArgument(ClientFormSet() && ClientFormSet()->GetUseFooter()));
  CLIENT_VALUE("USEHEADER", TruthArgument(ClientFormSet() && ClientFormSet()->GetUseHeader()));
  // The lowest bit of the print options decides. Unlike the switches above, the answer without a
  // form set is 1.
  CLIENT_VALUE("PRINTINSTRUCTIONS", TruthArgument(!ClientFormSet() || (ClientFormSet()->GetPrintOptions() & 1)));
  // The module gives no filing options with a transmitter text.
  FIXED_VALUE("T1TRANSAGENTNUM", TextArgument(std::string()));
  RegisterFunction("APPROVALCODE",
                   [this](std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context) {
                     OpenArguments(text, position);
                     TArgument value;
                     ReadArgument(text, position, value, kModePlain, context);
                     CloseArguments(text, position);
                     std::string code;
                     // Needs a text argument and both the client and the form set; otherwise the
                     // code stays empty. std::atoi takes the leading digits and gives 0 for a text
                     // that does not begin with a number.
                     if (value.Kind == kArgText && GetClient() && ClientFormSet()) {
                       code = ClientFormSet()->GetModuleString(std::atoi(value.Text.c_str()));
                     }
                     result = TextArgument(code);
                   });
  RegisterFunction("FORMUSED", [this](std::string_view text, std::int32_t& position, TArgument& result, TEvalContext&) {
    FnFormUsed(text, position, result);
  });
  // The argument is a bare form name, so it is taken as written and not evaluated as an
  // expression.
  RegisterFunction("USEDFORMCOUNT",
                   [this](std::string_view text, std::int32_t& position, TArgument& result, TEvalContext&) {
                     const std::int32_t start = position;
                     const std::string name = Trimmed(ReadRawArgument(text, position));
                     result = WholeNumber(UsedFormCount(name, start));
                   });
}

void TClientEvaluatorBase::RegisterContextBuiltIns() {
  CLIENT_VALUE("FORMCOUNT", WholeNumber(formCount_));
  CLIENT_VALUE("PRINTING", TruthArgument(printing_));
  CLIENT_VALUE("SLIPCOPY", WholeNumber(slipCopy_));
  CLIENT_VALUE("SLIPOFFSET", WholeNumber(slipOffset_));
  RegisterFunction("PRINTDATE", [this](std::string_view, std::int32_t&, TArgument& result, TEvalContext&) {
    // TODAY is evaluated as a text of its own with its own position, so the caller's position does
    // not move. The qualified call goes to the base class's version, whatever a derived class
    // declares.
    std::int32_t at = 1;
    TEvaluator::EvaluateArgumentAt("TODAY", at, result, TCharSet());
  });
  // Binds a name to a field of the client context by member pointer. The value comes from the
  // context passed to the call, not from the evaluator, so it can differ between evaluations.
  const auto contextValue = [this](std::string name, std::int32_t TClientContextValues::*member) {
    RegisterFunction(std::move(name),
                     [member](std::string_view, std::int32_t&, TArgument& result, TEvalContext& context) {
                       result = WholeNumber(context.Client.*member);
                     });
  };
  contextValue("FORMPAGE", &TClientContextValues::PageNumber);
  contextValue("FORMPAGECOUNT", &TClientContextValues::PageCount);
  contextValue("SETPAGE", &TClientContextValues::RequestedPage);
  contextValue("SETPAGECOUNT", &TClientContextValues::RequestedPageCount);
  RegisterFunction("FORMNO", [](std::string_view, std::int32_t&, TArgument& result, TEvalContext& context) {
    result = WholeNumber(context.CopyOverride);
  });
  // Goes in unmultiplied, unlike the page numbers above, so the context must hold it already
  // scaled.
  RegisterFunction("IRMARK", [](std::string_view, std::int32_t&, TArgument& result, TEvalContext& context) {
    result = NumberArgument(context.Client.IRMark);
  });
  RegisterFunction("CHACHING", [this](std::string_view text, std::int32_t& position, TArgument& result,
                                      TEvalContext& context) { FnChaChing(text, position, result, context); });
}

void TClientEvaluatorBase::RegisterFieldBuiltIns() {
  RegisterFunction("FLAG",
                   [this](std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context) {
                     result = TruthArgument(FieldFlagWord(ReadReferenceArgument(text, position, context)) & 1);
                   });
  RegisterFunction("MEMO",
                   [this](std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context) {
                     std::string memo = FieldMemo(ReadReferenceArgument(text, position, context));
                     std::string flat;
                     for (std::size_t n = 0; n < memo.size(); ++n) {
                       // Steps onto the line feed of a CR LF pair, so that the pair yields one
                       // blank and not two. A lone CR or LF also becomes one blank.
                       if (memo[n] == '\r' && n + 1 < memo.size() && memo[n + 1] == '\n') ++n;
                       flat += memo[n] == '\r' || memo[n] == '\n' ? ' ' : memo[n];
                     }
                     result = TextArgument(flat);
                   });
  // SUMFORMS needs the reference itself and not the value of the field, so the argument is parsed
  // and not evaluated.
  RegisterFunction("SUMFORMS",
                   [this](std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context) {
                     result = SumForms(ReadReferenceArgument(text, position, context));
                   });
  RegisterFunction("SLIPCOUNT",
                   [this](std::string_view text, std::int32_t& position, TArgument& result, TEvalContext&) {
                     result = WholeNumber(TableRowCount(Trimmed(ReadRawArgument(text, position))));
                   });
  RegisterFunction("USEDSLIPCOUNT",
                   [this](std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context) {
                     FnUsedSlipCount(text, position, result, context);
                   });
}

#undef CLIENT_VALUE
#undef FIXED_VALUE

// Returns the text between the brackets as written, commas and inner brackets included, and leaves
// the position after the closing bracket. It serves arguments that are names and not expressions.
std::string TClientEvaluatorBase::ReadRawArgument(std::string_view text, std::int32_t& position) {
  OpenArguments(text, position);
  const std::int32_t start = position;
  int depth = 0;
  // The position is 1-based, hence the subtraction below. Without a closing bracket the loop stops
  // one past the end and CloseArguments then fails.
  while (position <= static_cast<std::int32_t>(text.size())) {
    const char c = text[static_cast<std::size_t>(position - 1)];
    if (c == '(') ++depth;
    // An inner closing bracket lowers the depth; one met at depth 0 ends the argument. For
    // "(A(1))" the result is "A(1)".
    if (c == ')' && depth-- == 0) break;
    ++position;
  }
  const std::string inside(
      text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(position - start)));
  CloseArguments(text, position);
  return inside;
}

TQReference TClientEvaluatorBase::ReadReferenceArgument(std::string_view text, std::int32_t& position,
                                                        TEvalContext& context) {
  OpenArguments(text, position);
  NextChar(text, position);
  TQReference reference{};
  ParseFieldReference(text, position, reference, context);
  CloseArguments(text, position);
  return reference;
}

void TClientEvaluatorBase::FnAction(std::string_view text, std::int32_t& position, TArgument& result, bool date) {
  NextChar(text, position);
  // Blanks are skipped first, so an unknown name is reported at the opening bracket.
  const std::int32_t start = position;
  const int action = ActionOfName(ReadRawArgument(text, position));
  // Raised with a message of its own instead of an evaluator code, so the error's Code is 0.
  if (action < 0) throw EEvaluatorError(Message(kMsgInvalidAction), start);
  // Without a client the default record stands, and its date or initials become the result.
  TClientHistoryRecord record;
  if (GetClient()) record = GetClient()->GetLastHistoryRecord(static_cast<std::uint8_t>(action));
  result = date ? DateOfDays(record.DateTime) : TextArgument(record.PreparerInitial);
}

// Returns its argument unchanged; the sound is a side effect, tried for numbers when the host
// offers services.
void TClientEvaluatorBase::FnChaChing(std::string_view text, std::int32_t& position, TArgument& result,
                                      TEvalContext& context) {
  OpenArguments(text, position);
  ReadArgument(text, position, result, kModePlain, context);
  CloseArguments(text, position);
  IKBServices* services = HostServices();
  if (result.Kind != kArgNumber || !services) return;
  // The raw value -1 marks that there is no amount to compare with yet; the first one is
  // remembered silently.
  if (lastAmount_ == -1) {
    lastAmount_ = result.Value;
    return;
  }
  // A change of at least one whole unit is needed. From 100.00, 100.60 is silent and leaves 100.00
  // as the base, so a following 101.20 sounds; small steps thus add up.
  const char* sound = result.Value >= lastAmount_ + kAmountScale   ? "CASHREGISTER"
                      : result.Value <= lastAmount_ - kAmountScale ? "BONEWAH"
                                                                   : nullptr;
  if (!sound) return;
  services->PlaySound(sound);
  lastAmount_ = result.Value;
}

// Tells whether a form copy is in use. The argument is a form name with an optional 1-based copy
// after '#': "ABC#3" asks for the name "ABC" and copy index 2.
void TClientEvaluatorBase::FnFormUsed(std::string_view text, std::int32_t& position, TArgument& result) {
  const std::string argument = Trimmed(ReadRawArgument(text, position));
  const std::size_t hash = argument.find('#');
  const std::string name = Trimmed(argument.substr(0, hash));
  std::int16_t copy = 0;
  if (hash != std::string::npos) {
    const long number = std::strtol(argument.c_str() + hash + 1, nullptr, 10);
    // Makes the copy 0-based and keeps it within 0 to 32,767, so that the narrowing cast cannot
    // wrap. "#0" and a '#' without a number both mean the first copy.
    copy = static_cast<std::int16_t>(std::clamp(number - 1, 0L, 0x7FFFL));
  }
  bool used = false;
  if (IKBClient* client = GetClient()) {
    const std::int32_t formNo = client->FindFormIndex(name, copy, false);
    // A negative number means no such form; testing it first keeps it from being passed on as a
    // form number.
    used = formNo >= 0 && client->IsFormIncludedByNo(nullptr, formNo, kConditionMaskInUse, copy);
  } else if (IKBFormSet* formSet = ClientFormSet()) {
    formSet->FindFormByShortName(name, -1);
  }
  result = TruthArgument(used);
}

// Reads a table name and an optional column. The name is cut out as written, up to the first comma
// or closing bracket, while the column is evaluated as a number. ReadRawArgument cannot serve
// here, as it would take the comma and the column into the name.
void TClientEvaluatorBase::FnUsedSlipCount(std::string_view text, std::int32_t& position, TArgument& result,
                                           TEvalContext& context) {
  OpenArguments(text, position);
  NextChar(text, position);
  const std::int32_t start = position;
  while (position <= static_cast<std::int32_t>(text.size()) && text[static_cast<std::size_t>(position - 1)] != ',' &&
         text[static_cast<std::size_t>(position - 1)] != ')') {
    ++position;
  }
  const std::string name =
      Trimmed(text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(position - start)));
  // Stays -1 when no column is given, so an explicit -1 asks for the same.
  std::int32_t column = -1;
  if (NextChar(text, position) == ',') {
    ExpectComma(text, position);
    const Amount value = ReadNumberArgument(text, position, context).Value;
    // Rounds to the nearest whole number, halves away from zero, where a bare division would cut:
    // 2.5 is 25,000, plus 5,000 makes 30,000, so column 3; -1.4 gives -1.
    column = static_cast<std::int32_t>((value + (value < 0 ? -kAmountScale / 2 : kAmountScale / 2)) / kAmountScale);
  }
  CloseArguments(text, position);
  result = WholeNumber(UsedSlipCount(name, column, start));
}
