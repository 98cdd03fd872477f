// The adding tape of a page's focused field. The driver gives the dialog a
// worksheet to edit (a copy of the field's tape, or a new one with the
// field's decimals), and on OK closes a sum left open (so the total is what
// the rows add up to), posts the total into the field when asked,
// keeps the tape in the field's attachment and has the return worked out
// again. The dialog is handed in (qt/tapedialog gives the real one).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/viewer/frames/framegeometry.h"
#include "framework/spreadcalcdata.h"

class IKBViewer;

// What the tape dialog edits.
struct TTapeContents {
  std::unique_ptr<TKBSpreadCalcData> Worksheet;  // never null
  bool Post = true;                              // post the total into the field on OK
  std::string Caption;                           // empty: the dialog's own
  TFrameRect FieldRect;                          // the focused field on the screen
};

// Shows the dialog over Contents; true when the user confirmed it. The
// dialog may replace Contents.Worksheet by the sheet it edited.
using TTapeDialogRunner = std::function<bool(TTapeContents& contents)>;

// The decimals a field's tape starts with: the field's, but never fewer
// than a tape's own 2, so a row typed with pence keeps them on a box of
// whole pounds (the box keeps the posted total its own way); at most 4.
int TapeDecimals(int fieldDecimals);

// The tape of the viewer's focused field; nothing without a viewer or a
// client. ShowDescription sets the description column of a new tape.
void ShowFieldTape(IKBViewer* viewer, bool showDescription, const std::string& caption,
                   const TTapeDialogRunner& runDialog);
