/*
 * Fits an edit control to a field frame in two passes. ConfigureEditor sets the general defaults,
 * lets ConfigureByType adjust them for the field's type, and ends with a forced UpdateEditor.
 * UpdateEditor can also run alone: it works out colours, read-only state and text afresh from the
 * frame, so it has to be called again once the frame's flags or value change. Choices come from
 * the field's plug-in when it has them, otherwise from the page's list or, for a text field, from
 * the form set's earlier entries.
 */
#include "app/viewer/browser/fieldeditor.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include <QDate>

#include "app/viewer/browser/htmledit.h"
#include "app/viewer/frames/checkdigit.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/frames/flagcolours.h"
#include "app/viewer/view/htmlviewer.h"
#include "base/strutil.h"
#include "framework/datamodel.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/pageformat/pagefield.h"

namespace {

constexpr uint8_t kSmartPictureFlag = 1u << 2;
// Set in a field's NavFlags, this turns off the automatic sizing of the drop-down list.
constexpr uint16_t kNavFixedListWidth = 1u << 12;
// The two DisplayOption values that can lead to an editable field; TextState makes a field with
// another value read-only, in dark green.
constexpr int32_t kEntryInput = 0, kEntryOverridable = 1;

// A plug-in with choices replaces the page's list altogether, even when it hands back no list,
// which gives an empty result. Each item's object is an integer code stored in a pointer, so it
// must be cast back and never dereferenced; LoadEditorText compares it with the frame's
// ChoiceIndex.
TStringList FieldItems(TFieldFrame& frame, THTMLViewer& viewer) {
  IKBClient* client = viewer.Client();
  if (frame.PlugIn && frame.PlugIn->HasChoices(client)) {
    TStringList items;
    if (const TLineList* list = frame.PlugIn->GetChoiceList(client, 0, -1))
      for (int32_t i = 0; i < list->Count(); ++i)
        items.AddObject(list->Strings(i), reinterpret_cast<void*>(static_cast<intptr_t>(list->Objects(i))));
    return items;
  }
  // The page's list, each entry's code riding along as its item's object.
  const std::unique_ptr<TStringList> items = PackedListToStrings(frame.Field().ChoiceList, false);
  // The list is copied out before the unique_ptr frees it, and a null one becomes an empty list.
  return items ? *items : TStringList();
}

// The lower-case mask needs both the viewer's smart mode and the field's own flag; with either one
// absent the mask is upper-case.
std::string SmartOrUpper(const TFieldFrame& frame, THTMLViewer& viewer) {
  const bool smart =
      viewer.CapitalizationMode() == cmSmartCapitalization && (frame.Field().Definition.Flags & kSmartPictureFlag);
  return smart ? "x" : "X";
}

// The items a text field offers while typing: the plug-in's choices, else
// the form set's earlier entries of the field (FromFormSet: typed entries
// are fed back when the field is left); none without the option.
struct TPredictiveItems {
  TStringList Items;
  bool FromFormSet = false;
};

TPredictiveItems PredictiveItems(TFieldFrame& frame, THTMLViewer& viewer) {
  TPredictiveItems predictive;
  if (!viewer.HasOption(voPredictiveTyping)) return predictive;
  IKBClient* client = viewer.Client();
  // FromFormSet stays false here, so what is typed is not fed back when the items belong to a
  // plug-in.
  if (frame.PlugIn && frame.PlugIn->HasChoices(client)) {
    predictive.Items = FieldItems(frame, viewer);
    return predictive;
  }
  IKBFormSet* formSet = viewer.FormSet();
  if (!formSet) return predictive;
  // Set before the lookup, so it holds even when the form set has no strings for the field yet:
  // the first entry typed can then still be fed back.
  predictive.FromFormSet = true;
  if (const TStringList* list =
          formSet->GetPredictiveStrings(frame.Field().Definition.DefValue, viewer.FormNumber, frame.FieldRef.Field))
    predictive.Items = *list;
  return predictive;
}

// Settings go straight to the model, but options are only gathered in the reference and reach the
// model when ConfigureEditor applies them afterwards. A type without a case keeps the input type
// and style the model already had.
void ConfigureByType(THTMLEdit& editor, TFieldFrame& frame, THTMLViewer& viewer, TEditOptions& options) {
  TKBEdit& m = editor.Model();
  const THTMLField& field = frame.Field();
  const uint8_t entry = field.Definition.EntryFlags;
  const bool brackets = frame.NegativeStyle() & 1;
  const uint8_t type = frame.FieldType();
  // Sets or clears one option and leaves the others alone, so a default from ConfigureEditor
  // survives unless a case names it.
  auto option = [&](TEditOption o, bool on) { options = on ? options | Opt(o) : options & ~Opt(o); };
  switch (type) {
    case kFieldText: {
      m.SetInputType(itString);
      const TPredictiveItems predictive = PredictiveItems(frame, viewer);
      editor.PredictiveList = predictive.FromFormSet;
      m.SetItems(predictive.Items);
      // Items turn the box into a drop-down; without them it is a plain edit box, whatever the
      // option says.
      if (predictive.Items.Count() > 0) {
        m.SetItemSort(viewer.HasOption(voPredictiveTypingSort));
        m.SetStyle(csDropDown);
        m.SetAutoCompleteAllowed(false);
      } else {
        m.SetStyle(csSimple);
      }
      option(eoRightAlign, entry & kEntryRightText);
      break;
    }
    case kFieldAmount:
    case kFieldNumber:
    case kFieldPercentage:
      m.SetInputType(itNumber);
      // Only amounts follow the viewer's fixed decimal option; numbers and percentages share this
      // case but have it cleared.
      option(eoAutoDecimal, type == kFieldAmount && viewer.HasOption(voFixedDecimalEntry));
      m.SetFixedDecimal(static_cast<int8_t>(frame.EntryDecimals()));
      option(eoAllowNegative, !(field.Definition.LimitFlags & kLimitNoNegatives));
      option(eoInsertSeparators, !(field.NavFlags & kNavLettersAndDigits));
      option(eoRightAlign, !(entry & kEntryLeftNumbers));
      option(eoBracketAlign, brackets);
      option(eoBracketNegative, brackets);
      m.SetStyle(csSimple);
      break;
    case kFieldDate: {
      m.SetInputType(itPicture);
      m.SetEpoch(EpochRule(field.Definition.Epoch));
      const int32_t end = viewer.Client() ? viewer.Client()->GetPeriodEnd() : 0;
      // The period end is a day count from 30 December 1899: 45657 gives 31 December 2024, so the
      // default year is 2024. Zero, or no client, passes 0 rather than the year 1899.
      m.SetDefaultYear(end != 0 ? QDate(1899, 12, 30).addDays(end).year() : 0);
      option(eoRightAlign, entry & kEntryRightText);
      option(eoBracketAlign, brackets);
      m.SetPadChar('_');
      std::string picture = frame.PictureMask();
      if (picture.empty()) picture = kDefaultDatePicture;
      m.SetPictureMask(picture);
      // Replaces the limit ConfigureEditor took from the definition, since a date needs exactly as
      // many characters as its mask.
      m.SetMaxLength(static_cast<uint16_t>(picture.size()));
      m.SetStyle(csSimple);
      break;
    }
    case kFieldYear:
      m.SetInputType(itNumber);
      m.SetEpoch(EpochRule(field.Definition.Epoch));
      m.SetFixedDecimal(0);
      option(eoRightAlign, !(entry & kEntryLeftNumbers));
      option(eoBracketAlign, brackets);
      // Narrows the general limit to a year's digits: a MaxLength of 0 becomes 1 and one of 10
      // becomes 4.
      m.SetMaxLength(static_cast<uint16_t>(std::clamp<int32_t>(field.Definition.MaxLength, 1, 4)));
      m.SetStyle(csSimple);
      break;
    case kFieldList:
    case kFieldCodedList:
    case kFieldCodedNumber: {
      m.SetInputType(itString);
      m.SetItems(FieldItems(frame, viewer));
      m.SetItemSort(false);
      const bool textHeld = (frame.FieldRef.Kind & kQRefKindMask) == kQRefText;
      m.SetStyle((entry & kEntryEditableList) ? csDropDown : csDropDownList);
      // A blank is allowed only in a fixed list whose value is held as text; an editable list, or
      // one held as a code, has the option cleared.
      option(eoAllowBlank, !(entry & kEntryEditableList) && textHeld);
      option(eoRightAlign, entry & kEntryRightText);
      option(eoBracketAlign, brackets);
      m.SetAutoCompleteAllowed(!(entry & kEntryNoShortestMatch));
      m.SetDropDownCodeChar(type == kFieldList ? '\0' : ':');
      std::string picture = frame.PictureMask();
      // The field's own picture wins. Without one, a coded number falls back to a digit mask and
      // the other two types to the letter mask.
      if (picture.empty()) picture = type == kFieldCodedNumber ? "0" : SmartOrUpper(frame, viewer);
      m.SetPictureMask(picture);
      break;
    }
    case kFieldCharList:
      m.SetInputType(itChar);
      m.SetItems(FieldItems(frame, viewer));
      m.SetItemSort(false);
      m.SetStyle(csDropDownList);
      m.SetDropDownCodeChar('\0');
      m.SetPictureMask("X");
      break;
    case kFieldYesNo:
      m.SetInputType(itYesNo);
      m.SetStyle(csSimple);
      option(eoRightAlign, entry & kEntryRightText);
      break;
    default: break;
  }
}

// The first match decides, so a figure both transferred and overridden shows the transferred
// colour; blue is left for one with none of these flags.
int32_t CalculatedColor(uint32_t flags) {
  if (flags & ffTransferred) return FlagColour(ffTransferred);
  if (flags & ofaOverride) return FlagColour(ofaOverride);
  if (flags & ffMarked) return FlagColour(ffMarked);
  return kFieldTextBlue;
}

// The editor's text colour and read-only state by the field's flag word.
std::pair<int32_t, bool> TextState(const TFieldFrame& frame) {
  // The order of the tests is the rule: a locked field comes out before its kind is looked at, and
  // the kind before the marks that only choose a colour.
  const uint32_t flags = frame.FlagWord;
  const bool disabled = frame.IsDisabled();
  const int32_t kind = frame.Field().Definition.DisplayOption;
  // A row the client lacks takes the entry that adds it.
  if ((flags & ffNotChangeable) || (frame.IsReadOnly() && !frame.RowMissing))
    return {FlagColour(ffNotChangeable), true};
  // Such a field can be typed in only once its override flag is set, and being disabled locks it
  // even then.
  if (kind == kEntryOverridable) {
    if (disabled) return {kFieldTextGrey, true};
    return {CalculatedColor(flags), !(flags & ofaOverride)};
  }
  if (kind != kEntryInput) return {kFieldTextDarkGreen, true};
  // For an input field, disabled changes the colour only and does not set read-only.
  if (disabled) return {kFieldTextGrey, false};
  // A calculated value in an input field stays locked until it is overridden, like an overridable
  // field.
  if (flags & ffCalculated) return {CalculatedColor(flags), !(flags & ofaOverride)};
  for (const std::int32_t marked : {ffTransferred, ofaCarriedForward, ofaImported})
    if (flags & marked) return {FlagColour(marked), false};
  return {kFieldTextBlack, false};
}

// The first match wins, so a field that is both audited and changed since the start shows the
// change colour if both options are on. The frame's own background is used when no test matches.
int32_t BackState(const TFieldFrame& frame, THTMLViewer& viewer) {
  const uint32_t flags = frame.FlagWord;
  const uint8_t type = frame.FieldType();
  if (viewer.HasOption(voShowCompilerDescriptions) && !viewer.FieldDescription(frame.FieldRef).empty())
    return kFieldShadeCompiler;
  if ((flags & ffCalculatedSinceStart) && viewer.HasOption(voHighlightChanges))
    return FlagColour(ffCalculatedSinceStart);
  if ((flags & ffAudited) && viewer.HasOption(voShowPassiveAuditor)) return FlagColour(ffAudited);
  if ((flags & ffSnapShotDifference) && viewer.HasOption(voShowPassiveAuditor)) return FlagColour(ffSnapShotDifference);
  // The range test relies on the three numeric types having adjacent values. A field that may not
  // be negative keeps its normal background.
  if (viewer.HasOption(voShowNegative) && type >= kFieldAmount && type <= kFieldPercentage &&
      !(frame.Field().Definition.LimitFlags & kLimitNoNegatives))
    return kFieldShadeNegative;
  return frame.BackgroundColor();
}

// Mask, input type and items are put in place before the text or index that depends on them. They
// are set anew each time because the format override can change while the editor stays on the
// field.
void LoadEditorText(TKBEdit& m, TFieldFrame& frame, THTMLViewer& viewer) {
  const uint8_t type = frame.FieldType();
  if (type == kFieldText) {
    if (frame.FlagWord & ofaFormatOverride) {
      m.SetPictureMask("");
      m.SetInputType(itString);
      m.SetPadChar(' ');
    } else if (frame.HasPicture()) {
      m.SetPictureMask(frame.PictureMask());
      m.SetInputType(itPicture);
      m.SetPadChar('_');
    } else {
      m.SetPictureMask("");
      m.SetInputType(itString);
      m.SetPadChar(' ');
    }
    // Both branches that drop the picture leave the mask empty, and the one-letter capitalization
    // mask takes its place.
    if (m.PictureMask().empty()) m.SetPictureMask(SmartOrUpper(frame, viewer));
    m.SetText(frame.Text);
    return;
  }
  if (type == kFieldList || type == kFieldCharList || type == kFieldCodedList) {
    m.SetItems(FieldItems(frame, viewer));
    if ((frame.FieldRef.Kind & kQRefKindMask) == kQRefText) {
      m.SetText(frame.Text);
      return;
    }
    int32_t found = -1;
    // The scan runs to the end, so the last of several equal codes is chosen: for codes 5, 7, 7
    // and a ChoiceIndex of 7 it finds item 2. With no match the index is -1.
    for (int32_t i = 0; i < m.Items().Count(); ++i)
      if (reinterpret_cast<intptr_t>(m.Items().Objects(i)) == frame.ChoiceIndex) found = i;
    m.SetItemIndex(found);
    return;
  }
  if (type == kFieldCodedNumber) m.SetItems(FieldItems(frame, viewer));
  m.SetText(frame.Text);
}

}  // namespace

