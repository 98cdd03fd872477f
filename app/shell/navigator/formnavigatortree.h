// The form navigator's tree without its widget: a group of the forms in use
// and one group per category, each listing the applicable forms with one
// node per copy (and a "new copy" node for a multi-copy form). A refresh
// confirms the nodes that still apply in a new generation and sweeps away
// the rest, so nodes keep their identity across refreshes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/viewer/view/kbviewer.h"
#include "framework/module/formrecord.h"

struct ImageList;

// Category of the "Used forms" group node.
inline constexpr std::int32_t kUsedFormsCategory = -2;
// Category every form node carries.
inline constexpr std::int32_t kFormNodeCategory = 0x8000;
// The "new copy" node's copy (a new copy of the form is opened).
inline constexpr std::int32_t kNavigatorNewCopy = -1;
// Further bits of a form copy's record flags that decide its state image
// (beside kFormSelected and kFormMarked).
inline constexpr std::uint8_t kFormRecordWarning = 0x10;
inline constexpr std::uint8_t kFormRecordError = 0x20;

// The state images of a form node.
enum class TFormStateImage : std::int8_t {
  None = -1,  // no file is open
  NotIncluded = 0,
  Error = 1,
  Started = 2,
  Checked = 3,
  Empty = 4,
};

// What the navigator reads of a form's definition.
struct TNavigatorFormInfo {
  bool MultiCopy = false;
  std::int32_t Category = 0;
  std::int32_t SortKey = 0;
  std::int32_t ImageIndex = -1;
};

// The form set and client the tree is built from.
class INavigatorSource {
 public:
  virtual ~INavigatorSource() = default;
  virtual bool HasFormSet() = 0;
  virtual bool HasClient() = 0;
  virtual std::string UsedFormsCaption() = 0;
  virtual std::vector<std::int32_t> Categories() = 0;
  virtual std::string CategoryCaption(std::int32_t category) = 0;
  // The form numbers in the form set's index order.
  virtual std::vector<std::int16_t> IndexList() = 0;
  virtual std::optional<TNavigatorFormInfo> FormInfo(std::int16_t formNo) = 0;
  virtual std::int32_t CopyCount(std::int16_t formNo) = 0;
  // The form's condition applies to the copy (-1: a new copy).
  virtual bool FormApplies(std::int16_t formNo, std::int32_t copy) = 0;
  // The copy is included in the return.
  virtual bool FormIncluded(std::int16_t formNo, std::int32_t copy) = 0;
  virtual std::string FormCaption(std::int32_t style, std::int16_t formNo, std::int32_t copy) = 0;
  // The flag byte of the copy's client record; none when it has no record.
  virtual std::optional<std::uint8_t> FormRecordFlags(std::int16_t formNo, std::int32_t copy) = 0;
  // The form a field code leads to; none when the text gives no form.
  virtual std::optional<TPagePosition> ParseFieldCode(const std::string& text) = 0;
  // The form set's form icons, plain or highlighted, that ImageIndex
  // indexes; none without a form set.
  virtual const ImageList* FormIcons(bool /*highlighted*/) { return nullptr; }
};

struct TNavigatorNode {
  std::string Caption;
  std::string Detail;
  std::int32_t Category = 0;
  std::int16_t FormNo = 0;
  std::int32_t Copy = 0;
  bool IsForm = false;
  TNavigatorFormInfo Info;
  bool Generation = false;
  bool Visible = true;
  std::vector<std::unique_ptr<TNavigatorNode>> Children;
};

class TFormNavigatorTree {
 public:
  // Rebuilds the tree from the source; nodes no longer applicable go.
  void Refresh(INavigatorSource& source);

  // The root nodes in display order (sorted as the tree shows them).
  std::vector<const TNavigatorNode*> Roots() const;
  // A node's children in display order.
  static std::vector<const TNavigatorNode*> Children(const TNavigatorNode& node);
  // Display order: form nodes by sort key then copy, group nodes by category.
  static int Compare(const TNavigatorNode& a, const TNavigatorNode& b);
  // The state image of a form node, from its copy's client record.
  static TFormStateImage StateImage(const TNavigatorNode& node, INavigatorSource& source, bool fileOpen);
  // The position a click on a form node opens; none for a group node.
  static std::optional<TPagePosition> ClickTarget(const TNavigatorNode& node);

 private:
  TNavigatorNode& FindOrAddGroup(std::int32_t category);
  void FillGroup(TNavigatorNode& group, INavigatorSource& source);
  void AddFormNodes(TNavigatorNode& group, INavigatorSource& source, std::int16_t formNo);
  void AddFormNode(TNavigatorNode& group, INavigatorSource& source, std::int16_t formNo, const TNavigatorFormInfo& info,
                   std::int32_t copy);
  void Sweep(std::vector<std::unique_ptr<TNavigatorNode>>& nodes);

  std::vector<std::unique_ptr<TNavigatorNode>> roots_;
  bool generation_ = false;
};

// The navigator's field-code search box.
struct TNavigatorSearchState {
  bool TextRed = false;
  bool GoEnabled = false;
};
// The form a search (Enter or "Go!") opens: none without a client or when
// the text gives no form, and the search then does nothing.
std::optional<TPagePosition> NavigatorSearchTarget(INavigatorSource& source, const std::string& text);
TNavigatorSearchState NavigatorSearchState(INavigatorSource& source, const std::string& text, bool fileOpen);
