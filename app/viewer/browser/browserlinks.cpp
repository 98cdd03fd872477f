// THTMLBrowser's links: following a resolved link through its events, a
// click on a linked object, the field frames' links, the help link of F1
// and the link menu of the object right-clicked.
#include <QApplication>
#include <QMenu>

#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/browser/linkmenu.h"
#include "app/viewer/flyover/flyover.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/view/crossref.h"
#include "app/viewer/view/writegate.h"
#include "framework/datamodel.h"
#include "framework/module/ikbclient.h"
#include "framework/pageformat/objectrecord.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pageobjects.h"
#include "framework/pageformat/tutorialdata.h"

// Gathers what the link functions need to know of the shown page; FollowLink and FillLinkList
// build it afresh for each call. With no page loaded, only the client, form set, form number, copy
// and row are filled in. HyperTexts points into the page's own data, so the result must not be
// kept beyond a page change.
TLinkPage THTMLBrowser::LinkPage() {
  TLinkPage page;
  page.Client = viewer_->Client();
  page.FormSet = viewer_->FormSet();
  page.FormNumber = viewer_->FormNumber;
  page.Copy = viewer_->Slip();
  page.RowOffset = static_cast<int16_t>(viewer_->GetRow());
  THTMLData* pageData = viewer_->Page();
  if (!pageData) return page;
  page.HyperTexts = &pageData->HyperTexts;
  if (TFormInformationAbstract* info = viewer_->GetFormInfo()) page.FormHelpContext = info->HelpContext;
  if (auto* tutorial = dynamic_cast<TTutorialData*>(pageData)) page.TutorialHelpContext = tutorial->HelpContext;
  for (const auto& [object, y] : viewer_->Sections()) {
    // An index out of range or an object that is not a section still adds an empty name, so the
    // position in this list stays the position in the viewer's list.
    const auto* section =
        object >= 0 && object < pageData->Count() ? dynamic_cast<THTMLSection*>(pageData->Object(object)) : nullptr;
    page.Sections.push_back(section ? section->Name : std::string());
  }
  return page;
}

void THTMLBrowser::FollowLink(const TXRefAndFlags& link, int16_t copy, int16_t row) {
  TLinkEvents events;
  // The wrappers are set only when the owner has a handler, so the events stay unset otherwise
  // instead of calling an empty function.
  if (OnHyperLink)
    events.OnHyperLink = [this](const TXRefAndFlags& l, int16_t c, int16_t r, bool& handled) {
      OnHyperLink(*this, l, c, r, handled);
    };
  if (OnHyperText)
    events.OnHyperText = [this](const std::string& text, uint8_t flags, bool& handled) {
      OnHyperText(*this, text, flags, handled);
    };
  events.DropHighlighterStroke = [this] {
    strokeStart_ = {};
    stroking_ = false;
  };
  // The leading :: is needed: without it the name would find this method and not the free function
  // that does the following.
  Guarded([&] { ::FollowLink(LinkPage(), link, copy, row, events); });
}

// In a text frame the object under the point supplies the links; any other frame uses its own page
// object, wherever the point lies. A resolved link of kind 0 is not followed.
void THTMLBrowser::ClickLink(TBasicFrame& frame, TFramePoint point) {
  const THTMLObject* object =
      dynamic_cast<TTextFrame*>(&frame) ? frame.ObjectAt(frame.PageToFrame(point)).Object : frame.PageObject;
  if (!object || object->Links.empty()) return;
  const auto row = static_cast<int16_t>(frame.GetRow());
  const TXRefAndFlags link = ResolveLink(viewer_->Client(), kAllLinkKinds, object->Links, TQReference{-1, 0, row, 0, 0},
                                         viewer_->FormNumber, viewer_->Slip(), row);
  if (link.Kind != 0) FollowLink(link, link.Copy, static_cast<int16_t>(link.Row));
}

// Lets a click on a check box inside a text frame count as a click on that check frame. Whatever
// does not lead to a check frame comes back unchanged, a null frame included.
TBasicFrame* THTMLBrowser::ClickTarget(TBasicFrame* frame, TFramePoint point) {
  if (!dynamic_cast<TTextFrame*>(frame)) return frame;  // field frames take their own clicks
  const TObjectHit hit = frame->ObjectAt(frame->PageToFrame(point));
  if (!hit.Object) return frame;
  auto* check = dynamic_cast<TCheckFrame*>(viewer_->FindFrame(hit.FrameIndex, -1, kExactFrameIndex));
  return check ? check : frame;
}

