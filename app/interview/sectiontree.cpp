/*
 * Builds the interview's tree of section nodes and keeps it in step with the return. Rebuild runs
 * Fill and FillNode down the section list, reusing nodes by location, then prunes what the fill
 * did not stamp with the new generation and sorts the rest. RefreshState sets each filled node's
 * state and visibility from its condition and record. It resets Visible, so KeepListed has to run
 * after a rebuild or refresh for nodes in use to stay listed. Calls that throw are turned into
 * fallbacks: no rows, a condition that does not hold, a plain caption.
 */
#include "app/interview/sectiontree.h"

#include <algorithm>

#include "app/interview/sectionlist.h"
#include "framework/auditref.h"
#include "framework/module/formrecord.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/tutorialsection.h"

namespace {

constexpr std::int32_t AuditBit(OAuditCategory category) { return std::int32_t{1} << category; }

// The state of a visited section from the audit categories that concern it.
std::int32_t VisitedState(std::int32_t auditMarks) {
  // The first match wins: marks for both a question and a warning give ssQuestion.
  if (auditMarks & AuditBit(acQuestion)) return ssQuestion;
  if (auditMarks & AuditBit(acCorrectionRequired)) return ssProblem;
  if (auditMarks & AuditBit(acWarning)) return ssProblem;
  if (auditMarks & AuditBit(acNotice)) return ssNotice;
  return ssComplete;
}

// The range runs from 2 to 4, so ssNotice counts as well.
bool IsProblem(std::int32_t state) { return state >= ssQuestion && state <= ssProblem; }

bool HidesProblem(const TSectionNode& node) {
  for (const auto& child : node.Children) {
    // An invisible child is passed over with everything below it.
    if (!child->Visible) continue;
    if (IsProblem(child->State) || HidesProblem(*child)) return true;
  }
  return false;
}

}  // namespace

// The root has no section and gives page -1.
TInterviewLocation TSectionNode::Location() const { return {Section != nullptr ? Section->Number : -1, Copy, Row}; }

void TSectionTree::Rebuild(IInterviewSource* source, TTutorialSection* list, const TNewRowContext& newRow) {
  source_ = source;
  newRow_ = newRow;
  // The generation flips between 0 and 1. Pruning leaves one generation in the tree, so the first
  // child speaks for every node: if it holds 1, this fill stamps 0.
  generation_ = static_cast<std::int16_t>(root_.Children.empty() ? 0 : 1 - root_.Children.front()->Generation);
  // Applies remembers answers only while this map exists; the reset after the fill makes later
  // refreshes ask the source again.
  conditionsHeld_.emplace();
  if (list != nullptr) {
    // -1 means that no row or copy is chosen yet, which lets Fill spread a section over its rows
    // or copies.
    for (TTutorialSection* child : ChildSections(*list)) Fill(root_, child, -1, -1);
  }
  conditionsHeld_.reset();
  Prune(root_, generation_);
  Sort(root_);
}

std::int32_t TSectionTree::RowsToShow(TTutorialSection* section, std::int16_t copy) {
  if (source_ == nullptr || !source_->HasFile()) return 0;
  try {
    const std::int32_t rows = source_->RowCount(section->GroupIndex, std::max<std::int16_t>(copy, 0));
    const std::int32_t shown = newRow_.Section == section->Number ? newRow_.RowCount : rows;
    // A table with no rows still gets one node, for row 0. With 2 rows in the return and a new-row
    // count of 3 for this section, 3 are shown.
    return std::max(shown, 1);
  } catch (const std::exception&) {
    return 0;
  }
}

