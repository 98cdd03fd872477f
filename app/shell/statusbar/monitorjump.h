// Where a Standard monitor's field is shown: the first form of the field
// that applies to the copy its formula names, so that the status bar's
// "Jump" (and a double click on a panel) opens it.
#pragma once

#include <cstdint>
#include <optional>

#include "app/viewer/view/kbviewer.h"

class IKBClient;
class IKBFormSet;
class TMonitorList;

// The form position of monitor index's field; none for an index outside
// the list, a monitor of another kind, a formula that names no field or a
// field no form of which applies.
std::optional<TPagePosition> MonitorFieldPosition(IKBFormSet& formSet, IKBClient& client, const TMonitorList& monitors,
                                                  std::int32_t index);
