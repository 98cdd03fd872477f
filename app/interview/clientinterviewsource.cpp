/*
 * Answers an interview's questions from two places: the form set supplies sections, pages and
 * group flags, and the open return's client supplies counts, records, evaluation and changes.
 * Calls on the form set yield null, zero, -1 or false when what they need is absent, so an
 * interview can be shown without a return. Calls on the return go through Client() and, apart from
 * TopicStack(), expect HasFile() to be true. Changes made here do not recalculate by themselves;
 * the caller follows them with Recalculate() where figures may have moved.
 */
#include "app/interview/clientinterviewsource.h"

#include "app/interview/sectiontree.h"
#include "framework/datamodel.h"
#include "framework/eval/evaluator.h"
#include "framework/eval/iclientevaluator.h"
#include "framework/eval/operators.h"
#include "framework/eval/syntaxformset.h"
#include "framework/eval/tokens.h"
#include "framework/evalcontext.h"
#include "framework/filer.h"
#include "framework/module/formrecord.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/module/ikblanguageset.h"
#include "framework/module/isinglegroup.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/formdef.h"
#include "framework/moduledef/resourceattached.h"
#include "framework/moduledef/resourcelists.h"
#include "framework/moduledef/resourcemodule.h"
#include "framework/moduledef/tutorialsection.h"
#include "framework/pageformat/tutorialdata.h"
#include "framework/resourcefile.h"
#include "platform/cp1252.h"

namespace {

// Bit 0 of the context's result flags: a value came from the field defaults,
// that is, the return holds no such field.
constexpr std::int32_t kReadFieldDefault = 0x01;

// The overrides are set after InitEvalContext so that the initialisation cannot overwrite them.
// Each evaluation gets a fresh context, so the result flags read from it afterwards belong to that
// evaluation alone.
TEvalContext Context(std::int16_t copy, std::int16_t row) {
  TEvalContext context;
  InitEvalContext(context);
  context.CopyOverride = copy;
  context.RowOverride = row;
  return context;
}

// A section's record is filed under its page number in FormNo: page 134, copy 0, row 2 becomes
// FormNo 134, SlipNo 0, Row 2.
TFormRef RecordKey(const TInterviewLocation& key) {
  TFormRef ref;
  ref.FormNo = key.Page;
  ref.SlipNo = key.Copy;
  ref.Row = key.Row;
  return ref;
}

}  // namespace

// Without a file the answer is null even when a client was given. A given client wins; otherwise
// the file is asked on every call, so nothing is kept that could go stale.
IKBClient* TClientInterviewSource::Client() const {
  if (file_ == nullptr) return nullptr;
  return client_ != nullptr ? client_ : file_->GetClient();
}

IKBLanguageSet* TClientInterviewSource::LanguageSet() const {
  return formSet_ != nullptr ? formSet_->GetLanguageSet(language_, true) : nullptr;
}

// Null also covers a number whose form information is not a tutorial section, since the cast then
// fails.
TTutorialSection* TClientInterviewSource::Section(std::int32_t number) {
  if (formSet_ == nullptr || number < 0) return nullptr;
  return dynamic_cast<TTutorialSection*>(formSet_->GetFormInfo(number, -1));
}

// An unknown group has no flags, so the session treats it as having neither copies nor rows.
std::uint8_t TClientInterviewSource::GroupFlags(std::int32_t group) {
  TDataStructure* structure = formSet_ != nullptr ? formSet_->GetDataStructure() : nullptr;
  if (structure == nullptr || group < 0 || group >= structure->Count()) return 0;
  return structure->Item(group)->Attributes.Flags;
}

