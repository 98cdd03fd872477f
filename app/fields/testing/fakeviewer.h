// A page view without a page for the field dialogs' tests: it answers a
// client, a focused field and its rectangle, counts the posts and focus
// calls asked of it, and writes a posted total into the focused field of
// the client as the real view does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/viewer/view/kbviewer.h"
#include "framework/module/ikbclient.h"
#include "framework/module/isinglegroup.h"

class TFakeViewer final : public IKBViewer {
 public:
  // Not owned. It must be set before a value is posted, and set again after the return has been
  // reopened.
  IKBClient* Client = nullptr;
  // Tests move the focus by assigning this; the form number, the slip number and the target of a
  // posted value follow from it.
  TQReference FocusedRef;
  TFrameRect FocusedRect{100, 200, 180, 220};
  int PostEdits = 0;
  int FieldFocuses = 0;
  // The posted values in order. An empty list shows that nothing was posted, which the field's
  // amount alone could not prove if the same value had been written again.
  std::vector<int64_t> PostedValues;

  // Offers no further interface, and clears the caller's pointer as COM expects on failure.
  HRESULT QueryInterface(const GUID&, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The test holds the view as a plain member, so its lifetime does not depend on counting:
  // Release never deletes it and both calls answer a constant.
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }

  void GetClient(IKBClient*& client) override { client = Client; }
  void GetFocusedFieldRef(TQReference& ref) override { ref = FocusedRef; }
  void GetFocusedFieldRect(TFrameRect& rect) override { rect = FocusedRect; }
  void PostEdit() override { ++PostEdits; }
  void FocusField() override { ++FieldFocuses; }
  void SetFocusedFieldValue(int64_t value) override {
    // The value is already scaled: a total of 125 arrives as 125 * kAmountScale and is written on
    // unchanged.
    PostedValues.push_back(value);
    // The true has the group created when the field has none yet; asked with false, the client
    // answers null for such a field.
    Client->GetFieldGroup(FocusedRef, true)->SetNumber(FocusedRef.Field, value);
  }

  // What the field dialogs never ask of a view.
  int32_t HighlightFields(const TPagePosition*, int16_t, uint8_t) override { return 0; }
  void AddRow() override {}
  void FillJumpMenu(std::vector<TJumpItem>&) override {}
  void GetCommandState(uint8_t, TCommandState&) override {}
  bool LeaveField() override { return true; }
  void ClearHighlighter() override {}
  void CopyFieldReference() override {}
  void CopyForm() override {}
  void CopyToClipboard() override {}
  void CutToClipboard() override {}
  void DeleteRow() override {}
  void Refresh() override {}
  void EmptyOperationA() override {}
  bool GoToFirstField() override { return false; }
  bool SelectField(int32_t, int16_t, bool, int32_t) override { return false; }
  void ScrollFieldIntoView(int32_t, int16_t) override {}
  THTMLCapitalizationMode GetCapitalizationMode() override { return cmNormal; }
  // Like the other empty getters here that take a reference, this leaves the caller's variable as
  // it was, so a caller sees its own starting value.
  void GetFocusedFieldText(uint8_t, std::string&) override {}
  void GetMessage(std::string&) override {}
  TFieldCodeOption GetFieldCodeOption() override { return fcoNone; }
  void GetPosition(TPagePosition&) override {}
  // Taken from FocusedRef, as is the slip number below, so both agree with GetFocusedFieldRef
  // wherever a test puts the focus.
  int16_t GetFormNumber() override { return FocusedRef.Form; }
  TFormInformationAbstract* GetFormInfo() override { return nullptr; }
  uint16_t GetSlipNumber() override { return FocusedRef.Copy; }
  uint16_t GetLanguageID() override { return 0; }
  const MaskCharMap* GetMaskCharMap() override { return nullptr; }
  void GetBooleanCaptions(std::string&) override {}
  void GetFieldLink(uint8_t, TXRefAndFlags&) override {}
  int32_t GetReviewMarkCursor() override { return 0; }
  int16_t GetRowOffset() override { return 0; }
  int16_t GetFirstTableRow() override { return 0; }
  void GetTutorialStop(TPageLocation&) override {}
  uint32_t GetViewOptions() override { return 0; }
  void GetLinkFieldRefs(TFieldRefs&) override {}
  void InsertRow() override {}
  int32_t ValidateField(int32_t) override { return 1; }
  void OpenFieldLink(int32_t) override {}
  void PasteForm() override {}
  void PasteFromClipboard() override {}
  // Not counted: PostEdits goes up for PostEdit alone.
  void PostFieldEdit() override {}
  void EmptyOperationB() override {}
  void EmptyOperationC() override {}
  void EmptyOperationD() override {}
  void SetCapitalizationMode(THTMLCapitalizationMode) override {}
  // Does its work, unlike the setters around it: it changes the same member that tests assign
  // directly, without taking ownership.
  void SetClient(IKBClient* client) override { Client = client; }
  void SetColor(int32_t) override {}
  void SetColorBackHighlight(int32_t) override {}
  void SetColorBarTitle(int32_t) override {}
  void SetColorBarTitleText(int32_t) override {}
  void SetFieldCodeOption(TFieldCodeOption) override {}
  // Keeps nothing. The memo tests read the mark from the client with GetReviewMark, so a mark sent
  // here would not be seen.
  void SetReviewMark(uint8_t, bool) override {}
  // Ignores the number it is given; GetSlipNumber goes on answering FocusedRef.Copy.
  int32_t SetSlipNumber(int32_t) override { return 0; }
  void SetLanguageID(uint16_t) override {}
  void SetMaskCharMap(const MaskCharMap*) override {}
  void SetBooleanCaptions(const std::string&) override {}
  void SetReviewMarkCursor(int32_t) override {}
  void SetScrollY(int32_t) override {}
  void SetRowOffset(int16_t) override {}
  void SetFirstTableRow(int16_t) override {}
  void SetTutorialStop(const TPageLocation&) override {}
  void SetViewOptions(uint32_t) override {}
  void GoToPage(int32_t) override {}
  void GoToSection(int32_t) override {}
  void GetFormCaption(int32_t, std::string&) override {}
  void FormatOverride() override {}
  void Override() override {}
  void Undo() override {}
};
