/*
 * Builds and updates the navigator's groups and form nodes from what the source reports. Refresh
 * flips a one-bit generation, stamps every node that still applies with it, and finally sweeps out
 * nodes left with the old value. Nodes are stored in the order they were added; Roots and Children
 * sort pointers to them on each call. The functions at the end turn a node or a typed field code
 * into a state image, a page position or the look of the search box, without changing the tree.
 */
#include "app/shell/navigator/formnavigatortree.h"

#include <algorithm>

void TFormNavigatorTree::Refresh(INavigatorSource& source) {
  // After a sweep all remaining nodes carry the same generation, so the first root speaks for the
  // whole tree. One bit is enough because no stale node outlives a refresh.
  generation_ = roots_.empty() ? false : !roots_.front()->Generation;
  if (source.HasFormSet()) {
    TNavigatorNode& used = FindOrAddGroup(kUsedFormsCategory);
    used.Caption = source.UsedFormsCaption();
    FillGroup(used, source);
    for (const std::int32_t category : source.Categories()) {
      TNavigatorNode& group = FindOrAddGroup(category);
      group.Caption = source.CategoryCaption(category);
      FillGroup(group, source);
    }
  }
  // Without a form set nothing was stamped above, so this empties the tree.
  Sweep(roots_);
}

// The returned reference survives later additions to the roots, since the vector holds pointers
// and growing it does not move the nodes.
TNavigatorNode& TFormNavigatorTree::FindOrAddGroup(std::int32_t category) {
  for (auto& node : roots_)
    if (node->Category == category) return *node;
  auto node = std::make_unique<TNavigatorNode>();
  node->Category = category;
  node->Generation = !generation_;  // unconfirmed until filled
  roots_.push_back(std::move(node));
  return *roots_.back();
}

void TFormNavigatorTree::FillGroup(TNavigatorNode& group, INavigatorSource& source) {
  group.Generation = generation_;
  for (const std::int16_t formNo : source.IndexList()) AddFormNodes(group, source, formNo);
  // A group is shown when a child of it is confirmed now; "Used forms" always.
  const bool hasChildren = std::any_of(group.Children.begin(), group.Children.end(),
                                       [this](const auto& child) { return child->Generation == generation_; });
  group.Visible = hasChildren || group.Category < 0;
}

void TFormNavigatorTree::AddFormNodes(TNavigatorNode& group, INavigatorSource& source, std::int16_t formNo) {
  const std::optional<TNavigatorFormInfo> info = source.FormInfo(formNo);
  if (!info) return;
  if (group.Category >= 0 && group.Category != info->Category) return;
  // A multi-copy form with two copies gets nodes for copies 0, 1 and -1; with no copies it gets
  // just the -1 node. Without a client one copy is assumed.
  const std::int32_t copies = info->MultiCopy && source.HasClient() ? source.CopyCount(formNo) : 1;
  for (std::int32_t copy = 0; copy < copies; ++copy) AddFormNode(group, source, formNo, *info, copy);
  if (info->MultiCopy) AddFormNode(group, source, formNo, *info, kNavigatorNewCopy);
}

void TFormNavigatorTree::AddFormNode(TNavigatorNode& group, INavigatorSource& source, std::int16_t formNo,
                                     const TNavigatorFormInfo& info, std::int32_t copy) {
  // Without a client neither test is made, so the used-forms group then lists every form that has
  // a definition.
  if (source.HasClient()) {
    if (!source.FormApplies(formNo, copy)) return;
    if (group.Category < 0 && !source.FormIncluded(formNo, copy)) return;
  }
  // Form number and copy identify a node within its group. A match is reused and its fields are
  // rewritten, because captions and definition may have changed since the last refresh.
  auto found = std::find_if(group.Children.begin(), group.Children.end(),
                            [&](const auto& child) { return child->FormNo == formNo && child->Copy == copy; });
  TNavigatorNode* node = nullptr;
  if (found != group.Children.end()) {
    node = found->get();
  } else {
    group.Children.push_back(std::make_unique<TNavigatorNode>());
    node = group.Children.back().get();
  }
  node->Generation = generation_;
  node->FormNo = formNo;
  node->Copy = copy;
  node->IsForm = true;
  node->Info = info;
  node->Category = kFormNodeCategory;
  node->Caption = source.FormCaption(3, formNo, copy);
  node->Detail = "(" + source.FormCaption(1, formNo, copy) + ")";
}

