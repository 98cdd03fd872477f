// Writes the seeds of the hive parser's and the channel frame reader's fuzz
// targets: hives as the store writes them (the settings a user points the
// programs with, values of every type, names that need escapes) and as a
// person edits them (line ends of Windows, comments, a damaged line), into
// <folder>/hive/; frames as the programs send them (a file handed to the
// first start, a switch, the update program's message, an answer, a frame
// over the bound), each led by the byte that cuts it into pieces, into
// <folder>/ipcframe/. The paths, separated by commas, go into
// <folder>/hive.seeds and <folder>/ipcframe.seeds.
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/fileaccess.h"
#include "platform/identifiers.h"
#include "platform/ipc/frame.h"
#include "platform/registry.h"
#include "platform/testing/seedfile.h"

namespace fs = std::filesystem;
using platform::RegType;
using platform::RegValue;

namespace {

using Seeds = platform::testing::NamedSeeds;

RegValue Sz(const std::string& text) { return {RegType::String, text + std::string(1, '\0')}; }

// A hive the store writes, read back from its file.
std::string StoredHive(const fs::path& scratch) {
  const fs::path file = scratch / "current-user.reg";
  {
    platform::RegistryStore store(file);
    const std::string app = "Software\\Orvane\\Fiscora2003";
    for (const char* key : {"\\Freshline", "\\Freshline\\Proxy", "\\Filing", "\\AutoSave", "\\MainWindow"})
      store.CreateKey(app + key);
    store.SetValue(app + "\\Freshline", "ServiceAddress", Sz("https://updates.example.com:8443"));
    store.SetValue(app + "\\Freshline\\Proxy", "UseProxy", Sz("1"));
    store.SetValue(app + "\\Filing", "LiveGatewayHost", Sz("gateway.example.com"));
    store.SetValue(app + "\\Filing", "ExtraCAFile", Sz("/etc/fiscora/gateway-ca.pem"));
    store.SetValue(app + "\\AutoSave", "FileName", Sz("/home/ann/Documents/Smith [100%] \"2003\".903"));
    store.SetValue(app + "\\MainWindow", "State", {RegType::Dword, std::string("\x02\x00\x00\x00", 4)});
    store.SetValue(app + "\\MainWindow", "Device", {RegType::Binary, std::string("\x00\xFF\x10", 3)});
    store.SetValue(app, "Path", {RegType::ExpandString, std::string("$HOME/Fiscora") + std::string(1, '\0')});
  }
  return platform::ReadWholeFile(file).value_or(std::string());
}

Seeds HiveSeeds(const fs::path& scratch) {
  const std::string stored = StoredHive(scratch);
  std::string windows;
  for (const char c : stored) windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return {{"stored.reg", stored},
          {"windows.reg", windows},
          {"edited.reg",
           "; by hand\n[Software\\Orvane\\Fiscora2003\\Filing]\n\"TestGatewayHost\"=sz:\"test.example%00\"\n"
           "\"Bad\"=dword:zz\n[Unclosed\n\"Orphan\"=sz:\"x%00\"\n"}};
}

Seeds FrameSeeds() {
  const auto cut = [](char piece, const std::string& bytes) { return std::string(1, piece) + bytes; };
  const std::string handedOver = ipc::EncodeFrame({ids::kCopyDataOpenFile, 0, "/home/ann/Documents/Smith Ann.S03"});
  return {{"openfile.frame", cut(0, handedOver)},
          {"openfile-pieces.frame", cut(5, handedOver)},
          {"switch.frame", cut(0, ipc::EncodeFrame({ids::kCopyDataOpenFile, 0, "-multi"}))},
          {"updater.frame", cut(3, ipc::EncodeFrame({ids::kCopyDataUpdater, 1, {}}))},
          {"mayinstall.frame", cut(0, ipc::EncodeFrame({ids::kMsgMayInstall, 0, {}}))},
          {"answer.frame", cut(0, ipc::EncodeAnswer(1))},
          {"toolarge.frame", cut(0, ipc::EncodeFrameHeader(ids::kCopyDataOpenFile, 0, ipc::kMaxFrameBytes + 1))}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: platform_fuzzseeds <seed folder>\n";
    return 2;
  }
  try {
    const fs::path folder = fs::absolute(argv[1]);
    const fs::path scratch = folder / "platform-scratch";
    fs::create_directories(scratch);
    platform::testing::WriteSeedList(folder, "hive", HiveSeeds(scratch));
    platform::testing::WriteSeedList(folder, "ipcframe", FrameSeeds());
    fs::remove_all(scratch);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
