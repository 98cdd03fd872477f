// Links of page objects: resolving a stored link against the client's data
// into a concrete target (form, copy and row), following a resolved link by
// raising the control's events, and the items of the two menus that list
// links (the pop-up link menu of a page object and the jump menu of the
// focused field). The menus are built here as plain item lists; the
// control turns them into its menu widgets.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/datamodel.h"
#include "framework/fieldref.h"
#include "framework/module/formcondition.h"
#include "framework/pageformat/pagetypes.h"

class IKBClient;
class IKBFormSet;
class TFieldPlugIn;
class THTMLObject;
class TSparseStrings;

// The 16-bit set of link kinds ResolveLink accepts.
constexpr uint16_t LinkKindBit(uint8_t kind) { return static_cast<uint16_t>(1u << kind); }
constexpr uint16_t kFormLinkKinds = LinkKindBit(kLinkForm) | LinkKindBit(kLinkInterviewPage);
constexpr uint16_t kAllLinkKinds = kFormLinkKinds | LinkKindBit(kLinkHelpContext) | LinkKindBit(kLinkHyperText);

// The first usable link of the list (Kind 0 when none): a form link
// resolved to a copy and row that apply, or another link whose kind is
// accepted. Without a client form links are taken as they stand.
TXRefAndFlags ResolveLink(IKBClient* client, uint16_t acceptedKinds, const TPageLinks& links,
                          const TQReference& fieldRef, int16_t formNo, int16_t copy, int16_t row);

// The page a menu or a followed link belongs to.
struct TLinkPage {
  IKBClient* Client = nullptr;
  IKBFormSet* FormSet = nullptr;  // the page's; the client's is preferred
  int16_t FormNumber = -1;
  int16_t Copy = 0;
  int16_t RowOffset = -1;
  int32_t FormHelpContext = 0;        // the form definition's help context
  int32_t TutorialHelpContext = 0;    // an interview page's
  std::vector<std::string> Sections;  // the names of the page's sections
  const TSparseStrings* HyperTexts = nullptr;
};

// The frame a menu is for: a field frame's reference, row and plug-in, or
// Field false for any other frame.
struct TLinkKey {
  bool Field = false;
  TQReference Ref{-1, 0, 0, 0, 0};
  int16_t Row = 0;
  TFieldPlugIn* PlugIn = nullptr;
};

// The control's two link events; each may set Handled.
struct TLinkEvents {
  std::function<void(const TXRefAndFlags& link, int16_t copy, int16_t row, bool& handled)> OnHyperLink;
  std::function<void(const std::string& text, uint8_t flags, bool& handled)> OnHyperText;
  std::function<void()> DropHighlighterStroke;
};

// Raises the event for a link. With the linked-group flag the client's
// linked group decides copy and row, and a search that finds nothing does
// nothing. Answers whether an event ran.
bool FollowLink(const TLinkPage& page, const TXRefAndFlags& link, int16_t copy, int16_t row, const TLinkEvents& events);

enum TLinkShortCut : uint8_t { scNone, scF1, scF6 };
enum TLinkItemAction : uint8_t { liFollowLink, liJumpToSection, liSeparator, liMoreLinks, liPlugInLink };

struct TLinkMenuItem {
  TLinkItemAction Action = liFollowLink;
  std::string Caption;
  std::string Hint;
  TLinkShortCut ShortCut = scNone;
  // A plug-in's own short cut: the virtual key in the low byte, 0x2000
  // Shift, 0x4000 Ctrl, 0x8000 Alt; 0 none.
  uint16_t KeyShortCut = 0;
  bool Checked = false;
  int32_t Tag = 0;                      // the LinkItems index, or the section index
  std::vector<TLinkMenuItem> SubItems;  // of "More links"
};

// The link menu of a page object and the frame right-clicked. Items and
// LinkItems are refilled by every Fill; an item's Tag indexes LinkItems.
class TLinkMenu {
 public:
  std::vector<TLinkMenuItem> Items;
  std::vector<TXRefAndFlags> LinkItems;

  // The link items of the object (help first), the field plug-in's links,
  // a separator; the page's sections when nothing is offered for a frame
  // that is no field.
  void Fill(const TLinkPage& page, const TPageLinks* links, const TLinkKey& key);

 private:
  void AddLink(const TPageLink& link);
  void AddFormItem(TFormInformationAbstract* def, const TPageLink& link, int16_t copy, int16_t row);
  void AddItem(const std::string& caption, const std::string& hint, const TPageLink& link, bool checked, int16_t copy,
               int16_t row);
  int32_t MenuCount(const TPageLink& link);
  int32_t PlugInLinkCount() const;
  bool Applies(TFormInformationAbstract* def, int16_t copy) const;

  TLinkPage page_;
  TLinkKey key_;
  IKBFormSet* formSet_ = nullptr;
  int32_t total_ = 0;
  bool firstFormLink_ = true;
  int32_t moreIndex_ = -1;  // the "More links" item, once made
};

// One item of the jump menu: its record is what the main window follows.
struct TJumpItem {
  std::string Caption;
  std::string Hint;
  bool Checked = false;
  TXRefAndFlags Record;
};

// The focused field's form links (and its plug-in's) for the jump menu.
std::vector<TJumpItem> BuildJumpMenu(const TLinkPage& page, const TPageLinks& links, const TLinkKey& key);

// The help context of a page: with source 1 the form definition's when it
// has one, else the help link of the focused frame's page object, else
// (no focused box, or one without help) the form definition's; 0 none.
int32_t PageHelpContext(uint8_t source, TFormInformationAbstract* formDef, const THTMLObject* focusedObject);

// The menus' own texts.
inline constexpr const char* kLinkHelpCaption = "Help";  // own fact: a link's caption
inline constexpr const char* kLinkHyperTextCaption = "HREF...";
inline constexpr const char* kLinkOpenCaption = "Open";
inline constexpr const char* kLinkSpouseCaption = "(spouse)";
inline constexpr const char* kMoreLinksCaption = "More links";
inline constexpr const char* kMoreLinksHint = "Show more forms relating to the current field";
