// What a file header asks of the module that created it and of the host
// behind that module. The module object supplies an implementation when it
// creates a header; each operation stands for one chain of interface calls:
//   HostGlobalOptions    IKBModule.GetServices, then IKBServices.GetGlobalOptions
//   ModuleGlobalOptions  IKBModule.GetGlobalOptions
//   FileDatabase         IKBModule.GetServices, then IKBServices.GetFileDatabase
//   IsDataLocked         IKBFormSet.IsDataLocked of the module's form set
// Every one of them is optional: null (or no answer) skips the step that
// needs it. This system's host supplies no global options and no file
// database, so a header normally works without them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/variant.h"

class IKBClient;
class IKBFileHeader;

// The operations of the global options that a header calls.
class THeaderGlobalOptions {
 public:
  virtual void ClientHistoryChanged(IKBClient* client, const std::string& fileName, const std::string& clientText,
                                    int32_t action) = 0;
  virtual bool GetHistoryLogEnabled() = 0;
  // The path of the history log file.
  virtual std::string GetHistoryLogFileName() = 0;
  virtual int32_t GetHistoryLogNumber() = 0;
  virtual Variant GetOptionValue(int32_t option) = 0;

 protected:
  ~THeaderGlobalOptions() = default;
};

// The operation of the host's file database that a header calls.
class THeaderFileDatabase {
 public:
  virtual void UpdateFileHeader(IKBFileHeader* header, int32_t kind, int32_t value, bool flag) = 0;

 protected:
  ~THeaderFileDatabase() = default;
};

class TFileHeaderServices {
 public:
  virtual THeaderGlobalOptions* HostGlobalOptions() = 0;
  virtual THeaderGlobalOptions* ModuleGlobalOptions() = 0;
  virtual THeaderFileDatabase* FileDatabase() = 0;
  virtual std::optional<bool> IsDataLocked(int32_t clientStatus, int32_t efileStatus) = 0;

 protected:
  ~TFileHeaderServices() = default;
};
