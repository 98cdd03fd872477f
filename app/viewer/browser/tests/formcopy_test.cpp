/*
 * Copies a shown form's fields into a string with CopyForm and pastes them back with PasteForm,
 * checking what reaches the client's groups and how often the file recalculates. A viewer is laid
 * out over a small page, its client holds the values, and the client's file counts the
 * calculations. Data that does not fit the shown form throws, a locked client makes the paste
 * answer false, and neither changes a value.
 */
#include <gtest/gtest.h>

#include "app/viewer/browser/formcopy.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/view/testing/pagebuilder.h"
#include "framework/formset/testing/plainformset.h"
#include "framework/header/fileheader.h"
#include "framework/module/ikbfile.h"
#include "framework/module/testing/stubfile.h"
#include "platform/exception.h"

namespace {

// A return file that counts its recalculations.
class TCountingFile : public StubFile {
 public:
  int Calculations = 0;
  IKBFormSet* Forms = nullptr;
  IKBFormSet* GetFormSet() override { return Forms; }
  void Calculate(int32_t, int32_t) override { ++Calculations; }
};

class TFileClient : public TTestClient {
 public:
  PlainFormSet Forms;
  TCountingFile File;
  IKBFile* GetFile() override { return &File; }
  IKBFormSet* GetFormSet() override { return &Forms; }
};

// A page of a form with an amount (field 0) and a second field of a kind.
void ShowFormOn(TPageBuilder& b, IKBClient& client, int16_t form, uint8_t secondKind = kQRefText) {
  // Pages built with different second kinds differ in nothing else, which lets a case test the
  // kind check alone.
  b.Field(kFieldAmount, form, 0);
  b.Field(kFieldText, form, 1, secondKind);
  b.viewer.FormNumber = form;
  b.viewer.SetData(&b.page);
  b.viewer.SetClient(&client);
  b.viewer.LayoutForWidth(&b.image, 700);
}

class FormCopy : public ::testing::Test, public TPageBuilder {
 protected:
  void ShowForm(int16_t form) { ShowFormOn(*this, files, form); }
  TFileClient files;
};

TEST_F(FormCopy, APastedFormGetsItsValuesAndRecalculates) {
  TTestGroup& group = files.Group(3);
  group.Numbers[0] = 12345;
  group.Texts[1] = "Acme Ltd";
  group.Flags[0] = 0x4001 | 0x40;  // only override and format override travel
  ShowForm(3);
  const std::string data = CopyForm(viewer);
  ASSERT_GT(data.size(), 25u);
  // The flags 0x4041 masked with 0x4001 give 0x4001, written low byte first as 01 40 00 00. The
  // length 4 is needed because the literal holds zero bytes, where a plain C string would end.
  EXPECT_EQ(data.substr(21, 4), std::string("\x01\x40\0\0", 4)) << "the amount's flag word masked with 0x4001";
  // The stored values are overwritten so that the checks below can pass only through the paste.
  group.Numbers[0] = 0;
  group.Texts[1].clear();
  group.Flags[0] = 0x2;
  ASSERT_TRUE(PasteForm(viewer, data));
  EXPECT_EQ(group.Numbers[0], 12345);
  EXPECT_EQ(group.Texts[1], "Acme Ltd");
  EXPECT_EQ(files.File.Calculations, 1);
}

TEST_F(FormCopy, DataOfAnotherFormOrDamagedDataWritesNothing) {
  files.Group(3).Numbers[0] = 777;
  ShowForm(3);
  const std::string data = CopyForm(viewer);

  TPageBuilder other;  // same layout of kinds, another form
  TFileClient otherClient;
  otherClient.Group(4);
  ShowFormOn(other, otherClient, 4);
  // Caught by hand rather than with EXPECT_THROW, so that the message can be compared as well.
  try {
    PasteForm(other.viewer, data);
    FAIL() << "pasted into another form";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), kFormMismatchText);
  }
  EXPECT_EQ(otherClient.Group(4).Numbers[0], 0);
  EXPECT_EQ(otherClient.File.Calculations, 0);

  // Differs from the copied 777, so a paste that wrote the amount before finding the damage would
  // show.
  files.Group(3).Numbers[0] = 1;
  // The cuts leave nothing, part of the 12-byte header, and everything but the last byte.
  for (std::size_t cut : {std::size_t{0}, std::size_t{5}, data.size() - 1})
    EXPECT_THROW(PasteForm(viewer, data.substr(0, cut)), Exception) << cut;
  EXPECT_THROW(PasteForm(viewer, data + 'x'), Exception);
  EXPECT_EQ(files.Group(3).Numbers[0], 1);
}

TEST_F(FormCopy, AFieldOfAnotherKindIsAMismatch) {
  ShowForm(3);
  const std::string data = CopyForm(viewer);
  TPageBuilder changed;
  TFileClient other;
  // The form number is 3 on both sides, so the refusal must come from the second field's kind.
  ShowFormOn(changed, other, 3, kQRefChoice);
  EXPECT_THROW(PasteForm(changed.viewer, data), Exception);
}

TEST_F(FormCopy, LockedFormsTakeNoPaste) {
  files.Group(3).Numbers[0] = 5;
  ShowForm(3);
  const std::string data = CopyForm(viewer);
  files.Group(3).Numbers[0] = 9;
  files.Locked = true;
  viewer.SetClient(nullptr);
  // Setting the client anew lets the viewer meet it already locked.
  viewer.SetClient(&files);
  EXPECT_FALSE(PasteForm(viewer, data));
  EXPECT_EQ(files.Group(3).Numbers[0], 9);
  EXPECT_EQ(files.File.Calculations, 0);
}

TEST_F(FormCopy, AFormWithoutFieldsCopiesOnlyTheHeaderAndPastesNothingButRecalculates) {
  viewer.FormNumber = 2;
  viewer.SetData(&page);
  viewer.SetClient(&files);
  viewer.LayoutForWidth(&image, 700);
  const std::string data = CopyForm(viewer);
  EXPECT_EQ(data.size(), 12u);
  // An empty paste still counts as done: it answers true and recalculates once.
  EXPECT_TRUE(PasteForm(viewer, data));
  EXPECT_EQ(files.File.Calculations, 1);
}

}  // namespace
