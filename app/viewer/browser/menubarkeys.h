// TMenuBarKeys: the menu bar takes the keyboard while its menus are walked
// with keys (Alt, Alt with a menu's letter): the field that had the keys
// stays focused, as it does under a pop-up, so that the Edit menu offers
// what the field's keys do. The field is left only when the keys go on from
// the menu bar to another widget, not when they come back to it.
#pragma once

#include <QMetaObject>
#include <functional>

class QFocusEvent;
class QWidget;

class TMenuBarKeys {
 public:
  TMenuBarKeys() = default;
  ~TMenuBarKeys();
  TMenuBarKeys(const TMenuBarKeys&) = delete;
  TMenuBarKeys& operator=(const TMenuBarKeys&) = delete;

  // Whether Owner lost the focus to the menu bar; then Left is called with
  // the next widget once the keys go on to one outside Owner.
  bool Watch(const QFocusEvent& event, QWidget& owner, std::function<void(QWidget* next)> left);
  // Whether the menu bar holds the keys that were Owner's.
  bool Holding() const { return static_cast<bool>(watching_); }

 private:
  void Stop();
  QMetaObject::Connection watching_;
};
