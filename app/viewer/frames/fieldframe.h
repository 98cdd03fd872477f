// Field frames: where the return's values meet the page. The base holds
// the box geometry shared by entry, check and slider frames; the entry
// frame (TFieldFrame) reads its value and flag word through the client,
// turns it into the text shown for its type and chooses the colours that
// tell where the value came from. Bounds is the box, ClientRect the text
// area, both in the parent's content coordinates.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/viewer/frames/fieldviewer.h"
#include "app/viewer/frames/frame.h"
#include "framework/fieldref.h"
#include "framework/module/fieldflags.h"

class TFieldPlugIn;
class THTMLField;

constexpr int32_t crIBeam = -4;

// Navigation-flag bits of a page field that shape its box.
enum : uint16_t {
  kNavStatusColumn = 1u << 1,
  kNavPenceMask = 0x1E0,  // bits 5-8: a pence area
  kNavPenceDivider = 1u << 5,
  kNavPenceSeparator = 1u << 6,
  kNavShadePence = 1u << 7,
  kNavShadePounds = 1u << 8,
  kNavLettersAndDigits = 1u << 10,
};

// Colours the field frames choose (0x00BBGGRR).
enum : int32_t {
  kFieldShadeCompiler = 0x0299CCFF,  // light orange: a described field, or an orange audit mark
  kFieldShadeAudit = 0x02CCFFFF,     // yellow audit mark
  kFieldShadeGreen = 0x0000FF00,
  kFieldShadeNegative = 0x00808080,
  kFieldShadeChanged = 0x00FFFF00,
  kFieldTextBlack = 0x00000000,
  kFieldTextDarkGreen = 0x00008000,
  kFieldTextGrey = 0x00808080,
  kFieldTextPurple = 0x00800080,
  kFieldTextRed = 0x000000FF,
  kFieldTextTeal = 0x00808000,
  kFieldTextBlue = 0x00FF0000,
  kFieldPenceShade = 0x02CCCCCC,
};

class TBasicFieldFrame : public TBasicFrame {
 public:
  TBasicFieldFrame(IFrameViewer* viewer, IFieldViewer& host, int32_t pass, int32_t objectIndex, TBasicFrame* parent);

  IFieldViewer& Host;
  int16_t UnderlineHeight = 0;
  int16_t Inset = 0;
  int16_t TextWidth = 0;
  uint32_t FlagWord = 0;
  bool RowMissing = false;
  int16_t LeftMargin = 0;
  int16_t CaptionHeight = 0;  // CaptionWidth (of TBasicFrame) is the tab's or the caption's width
  int16_t TextTop = 0;
  int16_t PenceWidth = 0;
  TQReference FieldRef;
  TFieldPlugIn* PlugIn = nullptr;
  int32_t EditPixels = 0;   // the text area's width as built, before borders and status column
  int32_t LabelPixels = 0;  // the caption tab's width as built
  int32_t BorderLeft = 0, BorderRight = 0;
  int32_t BoxTop = 0;  // the box's top offset t (box styles 6, 9, 10)
  int32_t CodeWidth = 0;

  const THTMLField& Field() const;
  uint8_t FieldType() const;

  // Adds FieldRef with row 0 unless an equal reference is listed.
  void CollectFieldRefs(std::vector<TQReference>& list) const;
  void CollectFieldFrames(std::vector<TBasicFrame*>& list) override { list.push_back(this); }
  bool CanFocus() const override;
  void ScrollRows(int16_t group, int32_t delta) override;
  TBasicFrame* FirstField() override { return this; }
  TBasicFrame* FindFrame(int32_t index, int32_t row, int32_t modulus) override;
  int32_t GetCursor(uint32_t shift, TFramePoint point) override;
  int32_t GetDescent() override;
  int32_t GetExtraDescent() override { return UnderlineHeight; }
  int32_t GetRow() const override { return FieldRef.Row; }
  bool IsDisabled() const override;
  bool IsReadOnly() const override;
  // Whether a value may be written with this flag word (the field's entry
  // kind decides: input unless calculated and not overridden; an overridable
  // calculation only when overridden); never on a read-only or disabled field.
  bool CanEdit(uint32_t flags) const;
  // Whether the override bit may be switched on this field.
  bool CanOverride() const;
  void Reposition(int32_t dx, int32_t dy, int32_t dyBounds, int32_t bottom) override;
  void Layout(int32_t width, int32_t height) override;
  void SetRowOffset(int32_t value, bool relative) override;
  void SetSlip(int16_t copy) override { FieldRef.Copy = static_cast<uint8_t>(copy); }
  // The field's code text (its alias when asked); empty without a client.
  std::string FieldCodeText(bool alias) const;
  // Kind 1 asks for the alias.
  std::string GetFieldText(int32_t kind) override { return FieldCodeText(kind == 1); }
  // The code shown in place of the value while field codes are shown (the
  // field code, its alias, or the filing code number above 0); none when
  // codes are not shown or the code is not known (no client, no number).
  std::optional<std::string> ShownFieldCode() const;
  // The box in page coordinates.
  TFrameRect BoxPageRect() const { return TBasicFrame::GetPageRect(); }

