// A menu that shows the status tips of its disabled commands too. A menu
// shows the tips of the commands it can highlight, which are the enabled
// ones; a disabled command whose tip says what would enable it keeps that
// tip to itself unless the menu is told to show it.
#pragma once

class QMenu;

// The tip of a disabled command under the mouse goes to the status bar of
// the menu's window, and is cleared once the mouse leaves that command.
void ShowDisabledStatusTips(QMenu& menu);
