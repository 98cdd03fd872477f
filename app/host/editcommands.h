// The Edit commands on a field in the window's command table, by name: the
// window's Edit menu and the interview pop-up's own actions on its field
// use the same names.
#pragma once

#include "app/host/commandtext.h"

inline constexpr char kEditUndoCommand[] = "AEditUndo";
inline constexpr char kEditRedoCommand[] = "AEditRedo";
inline constexpr char kEditCutCommand[] = "AEditCut";
inline constexpr char kEditCopyCommand[] = "AEditCopy";
inline constexpr char kEditPasteCommand[] = "AEditPaste";
inline constexpr char kEditOverrideCommand[] = "AEditOverride";
inline constexpr char kEditFormatOverrideCommand[] = "AEditFormatoverride";
inline constexpr char kEditMemoCommand[] = "AEditAttachMemo";
inline constexpr char kEditAdditionCommand[] = "AEditAttachTape";
inline constexpr char kEditAdditionalInfoCommand[] = "AEditAdditionalInformation";
inline constexpr char kEditInsertRowCommand[] = "AEditInsertRow";
inline constexpr char kEditDeleteRowCommand[] = "AEditDeleteRow";
inline constexpr char kEditInsertColumnCommand[] = "AEditInsertColumn";
inline constexpr char kEditDeleteColumnCommand[] = "AEditDeleteColumn";
// The rows and columns of the focused field's table, as the Edit menu, the
// viewers' pop-up and the interview's pop-up show them.
inline constexpr TCommandText kInsertRowText{kEditInsertRowCommand, "Insert ro&w",
                                             "Insert a row in the table at the cursor position"};
inline constexpr TCommandText kDeleteRowText{kEditDeleteRowCommand, "D&elete row",
                                             "Delete the current row from a table"};
inline constexpr TCommandText kInsertColumnText{kEditInsertColumnCommand, "Insert co&lumn",
                                                "Insert a column in a table"};
inline constexpr TCommandText kDeleteColumnText{kEditDeleteColumnCommand, "Delete colum&n",
                                                "Delete the current column from a table"};
inline constexpr char kReviewNoMarkingCommand[] = "AEditNoFieldMarking";
inline constexpr char kReviewSignOffCommand[] = "AEditSignOff";
inline constexpr char kReviewProvisionalCommand[] = "AEditProvisional";
inline constexpr char kReviewCorrectionCommand[] = "AEditCorrectionRequired";