  // The status column's width: the viewer's when the field asks for one
  // and status indicators are shown, else 0.
  int32_t StatusWidth() const;
  // The status column's marks: a choice list (a list type or a plug-in
  // with choices) and links to follow (a first link that is neither a
  // help context nor of kind 1, or links the plug-in gives).
  bool StatusShowsChoices() const;
  bool StatusShowsLinks() const;
  // Whether the caption sits in a tab left of the text (else above it).
  bool CaptionLeft() const;
  // The review mark 0-7 of the flag word.
  uint8_t ReviewMark() const { return static_cast<uint8_t>((FlagWord & ffReviewMarkMask) >> 8); }
  // "1"-"4" for marks 1-4, "0" for 5-7; empty without a mark.
  std::string ReviewMarkText() const;
  // The decimals the field's number text shows.
  int32_t ShownDecimals() const;
  // The decimals a figure put into the box keeps, however many the viewer
  // shows: none for an amount (whole pounds), the definition's for other
  // numbers. Every way into the box (typing, a paste, a drop, a posted
  // total) keeps a figure this way, so what the box shows is what is stored.
  int32_t EntryDecimals() const;
  // The figure (ten-thousandths) as the box keeps it: cut toward nought to
  // its entry decimals, as the editor drops the digits typed beyond them.
  int64_t KeptFigure(int64_t value) const;

 protected:
  // The field font's ascent and descent.
  TTextMetrics FieldMetrics() const;
  // Whether the field lies in a row of a client table that the client lacks.
  bool InMissingRow(IKBClient* client) const;
  // Keeps the viewer's frame-state bit in step with IsDisabled, repainting the object on a change.
  void RefreshDisabledState();
};

class TFieldFrame : public TBasicFieldFrame {
 public:
  using TBasicFieldFrame::TBasicFieldFrame;

  int16_t ChoiceIndex = -1;
  int32_t CellWidth = 0;
  std::string Text;

  void LoadData() override;
  void Paint(IFramePainter& painter, const TFrameRect& rect) override;
  // Another view's editor changed the same field: show its text at once
  // (through the picture unless the sender's flag word has the format
  // override). Nothing when this frame is the sender.
  void InstantUpdate(const TBasicFrame* sender, const TQReference& ref, const std::string& text, uint32_t senderFlags);

  // The background and text colours of the rules of the field's state.
  int32_t BackgroundColor() const;
  int32_t TextColor() const;
  // Whether the text is drawn right-aligned.
  bool RightAligned() const;
  uint8_t NegativeStyle() const;

 private:
  void ReadValue(IKBClient* client);
  void ReadNumber(ISingleGroup* group);
  void ReadText(ISingleGroup* group);
  void ShowText(std::string raw, uint32_t flags);
  void ReadChoice(ISingleGroup* group);
  void ShowNumber(int64_t value);
  // The text of a code in the plug-in's list (the primary language's); empty when none.
  std::string PlugInChoiceText(IKBClient* client, int32_t code) const;

