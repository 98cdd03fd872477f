// A return of one or two clients whose audit lists the test fills: each
// client answers its name, its list, its spouse and file, and whether it
// has messages of some categories the way the module's client does (an
// entry on a field the preparer signed off does not count).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/auditfilter.h"
#include "framework/auditlist.h"
#include "framework/module/testing/stubclient.h"
#include "framework/module/testing/stubfile.h"
#include "framework/object.h"
#include "framework/stream.h"

class FakeAuditClient : public StubClient {
 public:
  explicit FakeAuditClient(std::string name) : name_(std::move(name)) {}

  // An entry of that category whose field carries that review mark.
  void AddEntry(std::uint8_t category, const std::string& text, std::int32_t reviewMark = 0) {
    auto* entry = NewRecord<TAuditRef>();
    entry->Category = category;
    entry->Text = text;
    entry->SignOff = reviewMark;
    list_.Insert(entry);
  }

  std::string GetClientName() override { return name_; }
  TAuditList* GetAuditList() override { return &list_; }
  std::int16_t GetAuditCategories() override { return -1; }
  bool HasNoAuditMessages(std::int32_t categories) override {
    constexpr std::int32_t kPreparerSignOff = 2;
    for (std::int32_t i = 0; i < list_.Count(); ++i)
      if (GetAuditRefState(list_.Entry(i), categories, 0xFFFF, kPreparerSignOff) == kAuditShown) return false;
    return true;
  }
  // The heading names the category; the text is the entry's own.
  void GetAuditDetails(const TAuditRef& audit, std::string& heading, std::int16_t, std::int32_t, std::string& name,
                       std::string& location) override {
    const TAuditRef* entry = &audit;
    heading = "Cat" + std::to_string(entry->Category);
    name = entry->Text;
    location.clear();
  }
  IKBClient* GetSpouse() override { return spouse; }
  IKBFile* GetFile() override { return file; }

  IKBClient* spouse = nullptr;
  IKBFile* file = nullptr;

 private:
  std::string name_;
  TAuditList list_;
};

class FakeAuditReturn : public StubFile {
 public:
  explicit FakeAuditReturn(bool withSpouse = false, std::string name = "Alexandra Quinton")
      : taxpayer(std::move(name)) {
    taxpayer.file = this;
    if (withSpouse) {
      spouse_ = std::make_unique<FakeAuditClient>("Bernard Quinton");
      spouse_->file = this;
      spouse_->spouse = &taxpayer;
      taxpayer.spouse = spouse_.get();
    }
  }
  IKBClient* GetClient() override { return &taxpayer; }
  IKBClient* GetSpouse() override { return spouse_.get(); }
  // The file alone unless the test names a family.
  void GetFamilyFiles(std::vector<IKBFileHeader*>& files) override {
    files = family;
    if (files.empty()) files.push_back(this);
  }
  std::vector<IKBFileHeader*> family;
  FakeAuditClient& Spouse() { return *spouse_; }

  FakeAuditClient taxpayer;

 private:
  std::unique_ptr<FakeAuditClient> spouse_;
};