void ConfigureEditor(THTMLEdit& editor, TFieldFrame& frame, THTMLViewer& viewer) {
  TKBEdit& m = editor.Model();
  const THTMLField& field = frame.Field();
  m.SetYesNoWords(viewer.YesNoText(false), viewer.YesNoText(true));
  m.SetTopMargin(frame.TextTop);
  // These options and the length limit below are defaults and must be set before ConfigureByType,
  // which may replace them.
  TEditOptions options = Opt(eoCaretToEnd) | Opt(eoTrimBlanks) | Opt(eoClickSelectAll);
  if (viewer.CapitalizationMode() == cmAllUppercase) options |= Opt(eoForceUpper);
  if (viewer.HasOption(voAllowDragAndDrop)) options |= Opt(eoAllowDrag);
  m.SetPadChar(' ');
  m.SetMaxLength(static_cast<uint16_t>(std::clamp<int32_t>(field.Definition.MaxLength, 1, kMaxEditLength)));
  ConfigureByType(editor, frame, viewer, options);
  m.SetOptions(options);
  m.SetLines(static_cast<uint16_t>(std::max<int32_t>(field.Lines, 1)));
  m.SetDropDownAutoSize(!(field.NavFlags & kNavFixedListWidth));
  // Forced, so that the text is selected whole when the editor is set up, even if it equals what
  // the editor held before.
  UpdateEditor(editor, frame, viewer, true);
}

