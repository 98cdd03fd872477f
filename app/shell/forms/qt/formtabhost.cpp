#include "app/shell/forms/qt/formtabhost.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QTabBar>

#include "app/lib/controls/qt/exttabbar.h"
#include "app/lib/style/qt/formicons.h"
#include "app/lib/text/qt/screentext.h"
#include "app/shell/forms/formview.h"
#include "app/shell/forms/qt/browsertabview.h"
#include "app/shell/forms/qt/scheduletabview.h"
#include "app/shell/returns/returncommands.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "framework/array1d.h"
#include "framework/datamodel.h"
#include "framework/filer.h"
#include "framework/messages.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/formcaption.h"
#include "framework/moduledef/formdef.h"
#include "framework/pageformat/pagedata.h"
#include "framework/stream.h"

namespace {

// The view flag of a form shown in the module's secondary language.
constexpr std::uint8_t kViewSecondaryLanguage = 0x2;
// Which language set a caption is taken from.
// The client's colour set the viewers are painted with, and its entries.
constexpr std::int32_t kViewerColours = 0;
enum TViewerColour { kBackground, kHighlightedBackground, kTitleBar, kTitleBarText };

// What every forms viewer of the main window does.
constexpr std::uint32_t kFormViewOptions =
    voAutomaticOverride | voAudibleOverride | voPredictiveTyping | voFlyOverWindows | voAllowDragAndDrop |
    voBracketNegative | voDoubleClickOpensLinks | voShowHyperTextLinks | voShowLineDecimalSeparators |
    voShowPassiveAuditor | voShowStatusIndicators | voShowReviewMarks | voShowZeroesInNilFields;

// Runs Shown each time the watched widget shows (its window shown, or a
// hidden parent of it).
class TShowWatch : public QObject {
 public:
  TShowWatch(QWidget& widget, std::function<void()> shown) : QObject(&widget), shown_(std::move(shown)) {
    widget.installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) shown_();
    return false;
  }

 private:
  std::function<void()> shown_;
};

// The form's page from the module, ready for a forms viewer; empty when
// the module no longer gives it.
std::unique_ptr<THTMLData> ReadFormPage(TFormInformationAbstract& form) {
  auto page = std::make_unique<THTMLData>();
  if (std::unique_ptr<TStream> stream = form.OpenPageStream(kPageSourceModule, true)) {
    TKBFiler filer(std::move(stream));
    page->Load(filer);
  }
  page->Interactive = true;
  return page;
}

// The first field the form's page focuses for client, read from the
// module's page stream only as far as that field.
void ReadFirstField(TFormInformationAbstract& form, IKBClient* client, TQReference& ref) {
  if (std::unique_ptr<TStream> stream = form.OpenPageStream(kPageSourceModule, true)) {
    TKBFiler filer(std::move(stream));
    THTMLBrowser::FirstFieldOfPageStream(filer, client, ref);
  }
}

std::int32_t ScreenWidth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry().width() : 1024;
}

}  // namespace

TShellTabHost::TShellTabHost(TExtPageControl& tabControl, TKBController& controller, std::function<IKBClient*()> client,
                             std::function<void(std::int16_t)> broughtToFront)
    : tabControl_(tabControl),
      controller_(controller),
      client_(std::move(client)),
      broughtToFront_(std::move(broughtToFront)) {
  TExtTabBar& bar = tabControl_.Tabs();
  bar.setObjectName(QStringLiteral("pgcFormsTabs"));
  // The form tabs keep the style's own captions, as the window has always drawn them.
  bar.DrawCaptions = false;
  bar.Model().DragTabs = true;
  bar.Model().OnTabHint = [this](int page, std::string& hint) { hint = TabHint(page); };
  QObject::connect(&bar, &QTabBar::tabMoved, &bar, [this](int from, int to) { TabDragged(from, to); });
  showWatch_ = new TShowWatch(tabControl_, [this] {
    if (tabsWaiting_) TabsChanged();
  });
}

