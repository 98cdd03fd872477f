// The parameters of a filing-document request: the filing client fills them
// and hands them to IKBClient::BuildFilingDocument, which reads the first
// seven and writes the taxpayer's reference into UTR before it builds.
#pragma once

#include <string>

class TXMLDocumentParameters {
 public:
  bool GatewayTest = false;         // true unless the live gateway service is chosen
  std::string SenderID;             // the gateway user id, trimmed
  std::string AuthenticationValue;  // Base64 of the MD5 digest of the password
  bool TestMessage = false;         // the "Test only" box
  std::string Product;
  std::string Version;
  std::string ChannelURI;  // the channel id the gateway assigned to the vendor
  std::string UTR;         // out: the client's taxpayer reference
};