// Kind 1 asks for the field's cross reference; kind 0 takes the links of the field's page object
// and turns to the plug-in only when these give no target. Other kinds, and frames that are not
// fields, give an empty link.
TXRefAndFlags THTMLBrowser::FieldLink(TBasicFrame& frame, uint8_t kind) {
  auto* field = dynamic_cast<TBasicFieldFrame*>(&frame);
  if (!field) return {};
  if (kind == 1) {
    return FieldCrossReference(viewer_->Client(), viewer_->FormSet(), viewer_->PagePlugIn(), field->FieldRef,
                               viewer_->Slip());
  }
  if (kind != 0 || !field->PageObject) return {};
  TXRefAndFlags link = ResolveLink(viewer_->Client(), kFormLinkKinds, field->PageObject->Links, field->FieldRef,
                                   viewer_->FormNumber, viewer_->Slip(), static_cast<int16_t>(field->GetRow()));
  // Cleared first, so that after this branch an entry of 0 or more can only have come from the
  // plug-in call below.
  link.PlugInEntry = -1;
  if (link.Target <= 0 && field->PlugIn) PlugInFieldLink(*field->PlugIn, viewer_->Client(), field->FieldRef, link);
  return link;
}

// A target wins over a plug-in entry: with Target 12 and PlugInEntry 3 the link is followed and
// the entry is left alone.
void THTMLBrowser::FollowFieldLink(TBasicFrame& frame, uint8_t kind) {
  const TXRefAndFlags link = FieldLink(frame, kind);
  if (link.Target > 0) {
    FollowLink(link, link.Copy, static_cast<int16_t>(link.Row));
    return;
  }
  auto* field = dynamic_cast<TBasicFieldFrame*>(&frame);
  if (field && link.PlugInEntry >= 0) ApplyPlugInEntry(*field, link.PlugInEntry);
}

// The plug-in sets the field from its entry: a write to the field, so the
// write gate is asked first. The frame is found again by (Index, row) to
// show what the plug-in stored.
void THTMLBrowser::ApplyPlugInEntry(TBasicFieldFrame& field, int16_t entry) {
  TFieldPlugIn* plugIn = field.PlugIn;
  IKBClient* client = viewer_->Client();
  // Reference, index and row are copied before the plug-in runs, because the field's frame is not
  // used once it has written.
  const TQReference ref = field.FieldRef;
  const int32_t index = field.Index, row = field.GetRow();
  Guarded([&] {
    if (!plugIn->CanApplyLink(client, ref)) return;
    if (CheckWrite(*viewer_, {TWriteKind::Value, &field, field.FlagWord}) != TWriteRefusal::None) return;
    plugIn->ExecuteLink(client, entry, ref);
    TBasicFrame* again = navigator_.Find(index, row);
    if (!again) return;
    again->LoadData();
    again->InvalidateFrame();
    // The editor holds its own copy of the text, so reloading the frame alone would leave the old
    // value showing in it.
    if (editor_ && editor_->Frame == again) UpdateEditor();
  });
}

// Only builds the link; following it is left to the caller. The focused frame's object counts only
// while a field is chosen, and form information only while a page is loaded.
TXRefAndFlags THTMLBrowser::HelpLink(bool shift) {
  TXRefAndFlags link;
  link.Kind = kLinkHelpContext;
  const THTMLObject* focused =
      adapter_.FieldChosen && viewer_->FocusedFrame ? viewer_->FocusedFrame->PageObject : nullptr;
  link.Target = PageHelpContext(shift ? 1 : 0, viewer_->Page() ? viewer_->GetFormInfo() : nullptr, focused);
  return link;
}

// ---- the link menu ----

void THTMLBrowser::LinkMenuAt(const THTMLObject* object, TBasicFrame* keyFrame, TFramePoint point) {
  dragTimer_.stop();
  // With Shift held the menu is for the page as a whole: no object, and the viewer itself as key
  // frame. Both members are set before the popup because FillLinkList reads them.
  if (QApplication::keyboardModifiers() & Qt::ShiftModifier) {
    linkObject_ = nullptr;
    keyFrame_ = viewer_.get();
  } else {
    linkObject_ = object ? object : keyFrame ? keyFrame->PageObject : nullptr;
    keyFrame_ = keyFrame;
  }
  if (!popupMenu_) return;
  // The character under the point counts into the object's position record.
  const TObjectHit hit = object && keyFrame ? keyFrame->ObjectAt(point) : TObjectHit{};
  // The index is used only when the hit is the very object asked about; an index into another
  // object's text would pick the wrong position, so 0 is used instead.
  const int32_t charIndex = hit.Object == object ? hit.CharIndex : 0;
  linkRecord_ = viewer_->Page() ? LinkPositionRecord(*viewer_->Page(), object, charIndex) : std::nullopt;
  DisarmFlyOver();
  // The point is in the key frame's content coordinates.
  const TFramePoint origin = keyFrame ? keyFrame->GetPageOrigin() : TFramePoint{};
  // Content to page to viewport: point (5, 3) in a frame at (100, 400), with the page scrolled by
  // (0, 350), gives (105, 53).
  const QPoint view(point.X + origin.X - scroll_.X, point.Y + origin.Y - scroll_.Y);
  popupMenu_->popup(viewport()->mapToGlobal(view));
  // When the menu closes (before a link chosen from it is followed) the
  // field it opened for is left.
  if (auto* field = dynamic_cast<TFieldFrame*>(keyFrame)) {
    const int32_t index = field->Index, row = field->GetRow();
    // popup() returns at once, so connecting after it is still in time for the closing. The
    // connection serves one closing only, or later menus would leave this field again; it carries
    // index and row because the frame may be gone by then.
    connect(
        popupMenu_, &QMenu::aboutToHide, this, [this, index, row] { LeaveAfterLinkMenu(index, row); },
        Qt::SingleShotConnection);
  }
}

