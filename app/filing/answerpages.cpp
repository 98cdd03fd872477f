/*
 * Builds the HTML pages for the gateway's answers as lists of lines, which JoinPageLines turns
 * into one text. Plain values pass through Html once, before they reach the row and cell helpers,
 * which insert their text as it is. Error rows and status records come from an element's direct
 * children, while single fields are looked up with FindValue or NeedValue. BuildErrorPage takes
 * the context's TestOnlySuccess as given and does not call IsTestOnlySuccess itself, so the caller
 * must set the flag first.
 */
#include "app/filing/answerpages.h"

#include <array>
#include <functional>
#include <span>

#include "app/filing/answerfields.h"
#include "app/filing/pagetext.h"
#include "framework/xml/xmlnode.h"
#include "framework/xml/xmltext.h"
#include "platform/cp1252.h"

namespace {

constexpr const char* kFont = "<font size=\"-1\" FACE=\"Verdana,Tahoma,Arial,Helvetica\">";
constexpr const char* kTableStart = "<TABLE WIDTH=100% CELLSPACING=1 CELLPADDING=1>";

// These two must match along with kTestOnlyRaisedBy and kTestOnlyNumber, so an answer worded
// differently is treated as an ordinary error.
constexpr const char* kTestOnlyType = "Business Rule";
constexpr const char* kTestOnlyText =
    "Return would have been successfully processed if sent under non-test conditions.";

// Location and number are compared as text, not as numbers: "4.10" would not match "4.1".
constexpr const char* kUtrRuleLocation = "4.1";
constexpr const char* kUtrRuleNumber = "24";
constexpr std::size_t kUtrLength = 10;
constexpr const char* kUtrRuleText =
    "The Revenue has sent this error message: \"The Tax Reference (UTR) entered must be 10 numerics. Please "
    "check\". As your entry is 10 digits, it means that the reference isn't correct. Please contact the Revenue "
    "to confirm your correct 10 digit UTR.";

// Values from the XML must arrive here already unescaped. An entity left in would have its
// ampersand escaped again and would show on the page as code.
std::string Html(const std::string& text) { return XmlEscape(text, true); }

std::string TitleBlock(const std::string& product) {
  return "<table width=\"100%\" cellpadding=2><tr><td bgcolor=\"#DCD6AD\"><font size=\"-1\" color=\"black\" "
         "FACE=\"Verdana,Tahoma,Arial,Helvetica\"><b>" +
         Html(product) + " - Inland Revenue Internet Filing Response</b></font></td></tr></table>";
}

// A cell's value: the element's text as HTML, or a blank cell when missing.
std::string Cell(TXmlNode& record, const std::string& name) {
  std::optional<std::string> value = FindValue(record, name);
  // Only a missing element gets kNbsp, which goes in without Html; an element that is present but
  // empty gives an empty string.
  return value ? Html(*value) : std::string(kNbsp);
}

// The cells of an error table, each column a share of the table's width
// so that every column wraps inside its cells at any width.
std::string HeaderCell(const std::string& text, int percent) {
  return "<TH VALIGN=BOTTOM WIDTH=" + std::to_string(percent) + "% BGCOLOR=\"#DCD6AD\">" + kFont + "<B>" + text +
         "</B></FONT></TH>";
}

// Whole: the value is a box or line number such as "1.11", which would
// otherwise be broken at its dot in a narrow column.
std::string DataCell(const std::string& value, int percent, bool whole = false) {
  return "<TD VALIGN=TOP WIDTH=" + std::to_string(percent) + "%" + (whole ? " STYLE=\"white-space: nowrap\"" : "") +
         ">" + kFont + value + "</FONT></TD>";
}

// An error table's column: its title, the Error's field it shows, its
// share of the width and whether its values are numbers kept on one line.
// The message text's column comes first.
struct Column {
  const char* Title;
  const char* Field;
  int Percent;
  bool Whole = false;
};
using Columns = std::span<const Column>;

// The shares add up to 100 (40 + 18 + 14 + 12 + 16), so widening one column means narrowing
// another. Header and data rows both read this array, which keeps the titles above their values.
constexpr Column kGatewayColumns[] = {{"Error message text", "Text", 40},
                                      {"Location", "Location", 18},
                                      {"Raised by", "RaisedBy", 14},
                                      {"Number", "Number", 12},
                                      {"Type", "Type", 16}};
// These shares add up to 100 as well: 25 + 9 + 9 + 11 + 8 + 9 + 8 + 9 + 12. A new column has to
// take its share from the others.
constexpr Column kValidationColumns[] = {{"Error message text", "Text", 25},
                                         {"Location", "Location", 9, true},
                                         {"Schedule ref.", "ScheduleReference", 9},
                                         {"Schedule occurrence", "ScheduleOccurrence", 11},
                                         {"Box number", "ErrorBoxNumber", 8, true},
                                         {"Go to box", "GotoBoxNumber", 9, true},
                                         {"Raised by", "RaisedBy", 8},
                                         {"Number", "Number", 9},
                                         {"Type", "Type", 12}};

// A table's header row; TextTitle replaces the first column's title.
void AddHeaderRow(PageLines& lines, Columns columns, const char* textTitle = nullptr) {
  lines.push_back("<TR>");
  for (const Column& column : columns) {
    // The first column is known by its address, which works because the loop variable is a
    // reference into the array. A copy would never compare equal.
    const bool first = &column == &columns.front();
    lines.push_back(HeaderCell(first && textTitle ? textTitle : column.Title, column.Percent));
  }
  lines.push_back("</TR>");
}

// An Error's row; Text is the first cell's value.
void AddErrorRow(PageLines& lines, Columns columns, TXmlNode& error, const std::string& text) {
  lines.push_back("<TR>");
  for (const Column& column : columns) {
    const bool first = &column == &columns.front();
    // The first column's Field is not read here: the caller supplies that text, already HTML, so
    // it can put another message in its place as ValidationText does.
    lines.push_back(DataCell(first ? text : Cell(error, column.Field), column.Percent, column.Whole));
  }
  lines.push_back("</TR>");
}

// The details a page opens with, one row each: a label and its value
// (already HTML).
struct Detail {
  const char* Label;
  std::string Value;
};

void AddDetails(PageLines& lines, std::initializer_list<Detail> details) {
  lines.push_back("<TABLE CELLSPACING=1 CELLPADDING=1>");
  for (const Detail& detail : details) {
    lines.push_back(std::string("<TR><TD VALIGN=TOP>") + kFont + "<B>" + detail.Label +
                    "</B></FONT></TD><TD VALIGN=TOP>" + kFont + detail.Value + "</FONT></TD></TR>");
  }
  lines.push_back("</TABLE>");
}

// The children of Parent named Name, in order.
void ForEachChild(TXmlNode& parent, const char* name, const std::function<void(TXmlNode&)>& visit) {
  for (int i = 0; i < parent.ChildCount(); ++i) {
    TXmlNode* child = parent.Children().Items(i);
    // Only direct children are visited. An element of the same name deeper down is neither counted
    // nor given a row.
    if (platform::cp1252::SameText(child->Name(), name)) visit(*child);
  }
}

int CountChildren(TXmlNode& parent, const char* name) {
  int count = 0;
  ForEachChild(parent, name, [&](TXmlNode&) { ++count; });
  return count;
}

TXmlNode* LastChild(TXmlNode& parent, const char* name) {
  TXmlNode* last = nullptr;
  // Each match replaces the one before, so the last in document order remains, or null when there
  // is none.
  ForEachChild(parent, name, [&](TXmlNode& child) { last = &child; });
  return last;
}

bool ValueIs(TXmlNode& record, const char* name, const char* expected) {
  std::optional<std::string> value = FindValue(record, name);
  // A missing field matches nothing, not even an empty expected text.
  return value && platform::cp1252::SameText(*value, expected);
}

void RememberLastError(ErrorPage& page, TXmlNode& error) {
  // Runs after each row, so the page ends up with the values of the last Error written. Both are
  // replaced every time: an Error without a Number clears the earlier one's instead of leaving a
  // mixed pair.
  page.RaisedBy = FindValue(error, "RaisedBy").value_or("");
  page.Number = FindValue(error, "Number").value_or("");
}

void AddGatewayTable(ErrorPage& page, TXmlNode& errors) {
  PageLines& lines = page.Lines;
  // The count uses the same ForEachChild as the rows below, so the two agree.
  lines.push_back("<BR>Number of gateway errors: " + std::to_string(CountChildren(errors, "Error")) + "<BR>");
  lines.push_back("<P>");
  lines.push_back(kTableStart);
  lines.push_back("<CAPTION>GOVERNMENT GATEWAY ERROR MESSAGES</CAPTION>");
  AddHeaderRow(lines, kGatewayColumns);
  ForEachChild(errors, "Error", [&](TXmlNode& error) {
    AddErrorRow(lines, kGatewayColumns, error, Cell(error, "Text"));
    RememberLastError(page, error);
  });
  lines.push_back("</TABLE>");
}

// A validation error's text, or the explanation of the UTR rule when the
// return's UTR has the right length and the gateway still rejects it.
std::string ValidationText(TXmlNode& error, const std::string& utr) {
  // With a UTR of 10 characters, Location "4.1" and Number "24", the fixed text is shown. With 9
  // characters, or any other location or number, the gateway's own text stays.
  if (utr.size() == kUtrLength && ValueIs(error, "Location", kUtrRuleLocation) &&
      ValueIs(error, "Number", kUtrRuleNumber)) {
    return Html(kUtrRuleText);
  }
  return Cell(error, "Text");
}

void AddValidationTable(ErrorPage& page, TXmlNode& errors, const ErrorPageContext& context) {
  PageLines& lines = page.Lines;
  lines.push_back("<P>");
  // The flag changes the notice, the caption and the first column's title. The rows are built the
  // same way in both cases and still set RaisedBy and Number.
  if (context.TestOnlySuccess) {
    lines.push_back(
        "<table width=100% cellspacing=1 cellpadding=1><tr><td><font size=\"-1\" "
        "FACE=\"Verdana,Tahoma,Arial,Helvetica\"><b>This return would have filed successfully if the \"Test only\" "
        "tick box were not ticked.</b></tr></td></table><br><br>");
  } else {
    lines.push_back("Number of Inland Revenue validation errors: " + std::to_string(CountChildren(errors, "Error")) +
                    "<BR>");
  }
  lines.push_back(kTableStart);
  lines.push_back(context.TestOnlySuccess ? "<CAPTION>FILING BY INTERNET MESSAGES</CAPTION>"
                                          : "<CAPTION>FILING BY INTERNET ERROR MESSAGES</CAPTION>");
  // Null keeps the title from kValidationColumns.
  AddHeaderRow(lines, kValidationColumns, context.TestOnlySuccess ? "Message text" : nullptr);
  ForEachChild(errors, "Error", [&](TXmlNode& error) {
    AddErrorRow(lines, kValidationColumns, error, ValidationText(error, context.Utr));
    RememberLastError(page, error);
  });
  lines.push_back("</TABLE>");
}

std::string ListCell(const std::string& content) { return std::string("<TD>") + kFont + content + "</FONT></TD>"; }

std::string ListLink(const char* action, const std::string& id, const char* caption) {
  // Action and id are joined by a bar, so the id "A1" gives "poll|A1" as the target. The id is
  // escaped because it stands inside an attribute.
  return ListCell(std::string("<A HREF=\"") + action + "|" + Html(id) + "\"><B>" + caption + "</B></A>");
}

void AddStatusRecord(PageLines& lines, TXmlNode& record) {
  // All three fields are read before the row is begun, so a record lacking one leaves no
  // half-written row. The exception also passes through ListPage: one incomplete record means no
  // list page at all.
  const std::string id = NeedValue(record, "CorrelationID");
  const std::string status = NeedValue(record, "Status");
  const std::string timestamp = NeedValue(record, "Timestamp");
  lines.push_back("<TR>");
  // The list holds pointers so that the strings are not copied into it.
  for (const std::string* value : {&id, &status, &timestamp}) lines.push_back(ListCell(Html(*value)));
  lines.push_back(ListLink("poll", id, "View"));
  lines.push_back(ListLink("delete", id, "Remove"));
  lines.push_back("</TR>");
}

}  // namespace

