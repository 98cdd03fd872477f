// An embedded form page of a schedule page: the module's page drawn by a
// page viewer of its own, placed at the foot of the schedule's page.
#pragma once

#include <memory>

#include "app/viewer/view/htmlviewer.h"
#include "framework/pageformat/pagedata.h"

struct TRSIEmbeddedPage {
  std::unique_ptr<THTMLData> Data;  // declared first: the viewer goes first
  THTMLViewer Viewer;
};
