#include "app/interview/interviewsession.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app/interview/interviewtasks.h"
#include "app/interview/sectionlist.h"
#include "base/busyflag.h"
#include "framework/datamodel.h"
#include "framework/module/fieldflags.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/tutorialsection.h"
#include "framework/pageformat/tutorialdata.h"

namespace {

TTopic TopicOf(const TInterviewLocation& location) { return {location.Page, location.Copy, location.Row}; }
TInterviewLocation LocationOf(const TTopic& topic) { return {topic.FormNo, topic.CopyNo, topic.Position}; }

// The actions that are carried out once while the interview runs.
bool RunsOnce(std::uint8_t kind) { return kind == pakNeedFile || kind == pakOpen || kind == pakNewReturn; }
// The actions whose success is remembered.
bool MarksDone(std::uint8_t kind) { return RunsOnce(kind) || kind == pakBringForward; }

}  // namespace

TInterviewSession::TInterviewSession()
    : ownStack_(std::make_unique<TTopicStackAbstract>(nullptr)), stack_(ownStack_.get()) {}

TInterviewSession::~TInterviewSession() = default;

void TInterviewSession::SetFileAndStack(bool fileBound, TTopicStackAbstract* stack) {
  if (fileBound == fileBound_ && (stack == nullptr || stack == stack_)) return;
  fileBound_ = fileBound;
  madeCopies_.clear();
  if (stack != nullptr) {
    ownStack_.reset();
    stack_ = stack;
  } else {
    ownStack_ = std::make_unique<TTopicStackAbstract>(nullptr);
    stack_ = ownStack_.get();
  }
  if (PostPendingEdit) PostPendingEdit();
  RebuildTree();
}

void TInterviewSession::SetInterviewFile(bool fileBound) {
  TTopicStackAbstract* stack = fileBound && source_ != nullptr ? source_->TopicStack() : nullptr;
  SetFileAndStack(fileBound, stack);
}

void TInterviewSession::ReleaseDisplay() {
  displayHeld_ = false;
  FlushDisplay();
}

// The window takes the page as it would have inside ShowPage: busy, so the
// tree it fills does not move the pane.
void TInterviewSession::FlushDisplay() {
  if (!displayPending_) return;
  displayPending_ = false;
  if (!OnChanged) return;
  const bool wasBusy = busy_;
  busy_ = true;
  try {
    OnChanged();
  } catch (...) {
    busy_ = wasBusy;
    throw;
  }
  busy_ = wasBusy;
}

void TInterviewSession::ResetInterview() {
  // A page waiting for the window goes with the rest, never shown.
  displayPending_ = false;
  if (ownStack_) {
    ownStack_->FreeAll();
    ownStack_->CurrentTopic = {};
  } else {
    ownStack_ = std::make_unique<TTopicStackAbstract>(nullptr);
    stack_ = ownStack_.get();
  }
  sectionList_ = nullptr;
  sectionListNumber_ = -1;
  page_.reset();
  ++pageSerial_;
  location_ = {};
  newRow_ = {};
  madeCopies_.clear();
  RebuildTree();
}

TTutorialData* TInterviewSession::TutorialPage() const { return dynamic_cast<TTutorialData*>(page_.get()); }

TTutorialSection* TInterviewSession::SectionOf(std::int32_t page) const {
  return source_ != nullptr && page >= 0 ? source_->Section(page) : nullptr;
}

TTutorialSection* TInterviewSession::CurrentSection() const {
  return TutorialPage() != nullptr ? SectionOf(location_.Page) : nullptr;
}

// The section whose children the tree lists: the page's topic when it
// names one, else the root of the page's own section.
std::int32_t TInterviewSession::SectionListNumber(const TTutorialData& page) const {
  if (page.TopicForm >= 0) return page.TopicForm;
  TTutorialSection* root = RootSection(SectionOf(location_.Page));
  return root != nullptr ? root->Number : -1;
}

bool TInterviewSession::ShowPage(std::uint8_t linkKind, std::int32_t number, std::int16_t copy, bool focus,
                                 THistoryMode history, std::int32_t language, std::int16_t row) {
  if (!ShowPageHere(linkKind, number, copy, focus, history, language, row)) return false;
  DropWalkedPastCopies();
  return true;
}

