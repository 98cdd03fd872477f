// The guided interview pane without its window: the page shown and where it
// is (page, copy, row), the history in the topic stack, where Next and
// Previous go (the page's cases over copies, rows and conditions, and its
// action), the new-row context, the busy flag and the section tree. The
// window shows what this model holds and forwards the user's moves to it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/interview/interviewsource.h"
#include "app/interview/sectiontree.h"
#include "framework/pageformat/pagetypes.h"

class THTMLData;
class TTopicStackAbstract;
class TTutorialData;
class TTutorialSection;

// What ShowPage does with the history.
enum class THistoryMode : std::uint8_t { Keep = 0, Restart = 1, Record = 2 };

// The actions a page hands to the owner on Next.
enum TPageActionKind : std::uint8_t {
  pakNone = 0,
  pakNeedFile = 1,  // a file must be open (a new return when none)
  pakBringForward = 2,
  pakImport = 3,
  pakAccountingImport = 4,
  pakOpen = 5,
  pakNewReturn = 6,
  pakPrint = 7,
  pakSave = 8,
};
inline constexpr std::uint8_t kLastPageAction = pakSave;

inline constexpr char kNeedFileText[] = "You must have a file open to continue.";
inline constexpr char kNextCaption[] = "Next";
inline constexpr char kFinishCaption[] = "Finish";  // own fact: a caption, not the pane

// The answer of AdvanceAtStop when the pane moved on.
inline constexpr std::int32_t kAdvancedAtStop = 2;

// Where Next goes: the target page (-1: the interview ends), its copy and
// row, and whether it leaves the table of the current entry kind.
struct TNextStep {
  TInterviewLocation Location;
  bool LeavesTable = false;
};

class TInterviewSession {
 public:
  TInterviewSession();
  ~TInterviewSession();

  // --- binding ---
  // The form set's side of the source; null: none (ShowPage does nothing).
  void SetSource(IInterviewSource* source) { source_ = source; }
  IInterviewSource* Source() const { return source_; }
  // Binds the source's file (HasFile) with the given stack, or a fresh one
  // of the session's own; nothing for the file already bound.
  void SetFileAndStack(bool fileBound, TTopicStackAbstract* stack);
  // The return's own stack, or none.
  void SetInterviewFile(bool fileBound);
  bool FileBound() const { return fileBound_; }
  TTopicStackAbstract& Stack() const { return *stack_; }
  // Forgets the page, the section list and the history.
  void ResetInterview();

  // --- pages ---
  // Shows the page a link names; false when nothing changed (busy, no form
  // set, no such page, or a page that needs a file without one).
  bool ShowPage(std::uint8_t linkKind, std::int32_t page, std::int16_t copy, bool focus, THistoryMode history,
                std::int32_t language, std::int16_t row);
  // The module's first interview section with a page (the first title's
  // section, else its first child with one), the history restarted.
  bool InterviewFirstSection(bool focus);
  // While the display is held, a page shown reaches the window (OnChanged)
  // only when the hold ends, or when FlushDisplay asks for it: pages shown
  // one after the other while the window arranges itself are laid out
  // once, as the last. The model (page, place, history, tree) moves at once.
  void HoldDisplay() { displayHeld_ = true; }
  void ReleaseDisplay();
  void FlushDisplay();
  bool DisplayPending() const { return displayPending_; }
  // Counts the pages the session has taken (and dropped): tells one page
  // from another shown at the same place.
  std::uint64_t PageSerial() const { return pageSerial_; }
  THTMLData* Page() const { return page_.get(); }
  TTutorialData* TutorialPage() const;
  TInterviewLocation Location() const { return location_; }
  std::int32_t Language() const { return language_; }
  bool Busy() const { return busy_; }
  bool ActionDone() const { return actionDone_; }
  const TNewRowContext& NewRow() const { return newRow_; }

  // --- moving ---
  TNextStep GetNextPage();
  void NextButtonClick();
  void PreviousButtonClick();
  bool CanGoBack() const;
  // The viewer reached its stopping place (the main window's 0x240B): only
  // the empty stop, which is the pane's own, moves on with Next.
  std::int32_t AdvanceAtStop(std::int32_t stopPage, bool stopAssigned);
  std::string NextCaption();
  // The page's title, evaluated for its copy and row; empty on an error.
  std::string Title();
  std::string FinishCaption;

