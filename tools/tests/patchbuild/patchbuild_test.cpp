/*
 * Drives the patch-building tool in-process through patchbuild::Run and judges it by its result
 * code, its two output streams and the files left in a temporary folder. The fixture's constructor
 * first makes a key pair there, release.key and release.pub, since the tests that sign or replace
 * a key start from it. A test then writes its inputs beside the pair, runs the tool and looks at
 * the outcome: a finished patch is read back with the public half, while a refused run must leave
 * no patch, or no changed key, behind.
 */
#include "tools/lib/patchbuild/patchbuild.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/signing/builtinkey.h"
#include "platform/testing/temphome.h"
#include "updater/patch/signedpatch.h"

namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so a key replaced or a file left by one
// test does not carry over into the next through these members.
class PatchBuildTest : public ::testing::Test {
 protected:
  // EXPECT is used here because GoogleTest's fatal assertions return from the function, which a
  // constructor does not allow. The pair goes through the tool's own --new-key, so its files have
  // the form and mode that --key later expects.
  PatchBuildTest() {
    std::ostringstream out, err;
    EXPECT_EQ(patchbuild::Run({"--new-key", Path("release.key"), Path("release.pub")}, out, err), 0) << err.str();
  }

  std::string Path(const std::string& name) const { return (home_.Root() / name).string(); }

  // The unnamed stream is destroyed at the end of its statement, so the content is flushed and
  // closed before the path is handed to the tool. An existing file of that name is replaced.
  std::string Write(const std::string& name, const std::string& content) const {
    std::ofstream(Path(name), std::ios::binary) << content;
    return Path(name);
  }

  // A file that cannot be opened reads as an empty string, not as a failure, so a comparison with
  // known content also shows that the file is there.
  static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Both streams are emptied first, so that err_ and out_ hold the latest run alone and can be
  // compared whole, even when a test runs the tool in a loop.
  int Run(const std::vector<std::string>& arguments) {
    out_.str("");
    err_.str("");
    return patchbuild::Run(arguments, out_, err_);
  }

  signing::Ed25519Verifier Verifier() const {
    return signing::Ed25519Verifier(signing::PublicKeyFromHex(ReadText(Path("release.pub"))));
  }

  // Members are built before the constructor's body runs, and that body already needs this folder
  // through Path().
  platform::testing::TempHome home_{"patchbuild-test"};
  std::ostringstream out_, err_;
};

TEST_F(PatchBuildTest, BuildsASignedPatchOfFilesAndDeletions) {
  const std::string help = Write("Fiscora.hlp", "help pages");
  // The version is taken from a file beside the input, named as the input with ".version" added;
  // it is not given on the command line.
  std::ofstream(help + ".version") << "1.0.2.7\n";
  const std::string program = Write("QFUpdate", "update program");
  // ASSERT stops the test on a failed build, as everything below reads the patch it should have
  // made.
  ASSERT_EQ(Run({"--key", Path("release.key"), "--out", Path("Upd1.up$"), "--description", "Help", help, program,
                 "--delete", "Old.hlp"}),
            0)
      << err_.str();
  // The mask keeps the nine read, write and execute bits, so the comparison is with mode 0600
  // exactly.
  EXPECT_EQ(fs::status(Path("release.key")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  auto patch = patch::TSignedPatchFile::Open(Path("Upd1.up$"), Verifier());
  const std::vector<patch::PatchBlock> blocks = patch.ReadBlocks();
  // Blocks come in the order of the arguments, files first and the deletion last. The count is
  // asserted because the lines below index up to 2.
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].header.PatchTo.FileName(), "Fiscora.hlp");
  EXPECT_EQ(blocks[0].header.PatchTo.FileVersionLS(), 0x00020007u);
  EXPECT_EQ(blocks[0].header.FileDescription, "Help");
  EXPECT_EQ(blocks[1].header.PatchTo.FileName(), "QFUpdate");
  EXPECT_TRUE(blocks[2].header.PatchTo.IsDeletionMarker());
  EXPECT_EQ(blocks[2].header.PatchTo.FileName(), "Old.hlp");
  // Content is fetched by the position its header records, so this also shows that the second
  // block's position leads to its own bytes and not to the first block's.
  const std::vector<std::uint8_t> content = patch.Inflate(blocks[1].header.HeaderPosition, Verifier());
  EXPECT_EQ(std::string(content.begin(), content.end()), "update program");
}

