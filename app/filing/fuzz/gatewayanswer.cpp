// The filing conversation over arbitrary gateway answers.
//
// The input is split at NUL bytes into up to four answers: the first answers
// the submission, each later one the request that the previous answer's wait
// led to. Findings besides crashes, leaks and hangs: a transaction left with
// no request in flight, no wait running and the controls disabled (the
// conversation would hang), or two waits running at once.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/filing/filingframe.h"
#include "app/filing/testing/fakefiling.h"

namespace {

constexpr int kMaxAnswers = 4;

void Require(bool condition) {
  if (!condition) std::abort();
}

// The folder of the endpoints file, removed when the run ends.
char gFolder[] = "/tmp/fuzz-filing-XXXXXX";

void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(gFolder, ignored);
}

const std::string& EndpointsFile() {
  static const std::string file = [] {
    Require(mkdtemp(gFolder) != nullptr);
    std::atexit(RemoveFolder);
    const std::string name = std::string(gFolder) + "/fbi.ini";
    std::ofstream(name) << "[Server]\nServer=T\n[T]\nServerName=VSIPS\nSubmissionServer=https://gw/s\n"
                           "PollServer=https://gw/p\nDeleteServer=https://gw/s\nDataRequestServer=https://gw/s\n";
    return name;
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace filing::testing;
  RecordingView view;
  ScriptedTransport transport;
  ManualTimers timers;
  CannedReturn filingReturn;
  TFrameFiscora2003FileByInternet frame(
      {EndpointsFile(), {}, "channel", &view, &transport, timers.Factory(), FixedTime});
  frame.SetFile(&filingReturn, "", "Taxpayer");
  frame.SubmitFileToInlandRevenue(0);

  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (int answer = 0; answer < kMaxAnswers && transport.Waiting(); ++answer) {
    const std::size_t end = input.find('\0');
    transport.Answer(std::string(input.substr(0, end)));
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    Require(frame.IsBusy() || view.Enabled);
    if (timers.AnyRunning()) timers.FireRunning();  // throws (and so fails) when two run
  }
  return 0;
}
