/*
 * Tests the update service's messages by writing them with the checkupdate functions and reading
 * them back with their counterparts. Some values do not travel, so the expected side is first cut
 * down by KeepPublishedWords or Travelling and then compared whole. Other checks look at the XML
 * text itself for the order of properties and the spelling of enumerations, or feed in a fault and
 * damaged answers to see which exception comes out.
 */
#include "updater/patch/checkupdate.h"

#include <gtest/gtest.h>

#include "updater/patch/soapenvelope.h"
#include "updater/patch/tests/samples.h"

namespace {

using patch::testing::SampleRecord;
using patch::testing::SampleVersion;

// The published words of a fixed version record; the others stay home.
void KeepPublishedWords(TFileVersion& version) {
  // The record is saved and cleared before the four published words are copied back, so a field
  // not named here counts as zero in the expected value.
  const VS_FIXEDFILEINFO all = version.FixedInfo;
  version.FixedInfo = {};
  version.FixedInfo.dwFileVersionMS = all.dwFileVersionMS;
  version.FixedInfo.dwFileVersionLS = all.dwFileVersionLS;
  version.FixedInfo.dwFileDateMS = all.dwFileDateMS;
  version.FixedInfo.dwFileDateLS = all.dwFileDateLS;
  version.ID.Number = 0;
}

// The values that travel: the key number, HeaderPosition and HeaderCRC stay home.
TPatchHeader Travelling(TPatchHeader header) {
  KeepPublishedWords(header.PatchTo);
  KeepPublishedWords(header.PatchFrom);
  header.HeaderPosition = 0;
  header.HeaderCRC = 0;
  return header;
}

TEST(CheckUpdateWire, APatchRecordArrayReadsBackEqual) {
  const auto sample = SampleRecord();
  TPatchRecord& first = *sample;
  // Covers characters that XML reserves, both kinds of quote, a line break, two bytes above 127
  // and spaces at both ends; the text must come back byte for byte.
  first.PatchFile.FileDescription = " Tax <module> & \"help\" 'pages'\r\n\x80\xA3 5 ";
  first.PatchFile.FileImportance = fiHelpOptional;
  first.PatchFile.PatchFrom.FileType = ftCompressed;
  first.URLs.push_back("https://x.example/a?b=1&c=<2>");
  TPatchRecord second;
  second.PatchFile.PatchTo.ID.FileName = "QFUpdate";
  second.PatchFile.PatchTo.FileLength = -1;
  // The highest unsigned 32-bit value, 4294967295, lies outside the signed 32-bit range and must
  // still come back unchanged.
  second.PatchFile.PatchTo.CRCValue = 0xFFFFFFFF;

  const std::string xml = checkupdate::PatchRecordAnswerXml(checkupdate::kCheckModuleArray, {&first, &second}, -7);
  const checkupdate::PatchRecordAnswer answer = checkupdate::ReadPatchRecordAnswer(xml);
  ASSERT_EQ(answer.records.size(), 2u);
  EXPECT_EQ(answer.error, -7);
  EXPECT_EQ(answer.records[0]->PatchFile, Travelling(first.PatchFile));
  EXPECT_EQ(answer.records[0]->URLs, first.URLs);
  EXPECT_EQ(answer.records[1]->PatchFile, Travelling(second.PatchFile));
  EXPECT_TRUE(answer.records[1]->URLs.empty());
}

TEST(CheckUpdateWire, PropertiesTravelInTheirOrderAndEnumerationsByName) {
  const auto record = SampleRecord();
  const std::string xml = checkupdate::PatchRecordAnswerXml(checkupdate::kGetCurrentModules, {record.get()}, 0);
  std::size_t last = 0;
  for (const char* property :
       {"<BuilderSignature", "<BuilderVersion",  "<PatchTo",          "<CRCValue",   "<FileLength",
        "<FileType",         "<FileVersionMS",   "<FileVersionLS",    "<FileDateMS", "<FileDateLS",
        "<FileName",         "<FormSetVersion",  "<StructureVersion", "<PatchFrom",  "<CompressedLength",
        "<CompressedCRC",    "<FileDescription", "<FileImportance",   "<Directory",  "<URLs"}) {
    // Searching from the last hit means a property out of order is not found. PatchFrom is a file
    // version as PatchTo is, but a hit inside it for a property missing from PatchTo would move
    // the position past the PatchFrom tag, and the search for that tag would then fail.
    const std::size_t at = xml.find(property, last);
    ASSERT_NE(at, std::string::npos) << property << " after position " << last;
    last = at;
  }
  EXPECT_NE(xml.find("xmlns:NS3=\"urn:CheckUpdate\""), std::string::npos);
  EXPECT_NE(xml.find("<FileType xsi:type=\"NS3:TCheckUpdate\">ftDeployed</FileType>"), std::string::npos);
  EXPECT_NE(xml.find("<FileImportance xsi:type=\"NS3:TCheckUpdate\">fiMandatory</FileImportance>"), std::string::npos);
  for (const char* local : {"<Number", "HeaderPosition", "HeaderCRC"}) EXPECT_EQ(xml.find(local), std::string::npos);
}

TEST(CheckUpdateWire, AFileVersionArrayCallReadsBackEqual) {
  const TFileVersion a = SampleVersion("Ret2003.so", 3);
  TFileVersion b = SampleVersion("Fiscora2003", 4);
  b.FileType = ftCompressed;
  const checkupdate::Caller sent{"Fiscora 2003", "pass&word<", "client"};
  checkupdate::Caller received;
  const auto versions =
      checkupdate::ReadCheckModuleArrayCall(checkupdate::CheckModuleArrayCall(sent, {&a, &b}), received);
  EXPECT_EQ(received.product, sent.product);
  EXPECT_EQ(received.password, sent.password);
  EXPECT_EQ(received.client, sent.client);
  ASSERT_EQ(versions.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    TFileVersion travelled = i == 0 ? a : b;
    KeepPublishedWords(travelled);
    EXPECT_EQ(versions[i], travelled);
  }
}

TEST(CheckUpdateWire, ServerAvailableReadsBack) {
  const checkupdate::ServerAvailableAnswer sent{true, "2003-06-30T12:00:00Z"};
  const auto read = checkupdate::ReadServerAvailableAnswer(checkupdate::ServerAvailableAnswerXml(sent));
  EXPECT_TRUE(read.result);
  EXPECT_EQ(read.available, sent.available);
}

TEST(CheckUpdateWire, FaultsAndDamagedAnswersRaise) {
  const std::string fault =
      "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
      "<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
      "<faultstring>Invalid product password &amp; name</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body>"
      "</SOAP-ENV:Envelope>";
  try {
    // ADD_FAILURE is reached only when nothing is thrown; an exception of another type leaves the
    // try block and fails the test as well.
    checkupdate::ReadPatchRecordAnswer(fault);
    ADD_FAILURE() << "a fault was read as an answer";
  } catch (const soap::ESoapFault& error) {
    EXPECT_STREQ(error.what(), "Invalid product password & name");
  }

  const auto record = SampleRecord();
  const std::string good = checkupdate::PatchRecordAnswerXml(checkupdate::kCheckModuleArray, {record.get()}, 0);
  // Damages one spot in a fresh copy of the good answer. If the text to replace is absent, find
  // gives npos and replace throws std::out_of_range, so a case cannot go on with an undamaged
  // answer.
  auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // The cases run from text that is no XML and a root that is no Envelope to single damaged spots:
  // an unknown enumeration name, a letter for a number, a minus sign before an unsigned length, an
  // undefined reference and a wrong answer name.
  for (const std::string& bad :
       {std::string("not xml at all"), std::string("<a>no envelope</a>"), replaced(">ftDeployed<", ">ftSomething<"),
        replaced("<Error xsi:type=\"xsd:int\">0", "<Error xsi:type=\"xsd:int\">x"),
        replaced("<CompressedLength xsi:type=\"xsd:unsignedInt\">", "<CompressedLength xsi:type=\"xsd:unsignedInt\">-"),
        replaced("Calculation module", "&bogus;"), replaced("CheckModuleArrayResponse", "SomethingElse")})
    EXPECT_THROW(checkupdate::ReadPatchRecordAnswer(bad), soap::ESoapFormatError) << bad.substr(0, 80);
}

}  // namespace
