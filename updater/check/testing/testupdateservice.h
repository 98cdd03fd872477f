// Tests: a local update service on 127.0.0.1 over https (the test gateway
// with a CA made for the test). It answers ServerAvailable and
// CheckModuleArray from its script, or with a SOAP fault, and serves patch
// files under "/files/", with range requests, transfers that break off
// after some bytes, and 404s. It is bounded in requests and lifetime.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qtshared/testing/testgateway.h"
#include "updater/check/updatesettings.h"
#include "updater/patch/checkupdate.h"

namespace update::testing {

using fiscora::testing::RecordedRequest;
using fiscora::testing::ScriptedReply;
using fiscora::testing::TestCertificates;
using fiscora::testing::TTestHttpsServer;

inline constexpr char kFilesPath[] = "/files/";

// A file the service serves, and how its first tries fail.
struct ServedFile {
  QByteArray Bytes;
  int Breaks = 0;  // tries that break off after CutAfter bytes
  int CutAfter = 0;
  int NotFound = 0;  // tries answered with 404 (before any break)
};

class TestUpdateService {
 public:
  explicit TestUpdateService(const TestCertificates& certificates)
      : server_(certificates, [this](const RecordedRequest& request) { return Answer(request); }) {}

  bool Available = true;
  std::int32_t Error = 0;
  bool Fault = false;
  bool Silent = false;  // the service takes calls and never answers them
  std::vector<std::unique_ptr<TPatchRecord>> Records;
  std::map<std::string, ServedFile> Files;  // by name under kFilesPath

  std::string Address() const { return server_.Url("").toStdString(); }
  std::string FileUrl(const std::string& name) const { return Address() + kFilesPath + name; }
  const std::vector<RecordedRequest>& Requests() const { return server_.Requests(); }
  // The requests for one file, in order.
  std::vector<RecordedRequest> RequestsFor(const std::string& name) const {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& request : Requests())
      if (request.Target.toStdString() == kFilesPath + name) found.push_back(request);
    return found;
  }

 private:
  ScriptedReply Answer(const RecordedRequest& request) {
    const std::string target = request.Target.toStdString();
    if (request.Method == "POST" && target == kServicePath) return AnswerCall(request.Body);
    if (request.Method == "GET" && target.rfind(kFilesPath, 0) == 0) {
      const auto file = Files.find(target.substr(std::string(kFilesPath).size()));
      if (file != Files.end()) return Serve(file->second, request.Header("Range"));
    }
    return {404, "not here", {}};
  }

  ScriptedReply AnswerCall(const QByteArray& body) {
    if (Silent) {
      ScriptedReply none;
      none.Silent = true;
      return none;
    }
    if (Fault)
      return {500,
              "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
              "<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
              "<faultstring>The service is down</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>",
              {{"Content-Type", "text/xml"}}};
    if (body.contains(checkupdate::kServerAvailable))
      return {200,
              QByteArray::fromStdString(checkupdate::ServerAvailableAnswerXml({Available, "2003-04-05T00:00:00"})),
              {{"Content-Type", "text/xml"}}};
    std::vector<const TPatchRecord*> records;
    for (const auto& record : Records) records.push_back(record.get());
    return {
        200,
        QByteArray::fromStdString(checkupdate::PatchRecordAnswerXml(checkupdate::kCheckModuleArray, records, Error)),
        {{"Content-Type", "text/xml"}}};
  }

  static ScriptedReply Serve(ServedFile& file, const QByteArray& range) {
    if (file.NotFound > 0) {
      --file.NotFound;
      return {404, "gone for now", {}};
    }
    qsizetype start = 0;
    if (range.startsWith("bytes=")) start = range.mid(6, range.indexOf('-') - 6).toLongLong();
    ScriptedReply reply{start > 0 ? 206 : 200, file.Bytes.mid(start), {}};
    if (start > 0)
      reply.Headers.append({"Content-Range", "bytes " + QByteArray::number(start) + "-" +
                                                 QByteArray::number(file.Bytes.size() - 1) + "/" +
                                                 QByteArray::number(file.Bytes.size())});
    if (file.Breaks > 0) {
      --file.Breaks;
      reply.CutAfter = file.CutAfter;
    }
    return reply;
  }

  TTestHttpsServer server_;
};

}  // namespace update::testing
