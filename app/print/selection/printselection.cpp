/*
 * Holds what the user chooses to print for a family of returns. The constructor collects each
 * client's job list and the first file's print options; BuildTree then makes nodes whose ticks are
 * read from bits in those lists. Toggle changes a node and writes its tick straight back into the
 * lists, so BuildPrintLists needs only the lists and not the tree. Options wait in this object
 * until Close or StoreDefaultPrinter puts them into the form set.
 */
#include "app/print/selection/printselection.h"

#include "app/lib/text/clientname.h"
#include "app/print/run/jobfields.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/module/ikbmodule.h"
#include "framework/moduledef/printers.h"
#include "platform/cp1252.h"

namespace {

// The print options the dialog does not show but keeps as they are.
constexpr std::uint16_t kHeldOptions = print_option::kPrintInstructions | print_option::kMergePrintSets |
                                       print_option::kShowOnlySelected | print_option::kAllowMultipleJobs |
                                       print_option::kPDFDelete;
constexpr std::int32_t kPDFResolutions[] = {75, 150, 600, 1200};
constexpr std::int32_t kDefaultPDFResolution = 300;
constexpr std::int32_t kCaptionStyleWithPages = 4;
constexpr char kCaptionSuffix[] = " Print Selection";

// Swaps grey for plain and keeps the tick: 3 becomes 1, 4 becomes 2, and a state that is already
// plain passes through.
std::uint8_t UnGreyed(std::uint8_t state) {
  if (state == kGreyUnticked) return kUnticked;
  return state == kGreyTicked ? std::uint8_t{kTicked} : state;
}
std::uint8_t Greyed(std::uint8_t state) {
  if (state == kUnticked) return kGreyUnticked;
  return state == kTicked ? std::uint8_t{kGreyTicked} : state;
}
std::uint8_t TickState(bool ticked) { return ticked ? kTicked : kUnticked; }

// Children are un-greyed under a ticked node and greyed under an unticked one;
// a child's own children stay active only while it is ticked too.
void UpdateChildStates(TSelectionNode& node, bool ticked) {
  for (const auto& child : node.Children) {
    child->State = ticked ? UnGreyed(child->State) : Greyed(child->State);
    // Uses the child's state as just changed. Under a return ticked again, a set going from 4 to 2
    // frees its forms, while a set going from 3 to 1 keeps them greyed.
    if (!child->Children.empty()) UpdateChildStates(*child, ticked && child->State == kTicked);
  }
}

std::unique_ptr<TSelectionNode> NewNode(TSelectionNodeKind kind, std::size_t returnIndex, TSelectionNode* parent) {
  auto node = std::make_unique<TSelectionNode>();
  node->Kind = kind;
  node->Return = returnIndex;
  node->Parent = parent;
  return node;
}

// The first source alone decides the tick shown for a set with several sources; WriteChoice writes
// to all of them, which brings them into line. SetNumber is a bit position: with number 2, a mask
// of binary 0100 reads as ticked.
bool SetTicked(const TPrintSetItem& set) {
  if (set.Sources.empty() || set.Sources.front().Job == nullptr) return false;
  const TPrintSetSource& first = set.Sources.front();
  return ((printjobfields::PrintSets(*first.Job) >> first.SetNumber) & 1) != 0;
}

// An item without a job item shows as unticked, and WriteChoice stores nothing for it.
bool FormTicked(const TPrintItem& item) {
  return item.JobItem != nullptr && ((printjobfields::SelectedSets(*item.JobItem) >> item.SetNumber) & 1) != 0;
}

// The form's caption with its copy and, when a page range applies, its pages.
std::string FormCaption(IKBFormSet* formSet, const TPrintItem& item, IKBClient* client) {
  if (formSet == nullptr) return {};
  // A mask of 0 is passed when the item's range is not given as a page mask.
  const auto pages = static_cast<std::uint32_t>(item.PageRangeKind == kPageRangeMask ? item.PageMask : 0);
  return formSet->GetFormCaption(kCaptionStyleWithPages, formSet->GetFormInfo(item.FormNumber, kCurrentLanguageSet),
                                 static_cast<std::uint16_t>(item.Copy), pages, client);
}

}  // namespace