// An interview page is read from the language set's resources under its decimal number; any other
// page comes from its form's page stream. Null means there is no such page, while a failure in
// reading one that exists is thrown to the caller.
std::unique_ptr<THTMLData> TClientInterviewSource::LoadPage(std::int32_t number, bool interviewPage) {
  IKBLanguageSet* languageSet = LanguageSet();
  if (languageSet == nullptr || number < 0) return nullptr;
  const std::string name = std::to_string(number);
  auto* ownerList = dynamic_cast<TKBCollection*>(languageSet->GetLinkedValue(name));
  std::unique_ptr<THTMLData> page;
  if (interviewPage) page = std::make_unique<TTutorialData>(ownerList);
  else page = std::make_unique<THTMLData>(ownerList);
  if (interviewPage) {
    TResourceAttached* resources = languageSet->GetResources();
    if (resources == nullptr) return nullptr;
    // A section without a page of its own (a title) is common: it is
    // answered without the reader's not-found error.
    if (!resources->IsOpen(name) && !(resources->Module() && resources->Module()->Find(resources->Prefix() + name)))
      return nullptr;
    std::unique_ptr<TKBFiler> filer;
    // Only the not-found error counts as "no page"; any other exception leaves the method.
    try {
      filer.reset(resources->OpenFiler(name, 0));
      page->Load(*filer);
    } catch (const EResNotFound&) {
      return nullptr;
    }
    return page;
  }
  // formSet_ needs no check here, because LanguageSet() gives null without one and the method has
  // then already returned.
  TFormInformationAbstract* form = formSet_->GetFormInfo(number, 0);
  std::unique_ptr<TStream> stream = form != nullptr ? form->OpenPageStream(kPageSourceModule, true) : nullptr;
  if (!stream) return nullptr;
  TKBFiler filer(std::move(stream));
  page->Load(filer);
  return page;
}

// Titles are read from language 0, whatever language the source was made with. The session starts
// at this section and goes down through first children until one has a page that loads.
std::int32_t TClientInterviewSource::FirstTitleRoot() {
  IKBLanguageSet* languageSet = formSet_ != nullptr ? formSet_->GetLanguageSet(0, true) : nullptr;
  TTutorialTitles* titles = languageSet != nullptr ? languageSet->GetTutorialTitles() : nullptr;
  if (titles == nullptr || titles->Count() == 0) return -1;
  return static_cast<TTutorialTitle*>(titles->At(0))->RootSection;
}

// There is no return to read, so no context is passed. Without an evaluator the expression itself
// comes back as the text.
std::string TClientInterviewSource::EvaluateFormText(const std::string& expression) {
  IClientEvaluator* evaluator = formSet_ != nullptr ? formSet_->GetEvaluator() : nullptr;
  return evaluator != nullptr ? evaluator->EvaluateText(expression, nullptr) : expression;
}

// The evaluator's own order for a name: operator words, then its
// functions, variables and aliases, then the form set's field references;
// a name none of them knows raises when it is evaluated.
bool TClientInterviewSource::StartsWithUnknownName(const std::string& text) {
  IClientEvaluator* evaluator = HasFile()             ? Client()->GetEvaluator()
                                : formSet_ != nullptr ? formSet_->GetEvaluator()
                                                      : nullptr;
  auto* names = dynamic_cast<TEvaluator*>(evaluator);
  auto* references = dynamic_cast<SyntaxFormSet*>(formSet_);
  // False means "not shown to be unknown": without both concrete types the name cannot be looked
  // up, and the decision is left to the evaluation.
  if (names == nullptr || references == nullptr) return false;
  // Positions in expression text count from 1.
  std::int32_t position = 1;
  SkipBlanks(text, position, TCharSet());
  const std::int32_t start = position;
  const char first = CharAt(text, position);
  // A leading digit makes it a number, which is not a name to look up.
  if (!IsNameChar(first) || (first >= '0' && first <= '9')) return false;
  const std::string name = ScanName(text, position);
  if (OperatorOfToken(platform::cp1252::UpperCase(name)) != opNone || names->KnowsName(name)) return false;
  // "SPOUSE." and a form's box code ("Form:code", "Form#n:code") read on.
  const char next = CharAt(text, position);
  if (platform::cp1252::SameText(name, "SPOUSE") || next == '#' || next == ':') return false;
  try {
    TFieldDictionaryItem* alias = nullptr;
    TQReference reference{};
    // Resolving starts again at the name's first character, with a position of its own, because
    // ScanName has already moved the other one past the name.
    std::int32_t at = start;
    references->ResolveFieldReference(names, text, at, alias, false, nullptr, reference);
    return reference.Kind == kQRefUnresolved;
  } catch (const std::exception&) {
    return false;  // a group's reference that does not read: the evaluation says so
  }
}

std::int32_t TClientInterviewSource::GroupCopyCount(std::int32_t group) { return Client()->GetGroupCopyCount(group); }

std::int32_t TClientInterviewSource::RowCount(std::int32_t group, std::int16_t copy) {
  return Client()->GetRowCount(group, copy);
}

// Gives the row's first text, or an empty string when the row has no group or no texts. The
// session uses it to name an entry in its delete question. The copy must fit 0 to 255, as the
// reference holds it in one byte.
std::string TClientInterviewSource::RowText(std::int32_t group, std::int16_t copy, std::int32_t row) {
  TQReference ref{};
  ref.Form = static_cast<std::int16_t>(group);
  ref.Copy = static_cast<std::uint8_t>(copy);
  ref.Row = static_cast<std::int16_t>(row);
  ISingleGroup* values = Client()->GetFieldGroup(ref, false);
  return values != nullptr && values->GetTextCount() > 0 ? values->GetText(0) : std::string();
}

