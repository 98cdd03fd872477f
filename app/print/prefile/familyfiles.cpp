/*
 * Turns a client into the list of files in its family, then turns such a list into clients, file
 * by file. The pointers are passed on as they come, without removing duplicates.
 */
#include "app/print/prefile/familyfiles.h"

#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"

TFamilyFileList FamilyFilesOf(IKBClient* client) {
  IKBFile* file = client != nullptr ? client->GetFile() : nullptr;
  if (file == nullptr) return {};
  std::vector<IKBFileHeader*> headers;
  file->GetFamilyFiles(headers);
  TFamilyFileList files;
  for (IKBFileHeader* header : headers) {
    // Headers that are not an IKBFile are dropped, so callers never meet a null file.
    if (auto* member = dynamic_cast<IKBFile*>(header)) files.push_back(member);
  }
  return files;
}

std::vector<IKBClient*> FamilyClients(const TFamilyFileList& files) {
  std::vector<IKBClient*> clients;
  for (IKBFile* file : files) {
    if (IKBClient* first = file->GetClient()) clients.push_back(first);
    if (IKBClient* second = file->GetSpouse()) clients.push_back(second);
  }
  return clients;
}
