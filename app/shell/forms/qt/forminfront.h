// The one owner of "the form in front": it reads the tab in front of the
// form tabs and answers for its view, whichever kind it is (a forms viewer,
// built or not yet, or a schedule page), so that no other part of the
// window tells the views' kinds apart.
#pragma once

#include <cstdint>
#include <optional>

#include "app/host/forminfront.h"
#include "app/host/interviewpane.h"

class IFormTabView;
class TBrowserTabView;
class TFormTabs;

class TFormInFront : public IFormInFront {
 public:
  explicit TFormInFront(const TFormTabs& tabs) : tabs_(tabs) {}

  std::optional<TPagePosition> Position() override;
  IKBViewer* Viewer() override;
  IKBViewer* BuiltViewer() override;
  THTMLBrowser* Browser() override;
  std::optional<TXRefAndFlags> ShownHelpLink() override;
  void Focus() override;
  void Mark(std::function<void(IKBViewer&)> marks) override;

  // The tab's view in front as the tabs drive it; null without one.
  IFormTabView* View() const;
  // The form as the interview follows it, for a forms viewer not built yet
  // and not moved to a place (its page's objects answer); none otherwise,
  // when the viewer answers.
  std::optional<TFollowedForm> FollowedBeforeBuilt();
  // The focused field's review mark in a forms viewer in front:
  // kReviewNoMarking for a page not yet built or laid out, or without a
  // focused field; kReviewNone without a forms viewer.
  std::int32_t ReviewMark();

 private:
  TBrowserTabView* Forms() const;

  const TFormTabs& tabs_;
};
