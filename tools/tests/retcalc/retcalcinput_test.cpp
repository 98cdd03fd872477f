// The calculator reads what it is given or says why not: indexes out of
// range or not whole numbers, text in UTF-8 both ways, a folder or an empty
// name for a file, its usage, and the password from a file or the standard
// input in any letter case and encoding.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tools/tests/retcalc/retcalcrun.h"

using namespace retcalctest;

namespace {

class RetcalcInput : public Retcalc {};

TEST_F(RetcalcInput, AReferenceTheModuleWouldWrapOrCutIsRefusedWithItsLine) {
  ASSERT_EQ(Run(Write("good.txt", "SA100.B[3] = 1\nSA101.R[1,2] = 1\nSA100.R[2] = 1\n")).Status, 0);
  for (const char* line : {"SA101.R[256,2] = 1", "SA108MasterTable.R[256,2] = 1000", "SA101.R[2147483648,2] = 1",
                           "SA101.R[-1,2] = 1", "SA105FurnishedTable.S[65536,0] = \"x\"", "SA100.R[2.99] = 1",
                           "SA100.R[1/0] = 1", "SA100.R[] = 1", "SA100.R[SA100.R[3]] = 1", "SA100.R[9,3] = 1"}) {
    const RunResult result = Run(Write("bad.txt", std::string("SA100.B[3] = 1\n") + line + "\n"));
    EXPECT_NE(result.Status, 0) << line;
    EXPECT_TRUE(result.Output.empty()) << line;
    EXPECT_EQ(result.Errors.rfind("retcalc: line 2: ", 0), 0u) << line << ": " << result.Errors;
  }
  // The last disposal the calculation can work is taken.
  EXPECT_EQ(Run(Write("last.txt", "SA108MasterTable.R[255,2] = 1000\n")).Status, 0);
}

TEST_F(RetcalcInput, AnAmountOverflowNamesTheLineThatCausedIt) {
  const RunResult result =
      Run(Write("big.txt", "SA100.B[3] = 1\nSA100.R[2] = 900000000000000\nSA100.R[3] = 900000000000000\n"));
  EXPECT_NE(result.Status, 0);
  EXPECT_EQ(result.Errors, "retcalc: line 3: Amount overflow.\n");

  // Each employment's pay is within the amount range; their sum is not, and
  // the total income is never given as a wrapped or zero figure.
  const RunResult employments =
      Run(Write("pay.txt", "SA101.R[0,2] = 900000000000000\nSA101.R[1,2] = 900000000000000\n"));
  EXPECT_NE(employments.Status, 0);
  EXPECT_TRUE(employments.Output.empty()) << employments.Output;
  EXPECT_EQ(employments.Errors, "retcalc: line 2: Amount overflow.\n");
}

TEST_F(RetcalcInput, TextIsUtf8InAndOutAndWhatAReturnCannotHoldIsRefused) {
  const RunResult accented = Run("--values " + Write("name.txt", "SAInfo.S[2] = \"Jos\xC3\xA9\"\n"));
  EXPECT_EQ(accented.Status, 0) << accented.Errors;
  EXPECT_NE(accented.Output.find("SAInfo.S[2] = \"Jos\xC3\xA9\"\n"), std::string::npos) << accented.Output;

  // A refusal of the module names a file in UTF-8 too.
  const std::string damaged = TempPath("Jos\xC3\xA9.S03");
  Write("Jos\xC3\xA9.S03", "not a return");
  const RunResult notAReturn = Run("--open " + damaged + " " + Write("none.txt", ""));
  EXPECT_NE(notAReturn.Status, 0);
  EXPECT_NE(notAReturn.Errors.find("Jos\xC3\xA9.S03"), std::string::npos) << notAReturn.Errors;

  const RunResult refused = Run(Write("name.txt", "SAInfo.S[2] = \"\xE6\x97\xA5\"\n"));
  EXPECT_NE(refused.Status, 0);
  EXPECT_EQ(refused.Errors, "retcalc: line 1: the text holds a character a return cannot store\n");
}

TEST_F(RetcalcInput, InputBytesThatAreNoPlainUtf8LinesAreNamedForWhatTheyAre) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBFSA100.R[2] = 1\n",
       "retcalc: the input starts with a byte-order mark (EF BB BF): save it as UTF-8 without one\n"},
      {"SA100.R[2] = 1\rSA100.R[3] = 2\r",
       "retcalc: line 1: a carriage return ends a line without a line feed: lines end in LF or CR LF\n"},
      {"SA100.R[2] = 1\r\nSAInfo.S[2] = \"Jos\xE9\"\r\n", "retcalc: line 2: byte 0xE9 is not UTF-8\n"},
      {"# \xC0\xAF overlong\nSA100.R[2] = 1\n", "retcalc: line 1: byte 0xC0 is not UTF-8\n"},
  };
  for (const Case& c : cases) {
    const RunResult result = Run(Write("input.txt", c.text));
    EXPECT_NE(result.Status, 0) << c.text;
    EXPECT_TRUE(result.Output.empty()) << c.text;
    EXPECT_EQ(result.Errors, c.error) << c.text;
  }
  const RunResult crlf = Run(Write("input.txt", "SA100.R[2] = 1\r\nSA100.R[3] = 2\r\n"));
  EXPECT_EQ(crlf.Status, 0) << crlf.Errors;
}

