#include "qtshared/formplacement.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QWidget>
#include <algorithm>

#include "base/regini.h"

namespace {

enum PlacementState { kNormal = 0, kMinimized = 1, kMaximized = 2 };

int StateOf(const QWidget* form) {
  if (form->isMinimized()) return kMinimized;
  if (form->isMaximized()) return kMaximized;
  return kNormal;
}

void WriteBounds(TRegIniFile& iniFile, const std::string& section, const QRect& bounds) {
  iniFile.WriteInteger(section, "Left", bounds.x());
  iniFile.WriteInteger(section, "Top", bounds.y());
  iniFile.WriteInteger(section, "Width", bounds.width());
  iniFile.WriteInteger(section, "Height", bounds.height());
}

// The farthest a stored corner may lie from the desktop's origin, and the
// largest stored size: beyond any desktop, yet far enough inside the
// integers that no edge worked out from them overflows.
constexpr int kFarthestStoredCorner = 1000000;
constexpr int kLargestStoredSize = 1000000;

// The four bounds named, each read with the default's own as its default;
// the default when any stored one is no window's (the hive is outside bytes).
QRect ReadStoredBounds(TRegIniFile& iniFile, const std::string& section, const char* const (&names)[4],
                       const QRect& fallback) {
  const int left = iniFile.ReadInteger(section, names[0], fallback.x());
  const int top = iniFile.ReadInteger(section, names[1], fallback.y());
  const int width = iniFile.ReadInteger(section, names[2], fallback.width());
  const int height = iniFile.ReadInteger(section, names[3], fallback.height());
  const auto corner = [](int at) { return at >= -kFarthestStoredCorner && at <= kFarthestStoredCorner; };
  const auto size = [](int extent) { return extent >= 0 && extent <= kLargestStoredSize; };
  if (!corner(left) || !corner(top) || !size(width) || !size(height)) return fallback;
  return QRect(left, top, width, height);
}

QRect ReadBounds(TRegIniFile& iniFile, const std::string& section, const QRect& current) {
  return ReadStoredBounds(iniFile, section, {"Left", "Top", "Width", "Height"}, current);
}

// Where a maximised window stands when nothing is stored: its sizing frame
// just off the screen's top-left corner, so its inside starts at the corner.
QPoint DefaultMaximisedPosition(const QWidget* form) {
  const QRect frame = form->frameGeometry();
  const QRect inside = form->geometry();
  return QPoint(-(inside.left() - frame.left()), -(frame.bottom() - inside.bottom()));
}

QRect ReadMaximisedBounds(TRegIniFile& iniFile, const std::string& section, const QWidget* form) {
  return ReadStoredBounds(iniFile, section, {"MaxLeft", "MaxTop", "MaxWidth", "MaxHeight"},
                          QRect(DefaultMaximisedPosition(form), form->size()));
}

// The window system gives a maximised window its bounds (moving or sizing it
// ends the maximised state, and maximising it again would take those bounds
// as its normal ones), so the stored maximised bounds choose the screen it is
// maximised on: the one holding their centre, else the form's own.
void MaximiseOnItsScreen(QWidget* form, const QRect& maximised) {
  QScreen* screen = QGuiApplication::screenAt(maximised.center());
  if (screen != nullptr && screen != form->screen()) form->setScreen(screen);
  form->setWindowState(Qt::WindowMaximized);
}

// The bounds a window returns to when it is neither minimised nor maximised.
QRect NormalBounds(const QWidget* form) {
  const QRect normal = form->normalGeometry();
  return normal.isValid() ? normal : form->geometry();
}

// The height of the window's title bar above its inside: the frame's, once
// the window system has framed the window, else the style's.
int TitleBarHeight(const QWidget* form) {
  const int framed = form->geometry().top() - form->frameGeometry().top();
  return framed > 0 ? framed : form->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, form);
}

int64_t Area(const QRect& rect) { return rect.isEmpty() ? 0 : int64_t{rect.width()} * rect.height(); }

}  // namespace

QRect BoundsOnScreen(const QRect& bounds, const QList<QRect>& workAreas, int titleBar) {
  if (workAreas.isEmpty()) return bounds;
  QRect area = workAreas.front();
  int64_t most = 0;
  for (const QRect& candidate : workAreas) {
    const int64_t shared = Area(candidate.intersected(bounds));
    if (shared > most) most = shared, area = candidate;
  }
  // The room for the window's inside: the work area less its title bar.
  const QRect room = area.adjusted(0, std::min(std::max(titleBar, 0), area.height() - 1), 0, 0);
  QRect placed(bounds.topLeft(), bounds.size().boundedTo(room.size()));
  if (most == 0) placed.moveCenter(room.center());
  placed.moveLeft(std::clamp(placed.left(), room.left(), room.right() + 1 - placed.width()));
  placed.moveTop(std::clamp(placed.top(), room.top(), room.bottom() + 1 - placed.height()));
  return placed;
}

