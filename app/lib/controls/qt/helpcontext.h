// The help context a control carries for F1: a widget property that the
// windows set on their controls and their help handlers read.
#pragma once

class QWidget;

inline constexpr char kHelpContextProperty[] = "helpContext";

void SetHelpContext(QWidget& widget, int context);

// The context F1 asks for from Widget: its own, else that of the nearest
// widget around it in its window that has one; 0 when none has.
int HelpContextOf(const QWidget* widget);
