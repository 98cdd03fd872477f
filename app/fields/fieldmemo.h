// The memo of a page's focused field: its note, whether the note is carried
// forward to next year, and its review mark. The driver reads them from the
// field's attachment and the client, lets the dialog change them and
// stores them on OK; the dialog itself is handed in, so the driver runs
// without a window (qt/memodialog gives the real one).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/viewer/frames/framegeometry.h"
#include "framework/module/fieldflags.h"

class IKBViewer;

// The review marks a field can carry run from orvNoMarking to orvQuestion;
// kNoReviewMarkChecked leaves every button of the dialog's review group
// unchecked.
inline constexpr int kNoReviewMarkChecked = -1;

// What the memo dialog shows and the user changes.
struct TMemoContents {
  std::string Note;  // Windows-1252, lines ended by CR LF
  bool CarryForward = false;
  int ReviewMark = orvNoMarking;
  bool ShowReviewMark = false;
  TFrameRect FieldRect;  // the focused field on the screen, for placing the dialog
};

// Shows the dialog over Contents; true when the user confirmed it.
using TMemoDialogRunner = std::function<bool(TMemoContents& contents)>;

// The memo of the viewer's focused field; nothing without a viewer or a
// client. On OK a note typed for a field without attachment creates one and
// is stored in it, an attachment left without note and worksheet goes, the
// review mark is written and the return recalculated.
void ShowFieldMemo(IKBViewer* viewer, bool showReviewMark, const TMemoDialogRunner& runDialog);