std::string FormatMessageTable(MessageStyle style, const std::string& title, const std::string& text) {
  const bool alert = style == MessageStyle::Alert;
  // Starting from a std::string makes the whole chain string concatenation; two literals cannot be
  // added to each other.
  return std::string("<table width=\"100%\" cellpadding=2>") + "<tr><td bgcolor=\"" + (alert ? "Maroon" : "#DCD6AD") +
         "\"><font size=\"-1\" color=\"" + (alert ? "White" : "Black") +
         "\" FACE=\"Verdana,Tahoma,Arial,Helvetica\"><b>" + Html(title) + "</b></font></td></tr>" +
         "<tr><td><font size=\"-1\" face=\"Verdana,Tahoma,Arial,Helvetica\">" + Html(text) +
         "</font></td></tr></table>";
}

std::string JoinPageLines(const PageLines& lines) {
  std::string text;
  // The last line gets its CR LF too, and an empty list gives an empty text.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

PageLines SubmissionResponsePage(const PageContext& context, const std::string& gatewayTimestamp,
                                 const std::string& correlationId) {
  // This font is still open when the details table begins, and a second one is opened after it,
  // which is why the page ends with two closing tags.
  PageLines lines = {TitleBlock(context.Product), "<P>", kFont};
  AddDetails(lines, {{"Date:", Html(gatewayTimestamp)},
                     {"File:", Html(context.CurrentFile)},
                     {"User:", Html(context.Taxpayer)},
                     {"CorrelationID:", Html(correlationId)}});
  // A table ends the font around it: the text after it takes the font again.
  lines.insert(lines.end(),
               {"<P>", kFont,
                "Your tax return details were submitted and a valid successful response was received from the Inland "
                "Revenue. ",
                "The program will now attempt to complete the transaction by acknowledging receipt of the Filing "
                "Response.",
                "</FONT>", "</FONT>"});
  return lines;
}

PageLines ReceiptPage(const PageContext& context, const std::string& gatewayTimestamp) {
  PageLines lines = {"<P>", kFont, "<H3>" + Html(context.Product) + " - Inland Revenue Internet Filing Receipt</H3>",
                     "<P>"};
  AddDetails(
      lines,
      {{"Date:", Html(gatewayTimestamp)}, {"File:", Html(context.CurrentFile)}, {"User:", Html(context.Taxpayer)}});
  lines.insert(lines.end(), {"<P>", kFont, "A successful receipt was received and the transaction has been completed.",
                             "</FONT>", "</FONT>"});
  return lines;
}

PageLines ListPage(const PageContext& context, TXmlNode& answer) {
  PageLines lines = {TitleBlock(context.Product), "<P>", kFont};
  // The date here is the context's own timestamp; the submission and receipt pages show the
  // gateway's.
  AddDetails(
      lines,
      {{"Date:", Html(context.Timestamp)}, {"File:", Html(context.CurrentFile)}, {"User:", Html(context.Taxpayer)}});
  lines.insert(lines.end(), {"<P>", kTableStart, "<TR>"});
  const std::string header = std::string("<TH BGCOLOR=\"#DCD6AD\">") + kFont;
  for (const char* title : {"CorrelationID", "Status", "Timestamp"}) {
    lines.push_back(header + "<B>" + title + "</B></FONT></TH>");
  }
  // Two blank headings stand above the View and Remove links, making up the five cells that
  // AddStatusRecord writes for each record.
  for (int i = 0; i < 2; ++i) lines.push_back(header + "&nbsp;</FONT></TH>");
  lines.push_back("</TR>");
  // An answer without a StatusReport is not an error: the table then has its header row alone.
  TXmlNode* report = answer.HasChildren() ? answer.FindNode("StatusReport", false) : nullptr;
  if (report != nullptr)
    ForEachChild(*report, "StatusRecord", [&](TXmlNode& record) { AddStatusRecord(lines, record); });
  lines.push_back("</TABLE>");
  lines.push_back("</FONT>");
  return lines;
}

bool IsTestOnlySuccess(TXmlNode* errorResponse) {
  // Null is accepted, so the result of a lookup that found nothing can be passed straight in.
  if (errorResponse == nullptr) return false;
  TXmlNode* last = LastChild(*errorResponse, "Error");
  // All four fields must match on the same Error, and a missing one makes the answer false.
  return last != nullptr && ValueIs(*last, "RaisedBy", kTestOnlyRaisedBy) &&
         ValueIs(*last, "Number", kTestOnlyNumber) && ValueIs(*last, "Type", kTestOnlyType) &&
         ValueIs(*last, "Text", kTestOnlyText);
}

ErrorPage BuildErrorPage(const ErrorPageContext& context, TXmlNode& answer) {
  ErrorPage page;
  // A reference into page, so lines added here and by the table helpers land in the same list, in
  // order of the calls.
  PageLines& lines = page.Lines;
  lines = {TitleBlock(context.Page.Product), kFont, "<P>"};
  // GatewayTimestamp is required in every case, even for a test-only success, and its absence
  // raises before any table is built.
  AddDetails(lines, {{"Date:", Html(NeedValue(answer, "GatewayTimestamp"))},
                     {"File:", Html(context.Page.CurrentFile)},
                     {"User:", Html(context.Page.Taxpayer)},
                     {"UTR:", Html(context.Utr)},
                     {"Correlation ID:", Html(context.CorrelationId)}});
  // A test-only success shows no gateway table, so GovTalkErrors may then be missing.
  if (!context.TestOnlySuccess) {
    TXmlNode* errors = answer.FindNode("GovTalkErrors", false);
    if (errors == nullptr) throw EMissingAnswerElement("GovTalkErrors");
    AddGatewayTable(page, *errors);
  }
  // ErrorResponse is optional. Its table must come after the gateway's: the last validation Error
  // then replaces RaisedBy and Number, while without one the gateway's values remain.
  if (TXmlNode* validation = answer.FindNode("ErrorResponse", false)) AddValidationTable(page, *validation, context);
  lines.push_back("</FONT>");
  return page;
}
