#include "tools/lib/patchbuild/patchbuild.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "base/signing/builtinkey.h"
#include "tools/lib/filekind/filekind.h"
#include "updater/patch/signedpatch.h"

namespace patchbuild {
namespace {

namespace fs = std::filesystem;

constexpr char kUsage[] =
    "usage: patchbuild --key PRIVATE.key --out NAME.??$ [--description TEXT] FILE ... [--delete NAME] ...\n"
    "       patchbuild --new-key [--force] PRIVATE.key PUBLIC.pub\n";

struct Options {
  std::string keyFile;
  std::string output;
  std::vector<Input> inputs;
};

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Exception("The file " + path + " cannot be read");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Refuses a name at which a file cannot be put: one that stands for a
// folder, a FIFO, a socket or a device.
void CheckWritableName(const std::string& path) {
  const std::string kind = tools::IrregularFileKind(path);
  if (!kind.empty()) throw Exception("The name " + path + " is " + kind + ": no file can be written there");
}

// The name beside Path that a file is written under before it is renamed to Path.
std::string TemporaryName(const std::string& path) { return path + ".tmp"; }

// Writes the temporary file beside Path that PutInPlace renames to it. It is
// made anew with the final permissions from the start (a private key is
// never readable by others, not even for a moment) and never through a link
// standing at its name, nor over a file already there.
std::string WriteTemporary(const std::string& path, const void* data, std::size_t size, fs::perms permissions) {
  const std::string temporary = TemporaryName(path);
  const auto mode = static_cast<mode_t>(permissions);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) {
    if (errno == EEXIST) throw Exception("The file " + temporary + " already exists: remove it and run again");
    throw Exception("The file " + temporary + " cannot be created");
  }
  const auto* bytes = static_cast<const char*>(data);
  bool written = ::fchmod(fd, mode) == 0;  // exactly these bits, whatever the umask
  for (std::size_t done = 0; written && done < size;) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<std::size_t>(n);
  }
  written = written && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  if (!written) {
    ::unlink(temporary.c_str());
    throw Exception("The file " + path + " cannot be written");
  }
  return temporary;
}

// Renames the temporary file to Path; when that fails, the temporary file
// is removed and the refusal says why.
void PutInPlace(const std::string& temporary, const std::string& path) {
  if (::rename(temporary.c_str(), path.c_str()) == 0) return;
  const int error = errno;
  ::unlink(temporary.c_str());
  throw Exception("The file " + path + " cannot be written: " + std::strerror(error));
}

// Writes beside the target, then renames, so a failed run leaves no partial
// file.
void WriteFile(const std::string& path, const void* data, std::size_t size, fs::perms permissions) {
  CheckWritableName(path);
  PutInPlace(WriteTemporary(path, data, size, permissions), path);
}

// Whether two names lead to one file, whether it stands yet or not.
bool SameName(const std::string& a, const std::string& b) {
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  const fs::path first = fs::weakly_canonical(a, error);
  if (error) return false;
  return first == fs::weakly_canonical(b, error) && !error;
}

bool ParseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error) {
  std::string description;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool takesValue =
        argument == "--key" || argument == "--out" || argument == "--description" || argument == "--delete";
    if (takesValue && i + 1 == arguments.size()) {
      error = argument + " needs a value";
      return false;
    }
    if (argument == "--key") {
      options.keyFile = arguments[++i];
    } else if (argument == "--out") {
      options.output = arguments[++i];
    } else if (argument == "--description") {
      description = arguments[++i];
    } else if (argument == "--delete") {
      options.inputs.push_back({arguments[++i], true, description});
    } else if (argument.starts_with("--")) {
      error = "unknown option " + argument;
      return false;
    } else {
      options.inputs.push_back({argument, false, description});
    }
  }
  if (options.keyFile.empty() || options.output.empty() || options.inputs.empty()) {
    error = "a key, an output and at least one file are needed";
    return false;
  }
  if (!IsPatchFileName(options.output)) {
    error = "the output must be named *.??$";
    return false;
  }
  return true;
}

// The private key in Path, refused when it cannot sign a patch the programs
// take: the programs' own release key is a public half, and so is a key
// file that others may read (--new-key writes the public half so and the
// private half for its owner alone). Signed with a public half, a patch
// would be refused by every program after it was written.
signing::Ed25519Signer SigningKey(const std::string& path) {
  signing::Ed25519Signer signer = signing::Ed25519Signer::FromKeyFile(path);
  if (signer.Private() == signing::BuiltInUpdateKey()) {
    throw Exception("The key file " + path + " holds the public half of the release key, which cannot sign");
  }
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) throw Exception("The key file " + path + " cannot be read");
  if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    throw Exception("The key file " + path +
                    " may be read by others, as a public half is: a private key is readable by its owner alone "
                    "(mode 0600)");
  }
  return signer;
}

