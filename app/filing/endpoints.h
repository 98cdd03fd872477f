// The gateway service and its endpoints, read from the endpoints file in
// the program folder at the start of every filing transaction.
//
// [Server] Server names the section to use; in it "FrameFileByInternet"
// (when not empty) or else "ServerName" gives the service: "GGIS" the live
// gateway, "VSIPS" its test service, "TPVS" an outside validation service.
// SubmissionServer, PollServer, DeleteServer and DataRequestServer are full
// URLs. A missing file is made with the defaults of the services whose
// hosts are configured in the settings; without the live gateway's host no
// file is made (an empty address is never written). A file that is there is
// only read: an address it leaves out is the live gateway's default, one it
// holds empty its own service's default. An address still empty is refused
// by the engine, naming the file and the setting to make.
#pragma once

#include <string>

// The service and its endpoints for one transaction.
struct TIRServer {
  std::string DataRequestServer;
  std::string DeleteServer;
  std::string ServerName;
  std::string PollServer;
  std::string SubmissionServer;
  bool IsLive = false;   // ServerName is "GGIS"
  bool IsTPVS = false;   // the outside validation service
  bool IsVSIPS = false;  // the gateway's test service
  // The endpoints file's section the addresses come from.
  std::string Section;
};

// The hosts behind the default endpoints; empty until configured.
struct EndpointHosts {
  std::string LiveGateway;
  std::string TestGateway;
  std::string ValidationService;
};

inline constexpr const char* kServiceLive = "GGIS";
inline constexpr const char* kServiceTest = "VSIPS";
inline constexpr const char* kServiceValidation = "TPVS";
// The key of the selected section that overrides "ServerName": the filing
// frame's component name in the dialog.
inline constexpr const char* kFrameComponentName = "FrameFileByInternet";

// The endpoints file of a program: its file name with the extension (the
// dot included) replaced by "fbi.ini".
std::string EndpointsFileName(const std::string& programFile);

// Reads the endpoints file, writing the defaults first when there is none
// (a failure to save them is ignored). A file that cannot be read, or that
// names no service, raises the settings store's exception with its name.
TIRServer ReadServers(const std::string& endpointsFile, const EndpointHosts& hosts);

// The key of the endpoints file that holds the address Endpoint.
std::string EndpointKey(std::string TIRServer::*endpoint);
// The setting whose host the server's service takes its default addresses
// from ("Filing\\LiveGatewayHost").
std::string HostSettingOf(const TIRServer& server);
