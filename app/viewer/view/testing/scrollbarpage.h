// A page for scroll-bar tests: a group of 10 rows shown 4 at a time in a
// frame holding a field of the group and a bar 200 x 20 units beside it.
#pragma once

#include <memory>

#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/frames/scrollbarframe.h"
#include "app/viewer/view/testing/pagebuilder.h"

inline void AddScrolledRows(TPageBuilder& builder, TTestClient& client) {
  auto* rows = builder.Add(std::make_unique<THTMLTextFrame>());
  rows->ScrollGroup = 3;
  rows->RowMode = 4;
  builder.Field(kFieldAmount, 3, 0);
  auto* object = builder.Add(std::make_unique<THTMLScrollBar>());
  object->OuterWidth = 200;
  object->ContentHeight = 20;
  rows->EndIndex = builder.Count();
  client.RowCounts[3] = 10;
}

// The first scroll-bar frame of a frame tree; null when there is none.
inline TScrollBarFrame* FindBar(TBasicFrame& frame) {
  if (auto* bar = dynamic_cast<TScrollBarFrame*>(&frame)) return bar;
  if (auto* border = dynamic_cast<TBorderFrame*>(&frame))
    for (const auto& child : border->Children)
      if (TScrollBarFrame* bar = FindBar(*child)) return bar;
  return nullptr;
}
