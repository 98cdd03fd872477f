// The main window's commands that print one form (the form in front, the
// interview's, another program's and the audit form) and the returns of
// the interview's page action: what they check first and the request each
// passes on. The window and the printing are reached through
// IFormPrintHost, so the rules are tested without windows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/print/run/formprintrequest.h"
#include "app/viewer/view/kbviewer.h"

class IKBClient;
class IKBFile;

class IFormPrintHost {
 public:
  virtual ~IFormPrintHost() = default;
  // The active viewer keeps its in-place edit; False when its field does
  // not validate. True without a viewer.
  virtual bool CommitField() = 0;
  // The print selection of the family of Client, then the print run; True
  // when a run printed.
  virtual bool PrintReturns(IKBClient& client) = 0;
  // The position of the viewer of the tab in front; none without one.
  virtual std::optional<TPagePosition> FrontViewPosition() = 0;
  // "Print One Form": the request with the user's pages, copies and
  // printer; nullopt when cancelled.
  virtual std::optional<TFormPrintRequest> AskFormPrint(const TFormPrintRequest& request) = 0;
  virtual void PrintOneForm(IKBClient& client, const TFormPrintRequest& request) = 0;
  virtual void ShowInformation(const std::string& text) = 0;
};

class TFormPrintCommands {
 public:
  explicit TFormPrintCommands(IFormPrintHost& host) : host_(host) {}

  // The form in front, with the modifiers held when the command was chosen.
  void FormPrint(IKBClient* client, bool shiftHeld, bool ctrlHeld);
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
  IFormPrintHost& host_;
};

// The request for the whole form at Position, once, each page on its
// category's printer, with the field-code option Mode.
TFormPrintRequest FormAt(const TPagePosition& position, std::uint8_t mode);
