/*
 * Builds the poll, delete, list and data requests as XML text. Each builder creates a parser that
 * holds the document, lets AddHead write the envelope and the sender's identity, adds its own
 * details and body to the message node it gets back, and serialises the result with Save. The list
 * and data requests share BuildListing and differ only in whether a key is given. No state
 * outlives a call.
 */
#include "app/filing/requests.h"

#include <optional>

#include "framework/stream.h"
#include "framework/xml/govtalk.h"
#include "framework/xml/xmlparser.h"
#include "framework/xml/xmltext.h"

namespace {

constexpr const char* kClass = "IR-SA-SA100";
constexpr const char* kKeyAttributes = "Type = \"UTR\"";
constexpr const char* kOrganisation = "IR";

struct RequestHead {
  const char* Qualifier;
  const char* Function;
  std::string CorrelationID;
};

// For values that come from the caller: characters such as & and the angle brackets are escaped
// here. The fixed texts in this code go to AddChild directly, as they contain nothing to escape.
TXmlNode* AddText(TXmlNode* parent, const char* name, const std::string& text) {
  return parent->AddChild(name, XmlEscape(text));
}

// Returns the message node so that the caller can append GovTalkDetails and Body after the Header.
// The parser must stay alive until Save has run.
TXmlNode* AddHead(TXmlParser& parser, const RequestSender& sender, const RequestHead& head) {
  TXmlNode* message =
      parser.CreateDocument("GovTalkMessage", std::string("xmlns=\"") + kGovTalkEnvelopeNamespace + "\"", "");
  message->AddChild("EnvelopeVersion", "1.0");
  TXmlNode* header = message->AddChild("Header");
  TXmlNode* details = header->AddChild("MessageDetails");
  details->AddChild("Class", kClass);
  details->AddChild("Qualifier", head.Qualifier);
  details->AddChild("Function", head.Function);
  // Written even when the id is empty, as it is for the list and data requests.
  AddText(details, "CorrelationID", head.CorrelationID);
  details->AddChild("Transformation", "XML");
  details->AddChild("GatewayTest", sender.GatewayTest ? "1" : "0");
  TXmlNode* identity = header->AddChild("SenderDetails")->AddChild("IDAuthentication");
  AddText(identity, "SenderID", sender.SenderID);
  TXmlNode* authentication = identity->AddChild("Authentication");
  authentication->AddChild("Method", "MD5");
  authentication->AddChild("Role", "principal");
  AddText(authentication, "Value", sender.Digest);
  return message;
}

// Keys holds one Key of the UTR, or none when Utr is not given.
void AddKeys(TXmlNode* details, const std::optional<std::string>& utr) {
  TXmlNode* keys = details->AddChild("Keys");
  // An empty UTR is not the same as none: an empty string gives a Key element without text,
  // std::nullopt gives Keys without a Key.
  if (utr) keys->AddChild("Key", kKeyAttributes, XmlEscape(*utr));
}

void AddListingBody(TXmlNode* message, const std::string& endDate) {
  TXmlNode* body = message->AddChild("Body");
  body->AddChild("StartDate", kStartOfListing);
  AddText(body, "EndDate", endDate);
  // The two times stretch the range over whole days, so submissions made on the end date itself
  // are included.
  body->AddChild("StartTime", "00:00:00");
  body->AddChild("EndTime", "23:59:59");
}

std::string Save(const TXmlParser& parser) {
  TMemoryStream stream;
  parser.SaveToStream(stream);
  return {stream.Bytes().begin(), stream.Bytes().end()};
}

std::string BuildListing(const RequestSender& sender, const std::optional<std::string>& utr,
                         const std::string& endDate) {
  TXmlParser parser;
  TXmlNode* message = AddHead(parser, sender, {"request", "list", ""});
  TXmlNode* details = message->AddChild("GovTalkDetails");
  AddKeys(details, utr);
  details->AddChild("TargetDetails")->AddChild("Organisation", kOrganisation);
  AddListingBody(message, endDate);
  return Save(parser);
}

}  // namespace

std::string BuildPollRequest(const RequestSender& sender, const std::string& correlationId, const std::string& utr) {
  TXmlParser parser;
  TXmlNode* message = AddHead(parser, sender, {"poll", "submit", correlationId});
  // The plain string turns into a filled optional, so a poll carries a Key even for an empty UTR.
  AddKeys(message->AddChild("GovTalkDetails"), utr);
  message->AddChild("Body");
  return Save(parser);
}

std::string BuildDeleteRequest(const RequestSender& sender, const std::string& correlationId, const std::string& utr,
                               const std::string& channel, const std::string& product, const std::string& version) {
  TXmlParser parser;
  TXmlNode* message = AddHead(parser, sender, {"request", "delete", correlationId});
  TXmlNode* details = message->AddChild("GovTalkDetails");
  AddKeys(details, utr);
  details->AddChild("TargetDetails")->AddChild("Organisation", kOrganisation);
  TXmlNode* route = details->AddChild("ChannelRouting")->AddChild("Channel");
  AddText(route, "Name", channel);
  AddText(route, "Product", product);
  AddText(route, "Version", version);
  message->AddChild("Body");
  return Save(parser);
}

std::string BuildListRequest(const RequestSender& sender, const std::string& utr, const std::string& endDate) {
  return BuildListing(sender, utr, endDate);
}

std::string BuildDataRequest(const RequestSender& sender, const std::string& endDate) {
  // Without a UTR the Keys element stays empty.
  return BuildListing(sender, std::nullopt, endDate);
}