TShellTabHost::~TShellTabHost() { delete showWatch_.data(); }

bool TShellTabHost::ControlHidden() const {
  return !tabControl_.isWindow() && !tabControl_.isVisibleTo(tabControl_.window());
}

std::uint16_t TShellTabHost::EnsureFormCopy(std::int16_t formNo, std::uint16_t slip) {
  IKBClient* client = client_();
  if (client == nullptr) return slip;
  return static_cast<std::uint16_t>(client->EnsureFormCopy(formNo, static_cast<std::int16_t>(slip)));
}

bool TShellTabHost::FormAllowed(std::int16_t formNo) {
  IKBClient* client = client_();
  if (client == nullptr) return false;
  TFormInformationAbstract* form = client->GetFormDef(formNo);
  return form == nullptr || (form->DataCategories & client->GetFormMask()) != 0;
}

std::string TShellTabHost::FormCaption(std::int32_t style, const TPagePosition& position) {
  IKBClient* client = client_();
  if (client == nullptr) return {};
  IKBFormSet* forms = client->GetFormSet();
  const std::int32_t which =
      (position.ViewFlags & kViewSecondaryLanguage) != 0 ? kSecondaryLanguageSet : kCurrentLanguageSet;
  const std::int32_t language = forms != nullptr ? forms->GetLanguageID(which) : 0;
  return client->GetFormCaptionEx(style, position.FormNo, language, 0, static_cast<std::int16_t>(position.Slip));
}

std::string TShellTabHost::ClientShownName() { return NameInCouple(client_()); }

// The client answers the copy itself while it exists, else the nearest one.
bool TShellTabHost::HasFormCopy(std::int16_t formNo, std::int32_t copy) {
  IKBClient* client = client_();
  return client != nullptr && client->GetValidCopy(formNo, static_cast<std::int16_t>(copy)) == copy;
}

std::int16_t TShellTabHost::DefaultForm() {
  IKBClient* client = client_();
  IKBFormSet* forms = client != nullptr ? client->GetFormSet() : nullptr;
  if (forms == nullptr) return 0;
  const std::int32_t number = forms->GetDefaultFormNumber();
  return number >= 0 ? static_cast<std::int16_t>(number) : FirstForm();
}

std::int16_t TShellTabHost::FirstForm() {
  IKBClient* client = client_();
  IKBFormSet* forms = client != nullptr ? client->GetFormSet() : nullptr;
  if (forms == nullptr || forms->GetFormOrder()->Count() == 0) return 0;
  return static_cast<std::int16_t>(forms->GetFormOrder()->Values().front());
}

// A forms viewer over the form's page from the module data, built when the
// tab first needs it; none for a form kind without one or a form without a
// page.
std::unique_ptr<IFormTabView> TShellTabHost::CreateView(const TPagePosition& position, std::int32_t flags) {
  IKBClient* client = client_();
  IKBFormSet* forms = client != nullptr ? client->GetFormSet() : nullptr;
  TFormInformationAbstract* form = forms != nullptr ? forms->GetFormInfo(position.FormNo, 0) : nullptr;
  if (form == nullptr) return nullptr;
  switch (ChooseFormView(form, position.ViewFlags)) {
    case TFormViewKind::None: return nullptr;
    case TFormViewKind::SchedulePage: {
      if (!SchedulePages) return nullptr;
      const TClientColours colours = client->GetClientColours(kViewerColours);
      return CreateScheduleView(SchedulePages, {.Client = *client,
                                                .Form = *form,
                                                .Position = position,
                                                .ViewOptions = kFormViewOptions,
                                                .Colour = colours.Colour[kBackground],
                                                .PrintForm = OnPrintForm});
    }
    case TFormViewKind::FormPage: break;
  }
  // The page's stream reads the module's resource where it lies, without
  // a copy: a form without a page has no view.
  if (!form->OpenPageStream(kPageSourceModule, true)) return nullptr;
  TBrowserTabView::TMakers makers;
  makers.Page = [form] { return ReadFormPage(*form); };
  makers.Browser = [this, client, forms, form](THTMLData& page, const TPagePosition& shown) {
    return BuildBrowser(*client, *forms, *form, shown, page);
  };
  makers.FirstField = [form, client](TQReference& ref) { ReadFirstField(*form, client, ref); };
  return std::make_unique<TBrowserTabView>(position, flags, client, std::move(makers));
}

