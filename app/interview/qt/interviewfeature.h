// The interview folder in the main window: it registers the guided
// interview pane (TNewTutorial) that the window's "Prepare" page shows, and
// joins the pane's events to the window: its page actions run the window's
// return commands, its pages bring their forms forward, its links and
// field tasks reach the tabs, help and the field dialogs, and the
// "Prepare" tab's menu prints the interview's form. The pane follows each
// change of a return's file it hears as a kept feature.
#pragma once

#include <QWidget>

#include "app/host/featurehost.h"
#include "app/host/interviewpane.h"

class IKBViewer;
class THTMLData;
class TNewTutorial;
struct TPageLocation;
struct TPageShownPlan;
struct TQReference;

class TInterviewFeature : public QWidget, public IInterviewPane {
 public:
  TInterviewFeature(IFeatureHost& host, QWidget& parent);

  // IInterviewPane
  void Join() override;
  QWidget& Widget() override { return *this; }
  THTMLBrowser& Browser() override;
  void Bind(IKBFormSet* formSet, IKBFile* file) override;
  void Unbind() override;
  void ShowStep(IKBClient& client, bool focus) override;
  void ShowFirstSection(bool focus) override;
  void FollowForm(IKBFile& file, const TFollowedForm& form, bool focusFirstSection) override;
  void HoldDisplay(bool hold) override;
  void SetFollowFocusedField(bool follow) override;
  void SetHelpGroupMinimized(bool minimized) override;
  void SetGuidepostsWidth(std::int32_t width) override;
  void ShowFocusedFieldForm() override;
  void Refresh() override;
  std::int64_t PlaceReached(const TPageLocation& place) override;
  void CopyDeleted(const TOpenFormInfo& info) override;
  void UpdateTasks() override;

 private:
  void JoinPane();
  void JoinFieldTasks();
  void AddTabMenu();
  bool RunPageAction(IKBFormSet* formSet, std::uint8_t kind);
  void PageShown(bool moved, THTMLData& page);
  // The page's fields highlighted on the viewer, and its stopping place set.
  static void MarkPage(IKBViewer& viewer, const TPageShownPlan& plan, const TPageLocation& stop);
  void OpenFieldForm(std::int32_t flags, const TQReference& field);
  void PrintLocationForm();

  IFeatureHost& host_;
  IInterviewWindow* window_ = nullptr;
  TNewTutorial* pane_ = nullptr;
};

// Registers the interview pane with Host.
void RegisterInterviewFeature(IFeatureHost& host);

// The feature as the program is composed of it: its tasks take the fields feature's dialogs.
TFeatureRegistration InterviewFeature();
