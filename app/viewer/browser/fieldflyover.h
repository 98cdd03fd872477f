// What a field says when the mouse rests on it: its help hint with the
// audit text of its value (or, with compiler descriptions shown, its
// description) in an audit fly-over, else its note or its adding tape.
#pragma once

#include <cstdint>
#include <string>

#include "app/viewer/flyover/flyoverwindow.h"
#include "app/viewer/frames/fieldframe.h"
#include "framework/fieldref.h"

class IKBClient;
class TBasicFieldFrame;
class THTMLViewer;

// Fly-over colours (0x00BBGGRR): those the field itself is shaded in.
inline constexpr int32_t kAuditFlyOverYellow = kFieldShadeAudit;  // a yellow audit mark
inline constexpr int32_t kAuditFlyOverOrange = kFieldShadeCompiler;
inline constexpr int32_t kAttachmentFlyOverGreen = kFieldShadeGreen;

// The audit fly-over: a hint window that keeps the field it speaks of.
class TAuditFlyOverWindow : public TFlyOverWindow {
 public:
  TAuditFlyOverWindow(IKBClient* client, const TQReference& ref, int32_t color);
  IKBClient* Client;
  TQReference FieldRef;
};

// What the field's fly-over shows.
struct TFieldFlyOver {
  enum TKind { None, Audit, Note, Tape } Kind = None;
  std::string Text;   // the audit fly-over's or the note's text
  int32_t Color = 0;  // the window's colour
};

// The fly-over the field shows now (the attachment's tape is the caller's to fetch).
TFieldFlyOver FieldFlyOverOf(THTMLViewer& viewer, const TBasicFieldFrame& field);

// Sets a fly-over window's background (0x00BBGGRR; a palette-relative value counts as its colour).
void SetFlyOverColor(QWidget& window, int32_t color);
