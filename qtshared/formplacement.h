// The placement of windows and tool bars kept in a registry section between
// runs, and enabling a control with everything inside it.
//
// A form's section: "Create" (it existed), "Visible", "State" (0 normal,
// 1 minimised, 2 maximised), "Left", "Top", "Width", "Height" (the normal
// bounds), "MaxLeft", "MaxTop" (minimised or maximised only), "MaxWidth",
// "MaxHeight" (maximised only). A tool bar's section: "Visible" and
// "CaptionState" (0 no captions, 1 beside the images, 2 below them).
#pragma once

#include <QList>
#include <QRect>
#include <string>

class QToolBar;
class QWidget;
class TRegIniFile;

// Without a form, writes only "Create" False.
void SaveFormPlacement(QWidget* form, TRegIniFile& iniFile, const std::string& section);
// The stored "Create"; when True, the form takes the stored bounds and state
// and is shown when ForceVisible or the stored "Visible" says so. A maximised
// form is maximised on the screen that holds its stored maximised bounds.
// The normal bounds are brought onto a screen (OnAScreen), so the form
// restored from minimised or maximised shows there with its title bar.
bool RestoreFormPlacement(QWidget* form, TRegIniFile& iniFile, const std::string& section, bool forceVisible);
// The stored bounds and state put on the form as RestoreFormPlacement puts
// them, without showing or hiding it: a window built hidden then shows once,
// already in its place. False, and the form left as it is, when no
// placement is stored ("Create" False).
bool ApplyFormPlacement(QWidget* form, TRegIniFile& iniFile, const std::string& section);

// The form's centre on the primary screen's work area (a dialog's place
// until a placement is stored).
void CentreOnScreen(QWidget* form);

// Bounds of a window's inside that lie on a screen: within the work area of
// the screen that holds most of them (the first when none does), moved and
// if need be shrunk so that titleBar pixels above them, for the window's
// title bar, stay inside it too.
QRect BoundsOnScreen(const QRect& bounds, const QList<QRect>& workAreas, int titleBar);
// The form's normal bounds brought onto one of the screens.
void OnAScreen(QWidget* form);

void SaveToolBar(QToolBar* toolBar, TRegIniFile& iniFile, const std::string& section);
// Missing values keep the bar's current visibility and caption mode.
void RestoreToolBar(QToolBar* toolBar, TRegIniFile& iniFile, const std::string& section);
int GetToolBarCaptionMode(const QToolBar* toolBar);
void SetToolBarCaptionMode(QToolBar* toolBar, int mode);

// Enabled on the control and every control inside it; a group box also
// shows its title in window text or, disabled, in grey.
void EnableControls(QWidget* control, bool enabled);