bool TInterviewSession::ShowPageHere(std::uint8_t linkKind, std::int32_t number, std::int16_t copy, bool focus,
                                     THistoryMode history, std::int32_t language, std::int16_t row) {
  if (source_ == nullptr || busy_) return false;
  TBusyFlag busy(busy_);
  language_ = language;
  const bool interview = linkKind == kLinkInterviewPage;
  std::unique_ptr<THTMLData> page = source_->LoadPage(number, interview);
  if (!page) return false;
  auto* tutorial = dynamic_cast<TTutorialData*>(page.get());
  if (page->Interactive && !fileBound_) {
    if (ShowInformation) ShowInformation(kNeedFileText);
    return false;
  }
  const TNewRowContext newRowBefore = newRow_;
  bool newRowStarted = false;
  if (tutorial != nullptr) {
    PrepareGroup(*tutorial, number, copy, row, newRowStarted);
    // The page's statements run before anything of the pane changes: when
    // they fail, the page shown, its place and the history stay as they were.
    try {
      RunOnEnter(*tutorial, copy, row);
    } catch (...) {
      newRow_ = newRowBefore;
      throw;
    }
  }
  if (history == THistoryMode::Restart) {
    stack_->FreeAll();
    actionDone_ = false;
  }
  const TInterviewLocation current = LocationOf(stack_->CurrentTopic);
  if (history == THistoryMode::Record && current.Page >= 0 && !(current == TInterviewLocation{number, copy, row})) {
    stack_->Push(TopicOf(current));
  }
  const TInterviewLocation target{number, copy, row};

  // The previous page goes once the window has taken the new one.
  std::unique_ptr<THTMLData> previous = std::exchange(page_, std::move(page));
  ++pageSerial_;
  TTutorialSection* section = tutorial != nullptr ? SectionOf(number) : nullptr;
  location_ = {number, copy, EntryKindSection(section) != nullptr ? row : std::int16_t{0}};
  if (tutorial != nullptr) {
    const std::int32_t listNumber = SectionListNumber(*tutorial);
    if (listNumber >= 0 && (listNumber != sectionListNumber_ || newRowStarted)) {
      sectionListNumber_ = listNumber;
      sectionList_ = source_->Section(listNumber);
      RebuildTree();
    }
    tree_.KeepListed(location_);
  }
  const bool moved = !(current == target);
  if (fileBound_ && moved && OnLocationChanged) OnLocationChanged();
  stack_->CurrentTopic = TopicOf(target);
  if (displayHeld_) displayPending_ = true;
  else if (OnChanged) OnChanged();
  if (focus && tutorial != nullptr && OnPageShown) OnPageShown(moved);
  return true;
}

// A page that walks a group: a negative copy is a new copy (made at once),
// a negative row of a table a new row, which the tree shows as one more.
void TInterviewSession::PrepareGroup(TTutorialData& page, std::int32_t number, std::int16_t& copy, std::int16_t& row,
                                     bool& newRowStarted) {
  if (page.Group < 0 || !fileBound_) return;
  const std::uint8_t flags = source_->GroupFlags(page.Group);
  if ((flags & kGroupHasCopies) != 0) {
    const std::int32_t copies = source_->GroupCopyCount(page.Group);
    if (copy < 0) copy = static_cast<std::int16_t>(copies);
    if (copy >= copies) {
      source_->EnsureCopy(page.Group, copy);
      source_->Recalculate();
      TTutorialSection* section = SectionOf(number);
      const std::int16_t family = section != nullptr ? section->GetGroupId() : std::int16_t{-1};
      for (std::int32_t made = copies; made <= copy; ++made)
        madeCopies_.push_back({page.Group, family, static_cast<std::int16_t>(made)});
    }
  }
  if ((flags & kGroupHasRows) != 0 && row < 0) {
    const std::int32_t rows = source_->RowCount(page.Group, copy);
    row = static_cast<std::int16_t>(rows);
    newRow_ = {number, rows + 1};
    newRowStarted = true;
  }
}

// A page merely walked past leaves nothing in the return: once the guide
// stands on another copy, a copy it made that the user left empty goes. The
// latest go first, so that each is its family's last copy as it goes and no
// other copy is renumbered; an empty one followed by a copy that stays waits
// until that one goes. A copy the user typed into is the user's for good.
void TInterviewSession::DropWalkedPastCopies() {
  if (madeCopies_.empty()) return;
  if (!fileBound_) {
    madeCopies_.clear();
    return;
  }
  std::vector<TMadeCopy> made = std::exchange(madeCopies_, {});
  std::sort(made.begin(), made.end(), [](const TMadeCopy& a, const TMadeCopy& b) { return a.Copy > b.Copy; });
  TTutorialSection* section = CurrentSection();
  const std::int16_t family = section != nullptr ? section->GetGroupId() : std::int16_t{-1};
  std::vector<TMadeCopy> waiting;
  for (const TMadeCopy& copy : made) {
    if (copy.Family == family && copy.Copy == location_.Copy) {
      waiting.push_back(copy);
      continue;
    }
    try {
      if (source_->CopyHoldsEntries(copy.Group, copy.Copy)) continue;
      if (copy.Copy == source_->GroupCopyCount(copy.Group) - 1) source_->DeleteCopy(copy.Group, copy.Copy);
      else waiting.push_back(copy);
    } catch (const std::exception&) {
      // a copy the return cannot count or read is left as it is
    }
  }
  madeCopies_.insert(madeCopies_.end(), waiting.begin(), waiting.end());
}

