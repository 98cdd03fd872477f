/*
 * Builds the filing message as one XML tree and returns it as a UTF-8 stream. Execute creates the
 * root and hands it down through the Add methods, whose call order is the element order in the
 * output. The header parts draw on the request parameters, while the body draws mainly on the
 * forms and constants. AddReturn then passes the builder itself to each section writer, which
 * finds its parent element and the shared Class 4 flag there. That state belongs to one run, so
 * Execute resets it before building.
 */
#include "module/filing/buildxml.h"

#include "framework/module/xmldocumentparameters.h"
#include "framework/stream.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/filingelements.h"
#include "module/filing/filingvalues.h"
#include "module/filing/sections.h"
#include "platform/cp1252.h"

namespace {
namespace filing_buildxml {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

constexpr std::int32_t kSAInfoTaxReference = SAInfo::kYourUniqueTaxpayerReferenceText;  // SAInfo text: the UTR as typed
constexpr std::string_view kUTRKeyAttributes = "Type=\"UTR\"";
constexpr std::string_view kIRMarkAttributes = "Type=\"SAonly\"";
constexpr std::string_view kUTF8Prolog = "encoding=\"UTF-8\"";

std::string NamespaceAttribute(std::string_view uri) { return "xmlns=\"" + std::string(uri) + "\""; }

// An envelope value: always written, escaped like a text.
void AddEnvelopeValue(TXmlNode& node, std::string_view name, std::string_view value) {
  node.AddChild(name, EscapedValue(value));
}

void AddEmptyElements(TXmlNode& node, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) node.AddChild(name);
}

std::string ZeroOrOne(bool flag) { return flag ? "1" : "0"; }

}  // namespace filing_buildxml
}  // namespace

// Forms without an SAInfo group give an empty reference, not an error.
std::string TaxReference(const TRet2003Forms& forms) {
  using namespace filing_buildxml;
  return forms.SAInfo != nullptr ? forms.SAInfo->GetText(kSAInfoTaxReference) : std::string();
}

// Both arguments are kept as references, so they must outlive the builder, and Execute sees their
// values as they are when it runs.
TBuildXML::TBuildXML(const TFilingSource& source, const TXMLDocumentParameters& parameters)
    : source_(source), parameters_(parameters) {
  parser_.SetIndentMode(kXmlIndentBlanks);
}

std::unique_ptr<TMemoryStream> TBuildXML::Execute() {
  using namespace filing_buildxml;
  // Without this reset, a second run on the same builder would leave out the Class 4 block written
  // by the first.
  Class4NICWritten = false;
  returnElement_ = nullptr;
  TXmlNode* message =
      parser_.CreateDocument("GovTalkMessage", NamespaceAttribute(kGovTalkEnvelopeNamespace), kUTF8Prolog);
  AddEnvelopeVersion(*message);
  AddHeader(*message);
  AddGovTalkDetails(*message);
  AddBody(*message);

  TMemoryStream written;
  parser_.SaveToStream(written);
  const std::vector<std::uint8_t>& bytes = written.Bytes();
  // The tree holds one-byte Windows-1252 text, so the saved bytes are converted as a whole to
  // match the prolog. A pound sign, for example, goes from A3 to C2 A3, which is why the size is
  // taken again from the converted text.
  const std::string utf8 =
      platform::cp1252::ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  auto stream = std::make_unique<TMemoryStream>();
  stream->Write(utf8.data(), utf8.size());
  return stream;
}

void TBuildXML::AddEnvelopeVersion(TXmlNode& message) { message.AddChild("EnvelopeVersion", "1.0"); }

void TBuildXML::AddHeader(TXmlNode& message) {
  using namespace filing_buildxml;
  TXmlNode* header = message.AddChild("Header");
  TXmlNode* details = header->AddChild("MessageDetails");
  details->AddChild("Class", "IR-SA-SA100");
  details->AddChild("Qualifier", "request");
  details->AddChild("Function", "submit");
  AddEmptyElements(*details, {"TransactionID", "AuditID", "CorrelationID", "ResponseEndPoint"});
  details->AddChild("Transformation", "XML");
  details->AddChild("GatewayTest", ZeroOrOne(parameters_.GatewayTest));
  details->AddChild("GatewayTimestamp");

  TXmlNode* identification = header->AddChild("SenderDetails")->AddChild("IDAuthentication");
  AddEnvelopeValue(*identification, "SenderID", parameters_.SenderID);
  TXmlNode* authentication = identification->AddChild("Authentication");
  authentication->AddChild("Method", "MD5");
  authentication->AddChild("Role", "principal");
  AddEnvelopeValue(*authentication, "Value", parameters_.AuthenticationValue);
}

void TBuildXML::AddGovTalkDetails(TXmlNode& message) {
  using namespace filing_buildxml;
  TXmlNode* details = message.AddChild("GovTalkDetails");
  // This key comes from the request parameters, whereas the one in the IRheader is read from the
  // forms.
  details->AddChild("Keys")->AddChild("Key", kUTRKeyAttributes, EscapedValue(parameters_.UTR));
  details->AddChild("TargetDetails")->AddChild("Organisation", "IR");
  TXmlNode* channel = details->AddChild("ChannelRouting")->AddChild("Channel");
  AddEnvelopeValue(*channel, "URI", parameters_.ChannelURI);
  AddEnvelopeValue(*channel, "Product", parameters_.Product);
  AddEnvelopeValue(*channel, "Version", parameters_.Version);
}

void TBuildXML::AddBody(TXmlNode& message) {
  using namespace filing_buildxml;
  TXmlNode* envelope =
      message.AddChild("Body")->AddChild("IRenvelope", NamespaceAttribute(kSelfAssessmentNamespace), "");
  AddIRHeader(*envelope);
  AddReturn(*envelope);
}

void TBuildXML::AddIRHeader(TXmlNode& envelope) {
  using namespace filing_buildxml;
  TXmlNode* header = envelope.AddChild("IRheader");
  header->AddChild("TestMessage", ZeroOrOne(parameters_.TestMessage));
  header->AddChild("Keys")->AddChild("Key", kUTRKeyAttributes, EscapedValue(TaxReference(source_.Forms)));
  header->AddChild("PeriodEnd", source_.Constants.PeriodEndText);
  header->AddChild("DefaultCurrency", "GBP");
  TXmlNode* reference = header->AddChild("Manifest")->AddChild("Contains")->AddChild("Reference");
  reference->AddChild("Namespace", kSelfAssessmentNamespace);
  reference->AddChild("SchemaVersion", "2003-v1.2");
  reference->AddChild("TopElementName", "SA100");
  // The mark is computed from the forms and constants, not from the XML built so far. If it raises
  // its error, Execute ends without returning a stream.
  header->AddChild("IRmark", kIRMarkAttributes, WholeNumberValue(source_.IRMark(source_.Forms, source_.Constants)));
}

void TBuildXML::AddReturn(TXmlNode& envelope) {
  using namespace filing_buildxml;
  // Must be set before the loop, because ReturnElement dereferences this pointer for the section
  // writers.
  returnElement_ = envelope.AddChild("SA100");
  // The table's order decides the order in which sections are written, and also which business
  // entry gets the first chance at the Class 4 block.
  for (TSectionWriter writeSection : kReturnSections) writeSection(*this);
}
