// The model of the program's own single-field entry control: its text
// buffer (at most MaxLength Windows-1252 characters), caret and selection,
// state flags, items, properties with their writers, the rules of each
// input type and the conversions of the text (numbers, yes/no words,
// pictures and dates, measurements). It has no window of its own: the
// widget draws it, measures its text (ITextMeasurer), forwards events and
// fills in the view hooks (Invalidate, AdjustHeight, UpdateCaret ...).
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/lib/entry/caret.h"
#include "app/lib/entry/colors.h"
#include "app/lib/entry/commands.h"
#include "app/lib/entry/entrycontroller.h"
#include "app/lib/entry/entrypicture.h"
#include "app/lib/entry/numbertext.h"
#include "base/numfmt.h"
#include "base/stringlist.h"

class ITextMeasurer;
class TKBUpDown;

enum TInputType : std::uint8_t { itString, itNumber, itYesNo, itChar, itPicture, itMeasure };

enum TEditOption : std::uint8_t {
  eoCaretToEnd,
  eoInputRequired,
  eoPassword,
  eoRightAlign,
  eoShowButton,
  eoSoftValidation,
  eoTrimBlanks,
  eoStripLiterals,
  eoClickSelectAll,
  eoIncDec,
  eoAllowNegative,
  eoAutoDecimal,
  eoBracketAlign,
  eoBracketNegative,
  eoInsertSeparators,
  eoAllowDrag,
  eoForceUpper,
  eoNoSelectOnSetText,
  eoAllowBlank,
};
// A set of TEditOption, bit n for option n.
using TEditOptions = std::uint32_t;
constexpr TEditOptions Opt(TEditOption option) { return TEditOptions{1} << option; }
inline constexpr TEditOptions kDefaultEditOptions = Opt(eoCaretToEnd) | Opt(eoTrimBlanks) | Opt(eoClickSelectAll);

enum TComboBoxStyle : std::uint8_t { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
enum TBorderStyle : std::uint8_t { bsNone, bsSingle };

// The state flags of an entry control (independent bits of one word).
enum TEditState : std::uint32_t {
  esValidateOnFocus = 1u << 0,
  esInvalid = 1u << 1,
  esClickPositioned = 1u << 2,
  esSelectSubField = 1u << 3,
  esErrorAtEntry = 1u << 4,
  esValidating = 1u << 5,
  esModified = 1u << 6,
  esDatePicture = 1u << 7,
  esFocused = 1u << 8,
  esFocusLeftForm = 1u << 9,
  esSelectionShown = 1u << 10,
  esErrorPosted = 1u << 11,
  esInsertMode = 1u << 12,
  esLiteralNext = 1u << 13,
  esCharacterAllowed = 1u << 14,
  esKeyNotHandled = 1u << 15,
  esInternalTextSet = 1u << 16,
  esUserValidationRunning = 1u << 17,
  esDragTimer = 1u << 18,
};

inline constexpr std::uint16_t kMaxEditLength = 8192;
inline constexpr std::uint16_t kMaxEditLines = 90;
inline constexpr std::uint16_t kMeasureMaxLength = 8;
inline constexpr char kNilText[] = "<NIL>";

// Error codes of a paste the field refuses whole (the validation codes are
// 256 to 273): no number, or more text than the field has room for.
inline constexpr std::uint16_t kErrorValidNumber = 257;
inline constexpr std::uint16_t kErrorTextTooLong = 262;

// What a character typed into a date picture comes to (the date rules).
enum class TDateKey : std::uint8_t {
  Store,       // the mask takes it at the caret: store it as typed
  Handled,     // text, caret or selection changed
  Ignored,     // dropped without a sound
  Beep,        // refused
  HandledEnd,  // handled, and the caret stands at the end: move on (command 55)
};

using TNotifyEvent = std::function<void(TKBComponent* sender)>;
using TValidationErrorEvent =
    std::function<void(TKBComponent* sender, std::uint16_t errorCode, const std::string& errorMsg)>;
using TUserCommandEvent = std::function<void(TKBComponent* sender, std::uint16_t command)>;
using TUserValidationEvent = std::function<void(TKBComponent* sender, std::uint16_t& errorCode)>;

// What a command carries besides its code: the typed character (249), the
// point of a mouse command (250, 251) and whether Shift was held.
struct TEditCommandMsg {
  char ch = '\0';
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool shift = false;
};

class TKBCustomEdit : public TKBBase, protected ICaretHost {
 public:
  TKBCustomEdit();
  ~TKBCustomEdit() override;

