// IKBViewer: what the main window, the guided interview and the audit
// panel ask of a page view without knowing its class. The operations stand
// in their slot order after the three of IUnknown; callers bind by
// position, so the order is part of the contract. The view's owner frees
// the view: the reference count never does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/viewer/frames/fieldviewer.h"
#include "app/viewer/frames/framegeometry.h"
#include "app/viewer/view/links.h"
#include "framework/datamodel.h"
#include "framework/eval/mask.h"
#include "framework/fieldref.h"
#include "framework/pageformat/pagelocation.h"
#include "platform/com/unknown.h"

class IKBClient;
class TFormInformationAbstract;

// The main window's command states: element n is bit n mod 8 of byte n div 8.
struct TCommandState {
  uint8_t Bytes[10] = {};
  bool Has(int32_t n) const { return n >= 0 && n < 80 && (Bytes[n / 8] >> (n % 8) & 1) != 0; }
  void Set(int32_t n, bool on) {
    if (n < 0 || n >= 80) return;
    const auto bit = static_cast<uint8_t>(1u << (n % 8));
    Bytes[n / 8] = static_cast<uint8_t>(on ? Bytes[n / 8] | bit : Bytes[n / 8] & ~bit);
  }
};
static_assert(sizeof(TCommandState) == 10);

// The view flag of a position that asks for the schedule view.
inline constexpr uint8_t kScheduleViewFlag = 0x1;

#pragma pack(push, 1)
// A place on a page as the main window keeps it for going back, and the
// fields the highlighter marks (Field the frame index).
struct TPagePosition {
  int16_t FormNo = 0;
  int16_t Field = 0;
  uint16_t Slip = 0;  // 65535 asks for a new copy
  uint16_t Row = 0;
  uint8_t ViewFlags = 0;  // bit 0 the RSI page, bit 1 the secondary language
  uint8_t Kind = 0;       // 1 page set, 2 page, 3 section, 4 vertical scroll
  int32_t Value = 0;
  uint8_t Reserved[4] = {};
};
#pragma pack(pop)
static_assert(sizeof(TPagePosition) == 18);

constexpr uint8_t kPositionVerticalScroll = 4;

// The links of a field that GetFieldLink and OpenFieldLink follow.
constexpr uint8_t kFieldLinkForm = 0;            // the form the field links to
constexpr uint8_t kFieldLinkCrossReference = 1;  // the field's cross-reference

// ValidateField's argument that shows the field's message, and its answer
// for a value the field refuses.
constexpr int32_t kValidateShowError = 1;
constexpr int32_t kValidateRefused = 0;

class IKBViewer : public IUnknown {
 public:
  static constexpr GUID kIid = com::MakeGuid("{B607B951-AF6D-11D0-9130-00A024C5E036}");

  virtual int32_t HighlightFields(const TPagePosition* fields, int16_t count, uint8_t style) = 0;  // 1
  virtual void AddRow() = 0;
  // The focused field's form links, each item with the record to follow.
  virtual void FillJumpMenu(std::vector<TJumpItem>& items) = 0;
  virtual void GetCommandState(uint8_t source, TCommandState& state) = 0;
  virtual void FocusField() = 0;  // 5
  virtual bool LeaveField() = 0;
  virtual void ClearHighlighter() = 0;
  virtual void CopyFieldReference() = 0;
  virtual void CopyForm() = 0;
  virtual void CopyToClipboard() = 0;  // 10
  virtual void CutToClipboard() = 0;
  virtual void DeleteRow() = 0;
  virtual void Refresh() = 0;
  virtual void EmptyOperationA() = 0;
  virtual bool GoToFirstField() = 0;  // 15
  virtual bool SelectField(int32_t field, int16_t row, bool focus, int32_t scrollMode) = 0;
  virtual void ScrollFieldIntoView(int32_t field, int16_t row) = 0;
  virtual THTMLCapitalizationMode GetCapitalizationMode() = 0;
  virtual void GetClient(IKBClient*& client) = 0;
  virtual void GetFocusedFieldText(uint8_t kind, std::string& text) = 0;  // 20
  virtual void GetMessage(std::string& text) = 0;
  virtual void GetFocusedFieldRef(TQReference& ref) = 0;
  virtual TFieldCodeOption GetFieldCodeOption() = 0;
  virtual void GetFocusedFieldRect(TFrameRect& rect) = 0;
  virtual void GetPosition(TPagePosition& position) = 0;  // 25
  virtual int16_t GetFormNumber() = 0;
  virtual TFormInformationAbstract* GetFormInfo() = 0;
  virtual uint16_t GetSlipNumber() = 0;
  virtual uint16_t GetLanguageID() = 0;
  virtual const MaskCharMap* GetMaskCharMap() = 0;  // 30
  virtual void GetBooleanCaptions(std::string& captions) = 0;
  virtual void GetFieldLink(uint8_t kind, TXRefAndFlags& link) = 0;
  virtual int32_t GetReviewMarkCursor() = 0;
  virtual int16_t GetRowOffset() = 0;
  virtual int16_t GetFirstTableRow() = 0;  // 35
  virtual void GetTutorialStop(TPageLocation& location) = 0;
  virtual uint32_t GetViewOptions() = 0;
  virtual void GetLinkFieldRefs(TFieldRefs& refs) = 0;
  virtual void InsertRow() = 0;
  virtual int32_t ValidateField(int32_t showError) = 0;  // 40
  virtual void OpenFieldLink(int32_t kind) = 0;
  virtual void PasteForm() = 0;
  virtual void PasteFromClipboard() = 0;
  virtual void SetFocusedFieldValue(int64_t value) = 0;
  virtual void PostFieldEdit() = 0;  // 45
  virtual void PostEdit() = 0;
  virtual void EmptyOperationB() = 0;
  virtual void EmptyOperationC() = 0;
  virtual void EmptyOperationD() = 0;
  virtual void SetCapitalizationMode(THTMLCapitalizationMode value) = 0;  // 50
  virtual void SetClient(IKBClient* client) = 0;
  virtual void SetColor(int32_t value) = 0;
  virtual void SetColorBackHighlight(int32_t value) = 0;
  virtual void SetColorBarTitle(int32_t value) = 0;
  virtual void SetColorBarTitleText(int32_t value) = 0;  // 55
  virtual void SetFieldCodeOption(TFieldCodeOption value) = 0;
  virtual void SetReviewMark(uint8_t mark, bool toggle) = 0;
  virtual int32_t SetSlipNumber(int32_t slip) = 0;
  virtual void SetLanguageID(uint16_t value) = 0;
  virtual void SetMaskCharMap(const MaskCharMap* map) = 0;  // 60
  virtual void SetBooleanCaptions(const std::string& captions) = 0;
  virtual void SetReviewMarkCursor(int32_t tool) = 0;
  virtual void SetScrollY(int32_t value) = 0;
  virtual void SetRowOffset(int16_t offset) = 0;
  virtual void SetFirstTableRow(int16_t row) = 0;  // 65
  virtual void SetTutorialStop(const TPageLocation& location) = 0;
  virtual void SetViewOptions(uint32_t value) = 0;
  virtual void GoToPage(int32_t page) = 0;
  virtual void GoToSection(int32_t section) = 0;
  virtual void GetFormCaption(int32_t style, std::string& text) = 0;  // 70
  virtual void FormatOverride() = 0;
  virtual void Override() = 0;
  virtual void Undo() = 0;  // 73

 protected:
  ~IKBViewer() = default;
};