void TInterviewSession::RunOnEnter(const TTutorialData& page, std::int16_t copy, std::int16_t row) {
  if (page.OnEnter.empty() || !fileBound_) return;
  const std::int32_t written = source_->ExecuteStatements(page.OnEnter, copy, row);
  if ((written & ffSourceBits) != 0) source_->Recalculate();
}

void TInterviewSession::RebuildTree() {
  tree_.Rebuild(source_, sectionList_, newRow_);
  tree_.KeepListed(location_);
}

bool TInterviewSession::TakeCase(std::uint8_t kind, const std::string& condition, std::int32_t target,
                                 TInterviewLocation& at) {
  TTutorialSection* section = SectionOf(target);
  const std::int32_t group = section != nullptr ? section->GroupIndex : -1;
  try {
    if (kind == 1) {
      if (group < 0 || at.Copy >= source_->GroupCopyCount(group) - 1) return false;
      ++at.Copy;
      return true;
    }
    if (kind == 2) {
      if (group < 0 || at.Row >= source_->RowCount(group, at.Copy) - 1) return false;
      ++at.Row;
      return true;
    }
    return condition.empty() || source_->ConditionHolds(condition, at.Copy, at.Row);
  } catch (const std::exception&) {
    return false;  // a case the return cannot answer is not taken
  }
}

TNextStep TInterviewSession::GetNextPage() {
  TNextStep step;
  step.Location = {-1, location_.Copy, location_.Row};
  TTutorialData* page = TutorialPage();
  TTutorialCaseList* cases = page != nullptr ? &page->Cases : nullptr;
  if (cases == nullptr || cases->Count() == 0 || source_ == nullptr) return step;
  if (fileBound_) {
    for (std::int32_t i = 0; i < cases->Count(); ++i) {
      const TTutorialCaseItem& item = cases->Case(i);
      TInterviewLocation at = step.Location;
      if (TakeCase(item.Kind, item.Condition, item.Target, at)) {
        step.Location = {item.Target, at.Copy, at.Row};
        break;
      }
    }
  } else {
    const TTutorialCaseItem& last = cases->Case(cases->Count() - 1);
    if (last.Condition.empty()) step.Location.Page = last.Target;
  }
  AdjustForTarget(step);
  return step;
}

// Another copy family starts at copy 0, another entry kind at row 0.
void TInterviewSession::AdjustForTarget(TNextStep& step) const {
  if (step.Location.Page < 0) return;
  TTutorialSection* current = CurrentSection();
  TTutorialSection* target = SectionOf(step.Location.Page);
  const std::int16_t currentFamily = current != nullptr ? current->GetGroupId() : -1;
  const std::int16_t targetFamily = target != nullptr ? target->GetGroupId() : -1;
  if (currentFamily != targetFamily) step.Location.Copy = 0;
  if (EntryKindSection(current) != EntryKindSection(target)) {
    step.LeavesTable = true;
    step.Location.Row = 0;
  }
}

bool TInterviewSession::Validate() { return !ValidateEntries || ValidateEntries(); }

void TInterviewSession::MarkSectionVisited() {
  if (!fileBound_ || CurrentSection() == nullptr) return;
  source_->SetSectionIncluded(location_);
  if (TSectionNode* node = tree_.Find(location_)) tree_.RefreshState(source_, *node);
  tree_.KeepListed(location_);
}

void TInterviewSession::ShowLocation(const TNextStep& step) {
  if (step.LeavesTable && newRow_.Section >= 0) {
    newRow_ = {};
    RebuildTree();  // the row that was never entered goes from the tree
  }
  if (step.Location.Page < 0) return;
  ShowPage(kLinkInterviewPage, step.Location.Page, step.Location.Copy, true, THistoryMode::Record, language_,
           step.Location.Row);
}

