// The long text of a form's additional-information field. The return keeps
// its line breaks as CR alone; the editor shows them as CR LF. A field
// whose group does not exist yet reads as empty, and its first text
// creates the group. The dialog is handed in (qt/additionalinfodialog).
#pragma once

#include <functional>
#include <string>

#include "framework/fieldref.h"

class IKBClient;
class IKBViewer;

// The stored text as the editor shows it: every CR followed by LF.
std::string EditorTextOf(const std::string& stored);
// The editor's text as the return keeps it: every LF removed.
std::string StoredTextOf(const std::string& edited);

// Shows the dialog over Text (in the editor's form); true on OK.
using TAdditionalInfoRunner = std::function<bool(std::string& text)>;

// Edits text field Ref of Client; nothing for a negative form number. A
// changed text is stored and the return worked out again.
void EditAdditionalInformation(IKBClient* client, const TQReference& ref, const TAdditionalInfoRunner& runDialog);

// The additional-information field of the form a viewer shows: its form
// definition's first question reference, of the viewer's copy; a negative
// form when the viewer shows no form or the form has none.
TQReference AdditionalInformationRefOf(IKBViewer* viewer);