TEST_F(PatchBuildTest, ANewKeyIsNeverWrittenThroughALinkAndIsPrivateUnderAnOpenUmask) {
  // A link standing at the temporary name is refused, its target left as
  // it was; then a new key is made under a umask that lets everyone read.
  const mode_t previous = ::umask(022);
  const std::string outside = Write("outside.txt", "not a key");
  fs::create_symlink(outside, Path("new.key.tmp"));
  // The result is kept and checked with EXPECT, since leaving the test early would skip putting
  // back the umask, which belongs to the whole process.
  const int linked = Run({"--new-key", Path("new.key"), Path("new.pub")});
  EXPECT_NE(linked, 0);
  EXPECT_NE(err_.str().find("new.key.tmp already exists"), std::string::npos) << err_.str();
  EXPECT_EQ(ReadText(outside), "not a key");
  EXPECT_FALSE(fs::exists(Path("new.key")));

  // Removing a symlink takes away the link and not its target, which frees the temporary name for
  // the second run.
  fs::remove(Path("new.key.tmp"));
  EXPECT_EQ(Run({"--new-key", Path("new.key"), Path("new.pub")}), 0) << err_.str();
  ::umask(previous);
  // With umask 022 a file created with the usual 0666 would end as 0644, so 0600 here shows that
  // the tool asks for the narrow mode itself.
  EXPECT_EQ(fs::status(Path("new.key")).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  // symlink_status looks at the name without following it, so even a link whose target is gone
  // would count as left behind.
  EXPECT_FALSE(fs::exists(fs::symlink_status(Path("new.key.tmp"))));
}

TEST_F(PatchBuildTest, RefusesWhatCannotBeDelivered) {
  const std::string file = Write("a.so", "a");
  const std::string key = Path("release.key");
  struct Case {
    std::vector<std::string> arguments;
    int result;
  };
  // Result 2 means the arguments are wrong in themselves; result 1 means they read well but name
  // something that cannot be packed or signed with. The files made by Write exist before the first
  // case runs, as the whole vector is built first.
  for (const Case& c : std::vector<Case>{
           {{"--key", key, "--out", Path("a.so"), file}, 2},                 // not *.??$
           {{"--key", key, "--out", Path("a.up$")}, 2},                      // nothing to deliver
           {{"--out", Path("a.up$"), file}, 2},                              // no key
           {{"--key", key, "--out", Path("a.up$"), "--bogus", file}, 2},     // unknown option
           {{"--key", key, "--out", Path("a.up$"), Write("empty", "")}, 1},  // empty content
           {{"--key", key, "--out", Path("a.up$"), Path("missing")}, 1},     // no such file
           {{"--key", key, "--out", Path("a.up$"), "--delete", "../x"}, 1},  // leaves the folder
           {{"--key", Path("none.key"), "--out", Path("a.up$"), file}, 1},   // no key file
       }) {
    EXPECT_EQ(Run(c.arguments), c.result) << c.arguments.back();
    EXPECT_FALSE(fs::exists(Path("a.up$"))) << c.arguments.back();
  }
}

// A key pair needs two names, and a name that is a folder is refused before
// anything is written: no key is lost, nothing is left behind.
TEST_F(PatchBuildTest, ANewKeyNeedsTwoNamesEachFreeForAFile) {
  fs::create_directory(Path("folder.key"));
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    int result;
    std::string error;
  };
  const Case cases[] = {
      {"one name for both halves",
       {"--new-key", Path("k.key"), Path("k.key")},
       2,
       "the private and the public key need two names"},
      {"one file by two spellings",
       {"--new-key", Path("k.key"), Path("./k.key")},
       2,
       "the private and the public key need two names"},
      // Each half is written first as its name + ".tmp": a name that is the
      // other half's temporary name would be overwritten by it.
      {"the public name the private half's temporary one",
       {"--new-key", Path("f"), Path("f.tmp")},
       2,
       "the temporary name of the other"},
      {"the private name the public half's temporary one",
       {"--new-key", Path("f.tmp"), Path("f")},
       2,
       "the temporary name of the other"},
      {"the temporary name by another spelling",
       {"--new-key", Path("./f.tmp"), Path("f")},
       2,
       "the temporary name of the other"},
      {"the private half a folder",
       {"--new-key", Path("folder.key"), Path("k.pub")},
       1,
       "The name " + Path("folder.key") + " is a folder"},
      {"the public half a folder",
       {"--new-key", Path("k.key"), Path("folder.key")},
       1,
       "The name " + Path("folder.key") + " is a folder"},
  };
  // Directory iteration has no set order, so the names are sorted to make two listings comparable.
  // Going through subfolders also catches a file put inside folder.key.
  const auto names = [this] {
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home_.Root()))
      found.push_back(entry.path().string());
    std::sort(found.begin(), found.end());
    return found;
  };
  // One listing serves all the cases: each must leave the folder as it was, so a stray ".tmp" file
  // fails the case that left it.
  const std::vector<std::string> before = names();
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.arguments), c.result) << c.what;
    EXPECT_NE(err_.str().find(c.error), std::string::npos) << c.what << ": " << err_.str();
    EXPECT_EQ(names(), before) << c.what;
  }
}

