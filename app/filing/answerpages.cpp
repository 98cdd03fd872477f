#include "app/filing/answerpages.h"

#include <array>
#include <functional>

#include "app/filing/answerfields.h"
#include "framework/xml/xmlnode.h"
#include "framework/xml/xmltext.h"
#include "platform/cp1252.h"

namespace {

constexpr const char* kFont = "<font size=\"-1\" FACE=\"Verdana,Tahoma,Arial,Helvetica\">";
constexpr const char* kMissingCell = "&nbsp;";
constexpr const char* kTableStart = "<TABLE WIDTH=100% CELLSPACING=1 CELLPADDING=1>";

constexpr const char* kTestOnlyType = "Business Rule";
constexpr const char* kTestOnlyText =
    "Return would have been successfully processed if sent under non-test conditions.";

constexpr const char* kUtrRuleLocation = "4.1";
constexpr const char* kUtrRuleNumber = "24";
constexpr std::size_t kUtrLength = 10;
constexpr const char* kUtrRuleText =
    "The Revenue has sent this error message: \"The Tax Reference (UTR) entered must be 10 numerics. Please "
    "check\". As your entry is 10 digits, it means that the reference isn't correct. Please contact the Revenue "
    "to confirm your correct 10 digit UTR.";

std::string Html(const std::string& text) { return XmlEscape(text, true); }

std::string TitleBlock(const std::string& product) {
  return "<table width=\"100%\" cellpadding=2><tr><td bgcolor=\"#DCD6AD\"><font size=\"-1\" color=\"black\" "
         "FACE=\"Verdana,Tahoma,Arial,Helvetica\"><b>" +
         Html(product) + " - Inland Revenue Internet Filing Response</b></font></td></tr></table>";
}

// A cell's value: the element's text as HTML, or a blank cell when missing.
std::string Cell(TXmlNode& record, const std::string& name) {
  std::optional<std::string> value = FindValue(record, name);
  return value ? Html(*value) : kMissingCell;
}

std::string HeaderCell(const std::string& text, bool wide) {
  return std::string("<TH VALIGN=BOTTOM ") + (wide ? "WIDTH=25% " : "") + "BGCOLOR=\"#DCD6AD\">" + kFont + "<B>" +
         text + "</B></FONT></TH>";
}

std::string DataCell(const std::string& value, bool wide) {
  return std::string("<TD VALIGN=TOP ") + (wide ? "WIDTH=25%>" : "WIDTH=90>") + kFont + value + "</FONT></TD>";
}

// The children of Parent named Name, in order.
void ForEachChild(TXmlNode& parent, const char* name, const std::function<void(TXmlNode&)>& visit) {
  for (int i = 0; i < parent.ChildCount(); ++i) {
    TXmlNode* child = parent.Children().Items(i);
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
  ForEachChild(parent, name, [&](TXmlNode& child) { last = &child; });
  return last;
}

bool ValueIs(TXmlNode& record, const char* name, const char* expected) {
  std::optional<std::string> value = FindValue(record, name);
  return value && platform::cp1252::SameText(*value, expected);
}

void RememberLastError(ErrorPage& page, TXmlNode& error) {
  page.RaisedBy = FindValue(error, "RaisedBy").value_or("");
  page.Number = FindValue(error, "Number").value_or("");
}

void AddGatewayTable(ErrorPage& page, TXmlNode& errors) {
  PageLines& lines = page.Lines;
  lines.push_back("<BR>Number of gateway errors: " + std::to_string(CountChildren(errors, "Error")) + "<BR>");
  lines.push_back("<P>");
  lines.push_back(kTableStart);
  lines.push_back("<CAPTION>GOVERNMENT GATEWAY ERROR MESSAGES</CAPTION>");
  lines.push_back(HeaderCell("Error message text", true));
  for (const char* title : {"Location", "Raised by", "Number", "Type"}) lines.push_back(HeaderCell(title, false));
  ForEachChild(errors, "Error", [&](TXmlNode& error) {
    lines.push_back("<TR>");
    lines.push_back(DataCell(Cell(error, "Text"), true));
    for (const char* field : {"Location", "RaisedBy", "Number", "Type"}) {
      lines.push_back(DataCell(Cell(error, field), false));
    }
    lines.push_back("</TR>");
    RememberLastError(page, error);
  });
  lines.push_back("</TABLE>");
}

// A validation error's text, or the explanation of the UTR rule when the
// return's UTR has the right length and the gateway still rejects it.
std::string ValidationText(TXmlNode& error, const std::string& utr) {
  if (utr.size() == kUtrLength && ValueIs(error, "Location", kUtrRuleLocation) &&
      ValueIs(error, "Number", kUtrRuleNumber)) {
    return Html(kUtrRuleText);
  }
  return Cell(error, "Text");
}

void AddValidationTable(ErrorPage& page, TXmlNode& errors, const ErrorPageContext& context) {
  PageLines& lines = page.Lines;
  lines.push_back("<P>");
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
  if (context.TestOnlySuccess) {
    lines.push_back("<CAPTION>FILING BY INTERNET MESSAGES</CAPTION>");
    lines.push_back(HeaderCell("Message text", true));
  } else {
    lines.push_back("<CAPTION>FILING BY INTERNET ERROR MESSAGES</CAPTION>");
    lines.push_back(HeaderCell("Error message text", true));
  }
  for (const char* title : {"Location", "Schedule ref.", "Schedule occurrence", "Box number", "Go to box",
                            "Raised by", "Number", "Type"}) {
    lines.push_back(HeaderCell(title, false));
  }
  ForEachChild(errors, "Error", [&](TXmlNode& error) {
    lines.push_back("<TR>");
    lines.push_back(DataCell(ValidationText(error, context.Utr), true));
    for (const char* field : {"Location", "ScheduleReference", "ScheduleOccurrence", "ErrorBoxNumber",
                              "GotoBoxNumber", "RaisedBy", "Number", "Type"}) {
      lines.push_back(DataCell(Cell(error, field), false));
    }
    lines.push_back("</TR>");
    RememberLastError(page, error);
  });
  lines.push_back("</TABLE>");
}

std::string ListCell(const std::string& content) { return std::string("<TD>") + kFont + content + "</FONT></TD>"; }

std::string ListLink(const char* action, const std::string& id, const char* caption) {
  return ListCell(std::string("<A HREF=\"") + action + "|" + Html(id) + "\"><B>" + caption + "</B></A>");
}

void AddStatusRecord(PageLines& lines, TXmlNode& record) {
  const std::string id = NeedValue(record, "CorrelationID");
  const std::string status = NeedValue(record, "Status");
  const std::string timestamp = NeedValue(record, "Timestamp");
  lines.push_back("<TR>");
  for (const std::string* value : {&id, &status, &timestamp}) lines.push_back(ListCell(Html(*value)));
  lines.push_back(ListLink("poll", id, "View"));
  lines.push_back(ListLink("delete", id, "Remove"));
  lines.push_back("</TR>");
}

}  // namespace

std::string FormatMessageTable(MessageStyle style, const std::string& title, const std::string& text) {
  const bool alert = style == MessageStyle::Alert;
  return std::string("<table width=\"100%\" cellpadding=2>") + "<tr><td bgcolor=\"" +
         (alert ? "Maroon" : "#DCD6AD") + "\"><font size=\"-1\" color=\"" + (alert ? "White" : "Black") +
         "\" FACE=\"Verdana,Tahoma,Arial,Helvetica\"><b>" + Html(title) + "</b></font></td></tr>" +
         "<tr><td><font size=\"-1\" face=\"Verdana,Tahoma,Arial,Helvetica\">" + Html(text) +
         "</font></td></tr></table>";
}

std::string JoinPageLines(const PageLines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

PageLines SubmissionResponsePage(const PageContext& context, const std::string& gatewayTimestamp,
                                 const std::string& correlationId) {
  return {TitleBlock(context.Product),
          "<P>",
          kFont,
          "Date         : " + Html(gatewayTimestamp) + "<BR>",
          "File         : " + Html(context.CurrentFile) + "<BR>",
          "User         : " + Html(context.Taxpayer) + "<BR>",
          "CorrelationID: " + Html(correlationId),
          "<P>",
          "Your tax return details were submitted and a valid successful response was received from the Inland "
          "Revenue. ",
          "The program will now attempt to complete the transaction by acknowledging receipt of the Filing "
          "Response."};
}

PageLines ReceiptPage(const PageContext& context, const std::string& gatewayTimestamp) {
  return {"<P>",
          kFont,
          "<H3>" + Html(context.Product) + " - Inland Revenue Internet Filing Receipt</H3>",
          "<P>",
          "Date: " + Html(gatewayTimestamp) + "<BR>",
          "File: " + Html(context.CurrentFile) + "<BR>",
          "User: " + Html(context.Taxpayer),
          "<P>",
          "A successful receipt was received and the transaction has been completed."};
}

PageLines ListPage(const PageContext& context, TXmlNode& answer) {
  PageLines lines = {TitleBlock(context.Product),
                     "<P>",
                     kFont,
                     "Date: " + Html(context.Timestamp) + "<BR>",
                     "File: " + Html(context.CurrentFile) + "<BR>",
                     "User: " + Html(context.Taxpayer),
                     "<P>",
                     kTableStart};
  const std::string header = std::string("<TH BGCOLOR=\"#DCD6AD\">") + kFont;
  for (const char* title : {"CorrelationID", "Status", "Timestamp"}) {
    lines.push_back(header + "<B>" + title + "</B></FONT></TH>");
  }
  for (int i = 0; i < 2; ++i) lines.push_back(header + "&nbsp;</FONT></TH>");
  TXmlNode* report = answer.HasChildren() ? answer.FindNode("StatusReport", false) : nullptr;
  if (report != nullptr) ForEachChild(*report, "StatusRecord", [&](TXmlNode& record) { AddStatusRecord(lines, record); });
  lines.push_back("</TABLE>");
  lines.push_back("</FONT>");
  return lines;
}

bool IsTestOnlySuccess(TXmlNode* errorResponse) {
  if (errorResponse == nullptr) return false;
  TXmlNode* last = LastChild(*errorResponse, "Error");
  return last != nullptr && ValueIs(*last, "RaisedBy", kTestOnlyRaisedBy) &&
         ValueIs(*last, "Number", kTestOnlyNumber) && ValueIs(*last, "Type", kTestOnlyType) &&
         ValueIs(*last, "Text", kTestOnlyText);
}

ErrorPage BuildErrorPage(const ErrorPageContext& context, TXmlNode& answer) {
  ErrorPage page;
  PageLines& lines = page.Lines;
  lines = {TitleBlock(context.Page.Product),
           kFont,
           "<P>",
           "Date           : " + Html(NeedValue(answer, "GatewayTimestamp")) + "<BR>",
           "File           : " + Html(context.Page.CurrentFile) + "<BR>",
           "User           : " + Html(context.Page.Taxpayer) + " UTR: " + Html(context.Utr) + "<BR>",
           "Correlation ID : " + Html(context.CorrelationId)};
  if (!context.TestOnlySuccess) {
    TXmlNode* errors = answer.FindNode("GovTalkErrors", false);
    if (errors == nullptr) throw EMissingAnswerElement("GovTalkErrors");
    AddGatewayTable(page, *errors);
  }
  if (TXmlNode* validation = answer.FindNode("ErrorResponse", false)) AddValidationTable(page, *validation, context);
  lines.push_back("</FONT>");
  return page;
}
