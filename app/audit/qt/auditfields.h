// The places on a laid-out page of the fields an audit message concerns,
// as the viewer's highlighter takes them (frame index and row).
#pragma once

#include <vector>

#include "app/viewer/view/kbviewer.h"
#include "framework/fieldref.h"

class THTMLViewer;

// One place per field the page shows (its first frame for the field and
// row); fields the page does not show are left out.
std::vector<TPagePosition> AuditFieldPositions(THTMLViewer& viewer, const std::vector<TQReference>& fields);
