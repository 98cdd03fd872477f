// Every text the filing document cuts into lines or pieces of 110
// characters, against the audit's limit for it: the longest text the audit
// passes is exactly what the document carries whole (lines × 110), so the
// audit flags any text the document would cut short.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "framework/module/ikbfile.h"
#include "tools/lib/retcalc/filingprint.h"
#include "tools/tests/audit/auditfixture.h"

namespace {

constexpr int kLineWidth = 110;

struct TLinedText {
  const char* Name;
  const char* Section;                       // the lines that make the document write the text
  std::string (*Enter)(const std::string&);  // the lines that enter the text
  int Message;                               // the audit's too-long message for it
  int Lines;                                 // the document's lines or pieces
};

std::string Typed(const std::string& field, const std::string& text) { return field + " = \"" + text + "\"\n"; }
std::string TypedOver(const std::string& field, const std::string& text) { return field + " = \"" + text + "\" !\n"; }

const std::vector<TLinedText> kLinedTexts{
    {"pension details, box 11.14", "SA100.B[8] = 2\nSA100.R[37] = 1,000.00\n",
     [](const std::string& t) { return TypedOver("SA100.S[8]", t); }, 118, 2},
    {"main return additional information, box 23.5", "",
     [](const std::string& t) { return TypedOver("SA100.S[0]", t); }, 267, 20},
    {"employment additional information", "SA100.B[3] = 1\nSA101.R[0,2] = 10,000.00\nSA101.S[0,0] = \"Acme\"\n",
     [](const std::string& t) { return Typed("SA101.S[0,8]", t); }, 298, 20},
    {"ministers' additional information", "SA100.B[3] = 1\nSA101M.R[0,1] = 1,000.00\n",
     [](const std::string& t) { return Typed("SA101M.S[0,2]", t); }, 326, 4},
    {"share schemes additional information", "SA100.B[5] = 1 !\nSA102Page1.S[2] = \"Acme\"\n",
     [](const std::string& t) { return TypedOver("SA102Page4.S[0,0]", t); }, 428, 10},
    {"self-employment additional information", "SA100.B[7] = 1\nSA103.S[0,0] = \"Trade\"\n",
     [](const std::string& t) { return Typed("SA103.S[0,7]", t); }, 499, 10},
    {"Lloyd's additional information", "SA100.B[6] = 2\nSA103L.R[0] = 100.00\n",
     [](const std::string& t) { return Typed("SA103L.S[0]", t); }, 548, 20},
    {"partnership additional information", "SA100.B[9] = 1 !\nSA104.S[0,0] = \"1234567890\"\n",
     [](const std::string& t) { return Typed("SA104.S[0,2]", t); }, 600, 20},
    {"foreign pages additional information", "SA100.B[15] = 1 !\n",
     [](const std::string& t) { return Typed("SA106Page5.S[4]", t); }, 731, 15},
    {"trusts additional information", "SA100.B[17] = 1\nSA107.R[0] = 66.00\n",
     [](const std::string& t) { return Typed("SA107.S[4]", t); }, 758, 15},
    {"capital gains: other shares or securities", "SA100.B[21] = 1 !\n",
     [](const std::string& t) { return Typed("SA108Page4.S[0,0]", t); }, 802, 2},
    {"capital gains: other assets", "SA100.B[21] = 1 !\n",
     [](const std::string& t) { return Typed("SA108Page6.S[0,0]", t); }, 832, 10},
    {"capital gains additional information, one copy", "SA100.B[21] = 1 !\n",
     [](const std::string& t) { return TypedOver("SA108Page7.S[0,0]", t); }, 840, 20},
    {"capital gains additional information, joined from two copies", "SA100.B[21] = 1 !\n",
     [](const std::string& t) {
       return TypedOver("SA108Page7.S[0,0]", t.substr(0, 1100)) + TypedOver("SA108Page7.S[1,0]", t.substr(1100));
     },
     840, 20},
    {"non-residence additional information", "SA109.B[3] = 1\nSA109.B[11] = 1\nSA109.B[12] = 1\n",
     [](const std::string& t) { return Typed("SA109.S[0]", t); }, 910, 15},
};

struct TFinding {
  bool TooLong;  // the audit lists the text's too-long message
  bool Carried;  // the document holds the text's last character
};

// The text of Length characters, its last one a Z, as the audit and the
// document of an internet return take it.
TFinding Find(const TLinedText& row, int length) {
  const std::string text = std::string(length - 1, 'a') + "Z";
  const auto file = audittest::CalculatedReturn(std::string(audittest::kCleanReturn) + audittest::kByInternet +
                                                row.Section + row.Enter(text));
  TFinding finding{false, false};
  const std::string prefix = std::to_string(row.Message) + " ";
  for (const std::string& key : audittest::AuditKeys(*file.Get())) finding.TooLong |= key.starts_with(prefix);
  std::ostringstream document;
  retcalc::PrintFilingDocument(*file.Get(), false, document);
  finding.Carried = document.str().find("aZ<") != std::string::npos;
  return finding;
}

TEST(AuditTextLimits, TheAuditPassesExactlyWhatTheDocumentCarries) {
  for (const TLinedText& row : kLinedTexts) {
    const int most = row.Lines * kLineWidth;
    const TFinding fits = Find(row, most);
    EXPECT_FALSE(fits.TooLong) << row.Name << ": " << most << " characters";
    EXPECT_TRUE(fits.Carried) << row.Name << ": " << most << " characters";
    const TFinding over = Find(row, most + 1);
    EXPECT_TRUE(over.TooLong) << row.Name << ": " << most + 1 << " characters";
    EXPECT_FALSE(over.Carried) << row.Name << ": " << most + 1 << " characters";
  }
}

}  // namespace
