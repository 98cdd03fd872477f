// The refusals of a file say what happened to which file.
#include "framework/header/fileerrors.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The same error number can need two texts, so the writing flag is part of each case: EACCES
// speaks of opening or of writing, and EIO of a file that cannot be opened or one that cannot be
// written.
TEST(FileErrors, EachCauseIsNamedWithTheFile) {
  struct Case {
    int error;
    bool writing;
    const char* text;
  };
  // EWOULDBLOCK is what a lock request that does not wait gets when another holder has the file,
  // hence the text about another program. ENOSPC and EFBIG share the hint about a full disk, which
  // a plain EIO does not get.
  const Case cases[] = {
      {ENOENT, false, "The file /r/a.S03 does not exist."},
      {EACCES, false, "You have no permission to open the file /r/a.S03."},
      {EACCES, true, "You have no permission to write the file /r/a.S03."},
      {EROFS, true, "You have no permission to write the file /r/a.S03."},
      {EISDIR, true, "/r/a.S03 is a folder, not a return file."},
      {EWOULDBLOCK, true, "The file /r/a.S03 is in use by another program."},
      {ENOSPC, true, "Unable to write file: /r/a.S03. Check to see if the disk is full."},
      {EFBIG, true, "Unable to write file: /r/a.S03. Check to see if the disk is full."},
      {EIO, true, "Unable to write file: /r/a.S03."},
      {EIO, false, "Cannot open file: /r/a.S03."},
  };
  for (const Case& c : cases) EXPECT_EQ(FileAccessText("/r/a.S03", c.error, c.writing), c.text) << c.error;
  EXPECT_STREQ(DamagedFile("/r/a.S03").what(), "The file /r/a.S03 is damaged.");
  // A cause holding a placeholder of its own stays as it was.
  EXPECT_STREQ(DamagedFileBecause("/r/a.S03", "List index out of bounds (%d)").what(),
               "The file /r/a.S03 is damaged: List index out of bounds (%d)");
}

}  // namespace
