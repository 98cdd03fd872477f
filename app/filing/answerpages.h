// The pages the filing frame shows for the gateway's answers: the one-row
// message table, and the submission response, receipt, list and error
// pages as lists of lines. Every value put into a page is HTML-escaped; the
// gateway's values are first unescaped from the XML, so they show as the
// gateway meant them.
#pragma once

#include <string>
#include <vector>

class TXmlNode;

enum class MessageStyle { Plain, Alert };

// What every page names besides the answer.
struct PageContext {
  std::string Product;
  std::string CurrentFile;
  std::string Taxpayer;
  std::string Timestamp;  // now, as the engine formats it
};

using PageLines = std::vector<std::string>;

// The one-row page for "Fatal Submission Error", "Submission Timeout" and
// "Return Prepared"; Text is plain text.
std::string FormatMessageTable(MessageStyle style, const std::string& title, const std::string& text);

// The lines joined, each ended by CR LF.
std::string JoinPageLines(const PageLines& lines);

PageLines SubmissionResponsePage(const PageContext& context, const std::string& gatewayTimestamp,
                                 const std::string& correlationId);
PageLines ReceiptPage(const PageContext& context, const std::string& gatewayTimestamp);
// The submissions list of a list answer, with "poll|id" and "delete|id"
// links. Raises EMissingAnswerElement for a record that lacks a field.
PageLines ListPage(const PageContext& context, TXmlNode& answer);

// The error page and the last error it wrote.
struct ErrorPage {
  PageLines Lines;
  std::string RaisedBy;
  std::string Number;
};

struct ErrorPageContext {
  PageContext Page;
  std::string Utr;
  std::string CorrelationId;  // the id the frame shows
  bool TestOnlySuccess = false;
};

// Raises EMissingAnswerElement when GovTalkErrors is needed and missing.
ErrorPage BuildErrorPage(const ErrorPageContext& context, TXmlNode& answer);

// The answer's only validation outcome is the test-only business rule:
// the last Error of ErrorResponse, compared ignoring case.
bool IsTestOnlySuccess(TXmlNode* errorResponse);
