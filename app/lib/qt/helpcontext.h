// A control's help context for F1: a property of the widget, read from the
// focused control up through its parents within its window.
#pragma once

#include <QVariant>
#include <QWidget>
#include <cstdint>
#include <initializer_list>
#include <utility>

inline constexpr char kHelpContextProperty[] = "helpContext";

inline void SetHelpContext(QWidget& widget, std::int32_t context) { widget.setProperty(kHelpContextProperty, context); }

// Each control with its context.
inline void SetHelpContexts(std::initializer_list<std::pair<QWidget*, std::int32_t>> contexts) {
  for (const auto& [control, context] : contexts) SetHelpContext(*control, context);
}

// The context of the widget or of its nearest parent in the same window
// that has one; 0 for none.
inline std::int32_t HelpContextOf(const QWidget* widget) {
  for (; widget != nullptr; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
    const std::int32_t context = widget->property(kHelpContextProperty).toInt();
    if (context != 0) return context;
  }
  return 0;
}