// The forms viewer of a tab over its page, built when the tab first needs it.
THTMLBrowser* TShellTabHost::BuildBrowser(IKBClient& client, IKBFormSet& forms, TFormInformationAbstract& form,
                                          const TPagePosition& position, THTMLData& page) {
  auto* browser = new THTMLBrowser;
  browser->SetController(&controller_);
  browser->SetPopupMenu(popup_);
  browser->SetViewOptions(kFormViewOptions);
  const TClientColours colours = client.GetClientColours(kViewerColours);
  IKBViewer& kbViewer = browser->KBViewer();
  kbViewer.SetColor(colours.Colour[kBackground]);
  kbViewer.SetColorBackHighlight(colours.Colour[kHighlightedBackground]);
  kbViewer.SetColorBarTitle(colours.Colour[kTitleBar]);
  kbViewer.SetColorBarTitleText(colours.Colour[kTitleBarText]);
  if ((form.GetFormFlags() & kFormDraft) != 0) browser->SetMessage(ScreenText(Message(kMsgDraft)));
  browser->SetScaleToWidth(
      PageScaleWidth(page.PageWidth, ScreenWidth(), browser->style()->pixelMetric(QStyle::PM_ScrollBarExtent)));
  // A pane narrower than the screen (beside the navigator, a small window)
  // still shows the form's boxes whole.
  browser->SetFitToWidth(true);
  THTMLViewer& viewer = browser->Viewer();
  viewer.SetFormNumber(position.FormNo);
  viewer.SetSlip(static_cast<std::int16_t>(position.Slip));
  viewer.SetFormSet(&forms);
  viewer.SetClient(&client);
  browser->SetHTMLData(&page);
  browser->OnHyperLink = [this](THTMLBrowser&, const TXRefAndFlags& link, std::int16_t copy, std::int16_t row,
                                bool& handled) { handled = FollowLink(link, copy, row); };
  browser->OnHyperText = [this](THTMLBrowser&, const std::string& text, std::uint8_t, bool& handled) {
    handled = static_cast<bool>(OnHyperText);
    if (handled) OnHyperText(text);
  };
  browser->OnFocusChange = [this] {
    if (OnFieldFocusChange) OnFieldFocusChange();
  };
  browser->OnSectionJump = [this](THTMLBrowser&) {
    if (tabs_ != nullptr) tabs_->PushBackTrack();
  };
  // Built while the control is hidden (a command on the form in front), it
  // waits inside the window as the tabs' other views do.
  if (ControlHidden()) {
    browser->setParent(&tabControl_);
    browser->hide();
  }
  return browser;
}

void TShellTabHost::TabBroughtToFront(std::int16_t formNo) { broughtToFront_(formNo); }

void TShellTabHost::InterviewFollows() {
  if (OnInterviewFollows) OnInterviewFollows();
}

// The control shows the model's tabs in the model's order, the tab in
// front current. A hidden control (the guide's layout shows no forms) takes
// them when it shows: the tabs it does not show are not measured.
void TShellTabHost::TabsChanged() {
  if (tabs_ == nullptr || syncing_) return;
  tabsWaiting_ = ControlHidden();
  if (tabsWaiting_) {
    KeepWaitingViewsInWindow();
    return;
  }
  syncing_ = true;
  int shown = 0;  // a tab without a viewer has no page in the control
  for (std::size_t i = 0; i < tabs_->Count(); ++i) {
    const TFormTab& tab = tabs_->Tab(i);
    QWidget* widget = TabWidgetOf(tab.View.get());
    if (widget == nullptr) continue;
    const int at = tabControl_.indexOf(widget);
    const QString caption = ScreenText(tab.Caption);
    if (at < 0) {
      tabControl_.insertTab(shown, widget, caption);
    } else {
      if (at != shown) tabControl_.tabBar()->moveTab(at, shown);
      tabControl_.setTabText(shown, caption);
    }
    SetTabImage(shown, tab);
    ++shown;
  }
  tabControl_.Tabs().RefreshImages();
  if (QWidget* front = TabWidgetOf(tabs_->FrontView())) tabControl_.setCurrentWidget(front);
  syncing_ = false;
}

