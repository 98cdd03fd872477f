// A form page (THTMLData): its page objects in stream order, then its
// hypertexts, fonts, page settings and colour entries. The viewer reads it
// from the module's page streams; the module data compiler writes it.
//
// Stream: the objects as an owned type-coded list; the hypertexts as a
// sorted (key, text) list; the fonts as an owned type-coded list; BackColor
// (byte), Interactive (byte), PageHeight (Int16), PlugInName (string),
// ReadOnly (byte), PageWidth (Int16), HelpText (string); a colour count
// (byte) and the colour entries. An interview page follows with its own part.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/pageformat/pagefont.h"
#include "framework/pageformat/pageobjects.h"
#include "framework/pageformat/pagetypes.h"
#include "framework/sparsestrings.h"
#include "framework/streamclasses.h"

class THTMLFormat;
class TTutorialCaseList;

// A highlighted text range: text positions (object index << 16 | character).
struct THighlightRange {
  int32_t Start = 0;  // first: the record is its own sort key
  int32_t End = 0;
};

// Highlighted ranges ordered by start; not stored.
class THighlightList : public TSortedOnIntegerCollection {
 public:
  THighlightList();
  void Add(int32_t start, int32_t end);
  const THighlightRange& Range(int32_t index) const { return *static_cast<THighlightRange*>(At(index)); }
};

// The browser's own colours that the special colour values stand for.
struct TBrowserColors {
  int32_t BarTitle = kNoColor;
  int32_t BackHighlight = kNoColor;
  int32_t BarTitleText = kNoColor;
};
// A colour value with the browser's colour values replaced by the browser's colours.
int32_t BrowserColor(int32_t value, const TBrowserColors& browser);

// The print colour modes of a printer class.
enum : int { kPrintBlackAndWhite = 0, kPrintGreyScale = 1, kPrintFullColour = 2 };
// A colour as a print in that mode shows it, whatever the page asks: grey
// scale gives its grey, black and white black for a colour darker than a
// light grey and white for the rest; full colour keeps it. No colour and
// the system's colours stay as they are.
int32_t PrintedColor(int32_t value, int printColorMode);
// The colour of an entry on the screen, or in print in that mode.
int32_t ResolveColorEntry(const TColorEntry& entry, bool printing, int printColorMode, const TBrowserColors& browser);

// The record AddFormat appends to the owner list beside each object.
using TPageObjectRecord = std::array<int32_t, 4>;

class THTMLData : public TKBObjectCollection {
 public:
  // ownerList (not owned, may be null) receives a copy of the record of
  // every object added with AddFormat. A new page holds one all-zero
  // paragraph format and one colour entry of "no colour" values.
  explicit THTMLData(TKBCollection* ownerList = nullptr);
  ~THTMLData() override;

  TKBCollection* OwnerList() const { return ownerList_; }

  TSparseStrings HyperTexts;
  TFontCollection Fonts;
  THighlightList Highlights;
  std::vector<TColorEntry> Colors;  // at most 255
  uint8_t BackColor = 0;
  bool Interactive = false;
  int16_t PageHeight = 0;  // 0: kDefaultPageHeight
  std::string PlugInName;
  bool ReadOnly = false;
  int16_t PageWidth = 0;  // 0 or less: fit to the window
  std::string HelpText;

  // Replaces the whole content from a page stream. A stream that cannot be
  // read whole (truncated, an unknown class, a count or an object index out
  // of the page) raises ECorruptData and leaves the page empty: no objects,
  // fonts or hypertexts and the one default colour entry. Errors of opening
  // a picture record leave the page empty too and pass unchanged.
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) override;
  // The first of a page stream's objects that passes found, the objects
  // read in order only as far as that one: what lies after it is left
  // unread (and unchecked, for Load to meet). None when no object passes.
  // What it reads raises ECorruptData as Load does.
  static std::unique_ptr<THTMLObject> FindObject(TKBFiler& filer, const std::function<bool(const THTMLObject&)>& found);

  THTMLObject* Object(int32_t index) const { return ItemObject<THTMLObject>(At(index)); }
  // Appends a page object (the page takes it) and the record to the owner list.
  void AddFormat(THTMLObject* object, const TPageObjectRecord& record);
  // The index of a colour entry equal to entry, appended when there is none.
  uint8_t AddColor(const TColorEntry& entry);
  // Raises Exception "Invalid Color Index" for an index not below the count.
  TColorEntry GetColor(uint8_t index) const;
  // The colour of an index: position 0 on screen; when printing, position
  // 3, 4 or 5 for print colour mode 0, 1 or any other; a special value
  // replaced by the browser's colour. kNoColor paints nothing.
  int32_t ResolveColor(uint8_t index, bool printing, int printColorMode, const TBrowserColors& browser) const;

  virtual std::string GetTitle() const { return {}; }
  virtual std::string GetSubtitle() const { return {}; }
  virtual TTutorialCaseList* GetCases() { return nullptr; }
  virtual int32_t GetNextPage() const { return 0; }
  virtual uint8_t GetPageOption() const { return 0; }

 protected:
  // The part after the colour entries; a form page has none.
  virtual void LoadExtra(TKBFiler&) {}
  virtual void SaveExtra(TKBFiler&) {}
  virtual void ResetExtra() {}

 private:
  void LoadContent(TKBFiler& filer);
  void CheckObjectIndexes() const;
  void Reset();

  TKBCollection* ownerList_;
};
