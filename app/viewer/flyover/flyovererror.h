// TFlyOverError: the fly-over that shows why a field's entry was refused,
// white bold text on red. It stays while the user types and moves the
// mouse to mend the entry; the application's activation changing and
// scrolling close it.
#pragma once

#include "app/viewer/flyover/flyoverwindow.h"

class TFlyOverError : public TFlyOverWindow {
 public:
  TFlyOverError();
  bool ClosesOn(TFlyOverEvent event, TPoint point, const TRect& hotRect) const override;
};