  // ---- Window ----
  // The window parameters: the picture information again, the state flags
  // back to insert mode and key not handled.
  void PrepareWindowParams();
  // Finds the controller (TKBBase), then resets caret, selection and
  // scrolling, applies the type rules and fills an empty text.
  void CreateWnd() override;

  // ---- Properties ----
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool value) { autoSelect_ = value; }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  bool AutoTopMargin() const { return autoTopMargin_; }
  void SetAutoTopMargin(bool value) { autoTopMargin_ = value; }
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  // The sunken three-dimensional border (height and top margin follow it).
  bool Ctl3D() const { return ctl3d_; }
  void SetCtl3D(bool value);
  TCaretPair& Carets() { return carets_; }
  TCaret* CaretIns() const { return carets_.InsertCaret(); }
  TCaret* CaretOvr() const { return carets_.OverwriteCaret(); }
  void SetCaretIns(TCaret* caret) { carets_.SetInsertCaret(caret); }
  void SetCaretOvr(TCaret* caret) { carets_.SetOverwriteCaret(caret); }
  bool DropDownAutoSize() const { return dropDownAutoSize_; }
  void SetDropDownAutoSize(bool value) { dropDownAutoSize_ = value; }
  char DropDownCodeChar() const { return dropDownCodeChar_; }
  void SetDropDownCodeChar(char value) { dropDownCodeChar_ = value; }
  std::int16_t DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(std::int16_t value) { dropDownCount_ = value; }
  std::int16_t DropDownWidth() const { return dropDownWidth_; }
  void SetDropDownWidth(std::int16_t value) { dropDownWidth_ = value; }
  std::int32_t Epoch() const { return epoch_; }
  void SetEpoch(std::int32_t epoch) { epoch_ = epoch; }
  // The control's epoch, else its controller's, else 0.
  std::int32_t EffectiveEpoch() const;
  std::int32_t DefaultYear() const { return defaultYear_; }
  void SetDefaultYear(std::int32_t year) { defaultYear_ = year; }
  TKBColors& ErrorColors() { return errorColors_; }
  TKBColors& NegativeColors() { return negativeColors_; }
  std::int8_t FixedDecimal() const { return fixedDecimal_; }
  void SetFixedDecimal(std::int8_t decimals);
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool value) { hideSelection_ = value; }
  TInputType InputType() const { return inputType_; }
  void SetInputType(TInputType type);
  const TStringList& Items() const { return items_; }
  void SetItems(const TStringList& items);
  bool ItemSort() const { return itemSort_; }
  void SetItemSort(bool value) { itemSort_ = value; }
  std::int32_t ItemIndex() const { return itemIndex_; }
  std::uint16_t Lines() const { return lines_; }
  void SetLines(std::uint16_t lines);
  std::uint16_t MaxLength() const { return maxLength_; }
  void SetMaxLength(std::uint16_t length);
  TEditOptions Options() const { return options_; }
  bool HasOption(TEditOption option) const { return (options_ & Opt(option)) != 0; }
  void SetOptions(TEditOptions options);
  char PadChar() const { return padChar_; }
  void SetPadChar(char c);
  char PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char c);
  std::string PictureMask() const { return picture_.Mask(); }
  void SetPictureMask(std::string_view mask);
  const TEntryPicture& Picture() const { return picture_; }
  double RangeLow() const { return rangeLow_; }
  double RangeHigh() const { return rangeHigh_; }
  void SetRangeLow(double value);
  void SetRangeHigh(double value);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value);
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style);
  bool IsListStyle() const;
  std::int16_t TextMargin() const { return textMargin_; }
  void SetTextMargin(std::int16_t margin);
  std::int32_t TopMargin() const { return topMargin_; }
  void SetTopMargin(std::int32_t margin);
  TZeroDisplay ZeroDisplay() const { return zeroDisplay_; }
  void SetZeroDisplay(TZeroDisplay display);
  // Word 0 and word 1 of a yes/no field ("No", "Yes").
  const std::string& YesNoWord(int index) const { return yesNoWords_[index != 0 ? 1 : 0]; }
  void SetYesNoWords(std::string word0, std::string word1);
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  void SetBounds(std::int32_t width, std::int32_t height);
  // Width of the drop-down button drawn inside the field.
  std::int32_t ButtonWidth() const { return buttonWidth_; }
  void SetButtonWidth(std::int32_t width) { buttonWidth_ = std::max(width, 0); }
  // The button is drawn: a list style other than csSimple with eoShowButton.
  bool ShowsButton() const { return style_ != csSimple && HasOption(eoShowButton); }
  // The button's rectangle at the right edge, or an empty one.
  struct TRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    bool Contains(std::int32_t x, std::int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
  };
  TRect GetButtonRect() const;
  // Copies the properties of another entry control through the writers.
  void Assign(const TKBCustomEdit& source);

  // ---- State ----
  std::uint32_t State() const { return state_; }
  bool HasState(TEditState flag) const { return (state_ & flag) != 0; }
  void SetState(TEditState flag, bool on);
  bool AutoDecimalActive() const { return autoDecimal_; }
  void SetAutoDecimalActive(bool active) { autoDecimal_ = active; }
  bool AutoCompleteAllowed() const { return autoComplete_; }
  void SetAutoCompleteAllowed(bool allowed) { autoComplete_ = allowed; }
  std::int32_t ScrollOffset() const { return scrollOffset_; }
  void SetScrollOffset(std::int32_t offset) { scrollOffset_ = offset; }
  bool RightAlignedNow() const { return rightAlignedNow_; }
  std::uint16_t LastErrorCode() const { return lastErrorCode_; }
  void SetLastErrorCode(std::uint16_t code) { lastErrorCode_ = code; }
  // 0 none, 1 the selection marks the picture character at the caret,
  // 2 an auto-completed item tail.
  std::uint8_t SelectionAnchor() const { return selAnchor_; }
  void SetSelectionAnchor(std::uint8_t kind) { selAnchor_ = kind; }

  // ---- Text ----
  // The empty text of the input type.
  std::string InitText();
  void SetText(std::string_view value);
  std::string GetText() const;
  const std::string& GetRawText() const { return text_; }
  std::string GetStrippedText() const;
  std::string GetDisplayText() const;
  // A number field whose figure the user deleted: it shows "0", the empty
  // number, until something is typed or set again.
  bool NumberDeleted() const { return numberDeleted_; }
  // Replaces the buffer as it stands (cut to MaxLength); no conversion.
  void SetRawText(std::string_view text);
  bool GetModified() const;
  // Whether Copy would put text on the clipboard: the whole text of a
  // number, a picture or a choice, the selection of any other text; and
  // whether Cut would also take it out (never in a read-only field).
  bool CanCopy() const;
  bool CanCut() const;
  void SaveOriginal();
  void RestoreOriginal();
  const std::optional<std::string>& SavedText() const { return saved_; }

  std::int64_t GetAsCurrency() const;
  void SetAsCurrency(std::int64_t amount);
  // The date under a date picture: the date validation code (0, or 274 for
  // a picture without date characters, count as valid) and the day count.
  struct TDateReading {
    int code = 0;
    double date = 0;
    int errorPos = -1;
  };
  TDateReading GetAsDate() const;
  void SetAsDate(double date);
  std::int32_t GetMeasure() const;
  void SetMeasure(std::int32_t tenthsOfMillimetre);

  // ---- Caret and selection ----
  std::int32_t CaretPos() const { return caret_; }
  // Sets the caret without any other effect (kept within the text).
  void PlaceCaret(std::int32_t pos);
  std::int32_t GetSelStart() const { return selStart_; }
  std::int32_t GetSelEnd() const { return selEnd_; }
  std::int32_t GetSelLength() const { return selEnd_ - selStart_; }
  void SetSelection(std::int32_t start, std::int32_t end);
  void SetSelStart(std::int32_t pos);
  void SetSelLength(std::int32_t length);
  void SelectAll();
  void SetCaretPosition(std::int32_t pos);
  // End with eoCaretToEnd (a picture's: after its last typed character),
  // else the first editable position.
  std::int32_t HomePosition() const;
  // The editable position after a picture's last typed character (the
  // first editable one when nothing is typed).
  std::int32_t PictureTypedEnd() const;

  // ---- Number text ----
  TNumberLayout NumberLayout() const;
  std::string StripNumberText(std::int32_t& caret, bool keepDecimalPoint) const;
  void FormatNumberText(std::int32_t& caret, bool stripZeros, bool padDecimals);
  void NormalizeText(bool padDecimals);
  void ToggleSign();

  // ---- Items ----
  // The value of an item: its text before DropDownCodeChar, upper-cased
  // with eoForceUpper; '' out of range.
  virtual std::string GetItemText(std::int32_t index) const;
  // The first item whose value is the text's first Length characters, else
  // the first whose value begins with them (accents folded, case ignored;
  // the text also tried trimmed).
  bool FindItem(std::string_view text, std::int32_t length, std::int32_t& index) const;

  // ---- Typed characters and pictures ----
  // Whether Ch may be typed at Pos by the rules of the input type; Ch may
  // change (case, decimal separator, a bracket read as "-").
  bool IsValidChar(char& ch, std::int32_t pos) const;
  std::int32_t FirstEditablePos() const;
  std::int32_t EditableEnd() const;
  std::int32_t SubFieldStart(std::int32_t pos) const;
  std::int32_t SubFieldEnd(std::int32_t pos) const;
  std::int32_t CompleteSubField(std::int32_t pos, std::int32_t upto);
  // Puts the placeholders into the editable positions of [Start, End).
  void ClearPicturePositions(std::int32_t start, std::int32_t end);
  // The date rules for a character typed at the caret of a date picture.
  TDateKey DatePictureChar(char& ch);
  // Moves the caret past the sub-field around Pos and the literals after
  // it (selecting the next sub-field with select-sub-field); true when it
  // stands at the end and the owner should move on (command 55).
  bool MoveToNextSubField(std::int32_t pos);
  // Commands 43 (next day), 9 (previous day) and 4 (today) of a date
  // picture; an empty or unreadable date steps to today.
  void StepDate(std::uint16_t command);
  // After a letter is stored at Pos: the second position of a two-letter
  // "TT" or "tt" sub-field gets "M" or "m".
  void CompleteAmPm(std::int32_t pos);
  // Today as a day count (the local date unless tests set another).
  void SetTodayFunction(std::function<double()> today) { today_ = std::move(today); }

  // ---- Commands (entrycommands.cpp) ----
  using TCommandMsg = TEditCommandMsg;
  // The one entry point of every command: the read-only rule, then
  // ProcessCommand, then user commands (256 and above).
  virtual void DoCommand(std::uint16_t command, const TCommandMsg& msg = {});
  void ProcessCommand(std::uint16_t command, const TCommandMsg& msg);
  // A command the key translator gave: undo (72) restores the text of
  // entry; 0 and toggle-insert (44) from a key are not dispatched.
  void KeyCommand(std::uint16_t command);
  // A character that arrives after a key that is no command: 249, or in a
  // date picture "+", "-", "=" as next day, previous day, today.
  void TypeChar(char ch);
  // The selection as one word: start in the low half, end in the high half.
  std::uint32_t GetSel() const;
  // 0xFFFF empties the selection at 0; (0, -1) selects everything.
  void SetSel(std::int32_t start, std::int32_t end);
  bool GetModifyFlag() const { return HasState(esModified); }
  void SetModifyFlag(bool modified) { SetState(esModified, modified); }
  // Messages the control posts to itself: movement commands and error
  // reports. Handled when they arrive (HandlePosted).
  static constexpr std::uint32_t kMsgReportError = 0x7F00;
  void HandlePosted(std::uint32_t message, std::uintptr_t value);
  // Delivers what PostToSelf queued (when the widget does not post itself).
  void DeliverPosted();

  // ---- Drop-down list (entrylist.cpp) ----
  bool DroppedDown() const { return dropped_; }
  // Opens the list on the items (sorted with ItemSort), selecting the item
  // the text begins.
  void DropDown();
  // Closes the list; with Accept the selected item becomes the text.
  virtual void CloseUp(bool accept, bool keepSelection);
  // The items of the open list, and its selection (-1 none).
  const TStringList& ListItems() const { return listItems_; }
  std::int32_t ListSelection() const { return listIndex_; }
  void ListSelect(std::int32_t index);
  void ListDeleteSelected();
  // Escape while the list is open: an invalid text is emptied, the list
  // closed without taking an item. False when no list is open.
  bool EscapeOnList();
  // -1 empties the text; an item's value becomes the text; all selected.
  void SetItemIndex(std::int32_t index);

  // The spin button bound to this field (updown.cpp), or null.
  TKBUpDown* UpDown() const { return upDown_; }
  void SetUpDown(TKBUpDown* upDown) { upDown_ = upDown; }

  // ---- Focus (entryfocus.cpp) ----
  // The field gains the focus from Losing (null: another window or form).
  void FocusEntered(TKBComponent* losing);
  // The field loses the focus to Gaining, a control of the same form, or
  // null for another window or form (or the field's own list).
  void FocusLeft(TKBComponent* gaining, bool toOwnList);

  // ---- Validation (entryvalidate.cpp) ----
  // The error code of the current value, not reported.
  std::uint16_t ValidateField();
  // The code, stored as the last error; with PostError a non-zero code is
  // posted for reporting.
  std::uint16_t Validate(bool postError);
  // Validation on leaving; true when the field may be left.
  bool ValidateOnExit(bool soft);
  // The user text of an error code ('' for an unknown code).
  std::string ErrorMessage(std::uint16_t code) const;

  // ---- Measuring and geometry (entryview.cpp) ----
  void SetMeasurer(const ITextMeasurer* measurer) { measurer_ = measurer; }
  const ITextMeasurer* Measurer() const { return measurer_; }
  // The width text is laid out in: the client width less the button and,
  // for a bordered list style, 4 pixels.
  std::int32_t AvailableWidth() const;
  // Where the lines of the shown text start ({0} for one line).
  std::vector<std::int32_t> LineStarts() const;
  // The caret's pixel position in the control, as UpdateCaret placed it.
  TCaretPoint CaretPixel() const { return caretPixel_; }
  // Scrolls a one-line field to the caret (with ScrollToCaret) and places
  // the caret: its size from the font, its pixel position from the text.
  virtual void UpdateCaret(bool scrollToCaret);
  // The character position under a point of the control (a point left of
  // a scrolled field scrolls it back).
  virtual std::int32_t PositionFromPoint(std::int32_t x, std::int32_t y);
  std::int32_t CharIndexAt(std::int32_t x, std::int32_t line);
  // The font changed: height, top margin and caret follow.
  void FontChanged();

  // ---- Events and overridable operations ----
  TNotifyEvent OnChange;
  TValidationErrorEvent OnError;
  TUserCommandEvent OnMovementCommand;
  TUserCommandEvent OnUserCommand;
  TUserValidationEvent OnUserValidation;

  // With AutoTopMargin: ComputeTopMargin when the window exists, else 0.
  virtual void AdjustTopMargin();
  virtual void GetCopyText(std::string& text) { text.clear(); }
  virtual void AllowReadOnlyEdit(bool& /*allow*/) {}
  // The up-down follows, then OnChange unless the text is set internally.
  virtual void Change();
  virtual void DoOnError(std::uint16_t errorCode, const std::string& errorMsg);
  virtual void DoOnMovementCommand(std::uint16_t command);
  virtual void DoOnUserCommand(std::uint16_t command);
  virtual void DoOnUserValidation(std::uint16_t& errorCode);

 protected:
  // With AutoSize: Lines lines of the font plus the border.
  virtual void AdjustHeight();
  // The top margin that centres the lines (the widget also weighs the
  // system font).
  virtual std::int32_t ComputeTopMargin();

  // ---- View hooks (the widget's part; nothing here) ----
  virtual void Invalidate() {}
  // The height AdjustHeight chose goes to the window.
  virtual void HeightAdjusted() {}
  virtual void RecreateWindow() {}
  virtual void UpDownFollowText();
  virtual void UpDownRangeChanged();
  // The width text is laid out in (the control's width unless the widget
  // knows its client width).
  virtual std::int32_t ClientWidth() const { return width_; }

  // ---- Command hooks (the widget's part) ----
  virtual void Beep() {}
  virtual std::string ClipboardText() const { return clipboard_; }
  virtual void SetClipboardText(const std::string& text) { clipboard_ = text; }
  // The caret's pixel position goes to the owner (scrolling it into view).
  virtual void NotifyCaret() {}
  // Queues a message to this control (the widget posts an event).
  virtual void PostToSelf(std::uint32_t message, std::uintptr_t value);
  // Asks the controller's window to give the focus back to this field.
  virtual void RequestRefocus() {}
  // Invisible or disabled fields pass validation on leaving.
  virtual bool ShownAndEnabled() const { return true; }
  // The window that lost the focus ends any capture or drag (entering a
  // field that validates on focus).
  virtual void CancelModeOf(TKBComponent* /*losing*/) {}
  // The drop-down list's window (the widget's): shown, hidden, and told
  // that its items or selection changed.
  virtual void ShowList() {}
  virtual void HideList() {}
  virtual void ListChanged() {}

  bool CaretHostHasWindow() const override { return HandleAllocated(); }
  void CaretHostChanged() override { Invalidate(); }

 private:
  // ---- Command handlers: each returns kTextChanged / kViewChanged bits ----
  static constexpr int kTextChanged = 1;
  static constexpr int kViewChanged = 2;
  void RaiseMovement(std::uint16_t command);
  int TextCommand(std::uint16_t command, const TCommandMsg& msg);
  int TextMove(std::uint16_t command);
  int TextDelete(std::uint16_t command);
  int TextTyped(char ch);
  int TextPaste();
  int PictureCommand(std::uint16_t command, const TCommandMsg& msg);
  int PictureTyped(char ch);
  int PictureDelete(std::uint16_t command);
  void CopyValueToClipboard();
  int ChoiceClipboardCommand(std::uint16_t command);
  // The code of the value, a required field's emptiness first.
  std::uint16_t ComputeErrorCode();
  int YesNoCommand(std::uint16_t command, const TCommandMsg& msg);
  int CharChoiceCommand(std::uint16_t command, const TCommandMsg& msg);
  int AutoComplete();
  void DeleteListItem();
  bool ReadOnlyAllows(std::uint16_t command, char ch);
  // A paste the field cannot take whole is refused before anything changes
  // (no override of a calculated value either): a beep and the error
  // reported. True when it may go on.
  bool PasteAccepted();
  // The error code of pasting Text here, 0 when the field takes it whole.
  std::uint16_t PasteRefusal(const std::string& text) const;
  // Replaces [From, To) by Insert with the caret after it; number fields
  // are edited on their bare text and laid out again.
  void ReplaceText(std::int32_t from, std::int32_t to, std::string_view insert, bool stripZeros);
  void DeleteSelection();
  // Up (-1) or down (+1) one wrapped line at the kept horizontal position;
  // false when there is no such line.
  bool MoveLine(int direction);
  // The shown text measured for caret and hit test (the password
  // characters when set; the raw text when the shown one is shorter).
  std::string MeasuredText() const;
  std::int32_t LineOf(const std::vector<std::int32_t>& starts, std::int32_t pos) const;
  std::int32_t WordLeft(std::int32_t pos) const;
  std::int32_t WordRight(std::int32_t pos) const;
  std::int32_t PictureWordLeft(std::int32_t pos) const;
  std::int32_t PictureWordRight(std::int32_t pos) const;
  void MarkPictureCaret();
  bool HasRealSelection() const { return selEnd_ > selStart_ && selAnchor_ != 1; }

  void ApplyTypeRules();
  // Selects [Start, End) kept within the text, without repainting.
  void SelectRange(std::int32_t start, std::int32_t end);
  void RecomputePictureInfo();
  void StoreText(std::string text);
  std::string NumberTextOf(std::string_view value) const;
  std::string PictureTextOf(std::string_view value) const;
  std::string ListTextOf(std::string_view value);
  bool IsValidNumberChar(char& ch) const;
  bool IsValidYesNoChar(char ch) const;
  bool IsValidPictureChar(char& ch, std::int32_t pos) const;
  bool FillDefaultYear(bool previousYear);
  TSubFieldContext SubFieldContext() const;
  double Today() const;

  std::string text_;
  std::optional<std::string> saved_;
  TEntryPicture picture_;
  TCaretPair carets_;
  TKBColors errorColors_;
  TKBColors negativeColors_;
  TStringList items_;
  std::string yesNoWords_[2] = {"No", "Yes"};
  const ITextMeasurer* measurer_ = nullptr;
  std::function<double()> today_;
  std::string clipboard_;
  const TStringList& ItemSource() const { return dropped_ ? listItems_ : items_; }
  TStringList listItems_;
  std::int32_t listIndex_ = -1;
  bool dropped_ = false;
  TKBUpDown* upDown_ = nullptr;
  std::deque<std::pair<std::uint32_t, std::uintptr_t>> posted_;
  bool movementRaised_ = false;
  TCaretPoint caretPixel_;
  std::int32_t keptX_ = -1;  // horizontal position kept across Up and Down

  bool autoSelect_ = true;
  bool autoSize_ = true;
  bool autoTopMargin_ = true;
  TBorderStyle borderStyle_ = bsSingle;
  TColor color_ = clWindow;
  bool ctl3d_ = true;
  std::int32_t buttonWidth_ = 16;
  bool dropDownAutoSize_ = false;
  char dropDownCodeChar_ = '\0';
  std::int16_t dropDownCount_ = 8;
  std::int16_t dropDownWidth_ = 0;
  std::int32_t epoch_ = 0;
  std::int32_t defaultYear_ = 0;
  std::int8_t fixedDecimal_ = 0;
  bool hideSelection_ = true;
  std::int32_t scrollOffset_ = 0;
  std::int32_t caret_ = 0;
  std::int32_t itemIndex_ = -1;
  bool itemSort_ = false;
  TInputType inputType_ = itString;
  std::uint16_t lastErrorCode_ = 0;
  std::uint16_t lines_ = 1;
  std::uint16_t maxLength_ = 15;
  TEditOptions options_ = kDefaultEditOptions;
  char padChar_ = ' ';
  char passwordChar_ = '\0';
  bool readOnly_ = false;
  double rangeLow_ = 0;
  double rangeHigh_ = 0;
  bool rightAlignedNow_ = false;
  std::int32_t selStart_ = 0;
  std::int32_t selEnd_ = 0;
  std::uint8_t selAnchor_ = 0;
  TComboBoxStyle style_ = csSimple;
  std::int16_t textMargin_ = 1;
  std::int32_t topMargin_ = 0;
  std::uint32_t state_ = esInsertMode | esKeyNotHandled;
  TZeroDisplay zeroDisplay_ = zdZero;
  bool autoDecimal_ = false;
  bool autoComplete_ = false;
  bool numberDeleted_ = false;
  std::int32_t width_ = 130;
  std::int32_t height_ = 25;
};

// The published form of the entry control.
class TKBEdit : public TKBCustomEdit {};