int NewKey(const std::string& privateFile, const std::string& publicFile, bool force, std::ostream& out) {
  CheckWritableName(privateFile);
  CheckWritableName(publicFile);
  // A private key replaced is every patch signed with it orphaned, and a
  // public key replaced is every installed program's trust in its releases
  // broken: either only when asked for.
  std::error_code error;
  if (!force && fs::exists(fs::symlink_status(privateFile, error)))
    throw Exception("The private key " + privateFile + " already exists: give --force to replace it");
  if (!force && fs::exists(fs::symlink_status(publicFile, error)))
    throw Exception("The public key " + publicFile + " already exists: give --force to replace it");
  const signing::Ed25519Signer signer = signing::Ed25519Signer::Generate();
  const std::string privateText = signing::KeyToHex(signer.Private()) + "\n";
  const std::string publicText = signing::KeyToHex(signer.Public()) + "\n";
  // Both halves are written before either is put in place: a half that
  // cannot be written leaves neither behind.
  const std::string privateTemporary = WriteTemporary(privateFile, privateText.data(), privateText.size(),
                                                      fs::perms::owner_read | fs::perms::owner_write);
  std::string publicTemporary;
  try {
    publicTemporary =
        WriteTemporary(publicFile, publicText.data(), publicText.size(),
                       fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    PutInPlace(privateTemporary, privateFile);
  } catch (const Exception&) {
    ::unlink(privateTemporary.c_str());
    if (!publicTemporary.empty()) ::unlink(publicTemporary.c_str());
    throw;
  }
  PutInPlace(publicTemporary, publicFile);
  // A half that is not where it was named (another program renamed over
  // it meanwhile) is no key pair: neither is left behind.
  std::ifstream privateIn(privateFile, std::ios::binary), publicIn(publicFile, std::ios::binary);
  const std::string privateFound{std::istreambuf_iterator<char>(privateIn), std::istreambuf_iterator<char>()};
  const std::string publicFound{std::istreambuf_iterator<char>(publicIn), std::istreambuf_iterator<char>()};
  if (privateFound != privateText || publicFound != publicText) {
    ::unlink(privateFile.c_str());
    ::unlink(publicFile.c_str());
    throw Exception("The key pair was not found as written under " + privateFile + " and " + publicFile +
                    ": neither is kept");
  }
  out << "public key " << publicText;
  return 0;
}

}  // namespace

bool IsPatchFileName(const std::string& path) {
  const std::string extension = fs::path(path).extension().string();
  return extension.size() == 4 && extension.back() == patch::kCompressedSuffix;
}

bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

std::vector<std::uint8_t> BuildPatch(const std::vector<Input>& inputs, const signing::Ed25519Signer& signer,
                                     const patch::LogSink& log) {
  patch::TSignedPatchWriter writer;
  for (const Input& input : inputs) {
    if (input.deletion) {
      if (!IsPlainFileName(input.path)) throw Exception("\"" + input.path + "\" is no plain file name to delete");
      writer.AddDeletion(input.path, input.description);
      continue;
    }
    const std::string kind = tools::IrregularFileKind(input.path);
    if (!kind.empty()) throw Exception("The file " + input.path + " is " + kind + ", not a file to deliver");
    TFileVersion version;
    version.LoadFromFile(input.path, log);
    if (version.FileType == ftUnknown) throw Exception("The file " + input.path + " does not exist");
    writer.AddFile(version, ReadFile(input.path), input.description);
  }
  return writer.Finish(signer);
}

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  try {
    if (!arguments.empty() && arguments[0] == "--new-key") {
      std::vector<std::string> names(arguments.begin() + 1, arguments.end());
      const bool force = std::erase(names, std::string("--force")) > 0;
      if (names.size() != 2) {
        err << kUsage;
        return 2;
      }
      if (SameName(names[0], names[1])) {
        err << "patchbuild: the private and the public key need two names\n" << kUsage;
        return 2;
      }
      if (SameName(names[0], TemporaryName(names[1])) || SameName(names[1], TemporaryName(names[0]))) {
        err << "patchbuild: neither key may be named as the temporary name of the other (its name and \".tmp\")\n"
            << kUsage;
        return 2;
      }
      return NewKey(names[0], names[1], force, out);
    }
    Options options;
    std::string error;
    if (!ParseOptions(arguments, options, error)) {
      err << "patchbuild: " << error << "\n" << kUsage;
      return 2;
    }
    const std::vector<std::uint8_t> bytes =
        BuildPatch(options.inputs, SigningKey(options.keyFile),
                   [&err](const std::string& text) { err << "patchbuild: " << text << "\n"; });
    WriteFile(options.output, bytes.data(), bytes.size(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    out << options.output << ": " << options.inputs.size() << " block(s), " << bytes.size() << " bytes\n";
    return 0;
  } catch (const std::exception& exception) {
    err << "patchbuild: " << exception.what() << "\n";
    return 1;
  }
}

}  // namespace patchbuild
