// TBuildXML: one client's filing document, the GovTalk message that the
// filing client posts to the gateway. The envelope (message details, sender,
// taxpayer key, channel) comes from fixed texts and the request's
// parameters; the body holds the IRenvelope with its IRheader (test flag,
// taxpayer key, period end, manifest, IR mark) and the SA100 element with
// one section element per part of the return. The builder reads the forms
// as they stand: it neither changes nor recalculates the return.
//
// The document is built in Windows-1252 text through the XML object model
// (which escapes nothing: every value is escaped by the element writers),
// written with CR LF lines and two blanks per level, then converted to
// UTF-8 as its prolog declares.
#pragma once

#include <memory>
#include <string>

#include "framework/amount.h"
#include "framework/xml/govtalk.h"
#include "framework/xml/xmlparser.h"

class TMemoryStream;
class TXMLDocumentParameters;
struct T2003TaxConstants;
struct TRet2003Forms;

inline constexpr std::string_view kSelfAssessmentNamespace = "http://www.govtalk.gov.uk/taxation/SA";

// The return's IR mark (a whole number held as an amount), computed from its
// forms; raises the mark's own error ("Unable to generate an IR Mark for
// this return. %s") when it cannot.
using TIRMarkFunction = Amount (*)(const TRet2003Forms& forms, const T2003TaxConstants& constants);

// What a document is built from: the client's forms, its tax-parameter
// record and the IR mark of the forms.
struct TFilingSource {
  const TRet2003Forms& Forms;
  const T2003TaxConstants& Constants;
  TIRMarkFunction IRMark;
};

// The taxpayer's reference as typed (SAInfo text 0); empty without SAInfo.
std::string TaxReference(const TRet2003Forms& forms);

class TBuildXML {
 public:
  TBuildXML(const TFilingSource& source, const TXMLDocumentParameters& parameters);

  // Builds the whole message into a new stream, left at its end. Starts from
  // an empty document each time.
  std::unique_ptr<TMemoryStream> Execute();

  // For the section writers.
  TXmlNode& ReturnElement() const { return *returnElement_; }
  const TFilingSource& Source() const { return source_; }
  // At most one Class4NIC element per document: the first business entry
  // that writes one sets this.
  bool Class4NICWritten = false;

 private:
  void AddEnvelopeVersion(TXmlNode& message);
  void AddHeader(TXmlNode& message);
  void AddGovTalkDetails(TXmlNode& message);
  void AddBody(TXmlNode& message);
  void AddIRHeader(TXmlNode& envelope);
  void AddReturn(TXmlNode& envelope);

  TXmlParser parser_;
  TXmlNode* returnElement_ = nullptr;
  const TFilingSource& source_;
  const TXMLDocumentParameters& parameters_;
};
