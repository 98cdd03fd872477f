// The field commands of a page view as the main window, the guided
// interview's task list and the interview pop-up offer them: the memo
// (without the review group), the adding tape and the form's additional
// information.
#pragma once

#include <string>

class IKBClient;
class IKBViewer;
class QWidget;

// The memo of the viewer's focused field.
void EditAttachMemo(IKBViewer* viewer);
// The tape of the viewer's focused field, with descriptions; an empty
// caption leaves the dialog's own ("Tape").
void EditAttachTape(IKBViewer* viewer, const std::string& caption);
// The additional information of the form the viewer shows, of the viewer's
// client; nothing when the form has none.
void EnterAdditionalInformation(QWidget* owner, IKBViewer* viewer);
