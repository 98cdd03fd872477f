// A header held by reference as its users hold it, and stand-ins for the
// module's services that record what the header asks of them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/header/fileheader.h"
#include "platform/com/comptr.h"

// A new header with one reference, released when the holder goes.
class HeldHeader {
 public:
  // Members are initialised in the order of their declaration, so header_ must stay declared ahead
  // of reference_, which is built from it.
  HeldHeader() : header_(new TKBFileHeader), reference_(header_) {}
  TKBFileHeader* operator->() const { return header_; }
  TKBFileHeader& operator*() const { return *header_; }

 private:
  // A plain pointer beside the counted one, because the tests call methods of the concrete class.
  // It owns nothing and is valid as long as reference_ is.
  TKBFileHeader* header_;
  com::ComPtr<IKBFileHeader> reference_;
};

class FakeOptions final : public THeaderGlobalOptions {
 public:
  struct Change {
    // Kept as a plain pointer without a reference, so it may be compared later but not used once
    // the client is gone.
    IKBClient* client;
    std::string fileName;
    std::string clientText;
    int32_t action;
  };

  void ClientHistoryChanged(IKBClient* client, const std::string& fileName, const std::string& clientText,
                            int32_t action) override {
    changes.push_back({client, fileName, clientText, action});
  }
  bool GetHistoryLogEnabled() override { return logEnabled; }
  std::string GetHistoryLogFileName() override { return logFile; }
  int32_t GetHistoryLogNumber() override { return logNumber; }
  Variant GetOptionValue(int32_t option) override {
    // Looking up with find leaves the map as the test set it; an option that was not set answers
    // an empty Variant.
    const auto found = options.find(option);
    return found == options.end() ? Variant() : found->second;
  }

  std::vector<Change> changes;
  bool logEnabled = false;
  std::string logFile;
  int32_t logNumber = 42;
  std::map<int32_t, Variant> options;
};

class FakeDatabase final : public THeaderFileDatabase {
 public:
  struct Update {
    IKBFileHeader* header;
    int32_t kind;
    int32_t value;
    bool flag;
  };
  void UpdateFileHeader(IKBFileHeader* header, int32_t kind, int32_t value, bool flag) override {
    updates.push_back({header, kind, value, flag});
    // The update is recorded before the throw, so a test can see that a failing call was made and
    // with what values.
    if (fail) throw Exception("database offline");
  }

  std::vector<Update> updates;
  bool fail = false;
};

class FakeServices final : public TFileHeaderServices {
 public:
  // Turning a flag off answers null, as if the service were absent, while the fake and what it
  // recorded stay available to the test.
  THeaderGlobalOptions* HostGlobalOptions() override { return hasHostOptions ? &hostOptions : nullptr; }
  THeaderGlobalOptions* ModuleGlobalOptions() override { return hasModuleOptions ? &moduleOptions : nullptr; }
  THeaderFileDatabase* FileDatabase() override { return hasDatabase ? &database : nullptr; }
  std::optional<bool> IsDataLocked(int32_t clientStatus, int32_t efileStatus) override {
    // The answer does not depend on the two codes; they are just recorded. Left unset, locked
    // gives an empty optional, which is neither yes nor no.
    lockQueries.push_back({clientStatus, efileStatus});
    return locked;
  }

  FakeOptions hostOptions;
  FakeOptions moduleOptions;
  FakeDatabase database;
  bool hasHostOptions = true;
  bool hasModuleOptions = true;
  bool hasDatabase = true;
  std::optional<bool> locked;
  std::vector<std::pair<int32_t, int32_t>> lockQueries;
};