TPrintSelection::TPrintSelection(const TFamilyFileList& files) {
  for (IKBClient* client : FamilyClients(files)) AddReturn(client);
  // The options and the resolution come from the first file's form set alone, yet serve all the
  // returns. Without a form set the checks stay off and Close writes no options.
  formSet_ = files.empty() ? nullptr : files.front()->GetFormSet();
  if (formSet_ != nullptr) {
    const std::uint16_t options = formSet_->GetPrintOptions();
    DateInHeading = (options & print_option::kDateInHeading) != 0;
    DefaultPrinter = (options & print_option::kUseDefaultPrinter) != 0;
    heldOptions_ = options & kHeldOptions;
    pdfResolution_ = formSet_->GetPDFResolution();
  }
}

TPrintSelection::~TPrintSelection() = default;

void TPrintSelection::AddReturn(IKBClient* client) {
  auto* jobs = client->GetPrintJobs(client->GetHasPrintJobs());
  // A client without a job list gets no entry, so a node's Return counts positions in returns_ and
  // not clients of the family.
  if (jobs == nullptr) return;
  // The checksum is taken before any toggle, as the mark Close compares with.
  returns_.push_back({client, jobs, jobs->Checksum()});
}

bool TPrintSelection::MergeSets() const { return (heldOptions_ & print_option::kMergePrintSets) != 0; }

// Nodes point at items and sets owned by treeLists_, so both are emptied together. Node pointers
// taken before this call are dead after it.
void TPrintSelection::BuildTree() {
  roots_.clear();
  treeLists_.clear();
  for (std::size_t i = 0; i < returns_.size(); ++i) AddReturnToTree(i);
}

void TPrintSelection::AddReturnToTree(std::size_t index) {
  const TSelectionReturn& ret = returns_[index];
  TPrintList* list = treeLists_.emplace_back(BuildPrintList(*ret.Jobs, MergeSets(), true)).get();
  auto top = NewNode(TSelectionNodeKind::Return, index, nullptr);
  top->Text = ClientNameForUser(*ret.Client);
  top->State = TickState(printjobfields::Included(*ret.Jobs));
  IKBFormSet* formSet = ret.Client->GetFormSet();
  TSelectionNode* setNode = nullptr;
  for (std::int32_t i = 0; i < list->Count(); ++i) {
    const TPrintItem* item = list->Item(i);
    const TPrintSetItem& set = list->PrintSets[static_cast<std::size_t>(item->PrintSet)];
    // A new set node starts whenever the set differs from that of the item before, so the forms of
    // one set must stand next to each other in the list to share a node. Sets are compared by
    // address, which works because the list is kept in treeLists_.
    if (setNode == nullptr || setNode->Set != &set) {
      auto node = NewNode(TSelectionNodeKind::PrintSet, index, top.get());
      node->Text = set.SetName + " (" + PrintItemKindText(item->Flags) + ")";
      node->Set = &set;
      node->State = TickState(SetTicked(set));
      setNode = top->Children.emplace_back(std::move(node)).get();
    }
    auto form = NewNode(TSelectionNodeKind::Form, index, setNode);
    form->Text = FormCaption(formSet, *item, ret.Client);
    form->Item = item;
    form->State = TickState(FormTicked(*item));
    setNode->Children.push_back(std::move(form));
  }
  roots_.push_back(std::move(top));
}

