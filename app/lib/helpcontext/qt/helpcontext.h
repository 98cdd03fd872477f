// A control's help context for F1: a property of the widget (or of a menu
// item), read from the focused control up through its parents within its
// window.
#pragma once

#include <QVariant>
#include <QWidget>
#include <cstdint>
#include <initializer_list>
#include <utility>

inline constexpr char kHelpContextProperty[] = "helpContext";

inline void SetHelpContext(QObject& control, std::int32_t context) {
  control.setProperty(kHelpContextProperty, context);
}

// Each control with its context.
inline void SetHelpContexts(std::initializer_list<std::pair<QObject*, std::int32_t>> contexts) {
  for (const auto& [control, context] : contexts) SetHelpContext(*control, context);
}

// The control's own context; 0 for none.
inline std::int32_t OwnHelpContext(const QObject& control) { return control.property(kHelpContextProperty).toInt(); }

// The context of the widget or of its nearest parent in the same window
// that has one; 0 for none.
inline std::int32_t HelpContextOf(const QWidget* widget) {
  for (; widget != nullptr; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
    if (const std::int32_t context = OwnHelpContext(*widget); context != 0) return context;
  }
  return 0;
}