TEST_F(RetcalcInput, OpenRefusesWhatIsNoRegularFileRatherThanWaitOnIt) {
  const std::filesystem::path fifo = home.Temp() / "return.S03";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Before the refusal the open waited for a writer for ever (the run's
  // timeout ends it).
  const RunResult result = Run("--open '" + fifo.string() + "' " + Write("none.txt", ""));
  EXPECT_NE(result.Status, 0);
  EXPECT_EQ(result.Errors, "retcalc: " + fifo.string() + ": is a FIFO, not a saved return\n");
}

// An input that never ends is refused once it holds more than any input of
// lines, a device named as the input as well as the standard input (before,
// both were read until memory ran out); a device that ends at once, as
// /dev/null does, is an empty input, as scripts use it.
TEST_F(RetcalcInput, AnInputThatNeverEndsIsRefusedAndOneThatEndsIsRead) {
  const RunResult device = Run("--values /dev/zero");
  EXPECT_NE(device.Status, 0);
  EXPECT_EQ(device.Errors, "retcalc: /dev/zero holds more than 16 MB: no input of lines is that long\n");

  const RunResult endless = Run("--values", "/dev/zero");
  EXPECT_NE(endless.Status, 0);
  EXPECT_EQ(endless.Errors, "retcalc: the standard input holds more than 16 MB: no input of lines is that long\n");

  const RunResult none = Run("--values /dev/null");
  EXPECT_EQ(none.Status, 0) << none.Errors;
  const RunResult empty = Run("--values " + Write("none.txt", ""));
  ASSERT_EQ(empty.Status, 0) << empty.Errors;
  EXPECT_EQ(none.Output, empty.Output);
}

TEST_F(RetcalcInput, AFolderOrNoNameIsAnErrorAndHelpIsTheUsage) {
  const RunResult folder = Run("'" + home.Temp().string() + "'");
  EXPECT_NE(folder.Status, 0);
  EXPECT_EQ(folder.Errors, "retcalc: " + home.Temp().string() + ": is a folder\n");

  const RunResult noName = Run("--save '' " + Write("one.txt", "SA100.B[3] = 1\n"));
  EXPECT_NE(noName.Status, 0);
  EXPECT_EQ(noName.Errors, "retcalc: --save needs a file name\n");

  const RunResult help = Run("--help");
  EXPECT_EQ(help.Status, 0) << help.Errors;
  EXPECT_EQ(help.Output.rfind("usage: retcalc", 0), 0u) << help.Output;
  EXPECT_NE(help.Output.find("--password-file"), std::string::npos);
}

TEST_F(RetcalcInput, ThePasswordComesFromAFileOrTheStandardInputInAnyCaseAndEncoding) {
  const std::string input = Write("one.txt", "SA100.R[2] = 221.30\n");
  const std::string saved = TempPath("cafe.S03");
  const RunResult first = Run("--password-file " + Write("pw.txt", "caf\xC3\xA9\n") + " --save " + saved + " " + input);
  ASSERT_EQ(first.Status, 0) << first.Errors;

  const std::filesystem::path upper = home.Temp() / "upper.txt";
  Write("upper.txt", "CAF\xC3\x89\r\n");
  const RunResult fromStdin = Run("--password-file - --open " + saved + " " + Write("none.txt", ""), upper.string());
  EXPECT_EQ(fromStdin.Status, 0) << fromStdin.Errors;
  EXPECT_EQ(fromStdin.Output, first.Output);

  const RunResult wrong = Run("--password-file " + Write("pw.txt", "cafe\n") + " --open " + saved);
  EXPECT_NE(wrong.Status, 0);
  EXPECT_NE(wrong.Errors.find("Incorrect password"), std::string::npos) << wrong.Errors;

  const RunResult latin1 = Run("--password-file " + Write("pw.txt", "caf\xE9\n") + " --open " + saved);
  EXPECT_NE(latin1.Status, 0);
  EXPECT_EQ(latin1.Errors, "retcalc: " + (home.Temp() / "pw.txt").string() + ": the password is not UTF-8 text\n");

  const RunResult tooLong = Run("--password-file " + Write("pw.txt", std::string(33, 'x') + "\n") + " " + input);
  EXPECT_NE(tooLong.Status, 0);
  EXPECT_EQ(tooLong.Errors, "retcalc: The password is longer than 32 characters.\n");

  // An empty first line would have saved the return without a password.
  for (const char* empty : {"\n", "\nsecret\n", ""}) {
    const std::string pw = Write("empty.txt", empty);
    const RunResult none = Run("--password-file " + pw + " --save " + TempPath("open.S03") + " " + input);
    EXPECT_NE(none.Status, 0) << empty;
    EXPECT_EQ(none.Errors,
              "retcalc: " + (home.Temp() / "empty.txt").string() + ": the first line is empty: it holds no password\n");
    EXPECT_FALSE(std::filesystem::exists(home.Temp() / "open.S03"));
  }

  // A folder opens for reading and reads as no line at all.
  const RunResult folder = Run("--password-file " + home.Temp().string() + " " + input);
  EXPECT_NE(folder.Status, 0);
  EXPECT_EQ(folder.Errors, "retcalc: " + home.Temp().string() + ": is a folder, not a password file\n");

  // A first line that never ends, from a sparse file of 4 GB or from
  // /dev/zero as the standard input, is refused once it is longer than any
  // password (before, it was read until memory ran out).
  const std::filesystem::path sparse = home.Temp() / "sparse.txt";
  std::ofstream(sparse).close();
  std::filesystem::resize_file(sparse, std::uintmax_t{4} << 30);
  const RunResult huge = Run("--password-file '" + sparse.string() + "' " + input);
  EXPECT_NE(huge.Status, 0);
  EXPECT_EQ(huge.Errors,
            "retcalc: " + sparse.string() + ": the first line holds more than 1024 bytes: no password is that long\n");
  const RunResult zeros = Run("--password-file - " + input, "/dev/zero");
  EXPECT_NE(zeros.Status, 0);
  EXPECT_EQ(zeros.Errors,
            "retcalc: the standard input: the first line holds more than 1024 bytes: no password is that long\n");

  const RunResult bothFromStdin = Run("--password-file -");
  EXPECT_NE(bothFromStdin.Status, 0);
  EXPECT_EQ(bothFromStdin.Errors,
            "retcalc: --password-file - needs an INPUT file: the standard input carries the lines\n");
}

}  // namespace
