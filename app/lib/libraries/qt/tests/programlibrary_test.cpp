#include <gtest/gtest.h>

#include <QtGlobal>
#include <string>

#include "app/lib/libraries/qt/programlibrary.h"
#include "app/lib/libraries/qt/testing/programlibraries.h"
#include "app/lib/printer/qt/printsystemlibrary.h"

namespace {

std::vector<std::string> warnings;

void KeepWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtWarningMsg) warnings.push_back(text.toStdString());
}

// Collects the warnings written while it lives.
class TWarningCapture {
 public:
  TWarningCapture() : previous_(qInstallMessageHandler(KeepWarning)) { warnings.clear(); }
  ~TWarningCapture() { qInstallMessageHandler(previous_); }

 private:
  QtMessageHandler previous_;
};

// A library that is not beside the program: no entry, no crash, and one
// warning naming it and what is lost, however often it is asked for.
TEST(ProgramLibrary, AMissingLibraryIsReportedOnceAndGivesNoEntry) {
  const TWarningCapture capture;
  TProgramLibrary library("libFiscoraNotThere.so", "drawing nothing");
  EXPECT_EQ(library.Entry("Anything"), nullptr);
  EXPECT_EQ(library.Entry("Anything"), nullptr);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("libFiscoraNotThere.so"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("drawing nothing is not available"), std::string::npos) << warnings[0];
  EXPECT_EQ(library.Error(), warnings[0]);
}

// The print system library is beside the programs with both its entries; an
// entry it lacks is refused and reported.
TEST(ProgramLibrary, ThePrintSystemLibraryHasItsEntries) {
  const TWarningCapture capture;
  TProgramLibrary library(printsystem::kPrintSystemLibraryFile, "printing to a print queue");
  EXPECT_NE(library.Entry(printsystem::kPrintFileEntry), nullptr) << library.Error();
  EXPECT_NE(library.Entry(printsystem::kReadQueueSourcesEntry), nullptr) << library.Error();
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(library.Entry("FiscoraNoSuchEntry"), nullptr);
  EXPECT_NE(library.Error().find("has no entry FiscoraNoSuchEntry"), std::string::npos) << library.Error();
  EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