void TSectionTree::Fill(TSectionNode& parent, TTutorialSection* section, std::int16_t row, std::int16_t copy) {
  const std::uint8_t flags = source_ != nullptr ? source_->GroupFlags(section->GroupIndex) : 0;
  // Rows are tested first, so a group with both flags spreads over rows only. Below a row node,
  // row is already 0 or more and nested table sections get a single node for that same row.
  if ((flags & kGroupHasRows) != 0 && row < 0) {
    const std::int32_t rows = RowsToShow(section, copy);
    for (std::int32_t r = 0; r < rows; ++r) FillNode(parent, section, static_cast<std::int16_t>(r), copy);
    return;
  }
  if ((flags & (kGroupHasRows | kGroupHasCopies)) == kGroupHasCopies && copy < 0) {
    // Without a file one node, copy 0, stands for the section. A count of 3 gives last = 2 and
    // copies 0 to 2.
    std::int32_t last = 0;
    if (source_ != nullptr && source_->HasFile()) {
      try {
        last = std::max(source_->GroupCopyCount(section->GroupIndex) - 1, 0);
      } catch (const std::exception&) {
        last = -1;  // no copies to show when the count fails
      }
    }
    for (std::int32_t c = 0; c <= last; ++c) FillNode(parent, section, row, static_cast<std::int16_t>(c));
    return;
  }
  FillNode(parent, section, row, copy);
}

void TSectionTree::FillNode(TSectionNode& parent, TTutorialSection* section, std::int16_t row, std::int16_t copy) {
  // The key turns -1 into 0, but the children below receive the unclamped row and copy, so a
  // nested section with rows or copies can still spread.
  const TInterviewLocation key{section->Number, std::max<std::int16_t>(copy, 0), std::max<std::int16_t>(row, 0)};
  TSectionNode* node = nullptr;
  // Location reads the number of the section each old node points to, so the sections of the
  // previous rebuild must still exist here.
  for (const auto& child : parent.Children) {
    if (child->Location() == key) node = child.get();
  }
  if (node == nullptr) {
    parent.Children.push_back(std::make_unique<TSectionNode>());
    node = parent.Children.back().get();
    node->Parent = &parent;
  }
  node->Section = section;
  node->Generation = generation_;
  node->Copy = key.Copy;
  node->Row = key.Row;
  RefreshState(source_, *node);

  const std::uint8_t flags = source_ != nullptr ? source_->GroupFlags(section->GroupIndex) : 0;
  if ((flags & (kGroupHasRows | kGroupHasCopies)) != 0) {
    // Returning early leaves old children with the previous generation, and Prune then removes
    // them.
    if (source_ == nullptr || !source_->HasFile()) return;
    // A table of a page without copies is no copy group: the return counts
    // no copies of it, and its rows' steps are listed all the same.
    try {
      if ((flags & kGroupHasCopies) != 0 && node->Copy >= source_->GroupCopyCount(section->GroupIndex)) return;
    } catch (const std::exception&) {
      return;
    }
  }
  for (TTutorialSection* child : ChildSections(*section)) Fill(*node, child, row, copy);
}

void TSectionTree::RefreshState(IInterviewSource* source, TSectionNode& node) {
  const bool file = source != nullptr && source->HasFile();
  // A section with a condition applies only when a file is open to ask.
  node.Applies = node.Section->Condition.empty() || (file && Applies(source, node));
  node.Visible = node.Applies;
  if (!file) {
    node.State = ssNoFile;
    return;
  }
  const std::optional<TSectionRecord> record = source->FindSectionRecord(node.Location());
  // Read before the visited test, since a record can hold the expansion of a section not yet
  // visited. Without a file the node's own flag is left alone.
  node.Expanded = record.has_value() && (record->Flags & kSectionExpandedFlag) != 0;
  if (!record || (record->Flags & kFormSelected) == 0) {
    node.State = ssNotVisited;
    return;
  }
  node.State = VisitedState(record->AuditMarks);
}

bool TSectionTree::Applies(IInterviewSource* source, const TSectionNode& node) {
  const auto ask = [&] {
    try {
      return source->ConditionHolds(node.Section->Condition, node.Copy, node.Row);
    } catch (const std::exception&) {
      return false;
    }
  };
  // Remembered answers serve only the source being rebuilt from.
  if (!conditionsHeld_ || source != source_) return ask();
  // Keyed by the condition's text, not the section: two sections with the same condition, both at
  // copy 0 and row 0, ask once. A failed evaluation is remembered as false.
  TConditionKey key{node.Section->Condition, node.Copy, node.Row};
  const auto found = conditionsHeld_->find(key);
  if (found != conditionsHeld_->end()) return found->second;
  const bool holds = ask();
  conditionsHeld_->emplace(std::move(key), holds);
  return holds;
}

void TSectionTree::KeepListed(const TInterviewLocation& inUse) {
  for (const auto& node : root_.Children) KeepListed(*node, inUse);
}