// Fills linkMenu_ from the object's links, lets the plug-in add its own items to the same list,
// then inserts the actions at insertIndex.
void THTMLBrowser::FillLinkList(int insertIndex, QList<QAction*>* itemList) {
  if (!popupMenu_) return;
  Guarded([&] {
    TLinkKey key;
    if (auto* field = dynamic_cast<TBasicFieldFrame*>(keyFrame_)) {
      key.Field = true;
      key.Ref = field->FieldRef;
      key.PlugIn = field->PlugIn;
    }
    key.Row = static_cast<int16_t>(keyFrame_ ? keyFrame_->GetRow() : 0);
    linkMenu_.Fill(LinkPage(), linkObject_ ? &linkObject_->Links : nullptr, key);
    // A plug-in item's tag is a position in this list, so targets from an earlier menu must go
    // before new ones are added.
    plugInLinks_.clear();
    if (keyFrame_)
      BuildLinkMenu(keyFrame_, viewer_->Client(), PlugInLinkRef(viewer_->FocusedFrame, viewer_->Slip()),
                    linkMenu_.Items, plugInLinks_);
    ::FillLinkList(
        *popupMenu_, insertIndex, linkMenu_, [this](const TLinkMenuItem& item) { LinkItemClicked(item); }, itemList);
  });
}

// The meaning of Tag depends on Action: a position in plugInLinks_, the argument of the section
// command, or a position in LinkItems.
void THTMLBrowser::LinkItemClicked(const TLinkMenuItem& item) {
  if (item.Action == liPlugInLink) {
    PlugInLinkClicked(item.Tag);
    return;
  }
  if (item.Action == liJumpToSection) {
    if (OnSectionJump) OnSectionJump(*this);
    ExecuteCommand(navcmd::kGoToSection, item.Tag);
    return;
  }
  // With three link items, tags 0 to 2 pass and 3 is ignored.
  if (item.Action != liFollowLink || item.Tag < 0 || item.Tag >= static_cast<int32_t>(linkMenu_.LinkItems.size()))
    return;
  // Copied, so that the link stays valid even if the menu is filled again while it is followed.
  const TXRefAndFlags link = linkMenu_.LinkItems[static_cast<std::size_t>(item.Tag)];
  FollowLink(link, link.Copy, static_cast<int16_t>(link.Row));
}

// The frame is found again by (Index, row): the page may have been laid out
// since the menu was filled. The focused field reloads afterwards.
void THTMLBrowser::PlugInLinkClicked(int32_t tag) {
  if (tag < 0 || tag >= static_cast<int32_t>(plugInLinks_.size())) return;
  const TPlugInLinkTarget target = plugInLinks_[static_cast<std::size_t>(tag)];
  Guarded([&] {
    TBasicFrame* frame = viewer_->FindFrame(target.FrameIndex, target.FrameRow, kExactFrameIndex);
    TFieldPlugIn* plugIn = LinkPlugIn(frame);
    if (!plugIn) return;
    // The plug-in writes into the return: the write gate is asked first, as
    // for every other write of the page.
    auto* field = dynamic_cast<TBasicFieldFrame*>(frame);
    // A frame that is not a field still goes through the gate, with a null field and no flags.
    if (CheckWrite(*viewer_, {TWriteKind::Value, field, field ? field->FlagWord : 0u}) != TWriteRefusal::None) return;
    plugIn->ExecuteLink(viewer_->Client(), target.Link, PlugInLinkRef(viewer_->FocusedFrame, viewer_->Slip()));
    PostFocusedReload(true);
  });
}
