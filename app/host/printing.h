// The printing the print feature offers the other features and the window
// through the host (IFeatureHost::Offer), as it offers its pre-file
// warning: the interview's "print the return" page action and its Print,
// the audit pop-up's Print and a form another program asks the window to
// print. Each failure is thrown to the caller's command guard.
#pragma once

#include <QApplication>
#include <cstdint>

#include "app/viewer/view/kbviewer.h"

// The keys held as a form's print was chosen, which choose how its fields
// are marked (its field-code option).
struct TPrintKeys {
  bool Shift = false;
  bool Ctrl = false;
};

// The keys held now, as a menu item, a key or a button that prints is
// chosen.
inline TPrintKeys HeldPrintKeys() {
  const Qt::KeyboardModifiers held = QApplication::queryKeyboardModifiers();
  return {held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier)};
}

class IPrinting {
 public:
  virtual ~IPrinting() = default;
  // The returns of the open file's first client, through the print
  // selection and the print run; True when a run printed.
  virtual bool PrintOpenReturn() = 0;
  // The form at Location of the client in front, all of its pages, through
  // "Print One Form".
  virtual void PrintLocationForm(const TPagePosition& location, TPrintKeys held) = 0;
  // A form of the client in front another program asks for: after the edit
  // in front is kept, once, with the field-code option it gives, without a
  // dialog.
  virtual void PrintAskedForm(const TPagePosition& position, std::uint8_t fieldCodeOption) = 0;
  // The form set's audit form of the client in front, once.
  virtual void PrintAuditForm() = 0;
};
