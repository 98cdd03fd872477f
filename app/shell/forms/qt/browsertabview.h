// The forms viewer on a form tab: the page browser with the form's page,
// driven by the form tabs through the page view interface. The browser is
// built when first needed (the tab shows, a command asks for the viewer):
// until then the view answers for the form and copy it holds, keeps the
// place it was last moved to and the interview's marks for the browser to
// take, and reads its page's objects, only as far as its first field, when
// asked for that field.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/host/interviewpane.h"
#include "app/shell/forms/formtabs.h"

class IKBClient;
class IKBViewer;
class QWidget;
class THTMLBrowser;
class THTMLData;

class TBrowserTabView : public IFormTabView {
 public:
  // How the view's parts are made: the form's page read from the module,
  // and a browser showing a page read, for the form and copy shown.
  struct TMakers {
    std::function<std::unique_ptr<THTMLData>()> Page;
    std::function<THTMLBrowser*(THTMLData& page, const TPagePosition& shown)> Browser;
    // The first field the page's first layout focuses, read from the
    // module without reading the page whole; ref kept when there is none.
    std::function<void(TQReference& ref)> FirstField;
  };

  // The view of the form and copy position names, on client's return,
  // moved to the place position names once its browser is built.
  TBrowserTabView(const TPagePosition& position, std::int32_t flags, IKBClient* client, TMakers makers);
  ~TBrowserTabView() override;

  TPagePosition GetPosition() override;
  // Leaves a page not yet shown unlaid, a view not yet built unbuilt.
  TPagePosition GetPage() override;
  void SetSlipNumber(std::uint16_t slip) override;
  void Refresh() override;
  void GoToFirstField() override;
  void LeaveField() override;
  void PostEdit() override;
  bool ValidateField() override;
  void Focus() override;
  void MoveTo(const TPagePosition& position, std::int32_t flags) override;
  void ClearMarks() override;
  void InstantUpdate(const msg::TInstantUpdateMessage& update) override;

  // Whether the browser has been built.
  bool Built() const { return browser_ != nullptr; }
  // The browser, built first when it has not been.
  THTMLBrowser& Browser();
  QWidget* Widget();
  // Marks (the interview's) that the browser takes when it is built, in
  // place of any kept before. A built view takes them at once.
  void MarkWhenBuilt(std::function<void(IKBViewer&)> marks);
  // The form as the interview follows it, for a view not built yet and not
  // moved to a place: the first field its first layout focuses, read from
  // its page's objects only as far as that field. None for a built view or
  // one with a place to go to, whose viewer answers.
  std::optional<TFollowedForm> FollowedBeforeBuilt();

 private:
  THTMLData& Page();
  void MoveBrowserTo(const TPagePosition& position, std::int32_t flags);

  IKBClient* client_;
  TMakers makers_;
  // Until the browser is built: where it goes and the marks it takes.
  TPagePosition position_;
  std::int32_t flags_ = 0;
  std::function<void(IKBViewer&)> marks_;
  THTMLBrowser* browser_ = nullptr;
  std::unique_ptr<THTMLData> page_;
};
