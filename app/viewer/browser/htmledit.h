// THTMLEdit: the browser's one in-place editor. The focused field frame
// places it over its text area and configures it for the field; the editor
// keeps the frame it edits, asks it before an editing command may change a
// read-only value (the automatic override), copies the field's reference
// text, turns a second click soon after the one that gave the focus into a
// double click and maps the ditto and keypad-plus keys of number fields.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/lib/entry/qt/editwidget.h"

class TFieldFrame;
class THTMLViewer;

// The form the editor's model belongs to. It is made before the widget and
// marked as loading, so the model's window is made before the editor joins
// the browser's controller.
struct THTMLEditForm {
  THTMLEditForm() { EditForm.SetLoading(true); }
  TKBForm EditForm;
};

class THTMLEdit : private THTMLEditForm, public TEditWidget {
 public:
  // Virtual-key codes the editor maps itself.
  static constexpr std::uint8_t kDittoKey = 0xC0;
  static constexpr std::uint8_t kEqualsKey = 0xBB;
  static constexpr std::uint16_t kDittoCommand = 99;
  static constexpr const char* kOverrideSound = "OVERRIDECLICK";

  // The editor joins the browser's controller.
  THTMLEdit(TKBController& controller, THTMLViewer& viewer, QWidget* parent);

  // The field frame being edited (not owned); null until the first focus
  // and after the page is rebuilt.
  TFieldFrame* Frame = nullptr;
  // A left click on the focused frame sets it to the click's time plus the
  // double-click interval; a press before it counts as a double click.
  std::uint64_t ClickDeadline = 0;

  // What the editor asks of its owner: posting the frame with a flag word
  // (true when the value counts as entered), playing a named sound without
  // waiting, the locked-return check of a refused edit, the ditto command
  // and the keypad-plus message of number fields.
  std::function<bool(TFieldFrame&, std::uint32_t flags)> PostFrame;
  std::function<void(const std::string& sound)> PlaySound;
  std::function<void()> OnLockedCheck;
  std::function<void()> OnEqualsKey;
  // Keys that move between fields or leave the page go to the browser
  // (true when it took the key); the focus going to another widget is told.
  std::function<bool(QKeyEvent& key)> OnNavigationKey;
  std::function<void(QWidget* next)> OnFocusLost;

  // May a read-only value be edited now (the field's automatic override)?
  // Allowed comes in as the entry control's default (true for a paste).
  void AllowReadOnlyEdit(bool& allow);
  // The field's reference text (its alias), empty without a frame.
  std::string CopyText() const;
  // The clock the click deadline compares with (milliseconds; tests set it).
  std::function<std::uint64_t()> Now;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  THTMLViewer& viewer_;
};
