// The state and rules of the print selection: the returns of a family (each
// client's print job list), the tree of returns, print sets and forms the
// user ticks, the print options held while the selection is open, and what
// closing writes back. Its window (TDlgPrintSelection) shows the tree and
// forwards the user's clicks and keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/print/prefile/familyfiles.h"
#include "app/print/run/printlist.h"

class IKBClient;
class IKBFormSet;
class TClientPrintJobListAbstract;

// A node's tick, numbered as the tree's state images.
enum TTickState : std::uint8_t {
  kUnticked = 1,
  kTicked = 2,
  kGreyUnticked = 3,
  kGreyTicked = 4,
};

enum class TSelectionNodeKind { Return, PrintSet, Form };

struct TSelectionNode {
  TSelectionNodeKind Kind = TSelectionNodeKind::Return;
  std::string Text;  // Windows-1252
  std::uint8_t State = kUnticked;
  std::size_t Return = 0;              // the return (index in Returns) it belongs to
  const TPrintSetItem* Set = nullptr;  // a print set node's set
  const TPrintItem* Item = nullptr;    // a form node's item
  TSelectionNode* Parent = nullptr;
  std::vector<std::unique_ptr<TSelectionNode>> Children;

  bool Ticked() const { return State == kTicked || State == kGreyTicked; }
  bool Greyed() const { return State == kGreyUnticked || State == kGreyTicked; }
};

struct TSelectionReturn {
  IKBClient* Client = nullptr;
  TClientPrintJobListAbstract* Jobs = nullptr;  // the client's
  std::int32_t SavedChecksum = 0;               // the list's checksum when the selection opened
};

class TPrintSelection {
 public:
  // Takes each client's job list (its own when it keeps one, else one
  // rebuilt from the form set's jobs) and holds the first file's form set's
  // print options and PDF resolution.
  explicit TPrintSelection(const TFamilyFileList& files);
  ~TPrintSelection();

  const std::vector<TSelectionReturn>& Returns() const { return returns_; }
  IKBFormSet* FormSet() const { return formSet_; }

  // The option menu's checks.
  bool DateInHeading = false;
  bool DefaultPrinter = false;
  std::int32_t PDFResolution() const { return pdfResolution_; }
  bool MergeSets() const;

  // The tree afresh from the job lists, nothing greyed.
  void BuildTree();
  const std::vector<std::unique_ptr<TSelectionNode>>& Roots() const { return roots_; }
  // Flips the node's tick, greys or un-greys what lies below it, and writes
  // the choice into the job lists.
  void Toggle(TSelectionNode& node);

  // "<product> Print Selection" for the return.
  std::string Caption(std::size_t returnIndex) const;

  // Around Print Setup: the "Default printer" check goes into the form
  // set's options first and is read back from them afterwards.
  void StoreDefaultPrinter();
  void ReadDefaultPrinter();

  // After Print or Close alike: the options and the PDF resolution go back
  // to the form set, and a return whose kept job list changed is marked
  // modified.
  void Close();

  // The lists to print: one per return taking part, in order.
  std::vector<std::unique_ptr<TPrintList>> BuildPrintLists() const;

 private:
  void AddReturn(IKBClient* client);
  void AddReturnToTree(std::size_t index);
  void WriteChoice(const TSelectionNode& node);

  std::vector<TSelectionReturn> returns_;
  IKBFormSet* formSet_ = nullptr;
  std::uint16_t heldOptions_ = 0;
  std::int32_t pdfResolution_ = 0;
  std::vector<std::unique_ptr<TPrintList>> treeLists_;
  std::vector<std::unique_ptr<TSelectionNode>> roots_;
};
