/*
 * Adapts the open file to what the filing engine asks for. Each method fetches what it needs from
 * the file or its client when called and keeps no copy, so answers follow the file's present
 * state.
 */
#include "app/filing/clientreturn.h"

#include <filesystem>

#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/stream.h"
#include "platform/cp1252.h"
#include "platform/exception.h"

TClientFilingReturn::TClientFilingReturn(IKBFile& file) : file_(file) {}

IKBClient& TClientFilingReturn::Client() const {
  IKBClient* client = file_.GetClient();
  // Methods that need the client come through here, so none of them has to check for null.
  if (client == nullptr) throw Exception("The return has no client to file.");
  return *client;
}

std::string TClientFilingReturn::BuildFilingDocument(TXMLDocumentParameters& parameters) {
  const std::unique_ptr<TMemoryStream> document = Client().BuildFilingDocument(&parameters);
  if (document == nullptr) throw Exception("The return gave no filing document.");
  // Copies the bytes out before the stream is freed on return.
  return {document->Bytes().begin(), document->Bytes().end()};
}

// The name is kept whole (UTF-8): the transaction log is named after it.
std::string TClientFilingReturn::CurrentFile() const {
  const std::u8string name = std::filesystem::path(file_.SuggestFileName()).u8string();
  // Copies the UTF-8 bytes unchanged into an ordinary string.
  return {name.begin(), name.end()};
}

std::string TClientFilingReturn::Taxpayer() const { return platform::cp1252::ToUtf8(Client().GetClientName()); }

std::string TClientFilingReturn::PdfFileName() const { return Client().MakeClientFileName(".pdf"); }
