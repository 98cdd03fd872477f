// The main window's File by internet: what it checks first (the update
// reminder, the pre-file warning) before the filing dialog. The window,
// the warning and filing are reached through IFinishHost, so the rules are
// tested without windows.
#pragma once

class IKBClient;
class IKBFile;

class IFinishHost {
 public:
  virtual ~IFinishHost() = default;
  // The update reminder before printing or filing: False when the user
  // checks for an update first or cancels.
  virtual bool ConfirmUpdateBeforeFiling() = 0;
  // The pre-file warning over the family of Client: False when the user stops.
  virtual bool CheckAuditBeforeOutput(IKBClient& client) = 0;
  // The "File by Internet" dialog over File, shown modally.
  virtual void ShowFileByInternet(IKBFile& file) = 0;
};

class TFinishCommands {
 public:
  explicit TFinishCommands(IFinishHost& host) : host_(host) {}

  // The File by Internet dialog, after the update reminder and the pre-file
  // warning over the first client.
  void FileByInternet(IKBFile* file);

 private:
  IFinishHost& host_;
};
