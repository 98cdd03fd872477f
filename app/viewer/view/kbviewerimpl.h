// The page view interface of a form page, over the page viewer and the
// control showing it. It keeps what the interface itself remembers: the
// field to focus once the page is laid out or the control gets the
// keyboard focus, the scroll mode asked for then, and the interview's stop.
// Its reference count never frees it: the control that owns it does.
#pragma once

#include <cstdint>

#include "app/viewer/view/kbviewer.h"
#include "app/viewer/view/viewercontrol.h"

class TBasicFieldFrame;

class TKBViewerAdapter final : public IKBViewer {
 public:
  explicit TKBViewerAdapter(IViewerControl& control);

  int32_t RememberedField = -1;
  int16_t RememberedRow = 0;
  int32_t PendingScrollMode = 0;
  bool NewPage = false;
  // Whether the focused field is one the user or the program chose (a click
  // or a key on it, SelectField). A field the page focused by itself (its
  // first when it is new, the one before after a click outside the fields)
  // is not: F1 then gives the form's help, from its top.
  bool FieldChosen = false;
  TPageLocation TutorialStop;

  uint32_t RefCount() const { return refCount_; }
  // The control got the keyboard focus: the remembered field takes the
  // field focus with the pending scroll mode, else, when no field has it,
  // the page's first focusable field; the pending mode is used up.
  void ControlFocused();
  // A new page is shown: its first field is remembered at its first layout.
  void PageShown() {
    NewPage = true;
    FieldChosen = false;
    PendingScrollMode = 2;
  }

  // IUnknown.
  HRESULT QueryInterface(const GUID& iid, void** object) override;
  uint32_t AddRef() override { return ++refCount_; }
  uint32_t Release() override { return refCount_ > 0 ? --refCount_ : 0; }

  // IKBViewer.
  int32_t HighlightFields(const TPagePosition* fields, int16_t count, uint8_t style) override;
  void AddRow() override { control().RowCommand(TRowCommand::Add); }
  void FillJumpMenu(std::vector<TJumpItem>& items) override;
  void GetCommandState(uint8_t source, TCommandState& state) override { control().GetCommandState(source, state); }
  void FocusField() override;
  bool LeaveField() override { return control().SetFocusFrame(nullptr, 0, true); }
  void ClearHighlighter() override { control().ClearHighlighter(); }
  void CopyFieldReference() override;
  void CopyForm() override { control().CopyForm(); }
  void CopyToClipboard() override { control().PostToEditor(TEditorMessage::Copy); }
  void CutToClipboard() override { control().PostToEditor(TEditorMessage::Cut); }
  void DeleteRow() override { control().RowCommand(TRowCommand::Delete); }
  void Refresh() override { control().Refresh(); }
  void EmptyOperationA() override {}
  bool GoToFirstField() override;
  bool SelectField(int32_t field, int16_t row, bool focus, int32_t scrollMode) override;
  void ScrollFieldIntoView(int32_t field, int16_t row) override;
  THTMLCapitalizationMode GetCapitalizationMode() override;
  void GetClient(IKBClient*& client) override;
  void GetFocusedFieldText(uint8_t kind, std::string& text) override;
  void GetMessage(std::string& text) override { text = control().ErrorText(); }
  void GetFocusedFieldRef(TQReference& ref) override;
  TFieldCodeOption GetFieldCodeOption() override;
  void GetFocusedFieldRect(TFrameRect& rect) override;
  void GetPosition(TPagePosition& position) override;
  int16_t GetFormNumber() override;
  TFormInformationAbstract* GetFormInfo() override;
  uint16_t GetSlipNumber() override;
  uint16_t GetLanguageID() override;
  const MaskCharMap* GetMaskCharMap() override;
  void GetBooleanCaptions(std::string& captions) override;
  void GetFieldLink(uint8_t kind, TXRefAndFlags& link) override;
  int32_t GetReviewMarkCursor() override;
  int16_t GetRowOffset() override;
  int16_t GetFirstTableRow() override;
  void GetTutorialStop(TPageLocation& location) override { location = TutorialStop; }
  uint32_t GetViewOptions() override;
  void GetLinkFieldRefs(TFieldRefs& refs) override;
  void InsertRow() override { control().RowCommand(TRowCommand::Insert); }
  int32_t ValidateField(int32_t showError) override;
  void OpenFieldLink(int32_t kind) override;
  void PasteForm() override { control().PasteForm(); }
  void PasteFromClipboard() override { control().PostToEditor(TEditorMessage::Paste); }
  void SetFocusedFieldValue(int64_t value) override;
  void PostFieldEdit() override { OnFocused(TFrameAction::Leave); }
  void PostEdit() override { OnFocused(TFrameAction::Leave); }
  void EmptyOperationB() override {}
  void EmptyOperationC() override {}
  void EmptyOperationD() override {}
  void SetCapitalizationMode(THTMLCapitalizationMode value) override;
  void SetClient(IKBClient* client) override;
  void SetColor(int32_t value) override { control().SetColor(TControlColor::Background, value); }
  void SetColorBackHighlight(int32_t value) override { control().SetColor(TControlColor::BackHighlight, value); }
  void SetColorBarTitle(int32_t value) override { control().SetColor(TControlColor::BarTitle, value); }
  void SetColorBarTitleText(int32_t value) override { control().SetColor(TControlColor::BarTitleText, value); }
  void SetFieldCodeOption(TFieldCodeOption value) override;
  void SetReviewMark(uint8_t mark, bool toggle) override;
  int32_t SetSlipNumber(int32_t slip) override;
  void SetLanguageID(uint16_t value) override;
  void SetMaskCharMap(const MaskCharMap* map) override;
  void SetBooleanCaptions(const std::string& captions) override;
  void SetReviewMarkCursor(int32_t tool) override;
  void SetScrollY(int32_t value) override { control().ScrollTo(control().ScrollX(), value); }
  void SetRowOffset(int16_t offset) override;
  void SetFirstTableRow(int16_t row) override;
  void SetTutorialStop(const TPageLocation& location) override { TutorialStop = location; }
  void SetViewOptions(uint32_t value) override;
  void GoToPage(int32_t page) override { control().ExecuteCommand(kCommandGoToPage, page); }
  void GoToSection(int32_t section) override { control().ExecuteCommand(kCommandGoToSection, section); }
  void GetFormCaption(int32_t style, std::string& text) override;
  void FormatOverride() override { OnFocused(TFrameAction::FormatOverride); }
  void Override() override { OnFocused(TFrameAction::Override); }
  void Undo() override { OnFocused(TFrameAction::Undo); }

  static constexpr int32_t kCommandPostAndRefocus = 0;
  static constexpr int32_t kCommandGoToSection = 86;
  static constexpr int32_t kCommandGoToPage = 87;

 private:
  // The control, its page laid out first: every call of the interface reads
  // or changes what an eager layout would have built.
  IViewerControl& control() {
    control_.EnsureLaidOut();
    return control_;
  }
  THTMLViewer& viewer() { return control().Viewer(); }
  TBasicFrame* Focused();
  TBasicFieldFrame* FocusedField();
  // The frame built for a page object index and row; null when none.
  TBasicFrame* FrameOf(int32_t index, int32_t row);
  void OnFocused(TFrameAction action);

  IViewerControl& control_;
  uint32_t refCount_ = 0;
};