 public:
  bool HasPicture() const;
  // The field's picture: the plug-in's, else the page field's (may be empty).
  std::string PictureMask() const;
  // Whether an entry of the current editor text is acceptable; Message
  // tells why not (empty: acceptable). Only values the field may take
  // (CanEdit) are compared with the limits.
  std::string CheckEntry(const std::string& text) const;
  // The amount a typed number stands for, read with the viewer's
  // separators (brackets as a minus); 0 when empty or not a number.
  int64_t ParseAmount(const std::string& text) const;
};

// Check boxes, radio buttons and sliders (checkframe.cpp reads their
// values; view/checkentry writes them through the write gate).
class TCheckFrame : public TBasicFieldFrame {
 public:
  TCheckFrame(IFrameViewer* viewer, IFieldViewer& host, int32_t pass, int32_t objectIndex, TBasicFrame* parent,
              int8_t checkStyle)
      : TBasicFieldFrame(viewer, host, pass, objectIndex, parent), CheckStyle(checkStyle) {}
  int8_t CheckStyle;      // 0 check box, 1 radio button, 2 radio toggle; -1 none
  bool Ticked = false;    // the frame's value is the field's current value
  bool Pressed = false;   // the mouse button is held down on the frame
  int16_t BoxHeight = 0;  // the box's height in pixels (odd)
  int16_t BoxWidth = 0;
  void LoadData() override;
  void Paint(IFramePainter& painter, const TFrameRect& rect) override;
  void Layout(int32_t width, int32_t height) override;
  int32_t GetDescent() override;
  // The review-mark tool's cursor while one is chosen; else the default (no I-beam: nothing is typed).
  int32_t GetCursor(uint32_t shift, TFramePoint point) override;
  // The box united with the frame's own text on the page (its caption).
  TFrameRect GetPageRect() const override;
  // Both rectangles take bottom (from the box's top) as their bottom, then move by (dx, dy).
  void Reposition(int32_t dx, int32_t dy, int32_t dyBounds, int32_t bottom) override;
  // The page rectangle of the frame's own text (its caption); empty when it has none.
  TFrameRect CaptionRect() const;
  // The focus rectangle while the frame has the focus: the caption widened
  // by a pixel on each side (the box when there is no caption).
  TFrameRect FocusRect() const;
  // Whether a page point lies on the frame: in the box, or on its caption
  // text (the object the page finds there).
  bool OnFrame(TFramePoint page) const;
  // The accelerator character of the frame (its field's FieldFlags); 0 when none.
  char Accelerator() const;
  // The number the frame stands for: CheckValue as an integer, 1 when empty (0 when not a number).
  int32_t CheckNumber() const;
  // Whether another frame shows the same field (or the same text variable).
  bool SameFieldAs(const TBasicFrame& other) const;
};

// The slider's scale: positions MinPosition..MaxPosition over a track of
// the text rectangle's width, the thumb ThumbWidth wide.
struct TSliderGeometry {
  int32_t TickInterval = 1;
  int32_t MaxPosition = 10;
  int32_t MinPosition = 0;
  int32_t Position = 0;
  int32_t TrackHeight = 0;
  int32_t ThumbWidth = 0;
  int32_t Step = 1;

  int32_t Clamp(int32_t v) const { return v < MinPosition ? MinPosition : v > MaxPosition ? MaxPosition : v; }
  // The thumb's left offset for a position, in a track width wide.
  int32_t OffsetOf(int32_t v, int32_t width) const;
  // The position under a pixel offset (clamped).
  int32_t PositionAt(int32_t x, int32_t width) const;
};

class TSliderFrame : public TBasicFieldFrame {
 public:
  using TBasicFieldFrame::TBasicFieldFrame;
  TSliderGeometry Slider;
  void LoadData() override;
  void Paint(IFramePainter& painter, const TFrameRect& rect) override;
  void Layout(int32_t width, int32_t height) override;
  int32_t GetDescent() override;
  int32_t GetCursor(uint32_t, TFramePoint) override { return crDefault; }
  // The slider's text rectangle in page coordinates.
  TFrameRect TrackRect() const { return FrameToPage(ClientRect); }
  // Whether a page point lies on the thumb.
  bool OnThumb(TFramePoint point) const;
  // The position under a page point (clamped).
  int32_t PositionAt(TFramePoint point) const;
};
