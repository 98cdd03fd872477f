// A new return of the real calculation module for the field dialogs'
// tests, with fields named as the return calculator names them
// ("SA100.R[3]"), read back through the client, and saved and reopened.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/viewer/shot/shotreturn.h"
#include "framework/amount.h"
#include "framework/eval/fieldresolver.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/module/isinglegroup.h"
#include "module/testing/modulepath.h"

class TFieldReturn {
 public:
  TFieldReturn() : folder_(MakeFolder()), ret_(ModuleLibraryPath()) { ret_.Open(""); }
  ~TFieldReturn() { std::filesystem::remove_all(folder_); }

  IKBClient* Client() const { return ret_.Client(); }
  IKBFile* File() const { return ret_.File(); }

  TQReference Ref(const std::string& text) const {
    StructureFieldResolver resolver(*ret_.FormSet()->GetDataStructure());
    std::int32_t position = 1;
    TFieldDictionaryItem* alias = nullptr;
    TQReference reference{};
    resolver.ResolveFieldReference(nullptr, text, position, alias, true, nullptr, reference);
    return reference;
  }
  bool HasGroup(const TQReference& ref) const { return Client()->GetFieldGroup(ref, false) != nullptr; }
  Amount Number(const TQReference& ref) const {
    ISingleGroup* group = Client()->GetFieldGroup(ref, false);
    return group != nullptr ? group->GetNumber(ref.Field) : 0;
  }
  std::string Text(const TQReference& ref) const {
    ISingleGroup* group = Client()->GetFieldGroup(ref, false);
    return group != nullptr ? group->GetText(ref.Field) : std::string();
  }
  void SetNumber(const TQReference& ref, Amount value) {
    Client()->GetFieldGroup(ref, true)->SetNumber(ref.Field, value);
  }

  // Saves the return into the test's folder and opens the saved file.
  void SaveAndReopen() {
    const std::filesystem::path path = folder_ / "fields.S03";
    ret_.File()->SaveFileAs(path.u16string(), nullptr, true, false, false, false);
    ret_.Open("");  // lets go of the saved file, which an open return keeps locked
    ret_.Open(path.string());
  }

 private:
  static std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fields-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    return pattern;
  }

  std::filesystem::path folder_;
  TShotReturn ret_;
};
