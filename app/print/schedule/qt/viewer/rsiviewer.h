// TKBRSIViewer: a form's schedule page in a form tab. A read-only scroll
// area over the schedule page renderer that answers the page view
// interface, so that the main window treats it as it treats a forms
// viewer: it has no fields, and most editing operations do nothing.
//
// Keys: Esc closes the tab, Ctrl+Tab and Ctrl+Shift+Tab go to the next and
// previous tab (each a movement command posted to the window); Tab alone
// does nothing; Page Up, Page Down, Home, End, Up and Down scroll.
// Errors of the page's layout or drawing are shown once through
// ShowErrorBox, never thrown out of an event.
#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/lib/events/qt/messagebus.h"
#include "app/print/schedule/qt/rsirender.h"
#include "app/viewer/view/kbviewer.h"

class TRSIFormData;

class TKBRSIViewer : public QAbstractScrollArea, public IKBViewer, public TMessageForm {
 public:
  // ViewFlags bits.
  static constexpr std::uint8_t kScheduleView = 1;
  static constexpr std::uint8_t kSecondaryLanguage = 2;
  // ScrollBars values.
  enum : std::uint8_t { kNoBars = 0, kHorizontalBar = 1, kVerticalBar = 2, kBothBars = 3 };

  // ScreenWidth: the width the zoom is taken from (the primary screen's
  // when 0).
  explicit TKBRSIViewer(QWidget* parent = nullptr, std::int32_t screenWidth = 0);
  ~TKBRSIViewer() override;

  std::function<void(const QString&)> ShowErrorBox;

  void SetFormNumber(std::int16_t form);
  void SetViewFlags(std::uint8_t flags) { position_.ViewFlags = flags; }
  std::uint8_t ViewFlags() const { return position_.ViewFlags; }
  // Taken by the renderer; null shows an empty page.
  void SetFormData(std::unique_ptr<TRSIFormData> form) { render_.SetFormData(std::move(form)); }
  // The form definition again from the client's form set.
  void UpdateFormInfo();
  // Lays the pages out for the control's size and the zoom.
  void Rebuild();
  void ScrollTo(std::int32_t x, std::int32_t y);

  std::int32_t ZoomWidth() const { return zoomWidth_; }
  std::int32_t ScrollX() const;
  std::int32_t ScrollY() const;
  std::uint8_t ScrollBars() const { return scrollBars_; }
  TRSIRender& Render() { return render_; }

  // The notification that the form definition changed reads it again.
  std::int64_t Perform(std::uint32_t message, std::int64_t wParam, std::int64_t lParam) override;

  // IUnknown: the viewer's owner frees it; the count counts nothing.
  HRESULT QueryInterface(const GUID& iid, void** object) override;
  uint32_t AddRef() override { return 0; }
  uint32_t Release() override { return 0; }

  // IKBViewer.
  int32_t HighlightFields(const TPagePosition*, int16_t, uint8_t) override { return 0; }
  void AddRow() override {}
  void FillJumpMenu(std::vector<TJumpItem>&) override {}
  void GetCommandState(uint8_t source, TCommandState& state) override;
  void FocusField() override {}
  bool LeaveField() override { return true; }
  void ClearHighlighter() override {}
  void CopyFieldReference() override {}
  void CopyForm() override {}
  void CopyToClipboard() override {}
  void CutToClipboard() override {}
  void DeleteRow() override {}
  void Refresh() override;
  void EmptyOperationA() override {}
  bool GoToFirstField() override { return false; }
  bool SelectField(int32_t, int16_t, bool, int32_t) override { return false; }
  void ScrollFieldIntoView(int32_t, int16_t) override {}
  THTMLCapitalizationMode GetCapitalizationMode() override { return THTMLCapitalizationMode{}; }
  void GetClient(IKBClient*& client) override { client = render_.Client(); }
  void GetFocusedFieldText(uint8_t, std::string& text) override { text.clear(); }
  void GetMessage(std::string& text) override { text.clear(); }
  void GetFocusedFieldRef(TQReference& ref) override { ref = TQReference{}; }
  TFieldCodeOption GetFieldCodeOption() override { return fcoNone; }
  void GetFocusedFieldRect(TFrameRect& rect) override { rect = TFrameRect{}; }
  void GetPosition(TPagePosition& position) override { position = position_; }
  int16_t GetFormNumber() override { return position_.FormNo; }
  TFormInformationAbstract* GetFormInfo() override { return render_.FormInfo(); }
  uint16_t GetSlipNumber() override { return position_.Slip; }
  uint16_t GetLanguageID() override { return 0; }
  const MaskCharMap* GetMaskCharMap() override { return maskCharMap_; }
  void GetBooleanCaptions(std::string& captions) override { captions = booleanCaptions_; }
  void GetFieldLink(uint8_t, TXRefAndFlags& link) override { link = TXRefAndFlags{}; }
  int32_t GetReviewMarkCursor() override { return 0; }
  int16_t GetRowOffset() override { return 0; }
  int16_t GetFirstTableRow() override { return 0; }
  void GetTutorialStop(TPageLocation& location) override { location = TPageLocation{}; }
  uint32_t GetViewOptions() override { return render_.ViewOptions(); }
  void GetLinkFieldRefs(TFieldRefs& refs) override { refs.clear(); }
  void InsertRow() override {}
  int32_t ValidateField(int32_t) override { return 1; }
  void OpenFieldLink(int32_t) override {}
  void PasteForm() override {}
  void PasteFromClipboard() override {}
  void SetFocusedFieldValue(int64_t) override {}
  void PostFieldEdit() override {}
  void PostEdit() override {}
  void EmptyOperationB() override {}
  void EmptyOperationC() override {}
  void EmptyOperationD() override {}
  void SetCapitalizationMode(THTMLCapitalizationMode) override {}
  void SetClient(IKBClient* client) override { render_.SetClient(client); }
  void SetColor(int32_t value) override;
  void SetColorBackHighlight(int32_t) override {}
  void SetColorBarTitle(int32_t) override {}
  void SetColorBarTitleText(int32_t) override {}
  void SetFieldCodeOption(TFieldCodeOption) override {}
  void SetReviewMark(uint8_t, bool) override {}
  int32_t SetSlipNumber(int32_t slip) override;
  void SetLanguageID(uint16_t) override {}
  void SetMaskCharMap(const MaskCharMap* map) override;
  void SetBooleanCaptions(const std::string& captions) override;
  void SetReviewMarkCursor(int32_t) override {}
  void SetScrollY(int32_t value) override { ScrollTo(ScrollX(), value); }
  void SetRowOffset(int16_t) override {}
  void SetFirstTableRow(int16_t) override {}
  void SetTutorialStop(const TPageLocation&) override {}
  void SetViewOptions(uint32_t value) override;
  void GoToPage(int32_t) override {}
  void GoToSection(int32_t) override {}
  void GetFormCaption(int32_t style, std::string& text) override;
  void FormatOverride() override {}
  void Override() override {}
  void Undo() override {}

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  void ApplyZoom(bool allowZoomed);
  void SetRanges(std::uint8_t bars);
  void PostToOwner(std::uint16_t command);
  // Runs Work; an error is shown once, until a layout succeeds again.
  void Guarded(const std::function<void()>& work);

  TPagePosition position_;
  TRSIRender render_;
  std::int32_t screenWidth_;
  std::int32_t zoomWidth_;
  std::uint8_t scrollBars_ = kBothBars;
  const MaskCharMap* maskCharMap_ = nullptr;
  std::string booleanCaptions_;
  QColor color_;
  bool errorShown_ = false;
};
