/*
 * Words the endpoint errors and checks that an address is https before it is used. The two Require
 * functions share one test and one wording and differ only in the type they raise, so that a
 * handler can tell a configured address from one an answer named.
 */
#include "app/filing/filingerrors.h"

#include "base/httpsscheme.h"
#include "platform/cp1252.h"

namespace {

constexpr std::string_view kSecureScheme = kHttpsScheme;

std::string InsecureMessage(const std::string& url) {
  // An empty address gets a sentence of its own, because the other text would quote nothing.
  if (url.empty()) return "No Government Gateway address is configured for this request.";
  return FormatMessage1("The Government Gateway address \"%s\" is not a secure (https) address.", url);
}

bool IsSecure(const std::string& url) {
  // The address must be longer than the scheme, so a bare scheme with nothing behind it is
  // refused.
  return url.size() > kSecureScheme.size() &&
         platform::cp1252::SameText(std::string_view(url).substr(0, kSecureScheme.size()), kSecureScheme);
}

}  // namespace

EInsecureEndpointException::EInsecureEndpointException(const std::string& url) : Exception(InsecureMessage(url)) {}

EInsecureAnswerEndpointException::EInsecureAnswerEndpointException(const std::string& url)
    : Exception(InsecureMessage(url)) {}

EMissingEndpointException::EMissingEndpointException(const std::string& setting, const std::string& endpointsFile,
                                                     const std::string& section, const std::string& key)
    : Exception("No Government Gateway address is configured for this request: set " + setting +
                " in the settings, or " + key + " in the section [" + section + "] of the endpoints file " +
                endpointsFile + ".") {}

void RequireSecureEndpoint(const std::string& url) {
  if (!IsSecure(url)) throw EInsecureEndpointException(url);
}

void RequireSecureAnswerEndpoint(const std::string& url) {
  if (!IsSecure(url)) throw EInsecureAnswerEndpointException(url);
}
