// The forms viewer on a form tab: the page browser with the form's page,
// driven by the form tabs through the page view interface.
#pragma once

#include <cstdint>
#include <memory>

#include "app/shell/formtabs.h"

class QWidget;
class THTMLBrowser;
class THTMLData;

class TBrowserTabView : public IFormTabView {
 public:
  // Takes the browser (already showing the page) and the page it shows.
  TBrowserTabView(THTMLBrowser* browser, std::unique_ptr<THTMLData> page);
  ~TBrowserTabView() override;

  TPagePosition GetPosition() override;
  // Leaves a page not yet shown unlaid.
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
  void InstantUpdate(std::intptr_t client, std::intptr_t update) override;

  THTMLBrowser& Browser() const { return *browser_; }
  QWidget* Widget() const;

 private:
  THTMLBrowser* browser_;
  std::unique_ptr<THTMLData> page_;
};
