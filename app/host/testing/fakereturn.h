// A small return for the features' tests: clients that keep their information
// items and history in the framework's own record, and a file that counts
// its recalculations and records the sums handed to its import hook.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "framework/header/clientinfo.h"
#include "framework/module/testing/stubclient.h"
#include "framework/module/testing/stubfile.h"
#include "framework/stream.h"
#include "framework/variantarray.h"

// Lets a test set up a return and read back what the tested code did to it. FakeClient keeps its
// locked flag, status and history in Info, so a change made through one method shows in the
// others, while its remaining answers come from public fields the test fills in. FakeFile hands
// out the clients given to Hold and keeps counts and sums for the test to check. The two refer to
// each other by raw pointers that neither deletes, so the test must keep both alive while either
// is used.
class FakeClient : public StubClient {
 public:
  explicit FakeClient(std::string name) : name_(std::move(name)) {}

  TClientInformation Info{nullptr};
  std::string Reference;
  bool NoAuditMessages = true;
  std::string PrintBlock;
  std::int32_t SessionTime = 0;
  std::string PendingComment;
  IKBFile* File = nullptr;
  IKBFormSet* FormSet = nullptr;
  IKBClient* Spouse = nullptr;

  std::string GetClientName() override { return name_; }
  std::string GetReferenceText() override { return Reference; }
  // The pointer leads into Info itself, so a caller writing ciDataLocked through it changes what
  // GetLocked answers.
  TKBVariant* GetInformationValue(std::int32_t item) override { return &Info.Item(item); }
  bool HasNoAuditMessages(std::int32_t) override { return NoAuditMessages; }
  WordBool GetLocked() override { return Info.Item(ciDataLocked).GetBoolean() ? kWordTrue : kWordFalse; }
  void SetLocked(WordBool value) override { Info.Item(ciDataLocked).SetBoolean(value != 0); }
  // As the module does: a completed return is locked.
  void Set_ClientStatus(std::int32_t value) override {
    Info.Item(ciClientStatus).SetInteger(value);
    // Any status but csCompleted unlocks the client, even one locked earlier through SetLocked.
    Info.Item(ciDataLocked).SetBoolean(value == csCompleted);
  }
  void Set_Preparer(const std::u16string&) override {}
  void Set_Partner(const std::u16string&) override {}
  IKBFile* GetFile() override { return File; }
  IKBClient* GetSpouse() override { return Spouse; }
  IKBFormSet* GetFormSet() override { return FormSet; }
  TKBCollection* GetHistoryRecords() override { return &Info.History(); }
  void AddHistoryOfPreparer(std::uint8_t action, std::int32_t tag, const std::string& text, double when) override {
    auto record = MakeRecord<TClientHistoryRecord>();
    *record = TClientHistoryRecord{action, when, "", text, 0, tag};
    // The record is moved into the history and must not be used here afterwards.
    Info.History().Insert(std::move(record));
  }
  std::string GetHistoryComment() override { return PendingComment; }
  void SetHistoryComment(const std::string& text) override { PendingComment = text; }
  std::int32_t Get_SessionTime() override { return SessionTime; }
  std::string GetPrintBlockMessage(std::int32_t) override { return PrintBlock; }

 private:
  std::string name_;
};

class FakeFile : public StubFile {
 public:
  FakeClient* Client = nullptr;
  FakeClient* Spouse = nullptr;
  std::vector<IKBFileHeader*> Family;  // the file alone when empty
  int Recalculations = 0;
  int Notices = 0;
  bool TakesSums = false;
  std::vector<std::tuple<std::int32_t, bool, double>> Sums;

  // Binds the clients to this file.
  void Hold(FakeClient* client, FakeClient* spouse = nullptr) {
    Client = client;
    Spouse = spouse;
    // The spouse may be null. Only File is set: a client's own Spouse, which its GetSpouse
    // answers, is left to the test.
    for (FakeClient* each : {client, spouse}) {
      if (each) each->File = this;
    }
  }

  void Recalculate() override { ++Recalculations; }
  IKBClient* GetClient() override { return Client; }
  IKBClient* GetSpouse() override { return Spouse; }
  void GetFamilyFiles(std::vector<IKBFileHeader*>& files) override {
    if (Family.empty()) return StubFile::GetFamilyFiles(files);
    // Replaces the caller's list; this file is in it only if the test put it in Family.
    files = Family;
  }
  bool SpareHookA(std::int32_t target, bool first, double amount) override {
    // Recorded before the answer, so a sum refused with TakesSums false still adds an entry.
    Sums.emplace_back(target, first, amount);
    return TakesSums;
  }
  void NotifyChanged(intptr_t) override { ++Notices; }
};