void UpdateEditor(THTMLEdit& editor, TFieldFrame& frame, THTMLViewer& viewer, bool force) {
  TKBEdit& m = editor.Model();
  // The old lock and text are kept before anything is set, because the last step compares them
  // with the new ones.
  const bool wasReadOnly = m.ReadOnly();
  const std::string oldText = m.GetText();
  m.SetColor(static_cast<TColor>(BackState(frame, viewer)));
  // Negative figures get the same background and text colour as positive ones, so a change of
  // field state must reach both sets.
  m.NegativeColors().SetBackColor(m.Color());
  const auto [textColor, readOnly] = TextState(frame);
  // A figure typed keeps the box's own decimals; one only shown (a
  // calculation) shows as the page shows it.
  if (frame.FieldType() >= kFieldAmount && frame.FieldType() <= kFieldPercentage)
    m.SetFixedDecimal(static_cast<int8_t>(readOnly ? frame.ShownDecimals() : frame.EntryDecimals()));
  m.NegativeColors().SetTextColor(static_cast<TColor>(textColor));
  editor.SetFontColor(static_cast<TColor>(textColor));
  m.SetReadOnly(readOnly);
  LoadEditorText(m, frame, viewer);
  // A refresh that changes neither text nor lock, and is not forced, makes no new selection, which
  // would disturb someone in the middle of typing.
  if (wasReadOnly != m.ReadOnly() || force || m.GetText() != oldText) m.SelectAll();
  editor.update();
}
