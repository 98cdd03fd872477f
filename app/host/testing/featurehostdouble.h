// A feature host for a feature folder's own tests: a plain widget for the
// window, the commands kept as they are added (each also an action of the
// window, by its name) and run by name, the pane factories by name, steps
// and commands run unguarded,
// and the return's client a test sets; no modules, help or settings, no
// form in front, and no window of help, audit or interview. A test overrides what it watches.
#pragma once

#include <QAction>
#include <QPixmap>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/host/featurehost.h"
#include "app/host/forminfront.h"
#include "app/host/openreturn.h"
#include "app/host/programservices.h"

class TFeatureHostDouble : public IFeatureHost, public IOpenReturn, public IProgramServices, public IFormInFront {
 public:
  QWidget& Window() override { return window; }
  QAction& AddCommand(TFeatureCommand command) override {
    auto* action = new QAction(&window);
    action->setObjectName(QString::fromStdString(command.Name));
    commands.push_back(std::move(command));
    return *action;
  }
  QAction* Command(const std::string& name) override {
    return window.findChild<QAction*>(QString::fromStdString(name));
  }
  // The command added under the name, unguarded; an unknown name throws.
  bool RunCommand(const std::string& name) override {
    const TFeatureCommand* command = Find(name);
    if (command == nullptr) throw EUnknownCommand(name);
    if (command->Call) return command->Call();
    command->Run();
    return true;
  }
  void RunGuarded(const std::function<void()>& step) override { step(); }
  void AddPane(const std::string& name, TPaneFactory factory) override { panes[name] = std::move(factory); }
  void Keep(std::unique_ptr<IFeature> feature) override { kept.push_back(std::move(feature)); }
  void SetSchedulePages(TSchedulePageMaker maker) override { schedulePages = std::move(maker); }
  TFeatureServices& Offered() override { return services; }
  IOpenReturn& Return() override { return *this; }
  IProgramServices& Program() override { return *this; }
  IFormInFront& FormInFront() override { return *this; }

  // IOpenReturn
  IKBFile* OpenFile() override { return nullptr; }
  IKBClient* CurrentClient() override { return client; }
  bool CommitField() override { return true; }

  // IFormInFront: no form in front.
  std::optional<TPagePosition> Position() override { return std::nullopt; }
  IKBViewer* Viewer() override { return nullptr; }
  IKBViewer* BuiltViewer() override { return nullptr; }
  THTMLBrowser* Browser() override { return nullptr; }
  std::optional<TXRefAndFlags> ShownHelpLink() override { return std::nullopt; }
  void Focus() override {}
  void Mark(std::function<void(IKBViewer&)>) override {}

  // IProgramServices
  bool ConfirmUpdateBeforeOutput() override { return true; }
  bool UpdateReminderDue() override { return false; }
  void ShowHelp(int) override {}
  std::vector<TFeatureModule> DialogModules() override { return {}; }
  std::vector<QPixmap> ModuleImages() override { return {}; }
  void SetDialogModule(const com::ComPtr<IKBModule>&) override {}
  std::string ProgramFolder() override { return {}; }
  std::string ProgramSetting(const std::string&, const std::string&, const std::string& fallback) override {
    return fallback;
  }

  // The kept feature of the type; null when none is kept.
  template <class Feature>
  Feature* Kept() const {
    for (const std::unique_ptr<IFeature>& feature : kept)
      if (auto* found = dynamic_cast<Feature*>(feature.get())) return found;
    return nullptr;
  }

  // The command added by the name; null for none.
  const TFeatureCommand* Find(const std::string& name) const {
    for (const TFeatureCommand& command : commands)
      if (command.Name == name) return &command;
    return nullptr;
  }

  QWidget window;
  std::vector<TFeatureCommand> commands;
  std::map<std::string, TPaneFactory> panes;
  TSchedulePageMaker schedulePages;
  std::vector<std::unique_ptr<IFeature>> kept;
  TFeatureServices services;
  IKBClient* client = nullptr;
};
