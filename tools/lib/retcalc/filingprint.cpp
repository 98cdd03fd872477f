/*
 * Has the chosen client of an open return build its filing document as a gateway test message,
 * then copies the bytes to the stream. Nothing is written unless the document was built.
 */
#include "tools/lib/retcalc/filingprint.h"

#include <memory>
#include <stdexcept>

#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/xmldocumentparameters.h"
#include "framework/stream.h"
#include "platform/identifiers.h"

namespace retcalc {

void PrintFilingDocument(IKBFile& file, bool spouse, std::ostream& output) {
  IKBClient* client = spouse ? file.GetSpouse() : file.GetClient();
  if (client == nullptr) throw std::runtime_error(spouse ? "the return has no spouse" : "the return has no client");
  TXMLDocumentParameters parameters;
  parameters.GatewayTest = true;
  parameters.TestMessage = true;
  parameters.Product = ids::kProductName;
  parameters.Version = ids::kProductVersion;
  const std::unique_ptr<TMemoryStream> document = client->BuildFilingDocument(&parameters);
  if (document == nullptr) throw std::runtime_error("the client gave no filing document");
  const auto& bytes = document->Bytes();
  // Written by length, so a zero byte in the document passes through instead of ending the output.
  output.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace retcalc