void TInterviewSession::NextButtonClick() {
  if (!Validate()) return;
  MarkSectionVisited();
  TNextStep step = GetNextPage();
  if (step.Location.Page < 0) {
    if (OnFinish) OnFinish();
    else if (OnClose) OnClose();
    return;
  }
  TTutorialData* page = TutorialPage();
  const std::uint8_t kind = page != nullptr ? page->PageOption : std::uint8_t{pakNone};
  if (kind != pakNone && kind <= kLastPageAction) {
    bool proceed = true;
    if (!(RunsOnce(kind) && actionDone_) && OnPageAction) OnPageAction(kind, proceed);
    if (proceed && MarksDone(kind)) actionDone_ = true;
    page = TutorialPage();  // the owner's action may have shown another page
    if (page == nullptr || page->Cases.Count() == 0) return;
    const TTutorialCaseList& cases = page->Cases;
    step.Location.Page = proceed ? cases.Case(0).Target : cases.Case(cases.Count() - 1).Target;
    step.LeavesTable = false;
    step.Location.Copy = location_.Copy;
    step.Location.Row = location_.Row;
    AdjustForTarget(step);
  }
  ShowLocation(step);
}

bool TInterviewSession::CanGoBack() const { return stack_->Count() > 0; }

void TInterviewSession::PreviousButtonClick() {
  if (!Validate() || !CanGoBack()) return;
  const std::int32_t last = stack_->Count() - 1;
  const TInterviewLocation back = LocationOf(*stack_->Topic(last));
  stack_->FreeAt(last);
  ShowPage(kLinkInterviewPage, back.Page, back.Copy, true, THistoryMode::Keep, language_, back.Row);
}

std::string TInterviewSession::NextCaption() {
  if (GetNextPage().Location.Page >= 0) return kNextCaption;
  return FinishCaption.empty() ? kFinishCaption : FinishCaption;
}

std::string TInterviewSession::Title() {
  TTutorialData* page = TutorialPage();
  if (page == nullptr || source_ == nullptr) return {};
  try {
    if (fileBound_) return source_->EvaluateText(page->Title, location_.Copy, location_.Row, nullptr);
    return source_->EvaluateFormText(page->Title);
  } catch (const std::exception&) {
    return {};
  }
}

void TInterviewSession::NodeFocused(const TSectionNode& node) {
  if (busy_ || node.Section == nullptr) return;
  MarkSectionVisited();
  ShowPage(kLinkInterviewPage, node.Section->Number, node.Copy, true, THistoryMode::Record, language_, node.Row);
}

std::string TInterviewSession::EntryKindCaption() const {
  TTutorialSection* section = EntryKindSection(CurrentSection());
  return section != nullptr ? section->RowNoun : std::string();
}

std::string TInterviewSession::FormKindCaption() const {
  TTutorialSection* section = FormKindSection(CurrentSection());
  return section != nullptr ? section->CopyNoun : std::string();
}

std::string TInterviewSession::NameOf(const TTutorialSection& section, std::int16_t copy, std::int16_t row) {
  if (!fileBound_ || section.Title.empty()) return {};
  try {
    return source_->EvaluateText(section.Title, copy, row, nullptr);
  } catch (const std::exception&) {
    return {};
  }
}

std::string TInterviewSession::EntryName() {
  TTutorialSection* section = EntryKindSection(CurrentSection());
  if (section == nullptr) return {};
  const std::string name = NameOf(*section, location_.Copy, location_.Row);
  return name.empty() ? section->RowNoun : name;
}

std::string TInterviewSession::DeleteEntryQuestion() {
  TTutorialSection* section = EntryKindSection(CurrentSection());
  if (section == nullptr) return {};
  std::string name = NameOf(*section, location_.Copy, location_.Row);
  // An entry whose title names only its kind is named by its own first text
  // (a disposal by its asset).
  if (NamesOnlyTheKind(name, section->RowNoun) && fileBound_) {
    name = source_->RowText(section->GroupIndex, location_.Copy, location_.Row);
  }
  return DeleteCopyQuestion(section->RowNoun, location_.Row + 1, name);
}

std::string TInterviewSession::DeleteFormQuestion() {
  TTutorialSection* section = FormKindSection(CurrentSection());
  if (section == nullptr) return {};
  return DeleteCopyQuestion(section->CopyNoun, location_.Copy + 1, NameOf(*section, location_.Copy, 0));
}

void TInterviewSession::AddEntry() {
  TTutorialSection* section = EntryKindSection(CurrentSection());
  if (section == nullptr) return;
  if (PostPendingEdit) PostPendingEdit();
  ShowPage(kLinkInterviewPage, section->Number, location_.Copy, true, THistoryMode::Record, language_, -1);
}