// Stale nodes go first, taking their children with them, so the recursion visits survivors only.
void TFormNavigatorTree::Sweep(std::vector<std::unique_ptr<TNavigatorNode>>& nodes) {
  std::erase_if(nodes, [this](const auto& node) { return node->Generation != generation_; });
  for (auto& node : nodes) Sweep(node->Children);
}

namespace {

// The pointers refer to nodes the tree owns, so they may dangle after the next Refresh. Nodes that
// compare equal keep the order in which they were added.
std::vector<const TNavigatorNode*> Sorted(const std::vector<std::unique_ptr<TNavigatorNode>>& nodes) {
  std::vector<const TNavigatorNode*> sorted;
  for (const auto& node : nodes) sorted.push_back(node.get());
  std::stable_sort(sorted.begin(), sorted.end(), [](const TNavigatorNode* a, const TNavigatorNode* b) {
    return TFormNavigatorTree::Compare(*a, *b) < 0;
  });
  return sorted;
}

}  // namespace

std::vector<const TNavigatorNode*> TFormNavigatorTree::Roots() const { return Sorted(roots_); }

std::vector<const TNavigatorNode*> TFormNavigatorTree::Children(const TNavigatorNode& node) {
  return Sorted(node.Children);
}

int TFormNavigatorTree::Compare(const TNavigatorNode& a, const TNavigatorNode& b) {
  // Groups compare by category, which puts the used forms (-2) ahead of categories numbered from
  // 0.
  const std::int32_t left = a.IsForm ? a.Info.SortKey : a.Category;
  const std::int32_t right = b.IsForm ? b.Info.SortKey : b.Category;
  if (left != right) return left < right ? -1 : 1;
  if (!a.IsForm || !b.IsForm) return 0;
  // Copies of one form in copy order, a copy added later before the
  // new-copy node (-1 compares as the largest copy).
  const auto copyA = static_cast<std::uint32_t>(a.Copy);
  const auto copyB = static_cast<std::uint32_t>(b.Copy);
  return copyA < copyB ? -1 : (copyA > copyB ? 1 : 0);
}

TFormStateImage TFormNavigatorTree::StateImage(const TNavigatorNode& node, INavigatorSource& source, bool fileOpen) {
  if (!node.IsForm || !fileOpen) return TFormStateImage::None;
  // The tests run from strongest to weakest: flags 0x30, error and warning together, give Error. A
  // copy without a record counts as flags 0 and ends as Empty.
  if (!source.FormIncluded(node.FormNo, node.Copy)) return TFormStateImage::NotIncluded;
  const std::uint8_t flags = source.FormRecordFlags(node.FormNo, node.Copy).value_or(0);
  if (flags & kFormRecordError) return TFormStateImage::Error;
  if (flags & (kFormRecordWarning | kFormSelected)) return TFormStateImage::Checked;
  if (flags & kFormMarked) return TFormStateImage::Started;
  return TFormStateImage::Empty;
}

std::optional<TPagePosition> TFormNavigatorTree::ClickTarget(const TNavigatorNode& node) {
  if (!node.IsForm) return std::nullopt;
  TPagePosition position;
  position.FormNo = node.FormNo;
  // In 16 unsigned bits -1 is 65535.
  position.Slip = static_cast<std::uint16_t>(node.Copy);  // -1 becomes the new-copy number
  return position;
}

std::optional<TPagePosition> NavigatorSearchTarget(INavigatorSource& source, const std::string& text) {
  if (!source.HasClient()) return std::nullopt;
  std::optional<TPagePosition> target = source.ParseFieldCode(text);
  if (!target || target->FormNo < 0) return std::nullopt;
  return target;
}

// The red text depends on the code alone, while the Go button also needs an open file: a valid
// code with no file open is shown normally but cannot be started.
TNavigatorSearchState NavigatorSearchState(INavigatorSource& source, const std::string& text, bool fileOpen) {
  const bool givesForm = NavigatorSearchTarget(source, text).has_value();
  return {.TextRed = !givesForm, .GoEnabled = fileOpen && !text.empty() && givesForm};
}
