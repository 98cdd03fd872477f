// The main window's commands that print the form in front, the interview's
// and another program's forms and the returns of the interview's page
// action, and file by internet: what they check first and what they pass on.
// The window, printing and filing are reached through IFinishHost, so the
// rules are tested without windows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/print/selection/oneformprint.h"
#include "app/viewer/frames/fieldviewer.h"
#include "app/viewer/view/kbviewer.h"

class IKBClient;
class IKBFile;

// What the user chose in the "Print One Form" dialog.
struct TFormPrintChoice {
  bool Confirmed = false;
  // The pages from 0: the chosen range less one, else the whole form.
  TPageSpan Pages = WholeFormPages();
  int Copies = 1;
};

// One form to print, as the print entry takes it.
struct TFormPrintJob {
  std::int32_t FormNo = 0;
  std::uint16_t Slip = 0;
  // The field-code option of the keys held when the command was chosen.
  std::uint8_t Mode = fcoNone;
  int Copies = 1;
  TPageSpan Pages = WholeFormPages();
  int PrinterIndex = -1;
  std::uint8_t ViewFlags = 0;
};

class IFinishHost {
 public:
  virtual ~IFinishHost() = default;
  // The active viewer keeps its in-place edit; False when its field does
  // not validate. True without a viewer.
  virtual bool CommitField() = 0;
  // The update reminder before printing or filing: False when the user
  // checks for an update first or cancels.
  virtual bool ConfirmUpdateBeforeFiling() = 0;
  // The pre-file warning over the family of Client: False when the user stops.
  virtual bool CheckAuditBeforeOutput(IKBClient& client) = 0;
  // The print selection of the family of Client, then the print run; True
  // when a run printed.
  virtual bool PrintReturns(IKBClient& client) = 0;
  // The position of the viewer of the tab in front; none without one.
  virtual std::optional<TPagePosition> FrontViewPosition() = 0;
  virtual TFormPrintChoice AskFormPrint() = 0;
  virtual int PrinterIndex() = 0;
  virtual void PrintOneForm(IKBClient& client, const TFormPrintJob& job) = 0;
  virtual void ShowInformation(const std::string& text) = 0;
  // The "File by Internet" dialog over File, shown modally.
  virtual void ShowFileByInternet(IKBFile& file) = 0;
};

class TFinishCommands {
 public:
  explicit TFinishCommands(IFinishHost& host) : host_(host) {}

  // The form in front, with the modifiers held when the command was chosen.
  void FormPrint(IKBClient* client, bool shiftHeld, bool ctrlHeld);
  // The File by Internet dialog, after the update reminder and the pre-file
  // warning over the first client.
  void FileByInternet(IKBFile* file);
  // The interview's "print the return" page action: the returns of the
  // file's first client; True when they printed.
  bool PrintFileReturns(IKBFile* file);
  // The interview tab's "&Print": the form of the interview's location,
  // through the "Print One Form" dialog, all of its pages.
  void PrintLocationForm(IKBClient* client, const TPagePosition& location, bool shiftHeld, bool ctrlHeld);
  // A form another program asks the window to print: after the edit in
  // front is kept, once, all of its pages, each on its category's printer,
  // with the field-code option and view flags it gives, without a dialog.
  void PrintAskedForm(IKBClient* client, const TPagePosition& position, std::uint8_t mode);
  // The audit pop-up's "Print": the form set's audit form, once, on the
  // default printer, when the client allows printing from the window.
  void PrintAuditForm(IKBClient* client);

 private:
  IFinishHost& host_;
};
