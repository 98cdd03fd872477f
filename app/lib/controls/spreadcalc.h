// The adding-machine tape control without its window: the worksheet, the
// current cell, the floating cell editor (an entry model with the tape's own
// controller), the keys that turn into worksheet actions, recalculation and
// the row operations. The widget (controls/qt/spreadcalcwidget) measures, paints,
// scrolls and hands every key and character to PressKey and TypeChar.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/lib/entry/entrycontrol.h"
#include "app/lib/entry/entrycontroller.h"
#include "app/lib/tape/spreadcalcoptions.h"
#include "framework/eval/evaluator.h"
#include "framework/spreadcalcdata.h"

class TKBSpreadCalc {
 public:
  static constexpr int kDescriptionColumn = 0;
  static constexpr int kValueColumn = 1;
  static constexpr TKBSpreadCalcOptions kDefaultOptions =
      ScOpt(scoAllowColumnResize) | ScOpt(scoAllowTabs) | ScOpt(scoAutoDecimal) | ScOpt(scoShowPlusMinusButton);

  // The cell editor is an entry field made on the control's own form (with
  // its own controller): MakeEditor gives the widget's, null a plain model.
  using TEditorMaker = std::function<TKBEdit*(TKBComponent& form)>;
  explicit TKBSpreadCalc(const TEditorMaker& makeEditor = nullptr);
  ~TKBSpreadCalc();
  TKBSpreadCalc(const TKBSpreadCalc&) = delete;
  TKBSpreadCalc& operator=(const TKBSpreadCalc&) = delete;

  TKBSpreadCalcData& Data() { return *data_; }
  // Takes the worksheet (ignored when null or the one shown): row 0 becomes
  // current, the sheet is recalculated and the editor reloaded.
  void SetData(std::unique_ptr<TKBSpreadCalcData> data);
  TKBEdit& Editor() { return *editor_; }
  TKBController& Controller() { return *controller_; }

  // ---- Properties ----
  std::int8_t Decimals() const { return static_cast<std::int8_t>(data_->Decimals); }
  void SetDecimals(int decimals);
  TKBSpreadCalcOptions Options() const { return options_; }
  void SetOptions(TKBSpreadCalcOptions options);
  bool ShowDescription() const { return data_->ShowDescriptions(); }
  void SetShowDescription(bool show);
  // The description column's laid-out width in pixels (the widget's layout
  // sets it); a shown column of no width is not entered.
  void SetDescriptionPixels(int pixels) { descriptionPixels_ = pixels; }
  bool DescriptionHasWidth() const { return ShowDescription() && descriptionPixels_ > 0; }
  // Once the window is laid out: the start column is the description
  // column when it has width, else the value column.
  void WindowCreated();
  // Rows that fit the window (PgUp/PgDn step); at least 1.
  void SetVisibleRows(int rows) { visibleRows_ = rows < 1 ? 1 : rows; }
  int VisibleRows() const { return visibleRows_; }
  // A column resize in progress: keys are ignored meanwhile.
  void SetResizing(bool resizing) { resizing_ = resizing; }

  std::function<void()> OnTotal;
  std::function<void()> OnShowDescriptionChanged;
  // After the current cell moved or rows changed (the widget scrolls and repaints).
  std::function<void()> OnChanged;
  // After the rows or the amount being typed changed: the running total
  // may have moved.
  std::function<void()> OnFiguresChanged;

  // ---- Current cell ----
  std::int32_t CurrentRow() const { return currentRow_; }
  int CurrentColumn() const { return currentColumn_; }
  bool EditorShown() const { return editorShown_; }
  // Whether the clipboard text may be pasted into the current cell: any
  // text into a description, only text that reads as an amount into a value.
  bool CanPaste(std::string_view clipboard) const;
  std::int32_t EditedRow() const { return editedRow_; }
  // Not an error row, or any row while descriptions are shown.
  bool IsSelectable(std::int32_t row) const;
  bool IsResultRow(std::int32_t row) const { return data_->FollowsEquals(row); }

  // ---- Input (the control first, the editor with what is left) ----
  // A key by its virtual key code, the shift byte (kShiftKey... bits) and
  // whether it came from the numeric keypad.
  void PressKey(std::uint8_t key, std::uint8_t shift, bool keypad);
  void TypeChar(char ch);
  // The control's share alone: true when it consumed the key or character
  // (the editor widget hands on only what is left).
  bool ControlKey(std::uint8_t key, std::uint8_t shift, bool keypad);
  bool ControlChar(char ch);

  // ---- Editing ----
  void ShowEditor(bool selectAll);
  // Writes the editor's description or amount back (recalculating on an amount change).
  void EndEdit();
  void HideEditor();
  void Recalculate();
  // What the tape adds up to so far, the amount being typed included: its
  // total once an open sum is closed (CloseOpenSum); none when that total
  // is an error. The tape itself is left as it is.
  std::optional<Amount> RunningTotal();
  // The running total as the tape writes amounts ("Error" for an error).
  std::string RunningTotalText();
  // Moves to Row in Column; an empty ordinary row left behind is deleted.
  void MoveToRow(std::int32_t row, int column);
  void InsertRow(std::int32_t index);
  void DeleteRow(std::int32_t index);
  void Clear();
  // Changes the sign of the row's value (the "+/-" button).
  void ToggleRowSign(std::int32_t row);

 private:
  bool ControlCommand(std::int16_t command);
  void EnterOperator(char op);
  void NextCell();
  void PreviousCell();
  void MoveDown();
  void MoveUp();
  std::int32_t NextSelectable(std::int32_t from, int step) const;
  std::int32_t NextNonError(std::int32_t from, int step) const;
  int EntryColumn() const { return DescriptionHasWidth() ? kDescriptionColumn : kValueColumn; }
  void ConfigureEditor();
  // A copy of the tape with the amount being typed and an open sum closed.
  std::unique_ptr<TKBSpreadCalcData> ClosedCopy();
  void Changed();

  std::unique_ptr<TKBSpreadCalcData> data_;
  TKBForm form_;
  TKBController* controller_ = nullptr;
  TKBEdit* editor_ = nullptr;
  TEvaluator evaluator_;
  TKBSpreadCalcOptions options_ = kDefaultOptions;
  std::int32_t currentRow_ = 0;
  int currentColumn_ = kValueColumn;
  std::int32_t editedRow_ = -1;
  std::string loadedText_;  // the editor's text when the cell was entered
  int editedColumn_ = kValueColumn;
  bool editorShown_ = false;
  bool recalculating_ = false;
  bool resizing_ = false;
  int descriptionPixels_ = 0;
  int visibleRows_ = 1;
};
