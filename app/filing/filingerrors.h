// The errors of the filing conversation. Each carries its message and ends
// in the engine's fatal-error handling.
#pragma once

#include <string>

#include "platform/exception.h"

class ENoCorrelationIDException : public Exception {
 public:
  ENoCorrelationIDException() : Exception("No Correlation ID was sent from the Government Gateway") {}
};

class ENoResponseException : public Exception {
 public:
  ENoResponseException() : Exception("An empty response was received from the Government Gateway") {}
};

class EUnknownAcknowledgementQualifierException : public Exception {
 public:
  explicit EUnknownAcknowledgementQualifierException(const std::string& value)
      : Exception(FormatMessage1("The program received an unknown acknowledgement (%s) from the Gateway", value)) {}
};

class EUnknownQualifierException : public Exception {
 public:
  explicit EUnknownQualifierException(const std::string& value)
      : Exception(FormatMessage1("An unknown qualifier (%s) was received from the Government Gateway", value)) {}
};

// An endpoint that is empty or not an https address. Nothing is sent to it,
// and after it nothing more is sent in the transaction.
class EInsecureEndpointException : public Exception {
 public:
  explicit EInsecureEndpointException(const std::string& url);
};

// The endpoints file and the settings give no address for a request:
// the refusal names the setting to make and the file's key that would
// hold the address.
class EMissingEndpointException : public Exception {
 public:
  EMissingEndpointException(const std::string& setting, const std::string& endpointsFile, const std::string& section,
                            const std::string& key);
};

// An answer names an endpoint that is not an https address. Nothing is
// sent to it; the submission the answer names is still deleted through the
// endpoints file's own delete address.
class EInsecureAnswerEndpointException : public Exception {
 public:
  explicit EInsecureAnswerEndpointException(const std::string& url);
};

// The transport's failures, in the words the user sees.
class ETransportException : public Exception {
 public:
  using Exception::Exception;
};

// Raises EInsecureEndpointException unless Url is an https address with a
// host.
void RequireSecureEndpoint(const std::string& url);
// The same for an endpoint named by an answer, raising
// EInsecureAnswerEndpointException.
void RequireSecureAnswerEndpoint(const std::string& url);
