// The print feature's commands in the window's command table, by name: the
// feature adds them. Form > Print is mirrored on the window's tool bar and
// run by the window's print key and the schedule pages' print; the others
// features run by name: the printing of the open return, of a form at a
// place (the interview's location, a form another program asks for, with
// its field-code option) and of the audit form.
#pragma once

inline constexpr char kFilePrintCommand[] = "AFilePrint";
inline constexpr char kFilePrintSetupCommand[] = "AFilePrintSetup";
inline constexpr char kFormPrintCommand[] = "AFormPrint";
inline constexpr char kFormPrintFieldCodesCommand[] = "AFormPrintFieldCodes";
inline constexpr char kPrintOpenReturnCommand[] = "AFinishPrintReturn";
inline constexpr char kPrintLocationFormCommand[] = "AFinishPrintLocationForm";
inline constexpr char kPrintAskedFormCommand[] = "AFinishPrintAskedForm";
inline constexpr char kPrintAuditFormCommand[] = "AFinishPrintAuditForm";
