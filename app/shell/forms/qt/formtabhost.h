// The form tabs' window side: the open return's forms (copies, the form
// mask, captions) and the tab control whose pages are the forms viewers,
// whose tabs the user drags to reorder the forms and whose hints name them.
// While the window's layout hides the control, its tabs wait: they are put
// in it when it shows (a tab's caption is measured as it goes in).
#pragma once

#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/host/schedulepage.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/forms/qt/browsertabview.h"
#include "framework/datamodel.h"

class IKBClient;
class IKBFormSet;
class QMenu;
class TFormInformationAbstract;
class THTMLBrowser;
class THTMLData;
class TExtPageControl;
class TKBController;

class TShellTabHost : public IFormTabHost {
 public:
  // client: the window's current client (null while no return is open);
  // broughtToFront: the window's reaction to a tab coming forward.
  TShellTabHost(TExtPageControl& tabControl, TKBController& controller, std::function<IKBClient*()> client,
                std::function<void(std::int16_t)> broughtToFront);
  ~TShellTabHost() override;
  TShellTabHost(const TShellTabHost&) = delete;
  TShellTabHost& operator=(const TShellTabHost&) = delete;

  void SetTabs(TFormTabs* tabs) { tabs_ = tabs; }
  // The pop-up menu every forms viewer opens on a field.
  void SetViewerPopup(QMenu* menu) { popup_ = menu; }

  std::uint16_t EnsureFormCopy(std::int16_t formNo, std::uint16_t slip) override;
  bool FormAllowed(std::int16_t formNo) override;
  std::string FormCaption(std::int32_t style, const TPagePosition& position) override;
  std::string ClientShownName() override;
  bool HasFormCopy(std::int16_t formNo, std::int32_t copy) override;
  std::int16_t DefaultForm() override;
  std::int16_t FirstForm() override;
  std::unique_ptr<IFormTabView> CreateView(const TPagePosition& position, std::int32_t flags) override;
  void TabBroughtToFront(std::int16_t formNo) override;
  void TabsChanged() override;
  void InterviewFollows() override;

  // A click on a tab of the control.
  void TabClicked(int index);
  // The user dragged a tab of the control from one place to another.
  void TabDragged(int from, int to);
  // A tab's hint: the form's caption with its copy.
  std::string TabHint(int index);

  // The window's help: help links (true when followed) and hypertext links
  // of every viewer reach these.
  std::function<bool(const TXRefAndFlags&)> OnHelpLink;
  // A page's link: a help link through OnHelpLink, a form link opens its
  // form's copy and row. True when it was followed.
  bool FollowLink(const TXRefAndFlags& link, std::int16_t copy, std::int16_t row);
  std::function<void(const std::string&)> OnHyperText;
  // A form's focused field moved (the window's commands follow it).
  std::function<void()> OnFieldFocusChange;
  // The interview may follow the form in front (the user's tab, a form
  // opened for it).
  std::function<void()> OnInterviewFollows;
  // The schedule page's pop-up "Print": the window's form print.
  std::function<void()> OnPrintForm;
  // The schedule page viewer a feature offers; without one a schedule page
  // does not open.
  TSchedulePageMaker SchedulePages;

 private:
  // The form tabs' own position in the model of the tab at a place of the
  // control; Count() when none shows there.
  std::size_t TabOfPlace(int place) const;
  // Whether the control is hidden inside its window (a control that is a
  // window of its own is always kept in step).
  bool ControlHidden() const;
  void KeepWaitingViewsInWindow();
  void SetTabImage(int tabIndex, const TFormTab& tab);
  THTMLBrowser* BuildBrowser(IKBClient& client, IKBFormSet& forms, TFormInformationAbstract& form,
                             const TPagePosition& position, THTMLData& page);

  TExtPageControl& tabControl_;
  TKBController& controller_;
  std::function<IKBClient*()> client_;
  std::function<void(std::int16_t)> broughtToFront_;
  TFormTabs* tabs_ = nullptr;
  QMenu* popup_ = nullptr;
  bool syncing_ = false;
  bool tabsWaiting_ = false;     // the model changed while the control was hidden
  QPointer<QObject> showWatch_;  // the control's showing, for the waiting tabs
};
