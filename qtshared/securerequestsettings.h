// What a secure request trusts and how long it may wait (securerequest.h),
// apart from the requester so that code which only hands the settings on
// does not need the network library.
#pragma once

#include <QByteArray>
#include <QString>

// The longest a request may wait with no bytes moving, unless told otherwise.
inline constexpr int kDefaultRequestTimeoutMs = 55000;

struct SecureRequestSettings {
  QString ExtraCaFile;                       // a PEM file of CA certificates to trust as well; may be empty
  int TimeoutMs = kDefaultRequestTimeoutMs;  // no bytes moving for this long ends the request
  QByteArray UserAgent;
};