// Flips the tick within the same shade: 1 and 2 swap, and so do 3 and 4.
void TPrintSelection::Toggle(TSelectionNode& node) {
  switch (node.State) {
    case kUnticked: node.State = kTicked; break;
    case kTicked: node.State = kUnticked; break;
    case kGreyUnticked: node.State = kGreyTicked; break;
    default: node.State = kGreyUnticked; break;
  }
  // A greyed node, even when ticked, passes false and leaves its children greyed. The children
  // keep their own ticks, so only this node has to be written.
  if (!node.Children.empty()) UpdateChildStates(node, node.State == kTicked);
  WriteChoice(node);
}

// A greyed node's tick is written as it shows, so that what prints once its
// parent is ticked again is what the tree shows then.
void TPrintSelection::WriteChoice(const TSelectionNode& node) {
  const bool ticked = node.Ticked();
  switch (node.Kind) {
    case TSelectionNodeKind::Return: printjobfields::SetIncluded(*returns_[node.Return].Jobs, ticked); break;
    case TSelectionNodeKind::PrintSet:
      for (const TPrintSetSource& source : node.Set->Sources)
        if (source.Job != nullptr) printjobfields::SetPrintSet(*source.Job, source.SetNumber, ticked);
      break;
    case TSelectionNodeKind::Form:
      if (node.Item->JobItem != nullptr)
        printjobfields::SetSelectedSet(*node.Item->JobItem, node.Item->SetNumber, ticked);
      break;
  }
}

std::string TPrintSelection::Caption(std::size_t returnIndex) const {
  std::string product;
  // An index out of range, as when there are no returns, or a client without a manifest leaves the
  // product name empty.
  if (returnIndex < returns_.size()) {
    if (IKBManifest* manifest = returns_[returnIndex].Client->GetManifest())
      product = platform::cp1252::FromUtf16(manifest->GetProductName());
  }
  return product + kCaptionSuffix;
}

void TPrintSelection::StoreDefaultPrinter() {
  if (formSet_ == nullptr) return;
  // Starts from the form set's present options, so that only the default printer bit changes.
  const std::uint16_t options = formSet_->GetPrintOptions();
  formSet_->SetPrintOptions(DefaultPrinter ? (options | print_option::kUseDefaultPrinter)
                                           : (options & ~print_option::kUseDefaultPrinter));
}

void TPrintSelection::ReadDefaultPrinter() {
  if (formSet_ != nullptr) DefaultPrinter = (formSet_->GetPrintOptions() & print_option::kUseDefaultPrinter) != 0;
}

void TPrintSelection::Close() {
  if (formSet_ != nullptr) {
    // The options are put together from the held bits and the two checks, not from what the form
    // set has now.
    std::uint16_t options = heldOptions_;
    if (DateInHeading) options |= print_option::kDateInHeading;
    if (DefaultPrinter) options |= print_option::kUseDefaultPrinter;
    formSet_->SetPrintOptions(options);
    bool known = false;
    // 600 is in the list and is kept; 200 is not and becomes 300. The default needs no entry,
    // since 300 falls back to itself.
    for (std::int32_t dpi : kPDFResolutions) known = known || dpi == pdfResolution_;
    formSet_->SetPDFResolution(known ? pdfResolution_ : kDefaultPDFResolution);
  }
  for (const TSelectionReturn& ret : returns_) {
    // Skips a client that keeps no job list of its own, and one whose list still has the checksum
    // taken at opening.
    if (!ret.Client->GetHasPrintJobs() || ret.Jobs->Checksum() == ret.SavedChecksum) continue;
    if (IKBFile* file = ret.Client->GetFile()) file->Set_ModifiedSinceSave(kWordTrue);
  }
}

// Builds new lists that belong to the caller and do not depend on the tree's. Returns whose own
// tick is off are left out, whatever is ticked below them.
std::vector<std::unique_ptr<TPrintList>> TPrintSelection::BuildPrintLists() const {
  std::vector<std::unique_ptr<TPrintList>> lists;
  for (const TSelectionReturn& ret : returns_) {
    if (printjobfields::Included(*ret.Jobs)) lists.emplace_back(BuildPrintList(*ret.Jobs, MergeSets(), false));
  }
  return lists;
}
