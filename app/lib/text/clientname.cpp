/*
 * Replaces the placeholder kNoPersonName with words for the user and passes real names through
 * unchanged.
 */
#include "app/lib/text/clientname.h"

#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/textutil.h"

std::string ClientNameForUser(IKBClient& client) {
  std::string name = client.GetClientName();
  if (name != kNoPersonName) return name;
  IKBFile* file = client.GetFile();
  // A client other than the file's own is the spouse; without a file, or a client in it, the
  // answer falls back to the taxpayer.
  const bool spouse = file != nullptr && file->GetClient() != nullptr && file->GetClient() != &client;
  return spouse ? kUnnamedSpouse : kUnnamedTaxpayer;
}

std::string ReturnNameForUser(const std::string& displayName) {
  return displayName == kNoPersonName ? kUnnamedReturn : displayName;
}

std::string WithClientNameForUser(IKBClient& client, const std::string& text) {
  const std::string own = client.GetClientName();
  if (own != kNoPersonName || text.compare(0, own.size(), own) != 0) return text;
  return ClientNameForUser(client) + text.substr(own.size());
}
