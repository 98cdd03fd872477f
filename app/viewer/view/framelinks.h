// The plug-in links of the frame right-clicked and of the frames around it,
// as items of the link menu (BuildLinkMenu), and running one of them
// (ExecuteLink). A field frame that cannot take the focus leaves its
// plug-in out and hands on to the frame around it.
#pragma once

#include <cstdint>
#include <vector>

#include "app/viewer/view/links.h"

class IKBClient;
class TBasicFrame;
class TFieldPlugIn;

// Where a plug-in link's item leads: the frame by (Index, row), found
// again at the click, and the plug-in's link index.
struct TPlugInLinkTarget {
  int32_t FrameIndex = -1;
  int32_t FrameRow = 0;
  int32_t Link = 0;
};

// The reference the plug-in links are asked for: the focused field's, or
// form -1, row -1 and the page's copy when no field has the focus.
TQReference PlugInLinkRef(const TBasicFrame* focused, int16_t pageCopy);

// Appends an item per plug-in link of frame and its enclosing frames (Tag:
// the index in targets), a separator after each frame that offered one.
void BuildLinkMenu(TBasicFrame* frame, IKBClient* client, const TQReference& ref, std::vector<TLinkMenuItem>& items,
                   std::vector<TPlugInLinkTarget>& targets);

// The plug-in of a frame found again for a target; null when the frame or
// its plug-in is gone.
TFieldPlugIn* LinkPlugIn(TBasicFrame* frame);

// A field's link when the page's links give no target form, from its
// plug-in: with no links of its own, the plug-in's first link entry on F6
// (no Shift, Ctrl or Alt) becomes the link's plug-in entry; otherwise the
// plug-in fills the link.
void PlugInFieldLink(TFieldPlugIn& plugIn, IKBClient* client, const TQReference& ref, TXRefAndFlags& link);