void OnAScreen(QWidget* form) {
  QList<QRect> workAreas;
  for (const QScreen* screen : QGuiApplication::screens()) workAreas.push_back(screen->availableGeometry());
  const QRect normal = NormalBounds(form);
  const QRect placed = BoundsOnScreen(normal, workAreas, TitleBarHeight(form));
  if (placed == normal) return;
  if (form->windowState() == Qt::WindowNoState) {
    form->setGeometry(placed);
    return;
  }
  // A minimised or maximised window keeps its state; its normal bounds
  // become those it is restored to.
  const Qt::WindowStates state = form->windowState();
  form->setWindowState(Qt::WindowNoState);
  form->setGeometry(placed);
  form->setWindowState(state);
}

void SaveFormPlacement(QWidget* form, TRegIniFile& iniFile, const std::string& section) {
  iniFile.WriteBool(section, "Create", form != nullptr);
  if (!form) return;
  const int state = StateOf(form);
  iniFile.WriteBool(section, "Visible", form->isVisible());
  iniFile.WriteInteger(section, "State", state);
  if (state == kNormal) {
    WriteBounds(iniFile, section, form->geometry());
    return;
  }
  WriteBounds(iniFile, section, NormalBounds(form));
  iniFile.WriteInteger(section, "MaxLeft", form->x());
  iniFile.WriteInteger(section, "MaxTop", form->y());
  if (state == kMaximized) {
    iniFile.WriteInteger(section, "MaxWidth", form->width());
    iniFile.WriteInteger(section, "MaxHeight", form->height());
  }
}

namespace {

// The stored normal bounds brought onto a screen, so a minimised or
// maximised window returns to them; answers the stored state.
int PlaceNormalBounds(QWidget* form, TRegIniFile& iniFile, const std::string& section) {
  const int state = iniFile.ReadInteger(section, "State", kNormal);
  const QRect normal = ReadBounds(iniFile, section, NormalBounds(form));
  form->setWindowState(Qt::WindowNoState);
  form->setGeometry(normal);
  OnAScreen(form);
  return state;
}

void PlaceInState(QWidget* form, TRegIniFile& iniFile, const std::string& section, int state) {
  if (state == kMaximized) {
    MaximiseOnItsScreen(form, ReadMaximisedBounds(iniFile, section, form));
  } else {
    form->setWindowState(state == kMinimized ? Qt::WindowMinimized : Qt::WindowNoState);
  }
}

}  // namespace

bool ApplyFormPlacement(QWidget* form, TRegIniFile& iniFile, const std::string& section) {
  if (!iniFile.ReadBool(section, "Create", false)) return false;
  PlaceInState(form, iniFile, section, PlaceNormalBounds(form, iniFile, section));
  return true;
}

bool RestoreFormPlacement(QWidget* form, TRegIniFile& iniFile, const std::string& section, bool forceVisible) {
  if (!iniFile.ReadBool(section, "Create", false)) return false;
  const bool visible = forceVisible || iniFile.ReadBool(section, "Visible", false);
  const int state = PlaceNormalBounds(form, iniFile, section);
  if (!visible) {
    form->hide();
    return true;
  }
  PlaceInState(form, iniFile, section, state);
  form->show();
  return true;
}

int GetToolBarCaptionMode(const QToolBar* toolBar) {
  switch (toolBar->toolButtonStyle()) {
    case Qt::ToolButtonIconOnly: return 0;
    case Qt::ToolButtonTextBesideIcon: return 1;
    default: return 2;
  }
}

void SetToolBarCaptionMode(QToolBar* toolBar, int mode) {
  toolBar->setToolButtonStyle(mode == 0   ? Qt::ToolButtonIconOnly
                              : mode == 1 ? Qt::ToolButtonTextBesideIcon
                                          : Qt::ToolButtonTextUnderIcon);
}

void CentreOnScreen(QWidget* form) {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    form->move(screen->availableGeometry().center() - form->rect().center());
}

void SaveToolBar(QToolBar* toolBar, TRegIniFile& iniFile, const std::string& section) {
  // Whether the bar is shown with its window, which may itself be hidden.
  iniFile.WriteBool(section, "Visible", !toolBar->isHidden());
  iniFile.WriteInteger(section, "CaptionState", GetToolBarCaptionMode(toolBar));
}

void RestoreToolBar(QToolBar* toolBar, TRegIniFile& iniFile, const std::string& section) {
  toolBar->setVisible(iniFile.ReadBool(section, "Visible", !toolBar->isHidden()));
  SetToolBarCaptionMode(toolBar, iniFile.ReadInteger(section, "CaptionState", GetToolBarCaptionMode(toolBar)));
}

void EnableControls(QWidget* control, bool enabled) {
  control->setEnabled(enabled);
  if (auto* groupBox = qobject_cast<QGroupBox*>(control)) {
    QPalette palette = groupBox->palette();
    palette.setColor(QPalette::WindowText, enabled ? palette.color(QPalette::Active, QPalette::WindowText)
                                                   : palette.color(QPalette::Disabled, QPalette::WindowText));
    groupBox->setPalette(palette);
  }
  for (QWidget* child : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) EnableControls(child, enabled);
}
