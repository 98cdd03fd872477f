// The clipboard format of a whole form's data ("KB Form"), registered once
// by the viewer unit and used by the viewer's copy and paste of forms.
#pragma once

// The MIME format of a whole form's data on the clipboard.
inline constexpr char kFormClipboardFormat[] = "application/x-qt-windows-mime;value=\"KB Form\"";
