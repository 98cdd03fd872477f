// What field frames ask of the page viewer beyond the frame tree's needs:
// the client and its evaluator (the only road to the return's values), the
// separators and texts values are shown with, and the viewer's field state.
// The page viewer implements it; tests use a small viewer of their own.
#pragma once

#include <cstdint>
#include <string>

#include "framework/eval/mask.h"
#include "framework/fieldref.h"

class IClientEvaluator;
class IKBClient;
class IKBFormSet;
class ISingleGroup;

// Which code a field shows in place of its value.
enum TFieldCodeOption : uint8_t { fcoNone, fcoFieldCode, fcoAlias, fcoCT23EDI };

enum THTMLCapitalizationMode : uint8_t { cmNormal, cmAllUppercase, cmSmartCapitalization };

class IFieldViewer {
 public:
  virtual ~IFieldViewer() = default;

  // Borrowed; null when none is bound.
  virtual IKBClient* Client() const = 0;
  virtual IClientEvaluator* Evaluator() const = 0;
  virtual IKBFormSet* FormSet() const = 0;
  // The group a dialog page is bound to without a client; null when none.
  virtual ISingleGroup* BareGroup() const = 0;

  virtual int16_t Slip() const = 0;
  virtual TFieldCodeOption FieldCodeOption() const = 0;
  virtual THTMLCapitalizationMode CapitalizationMode() const = 0;
  virtual char DecimalSeparator() const = 0;
  virtual char ThousandSeparator() const = 0;
  // "Yes" or "No" in the viewer's language.
  virtual std::string YesNoText(bool yes) const = 0;
  // The character map of date pictures' empty templates; null for none.
  virtual const MaskCharMap* MaskChars() const = 0;
  // Whether caption tabs are filled (on screen always; the printer chooses).
  virtual bool CaptionFill() const = 0;
  // The review-mark tool of the mouse: 0 none, 1-4.
  virtual int32_t ReviewMarkTool() const = 0;
  // The field's description in the viewer's language; empty when none.
  virtual std::string FieldDescription(const TQReference& ref) = 0;

  // The frame-state bit of a frame index (the frame was last shown
  // disabled); false when the index lies outside the set.
  virtual bool HasFrameState(int32_t index) const = 0;
  virtual bool FrameState(int32_t index) const = 0;
  virtual void SetFrameState(int32_t index, bool disabled) = 0;
};