void TInterviewSession::NewFormCopy() {
  TTutorialSection* section = FormKindSection(CurrentSection());
  if (section == nullptr) return;
  if (PostPendingEdit) PostPendingEdit();
  ShowPage(kLinkInterviewPage, section->Number, -1, true, THistoryMode::Record, language_, 0);
}

void TInterviewSession::DeleteEntry() {
  TTutorialSection* section = EntryKindSection(CurrentSection());
  if (section == nullptr || section->GroupIndex < 0 || !fileBound_) return;
  if (!source_->DeleteRow(section->GroupIndex, location_.Copy, location_.Row)) return;
  source_->Recalculate();
  newRow_ = {};
  const std::int32_t rows = source_->RowCount(section->GroupIndex, location_.Copy);
  if (rows > 0) {
    TTopic& current = stack_->CurrentTopic;
    current.Position = static_cast<std::int16_t>(std::min<std::int32_t>(current.Position, rows - 1));
    ShowPage(kLinkInterviewPage, current.FormNo, current.CopyNo, true, THistoryMode::Keep, language_, current.Position);
    return;
  }
  auto* parent = dynamic_cast<TTutorialSection*>(section->GetParent());
  if (parent != nullptr) {
    ShowPage(kLinkInterviewPage, parent->Number, location_.Copy, true, THistoryMode::Keep, language_, 0);
  }
}

std::int32_t TInterviewSession::AdvanceAtStop(std::int32_t stopPage, bool stopAssigned) {
  // The pane's own stop is always the empty location (page 0, unassigned).
  if (stopPage != 0 || stopAssigned) return 0;
  NextButtonClick();
  return kAdvancedAtStop;
}

bool TInterviewSession::InterviewFirstSection(bool focus) {
  std::int32_t number = source_ != nullptr ? source_->FirstTitleRoot() : -1;
  while (number >= 0 && !source_->LoadPage(number, true)) {
    TTutorialSection* section = source_->Section(number);
    std::vector<TTutorialSection*> children =
        section != nullptr ? ChildSections(*section) : std::vector<TTutorialSection*>{};
    number = children.empty() ? -1 : children.front()->Number;
  }
  return number >= 0 && ShowPage(kLinkInterviewPage, number, 0, focus, THistoryMode::Restart, language_, 0);
}

void TInterviewSession::FormCopyDeleted(std::int16_t family, std::int16_t deletedCopy, std::int32_t copyCount) {
  // The copies the guide made follow the family's numbering.
  std::erase_if(madeCopies_, [&](const TMadeCopy& made) { return made.Family == family && made.Copy == deletedCopy; });
  for (TMadeCopy& made : madeCopies_) {
    if (made.Family == family && made.Copy > deletedCopy) --made.Copy;
  }
  if (family < 0) return;
  RenumberHistory(family, deletedCopy);
  TTutorialSection* section = CurrentSection();
  if (section == nullptr || section->GetGroupId() != family) return;
  if (copyCount == 1) {
    TTutorialSection* formKind = FormKindSection(section);
    auto* parent = formKind != nullptr ? dynamic_cast<TTutorialSection*>(formKind->GetParent()) : nullptr;
    std::int32_t target = parent != nullptr ? parent->Number : -1;
    if (target < 0 && sectionList_ != nullptr) {
      const std::vector<TTutorialSection*> first = ChildSections(*sectionList_);
      if (!first.empty()) target = first.front()->Number;
    }
    if (target >= 0) ShowPage(kLinkInterviewPage, target, 0, true, THistoryMode::Keep, language_, 0);
    return;
  }
  // The step stays with its copy: a later copy is renumbered one down, and
  // in place of the deleted one the step shows the copy now at its number,
  // or the one before when it was the last.
  std::int16_t copy = location_.Copy;
  if (deletedCopy < copy) --copy;
  else if (deletedCopy == copy && copy >= copyCount - 1) copy = static_cast<std::int16_t>(copyCount - 2);
  else if (deletedCopy > copy) return;
  ShowPage(kLinkInterviewPage, location_.Page, copy, true, THistoryMode::Keep, language_, location_.Row);
}

// The pages of the history that stand on copies of the family follow its
// numbering; one on the deleted copy goes to the copy before it.
void TInterviewSession::RenumberHistory(std::int16_t family, std::int16_t deletedCopy) {
  for (std::int32_t i = 0; i < stack_->Count(); ++i) {
    TTopic& topic = *stack_->Topic(i);
    TTutorialSection* section = SectionOf(topic.FormNo);
    if (section == nullptr || section->GetGroupId() != family) continue;
    if (topic.CopyNo > deletedCopy || (topic.CopyNo == deletedCopy && topic.CopyNo > 0)) --topic.CopyNo;
  }
}
