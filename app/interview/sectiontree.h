// The interview's section tree: one node per section, and per copy of a
// section with copies and per row of a table section, each with the state
// its record in the return gives. A rebuild marks the nodes it fills with
// a new generation and drops the others, so nodes that stay keep their
// place and expansion.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/interview/interviewsource.h"

class TTutorialSection;

// Node states (the image index of the state lists).
enum TSectionState : std::int32_t {
  ssNoFile = -1,
  ssNotVisited = 1,
  ssQuestion = 2,  // visited: a question is open
  ssNotice = 3,    // visited: a notice
  ssProblem = 4,   // visited: a warning or a correction required
  ssComplete = 5,  // visited and complete
};

// The hint of a collapsed complete node that hides a problem below it.
inline constexpr char kHiddenErrorsHint[] = "Click [+] to see errors associated with sub-topics";
// The record's selection-flag bit that keeps a node expanded.
inline constexpr std::uint8_t kSectionExpandedFlag = 0x08;

struct TSectionNode {
  TTutorialSection* Section = nullptr;
  std::int32_t State = ssNoFile;
  std::int16_t Copy = 0;
  std::int16_t Row = 0;
  std::int16_t Generation = 0;
  bool Applies = true;  // the section's condition holds (or it has none)
  bool Visible = true;  // it applies, or it is kept listed (KeepListed)
  bool Expanded = false;
  TSectionNode* Parent = nullptr;
  std::vector<std::unique_ptr<TSectionNode>> Children;

  TInterviewLocation Location() const;
};

// A table section being given a new row, and the rows to show for it.
struct TNewRowContext {
  std::int32_t Section = -1;
  std::int32_t RowCount = 0;
};

class TSectionTree {
 public:
  TSectionNode& Root() { return root_; }
  const std::vector<std::unique_ptr<TSectionNode>>& Nodes() const { return root_.Children; }

  // Fills the tree from the section list's children (nothing without a
  // list) and drops the nodes this fill did not reach.
  void Rebuild(IInterviewSource* source, TTutorialSection* list, const TNewRowContext& newRow);
  // The node of a section's copy and row; null when none.
  TSectionNode* Find(const TInterviewLocation& location);
  // Reads the node's state and visibility from the return again.
  void RefreshState(IInterviewSource* source, TSectionNode& node);
  // The sections the user works in (the location's node and those above it)
  // and has worked in (visited, with those above them) stay listed whatever
  // their conditions say now: a condition may read an answer the return
  // works out from the pages in use, which a page just opened, still empty,
  // does not give yet.
  void KeepListed(const TInterviewLocation& inUse);
  // The user expanded or collapsed the node; the return keeps it.
  void SetExpanded(IInterviewSource* source, TSectionNode& node, bool expanded);

  // The node's caption; the short name stands for a caption that read a
  // field the return does not hold, and without a return.
  static std::string Text(IInterviewSource* source, const TSectionNode& node);
  // The collapsed complete node hides a problem among its visible nodes below.
  static bool ShowsErrorOverlay(const TSectionNode& node);
  static std::string Hint(const TSectionNode& node);
  // The tree's order: the sections' sort keys, then copy, then row.
  static bool Before(const TSectionNode& a, const TSectionNode& b);

 private:
  void Fill(TSectionNode& parent, TTutorialSection* section, std::int16_t row, std::int16_t copy);
  void FillNode(TSectionNode& parent, TTutorialSection* section, std::int16_t row, std::int16_t copy);
  std::int32_t RowsToShow(TTutorialSection* section, std::int16_t copy);
  static void Prune(TSectionNode& node, std::int16_t generation);
  // Whether the node or one below it is in use or visited; shows it then.
  static bool KeepListed(TSectionNode& node, const TInterviewLocation& inUse);
  static void Sort(TSectionNode& node);
  // Whether the node's section's condition holds for its copy and row.
  bool Applies(IInterviewSource* source, const TSectionNode& node);

  TSectionNode root_;
  IInterviewSource* source_ = nullptr;
  TNewRowContext newRow_;
  std::int16_t generation_ = 0;
  // While a rebuild fills the tree, each condition's answer for a copy and
  // row: many sections share a condition (those a choice on the main return
  // switches on), and the return does not change while the tree fills.
  using TConditionKey = std::tuple<std::string, std::int16_t, std::int16_t>;
  std::optional<std::map<TConditionKey, bool>> conditionsHeld_;
};