// A tab shows its form's icon from the form set's form icons; a form
// without one, none.
void TShellTabHost::SetTabImage(int tabIndex, const TFormTab& tab) {
  TExtTabBar& bar = tabControl_.Tabs();
  IKBClient* client = client_();
  IKBFormSet* forms = client != nullptr ? client->GetFormSet() : nullptr;
  if (forms != nullptr && bar.Images.empty()) bar.Images = FormIcons(forms->GetFormIcons(), forms->GetFormIconsHot());
  TFormInformationAbstract* form = client != nullptr ? client->GetFormDef(tab.View->GetPage().FormNo) : nullptr;
  const int page = bar.Model().TabToPageIndex(tabIndex);
  if (page >= 0 && page < static_cast<int>(bar.Model().Pages.size()))
    bar.Model().Pages[static_cast<std::size_t>(page)].ImageIndex = form != nullptr ? form->GetImageIndex() : -1;
}

// A view not yet in the control is its hidden child meanwhile: what its
// page posts to the window around it still reaches the main window. A view
// not built yet stays so: it is built as the control shows it.
void TShellTabHost::KeepWaitingViewsInWindow() {
  for (std::size_t i = 0; i < tabs_->Count(); ++i) {
    QWidget* widget = BuiltTabWidgetOf(tabs_->Tab(i).View.get());
    if (widget == nullptr || widget->parentWidget() != nullptr) continue;
    widget->setParent(&tabControl_);
    widget->hide();
  }
}

bool TShellTabHost::FollowLink(const TXRefAndFlags& link, std::int16_t copy, std::int16_t row) {
  if (link.Kind == kLinkHelpContext) return OnHelpLink && OnHelpLink(link);
  return tabs_ != nullptr && tabs_->FollowFormLink(link, copy, row);
}

std::size_t TShellTabHost::TabOfPlace(int place) const {
  if (tabs_ == nullptr) return 0;
  QWidget* widget = place >= 0 ? tabControl_.widget(place) : nullptr;
  for (std::size_t i = 0; widget != nullptr && i < tabs_->Count(); ++i) {
    if (BuiltTabWidgetOf(tabs_->Tab(i).View.get()) == widget) return i;
  }
  return tabs_->Count();
}

void TShellTabHost::TabClicked(int index) {
  if (tabs_ == nullptr || syncing_ || index < 0) return;
  const std::size_t tab = TabOfPlace(index);
  if (tab < tabs_->Count() && !tabs_->ChangeTab(tab)) TabsChanged();  // the tab in front stays
}

// The control has moved the tab already; the form that stood at the place
// it was dropped on now stands beside it, and the dragged form takes that
// form's place among the tabs.
void TShellTabHost::TabDragged(int from, int to) {
  if (tabs_ == nullptr || syncing_ || from == to) return;
  const std::size_t moved = TabOfPlace(to);
  const std::size_t target = TabOfPlace(from < to ? to - 1 : to + 1);
  if (moved < tabs_->Count() && target < tabs_->Count()) tabs_->MoveTab(moved, target);
}

std::string TShellTabHost::TabHint(int index) {
  const std::size_t tab = TabOfPlace(index);
  if (tabs_ == nullptr || tab >= tabs_->Count()) return {};
  return FormCaption(kCaptionTitle, tabs_->Tab(tab).View->GetPage());
}