// Takes the group's index, where deletion needs its id. With two copies present, the session turns
// a request for a new copy into copy 2 and passes that.
void TClientInterviewSource::EnsureCopy(std::int32_t group, std::int16_t copy) {
  Client()->EnsureFormCopyByIndex(group, copy);
}

void TClientInterviewSource::Recalculate() { file_->Recalculate(); }

// Any result other than zero holds. An evaluation error is not caught here; the session catches it
// and does not take the case.
bool TClientInterviewSource::ConditionHolds(const std::string& expression, std::int16_t copy, std::int16_t row) {
  TEvalContext context = Context(copy, row);
  return Client()->GetEvaluator()->EvaluateNumber(expression, &context, false) != 0;
}

std::string TClientInterviewSource::EvaluateText(const std::string& expression, std::int16_t copy, std::int16_t row,
                                                 bool* readMissing) {
  TEvalContext context = Context(copy, row);
  std::string text = Client()->GetEvaluator()->EvaluateText(expression, &context);
  // The flag is read after the evaluation, which reports through the context. Callers that do not
  // need it pass null.
  if (readMissing != nullptr) *readMissing = (context.Client.ResultFlags & kReadFieldDefault) != 0;
  return text;
}

std::int32_t TClientInterviewSource::ExecuteStatements(const std::string& statements, std::int16_t copy,
                                                       std::int16_t row) {
  TEvalContext context = Context(copy, row);
  std::int32_t position = 1;
  Client()->GetEvaluator()->ExecuteStatements(statements, position, &context);
  // The caller tests these flags to decide whether what the statements wrote calls for a
  // recalculation.
  return context.Client.ChangedFlags;
}

// No record gives nullopt, which differs from a record whose flags are all clear. The values are
// copied, so later changes to the record do not show in an earlier answer.
std::optional<TSectionRecord> TClientInterviewSource::FindSectionRecord(const TInterviewLocation& key) {
  const TFileFormRecord* record = Client()->FindFormRecord(RecordKey(key), false);
  if (record == nullptr) return std::nullopt;
  return TSectionRecord{record->Flags, record->AuditMarks};
}

// A section visited is where the user has been, not a change of the return:
// its record keeps it (saved with the return) without marking the return
// modified, as the section's expanded state is kept.
void TClientInterviewSource::SetSectionIncluded(const TInterviewLocation& key) {
  TFileFormRecord* record = Client()->FindFormRecord(RecordKey(key), true);
  if (record != nullptr) record->Flags |= kFormSelected;
}

void TClientInterviewSource::SetSectionExpanded(const TInterviewLocation& key, bool expanded) {
  TFileFormRecord* record = Client()->FindFormRecord(RecordKey(key), true);
  if (record == nullptr) return;
  // Only the expanded bit changes; the visited mark set by SetSectionIncluded shares these flags
  // and must survive.
  record->Flags = expanded ? record->Flags | kSectionExpandedFlag : record->Flags & ~kSectionExpandedFlag;
}

// False tells the session that no row went, and it then neither recalculates nor moves to another
// page.
bool TClientInterviewSource::DeleteRow(std::int32_t group, std::int16_t copy, std::int32_t row) {
  return Client()->DeleteRow(group, copy, row);
}

bool TClientInterviewSource::CopyHoldsEntries(std::int32_t group, std::int16_t copy) {
  return Client()->CopyHoldsUserEntries(group, copy);
}

// The index is checked and translated to the group's id, because the client deletes by id. The
// session's clean-up of empty copies calls this only for the last one, such as copy 2 of three, so
// no other copy is renumbered.
void TClientInterviewSource::DeleteCopy(std::int32_t group, std::int16_t copy) {
  TDataStructure* structure = formSet_ != nullptr ? formSet_->GetDataStructure() : nullptr;
  if (structure == nullptr || group < 0 || group >= structure->Count()) return;
  Client()->DeleteFormCopy(structure->Item(group)->Attributes.GroupId, copy, true);
}

// Null is an accepted answer: the session then keeps its history on a stack of its own.
TTopicStackAbstract* TClientInterviewSource::TopicStack() {
  IKBClient* client = Client();
  return client != nullptr ? client->GetTopicStack() : nullptr;
}
