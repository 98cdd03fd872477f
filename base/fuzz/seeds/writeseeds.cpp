// Writes the seeds of the INI readers' fuzz target: settings files as the
// program's own writers make them (an endpoints file by the in-memory INI
// file, a settings file beside the program by the one-value writer) and as
// a person edits them (line ends of Windows, a lone CR, comments, quotes, a
// section twice, text that is no entry), into <folder>/inifile/, and their
// paths, separated by commas, into <folder>/inifile.seeds.
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "base/meminifile.h"
#include "base/privateprofile.h"
#include "platform/fileaccess.h"
#include "platform/testing/seedfile.h"

namespace fs = std::filesystem;

namespace {

using Seeds = platform::testing::NamedSeeds;

std::string Read(const fs::path& file) { return platform::ReadWholeFile(file).value_or(std::string()); }

// An endpoints file with two services, as the in-memory INI file writes it.
std::string WrittenEndpoints(const fs::path& scratch) {
  const fs::path file = scratch / "Fiscora2003fbi.ini";
  TMemIniFile ini(file.string());
  ini.WriteString("Server", "Server", "GGIS");
  for (const char* service : {"GGIS", "VSIPS"}) {
    const std::string host = std::string("https://") + (service[0] == 'G' ? "live" : "test") + ".example";
    ini.WriteString(service, "ServerName", service);
    ini.WriteString(service, "SubmissionServer", host + "/submission");
    ini.WriteString(service, "PollServer", host + "/poll");
    ini.WriteString(service, "DeleteServer", host + "/submission");
    ini.WriteString(service, "DataRequestServer", host + "/submission");
  }
  ini.UpdateFile();
  return Read(file);
}

// A settings file beside the program, value by value.
std::string WrittenProfile(const fs::path& scratch) {
  const fs::path file = scratch / "settings.ini";
  privateprofile::WriteValue(file, "Options", "Language", "ENU");
  privateprofile::WriteValue(file, "Options", "Folder", "\"/home/ann/My Returns\"");
  privateprofile::WriteValue(file, "Printing", "Margins", "200,200,50,50");
  return Read(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: base_fuzzseeds <seed folder>\n";
    return 2;
  }
  try {
    const fs::path folder = fs::absolute(argv[1]);
    const fs::path scratch = folder / "base-scratch";
    fs::create_directories(scratch);
    const std::string endpoints = WrittenEndpoints(scratch);
    std::string windows;
    for (const char c : endpoints) windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const Seeds seeds = {
        {"endpoints.ini", endpoints},
        {"endpoints-crlf.ini", windows},
        {"profile.ini", WrittenProfile(scratch)},
        {"edited.ini",
         "; by hand\r[Server]\rServer = Mine \r\n[Mine]\nSubmissionServer=\n[a\ntext only\n"
         "[Mine]\nPollServer=\"https://p/poll\"\n = no name\n"},
    };
    platform::testing::WriteSeedList(folder, "inifile", seeds);
    fs::remove_all(scratch);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