  // --- the section tree ---
  TSectionTree& Tree() { return tree_; }
  TTutorialSection* SectionList() const { return sectionList_; }
  void RebuildTree();
  // The user focused a node: ignored while a page is being shown.
  void NodeFocused(const TSectionNode& node);
  // Marks the current section visited in the return.
  void MarkSectionVisited();

  // --- the page's entry kind and form kind ---
  TTutorialSection* CurrentSection() const;
  // The entry-kind caption, the entry's name (its expression for this copy
  // and row; the caption when it has none or fails) and the form-kind caption.
  std::string EntryKindCaption() const;
  std::string EntryName();
  std::string FormKindCaption() const;
  // The questions asked before the current entry or the current copy of the
  // form kind is deleted: each names it by its kind, its number and its name.
  std::string DeleteEntryQuestion();
  std::string DeleteFormQuestion();
  // A new entry of the entry kind, a new copy of the form kind.
  void AddEntry();
  void NewFormCopy();
  // Deletes the current entry's row and moves to what remains.
  void DeleteEntry();
  // A copy of a form family was removed from the return (CopyCount: the
  // family's copies as the removal was reported): the pane moves off it.
  void FormCopyDeleted(std::int16_t family, std::int16_t deletedCopy, std::int32_t copyCount);

  // --- the owner's events ---
  std::function<void(std::uint8_t kind, bool& proceed)> OnPageAction;
  // Next found no page; when unset the pane closes (OnClose).
  std::function<void()> OnFinish;
  std::function<void()> OnClose;
  std::function<void(bool moved)> OnPageShown;
  // The page and its viewer accept the focused entry; true without a check.
  std::function<bool()> ValidateEntries;
  // The pending entry of the viewer is posted before the page changes.
  std::function<void()> PostPendingEdit;
  std::function<void(const std::string& text)> ShowInformation;
  // The location changed with a file bound (the main window's broadcast).
  std::function<void()> OnLocationChanged;
  // A page was shown: the window takes it, the tree and the captions.
  std::function<void()> OnChanged;

 private:
  TTutorialSection* SectionOf(std::int32_t page) const;
  std::int32_t SectionListNumber(const TTutorialData& page) const;
  // The section's title expression for the copy and row; empty without
  // one, without a file, or when it fails.
  std::string NameOf(const TTutorialSection& section, std::int16_t copy, std::int16_t row);
  bool TakeCase(std::uint8_t kind, const std::string& condition, std::int32_t target, TInterviewLocation& at);
  void AdjustForTarget(TNextStep& step) const;
  void ShowLocation(const TNextStep& step);
  bool Validate();
  bool ShowPageHere(std::uint8_t linkKind, std::int32_t page, std::int16_t copy, bool focus, THistoryMode history,
                    std::int32_t language, std::int16_t row);
  void PrepareGroup(TTutorialData& page, std::int32_t number, std::int16_t& copy, std::int16_t& row,
                    bool& newRowStarted);
  void DropWalkedPastCopies();
  void RenumberHistory(std::int16_t family, std::int16_t deletedCopy);
  void RunOnEnter(const TTutorialData& page, std::int16_t copy, std::int16_t row);

  IInterviewSource* source_ = nullptr;
  bool fileBound_ = false;
  std::unique_ptr<TTopicStackAbstract> ownStack_;
  TTopicStackAbstract* stack_ = nullptr;
  std::unique_ptr<THTMLData> page_;
  TInterviewLocation location_;
  std::int32_t language_ = 0;
  TTutorialSection* sectionList_ = nullptr;
  std::int32_t sectionListNumber_ = -1;
  TSectionTree tree_;
  TNewRowContext newRow_;
  bool busy_ = false;
  bool actionDone_ = false;
  bool displayHeld_ = false;
  bool displayPending_ = false;
  std::uint64_t pageSerial_ = 0;
  // The copies the guide made for its pages, until the user leaves them:
  // one left empty then goes from the return.
  struct TMadeCopy {
    std::int32_t Group = -1;
    std::int16_t Family = -1;
    std::int16_t Copy = 0;
  };
  std::vector<TMadeCopy> madeCopies_;
};