TEST_F(PatchBuildTest, AnExistingPrivateOrPublicKeyIsReplacedOnlyWithForce) {
  const std::string key = ReadText(Path("release.key"));
  EXPECT_EQ(Run({"--new-key", Path("release.key"), Path("other.pub")}), 1);
  EXPECT_EQ(err_.str(),
            "patchbuild: The private key " + Path("release.key") + " already exists: give --force to replace it\n");
  EXPECT_EQ(ReadText(Path("release.key")), key);
  // The refusal has to come before either half is written, or a new public key would stand without
  // its private half.
  EXPECT_FALSE(fs::exists(Path("other.pub")));

  // The public key the programs trust is kept alike: before, it was
  // replaced without a word, its private half left to sign nothing.
  const std::string trusted = Write("trusted.pub", "the public key the build trusts\n");
  EXPECT_EQ(Run({"--new-key", Path("other.key"), trusted}), 1);
  EXPECT_EQ(err_.str(), "patchbuild: The public key " + trusted + " already exists: give --force to replace it\n");
  EXPECT_EQ(ReadText(trusted), "the public key the build trusts\n");
  EXPECT_FALSE(fs::exists(Path("other.key")));

  // other.pub is still free after the first refusal, so --force is needed here for release.key
  // alone.
  EXPECT_EQ(Run({"--new-key", "--force", Path("release.key"), Path("other.pub")}), 0) << err_.str();
  EXPECT_NE(ReadText(Path("release.key")), key);
  // The public half is derived anew from the private file and compared with the one written, which
  // proves that the two files are one pair.
  EXPECT_EQ(signing::Ed25519Signer::FromKeyFile(Path("release.key")).Public(),
            signing::PublicKeyFromHex(ReadText(Path("other.pub"))));
}

// The key is read only from a regular file, and only as far as a key file
// can reach: a device is never read on without end, a FIFO never waited on.
TEST_F(PatchBuildTest, AKeyThatIsNoRegularFileOrTooLongIsRefused) {
  const std::string file = Write("a.so", "a");
  ASSERT_EQ(::mkfifo(Path("pipe.key").c_str(), 0600), 0);
  // The text starts with a real key and goes on with 8192 spaces, so its length beyond 4096 bytes
  // is what gets it refused.
  const std::string longKey = Write("long.key", ReadText(Path("release.key")) + std::string(8192, ' '));
  const struct {
    std::string key;
    std::string error;
  } cases[] = {
      {"/dev/zero", "The key file /dev/zero is not a regular file"},
      {Path("pipe.key"), "The key file " + Path("pipe.key") + " is not a regular file"},
      {longKey, "The key file " + longKey + " is longer than a key file can be (4096 bytes)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run({"--key", c.key, "--out", Path("a.up$"), file}), 1) << c.key;
    EXPECT_EQ(err_.str(), "patchbuild: " + c.error + "\n");
    EXPECT_FALSE(fs::exists(Path("a.up$")));
  }
}

// A key that cannot sign (the public half of a pair, the programs' own
// release key among them) is refused before anything is written: a patch
// signed with it was reported made, and every program refused it.
TEST_F(PatchBuildTest, APublicKeyIsRefusedBeforeAnythingIsWritten) {
  const std::string file = Write("a.so", "a");
  const std::string builtIn = Write("builtin.pub", signing::KeyToHex(signing::BuiltInUpdateKey()) + "\n");
  // Mode 0600 gets this file past the check on who may read it, so the refusal has to come from
  // recognising the key it holds.
  fs::permissions(builtIn, fs::perms::owner_read | fs::perms::owner_write);
  const struct {
    std::string key;
    std::string error;
  } cases[] = {
      {Path("release.pub"), "The key file " + Path("release.pub") +
                                " may be read by others, as a public half is: a private key is readable by its owner "
                                "alone (mode 0600)"},
      {builtIn, "The key file " + builtIn + " holds the public half of the release key, which cannot sign"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run({"--key", c.key, "--out", Path("a.up$"), file}), 1) << c.key;
    EXPECT_EQ(err_.str(), "patchbuild: " + c.error + "\n");
    EXPECT_EQ(out_.str(), "");
    EXPECT_FALSE(fs::exists(Path("a.up$")));
  }
}

TEST_F(PatchBuildTest, AnInputThatIsNoRegularFileIsNamedForWhatItIs) {
  // Opening a FIFO for reading normally waits for a writer, so a tool that opened it before
  // looking at its kind would hang here.
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  fs::create_directory(Path("folder"));
  const struct {
    const char* name;
    const char* kind;
  } cases[] = {{"pipe", "a FIFO"}, {"folder", "a folder"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Run({"--key", Path("release.key"), "--out", Path("a.up$"), Path(c.name)}), 1) << c.name;
    EXPECT_EQ(err_.str(), "patchbuild: The file " + Path(c.name) + " is " + c.kind + ", not a file to deliver\n");
    EXPECT_FALSE(fs::exists(Path("a.up$")));
  }
}

}  // namespace
