// Lays out now every widget whose layout was asked for. A layout done posts
// its parent's request in turn, up to the window: all of them are done
// before the call returns, so a window painted next shows its layout as it
// stays, not changed (and painted again) by requests still queued.
#pragma once

void LayOutPendingRequests();
