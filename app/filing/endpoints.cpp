#include "app/filing/endpoints.h"

#include <array>
#include <filesystem>

#include "app/filing/filingsettings.h"
#include "base/httpsscheme.h"
#include "base/meminifile.h"
#include "platform/cp1252.h"

namespace {

constexpr const char* kServerSection = "Server";
constexpr const char* kServerKey = "Server";
constexpr const char* kServerNameKey = "ServerName";
constexpr const char* kSubmissionKey = "SubmissionServer";
constexpr const char* kPollKey = "PollServer";
constexpr const char* kDeleteKey = "DeleteServer";
constexpr const char* kDataRequestKey = "DataRequestServer";

constexpr const char* kSubmissionPath = "/submission";
constexpr const char* kPollPath = "/poll";
constexpr const char* kValidationPath = "/SA100/post.slt";

struct ServiceDefaults {
  const char* Name;
  std::string Submission;  // also the delete and data-request endpoint
  std::string Poll;
};

std::string Url(const std::string& host, const char* path) {
  return host.empty() ? std::string() : kHttpsScheme + host + path;
}

std::array<ServiceDefaults, 3> Defaults(const EndpointHosts& hosts) {
  const std::string validation = Url(hosts.ValidationService, kValidationPath);
  return {{{kServiceLive, Url(hosts.LiveGateway, kSubmissionPath), Url(hosts.LiveGateway, kPollPath)},
           {kServiceTest, Url(hosts.TestGateway, kSubmissionPath), Url(hosts.TestGateway, kPollPath)},
           {kServiceValidation, validation, validation}}};
}

// The defaults are written only for the services whose host is set, and
// only when the live gateway's is: the file names that service, and an
// address the program does not have is never written (an empty one would
// outlive the host being set later).
void WriteDefaults(TMemIniFile& file, const EndpointHosts& hosts) {
  if (hosts.LiveGateway.empty()) return;
  file.WriteString(kServerSection, kServerKey, kServiceLive);
  for (const ServiceDefaults& service : Defaults(hosts)) {
    if (service.Submission.empty()) continue;
    file.WriteString(service.Name, kServerNameKey, service.Name);
    file.WriteString(service.Name, kSubmissionKey, service.Submission);
    file.WriteString(service.Name, kPollKey, service.Poll);
    file.WriteString(service.Name, kDeleteKey, service.Submission);
    file.WriteString(service.Name, kDataRequestKey, service.Submission);
  }
  try {
    file.UpdateFile();
  } catch (const std::exception&) {
    // The defaults still serve this transaction.
  }
}

// The defaults of the service the server names; the live gateway's for a
// service of another name.
const ServiceDefaults& DefaultsOf(const TIRServer& server, const std::array<ServiceDefaults, 3>& defaults) {
  return server.IsVSIPS ? defaults[1] : server.IsTPVS ? defaults[2] : defaults[0];
}

// An address the file holds empty (as earlier releases wrote it for a host
// not set yet) is the default of its service, from the host set now.
void FillEmptyAddresses(TIRServer& server, const EndpointHosts& hosts) {
  const std::array<ServiceDefaults, 3> defaults = Defaults(hosts);
  const ServiceDefaults& own = DefaultsOf(server, defaults);
  for (std::string TIRServer::*address :
       {&TIRServer::SubmissionServer, &TIRServer::DeleteServer, &TIRServer::DataRequestServer}) {
    if ((server.*address).empty()) server.*address = own.Submission;
  }
  if (server.PollServer.empty()) server.PollServer = own.Poll;
}

void SetServiceKind(TIRServer& server) {
  using platform::cp1252::SameText;
  server.IsLive = SameText(server.ServerName, kServiceLive);
  server.IsTPVS = SameText(server.ServerName, kServiceValidation);
  server.IsVSIPS = SameText(server.ServerName, kServiceTest);
}

}  // namespace

std::string EndpointsFileName(const std::string& programFile) {
  std::filesystem::path name(programFile);
  name.replace_extension();
  return name.string() + "fbi.ini";
}

TIRServer ReadServers(const std::string& endpointsFile, const EndpointHosts& hosts) {
  std::error_code error;
  const bool present = std::filesystem::exists(std::filesystem::symlink_status(endpointsFile, error));
  TMemIniFile file(endpointsFile);
  const std::string section = file.ReadString(kServerSection, kServerKey, "");
  // A file that is there but names no service is damaged or not ours:
  // replacing it with the defaults would lose the addresses it holds.
  if (section.empty() && present)
    throw EIniFileException("The endpoints file " + endpointsFile + " names no service: it has no [" + kServerSection +
                            "] " + kServerKey + " value");
  const ServiceDefaults live = Defaults(hosts)[0];
  TIRServer server;
  if (section.empty()) {
    WriteDefaults(file, hosts);
    server = {live.Submission, live.Submission, kServiceLive, live.Poll,   live.Submission,
              false,           false,           false,        kServiceLive};
  } else {
    server.DataRequestServer = file.ReadString(section, kDataRequestKey, live.Submission);
    server.DeleteServer = file.ReadString(section, kDeleteKey, live.Submission);
    server.ServerName = file.ReadString(section, kFrameComponentName, "");
    if (server.ServerName.empty()) server.ServerName = file.ReadString(section, kServerNameKey, kServiceLive);
    server.PollServer = file.ReadString(section, kPollKey, live.Poll);
    server.SubmissionServer = file.ReadString(section, kSubmissionKey, live.Submission);
    server.Section = section;
  }
  SetServiceKind(server);
  FillEmptyAddresses(server, hosts);
  return server;
}

std::string EndpointKey(std::string TIRServer::*endpoint) {
  if (endpoint == &TIRServer::SubmissionServer) return kSubmissionKey;
  if (endpoint == &TIRServer::PollServer) return kPollKey;
  if (endpoint == &TIRServer::DeleteServer) return kDeleteKey;
  return kDataRequestKey;
}

std::string HostSettingOf(const TIRServer& server) {
  const char* host = server.IsVSIPS  ? kTestGatewayHostValue
                     : server.IsTPVS ? kValidationHostValue
                                     : kLiveGatewayHostValue;
  return std::string(kFilingSettingsKey) + "\\" + host;
}
