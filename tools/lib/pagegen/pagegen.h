// Page generator: turns the plain description of one form (or one interview
// page) into the page object model and its page stream bytes.
//
// Input (all texts Windows-1252):
//   PageSpec     FormNumber, Title (shown as the page heading), Intro (an
//                optional paragraph under the heading), Links (links to other
//                forms' pages, one line under the intro), HelpText, and Items
//                in order: each a PageBox (one box), a PageTable (a table of
//                boxes) or a PageHeading (a sub-heading between boxes).
//   PageFormLink Text and the Form it opens, at the copy the page shows;
//                Popup: an interview page's link, opened in its pop-up.
//   PageBox      BoxNumber ("3.1", "18.2A"), Caption, Field (below).
//   PageTable    Caption, Group (the row group whose rows the table shows;
//                its fields' references take their row from it), FixedRows
//                (0: as many rows as the group holds; n: always n rows),
//                EntryRow (with FixedRows 0: one empty row more to enter
//                into), Columns: each a Heading, a Width in page units (0:
//                shares the width left) and the Field of the column's cells.
//   PageFieldDef  Group (the group number: the position of the group in the
//                name-sorted data structure), FieldIndex (index within its
//                value kind), ValueKind (kQRefNumber, kQRefText or
//                kQRefChoice of framework/fieldref.h), InputType (PageFieldType
//                below), Decimals, MaxLength (0: a default by type), Minimum /
//                Maximum (optional amounts, value x 10,000), NegativeRefused,
//                Choices (code byte and text per entry), Picture (date picture
//                of a date, mask of a text; empty: the viewer's default),
//                Calculated, Overridable (calculated but the user may type
//                over it), Recalculate (entering a value recalculates the
//                return), HelpText, HelpContext (0: none), Links (form links
//                to other pages, as TPageLink records).
//
// Entry points:
//   BuildFormPage(page)           -> THTMLData ready to save (checked as below)
//   GenerateFormPage(page)        -> the page stream bytes (begins with the byte 1)
//   BuildInterviewPage(section)    -> TTutorialData for an interview section
//   GenerateInterviewPage(section) -> its page stream bytes
// A description that cannot be laid out (a link without text or to a
// negative form number, an unknown input type or value kind, a list field without choices, a yes/no field
// whose choices are not coded 1 and 0, a choice text that is empty or holds a
// zero byte, two choices with one code, more than 4 decimals, Minimum above
// Maximum, Overridable without Calculated, a table without columns or row
// group, columns wider than the page, ...) raises EPageSpecError naming the
// form and the box, so the compiler can point at the source.
//
// Layout (page units of 0.1 mm, a page kPageWidth wide): on a form page
// first a running header and footer (text frames of the header and footer
// roles, each holding a data frame of the print run's heading or page
// footer text: shown only on printed pages); then the heading (bold,
// larger font), the intro and the line of links (underlined) as paragraphs;
// each run of boxes one flat table
// of three columns (box number, caption, entry field), one row per box; a
// PageTable a table frame with a header row of column headings and one
// repeating row of fields (repeat count 0 over Group, or FixedRows rows).
// Fields are numbered 1, 2, ... in page order; the next- and previous-field
// commands follow page order (NextField and PrevField 0). Calculated fields
// are shown as not editable (entry kind 2) or, when Overridable, as
// calculated but overridable (entry kind 1); Recalculate sets the field
// definition's recalculate bit (Flags bit 1). The fields of a table over
// its group's rows with a column the user fills in carry the table-rows bit
// (Flags bit 5) and the add-row bit (EntryFlags bit 6): the viewer offers
// them the row commands.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "framework/fieldref.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/tutorialdata.h"
#include "platform/exception.h"

namespace pagegen {

// Width of a generated page in page units (A4 less its margins).
constexpr int16_t kPageWidth = 1900;  // own fact: a page's width in page units

// The font indexes that a generated page's text runs carry (its own three
// fonts): the page's heading; captions, paragraphs and links; box numbers,
// sub-headings and column headings.
constexpr uint8_t kTitleFontIndex = 128;
constexpr uint8_t kTextFontIndex = 129;
constexpr uint8_t kStrongFontIndex = 130;

// The entry kinds of a page field (the page model's FieldType values).
enum class PageFieldType : uint8_t {
  Text = 1,
  Amount = 2,
  Number = 3,
  Percentage = 4,
  Date = 5,
  Year = 6,
  List = 7,
  CheckBox = 8,
  Character = 12,
  YesNo = 13,
  CodedList = 14,
  CodedNumber = 15,
};

struct PageChoice {
  uint8_t Code = 0;
  std::string Text;
};

struct PageFieldDef {
  int16_t Group = 0;
  int16_t FieldIndex = 0;
  uint8_t ValueKind = kQRefNumber;
  PageFieldType InputType = PageFieldType::Amount;
  uint8_t Decimals = 0;
  int16_t MaxLength = 0;           // 0: by type
  std::optional<int64_t> Minimum;  // amounts (value x 10,000)
  std::optional<int64_t> Maximum;
  bool NegativeRefused = false;
  std::vector<PageChoice> Choices;
  std::string Picture;
  bool Calculated = false;
  bool Overridable = false;  // with Calculated: the user may override
  bool Recalculate = false;
  std::string HelpText;
  int32_t HelpContext = 0;  // 0: none
  TPageLinks Links;
};

struct PageBox {
  std::string BoxNumber;
  std::string Caption;
  PageFieldDef Field;
};

struct PageTableColumn {
  std::string Heading;
  int16_t Width = 0;  // page units; 0: takes the width left
  PageFieldDef Field;
};

struct PageTable {
  std::string Caption;
  int16_t Group = -1;     // the row group (must be given)
  int16_t FixedRows = 0;  // 0: the group's rows; n: always n rows
  bool EntryRow = true;   // one empty row more than the group has
  std::vector<PageTableColumn> Columns;
};

struct PageHeading {
  std::string Text;
};

struct PageFormLink {
  std::string Text;
  int32_t Form = 0;
  bool Popup = false;  // the interview opens the form in its pop-up
};

using PageItem = std::variant<PageBox, PageTable, PageHeading>;

struct PageSpec {
  int32_t FormNumber = 0;
  std::string Title;
  std::string Intro;
  std::vector<PageFormLink> Links;
  std::string HelpText;
  std::vector<PageItem> Items;
};

// An interview page: a page of its own plus the guided interview's part.
struct InterviewSpec {
  PageSpec Page;           // Page.Title is also the interview title
  int32_t FormNumber = 0;  // the form whose data the page shows
  int16_t Group = -1;      // the group the page walks; -1 none
  int32_t NextPage = 0;
  int32_t HelpContext = -1;  // -1: not given, 0: the focused field's
  std::string OnEnter;       // expression evaluated when the page opens
  int32_t TopicForm = -1;
  std::vector<int32_t> LinkedForms;  // PageLinks (FormNo; copy and row 0)
  std::vector<TTutorialCaseItem> Cases;
};

class EPageSpecError : public Exception {
 public:
  using Exception::Exception;
};

std::unique_ptr<THTMLData> BuildFormPage(const PageSpec& page);
std::vector<uint8_t> GenerateFormPage(const PageSpec& page);
std::unique_ptr<TTutorialData> BuildInterviewPage(const InterviewSpec& section);
std::vector<uint8_t> GenerateInterviewPage(const InterviewSpec& section);

// The stream bytes of any page (its own Save over memory).
std::vector<uint8_t> PageStreamBytes(THTMLData& page);

}  // namespace pagegen
