// The return files that belong together with a client's file, and their
// clients in the order printing and filing take them: each file's first
// client, then its second client (the spouse) when it has one.
#pragma once

#include <vector>

class IKBClient;
class IKBFile;

using TFamilyFileList = std::vector<IKBFile*>;

// The family of the client's file as its module gives it; empty without a
// client or a file.
TFamilyFileList FamilyFilesOf(IKBClient* client);
std::vector<IKBClient*> FamilyClients(const TFamilyFileList& files);
