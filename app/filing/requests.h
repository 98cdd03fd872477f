// The four request documents the filing engine builds itself: poll, delete,
// list and data request. Each is a GovTalk envelope whose head names the
// class, the message's qualifier and function, the correlation id and the
// sender's id with the password digest. Values are plain text here and are
// escaped as they go into the document.
#pragma once

#include <string>

// The sender and the service, shared by every request of a transaction.
struct RequestSender {
  std::string SenderID;      // the user id, trimmed
  std::string Digest;        // PasswordDigest of the password
  bool GatewayTest = false;  // any service but the live gateway
};

inline constexpr const char* kStartOfListing = "01/01/1999";

std::string BuildPollRequest(const RequestSender& sender, const std::string& correlationId, const std::string& utr);
std::string BuildDeleteRequest(const RequestSender& sender, const std::string& correlationId, const std::string& utr,
                               const std::string& channel, const std::string& product, const std::string& version);
// The list of submissions up to EndDate (dd/mm/yyyy), for the return's UTR
// (possibly empty).
std::string BuildListRequest(const RequestSender& sender, const std::string& utr, const std::string& endDate);
// The same list without a key: the refresh after a delete from the list.
std::string BuildDataRequest(const RequestSender& sender, const std::string& endDate);