bool TSectionTree::KeepListed(TSectionNode& node, const TInterviewLocation& inUse) {
  bool kept = node.Location() == inUse || (node.State != ssNoFile && node.State != ssNotVisited);
  // The recursive call stands before kept, so the short circuit cannot skip a child; each one
  // needs its own Visible set.
  for (const auto& child : node.Children) kept = KeepListed(*child, inUse) || kept;
  node.Visible = node.Applies || kept;
  return kept;
}

void TSectionTree::SetExpanded(IInterviewSource* source, TSectionNode& node, bool expanded) {
  node.Expanded = expanded;
  // Without a file the expansion lives in the node alone and lasts as long as rebuilds keep the
  // node.
  if (source != nullptr && source->HasFile()) source->SetSectionExpanded(node.Location(), expanded);
}

TSectionNode* TSectionTree::Find(const TInterviewLocation& location) {
  std::vector<TSectionNode*> pending{&root_};
  while (!pending.empty()) {
    TSectionNode* node = pending.back();
    pending.pop_back();
    // The root is excluded, so a location with page -1 cannot return it.
    if (node != &root_ && node->Location() == location) return node;
    for (const auto& child : node->Children) pending.push_back(child.get());
  }
  return nullptr;
}

void TSectionTree::Prune(TSectionNode& node, std::int16_t generation) {
  // Erasing a node frees its whole subtree; only the survivors are searched further.
  std::erase_if(node.Children, [generation](const auto& child) { return child->Generation != generation; });
  for (const auto& child : node.Children) Prune(*child, generation);
}

void TSectionTree::Sort(TSectionNode& node) {
  std::stable_sort(node.Children.begin(), node.Children.end(),
                   [](const auto& a, const auto& b) { return Before(*a, *b); });
  for (const auto& child : node.Children) Sort(*child);
}

// With equal order keys, copy 0 row 5 comes before copy 1 row 0.
bool TSectionTree::Before(const TSectionNode& a, const TSectionNode& b) {
  const std::int16_t keyA = a.Section->GetOrderKey();
  const std::int16_t keyB = b.Section->GetOrderKey();
  if (keyA != keyB) return keyA < keyB;
  if (a.Copy != b.Copy) return a.Copy < b.Copy;
  return a.Row < b.Row;
}

std::string TSectionTree::Text(IInterviewSource* source, const TSectionNode& node) {
  const TTutorialSection& section = *node.Section;
  // A plain caption ("Welcome") starts with a name nothing knows: it stands
  // as it is without being evaluated, as its evaluation's error would have it.
  try {
    if (source != nullptr && source->HasFile()) {
      // A copy of a repeated section is named by its title: two businesses
      // are told apart.
      if (const std::string title = section.Title.Str(); section.GroupIndex >= 0 && !title.empty()) {
        bool readMissing = false;
        std::string named = source->EvaluateText(title, node.Copy, node.Row, &readMissing);
        // A title that read a missing field or came out empty gives way to the caption.
        if (!readMissing && !named.empty()) return named;
      }
      if (source->StartsWithUnknownName(section.Caption())) return section.Caption();
      bool readMissing = false;
      std::string text = source->EvaluateText(section.Caption(), node.Copy, node.Row, &readMissing);
      // With a field missing and no short name, the evaluated text is used all the same.
      return readMissing && !section.ShortName().empty() ? section.ShortName() : text;
    }
    // Without a file the short name comes first, and a caption is evaluated only through the form
    // set.
    if (!section.ShortName().empty()) return section.ShortName();
    if (source == nullptr || source->StartsWithUnknownName(section.Caption())) return section.Caption();
    return source->EvaluateFormText(section.Caption());
  } catch (const std::exception&) {
    return section.Caption();  // a caption without expressions stands as it is
  }
}

bool TSectionTree::ShowsErrorOverlay(const TSectionNode& node) {
  // Only a complete node qualifies; one with a problem of its own already shows that in its state.
  return !node.Expanded && node.State == ssComplete && HidesProblem(node);
}

std::string TSectionTree::Hint(const TSectionNode& node) {
  return ShowsErrorOverlay(node) ? kHiddenErrorsHint : std::string();
}
