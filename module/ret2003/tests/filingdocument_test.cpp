// The return's filing document: the envelope and IRheader element by
// element, the taxpayer reference handed back, failures reported as
// EInvalidXMLDocument, and bytes that do not depend on the locale.
#include "module/filing/filingdocument.h"
#include "module/filing/filingvalues.h"

#include <gtest/gtest.h>

#include <locale>
#include <optional>
#include <string>

#include "base/localefmt.h"
#include "framework/module/xmldocumentparameters.h"
#include "framework/stream.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/irmark.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

// The value is held in scaled units, so the multiplication by kAmountScale makes it a whole number
// of 374387148900, which the IRmark element prints with no decimals. The LL suffix is there
// because the literal does not fit in 32 bits.
constexpr Amount kStandInMark = 374387148900LL * kAmountScale;

// A stand-in for the mark: the document carries whatever the mark gives.
Amount StandInMark(const TRet2003Forms&, const T2003TaxConstants&) { return kStandInMark; }

// Throws the general Exception rather than EInvalidXMLDocument, so a test using it shows that the
// document builder does the conversion. FormatMessage1 puts "Amount overflow." into the mark's own
// failure text.
Amount FailingMark(const TRet2003Forms&, const T2003TaxConstants&) {
  throw Exception(FormatMessage1(std::string(kIRMarkFailure), "Amount overflow."));
}

// Copies the whole buffer whatever the stream's position, which matters because the builder leaves
// the position at the end.
std::string Text(const TMemoryStream& stream) { return std::string(stream.Bytes().begin(), stream.Bytes().end()); }

// GoogleTest constructs a new fixture for each test, so changes to the forms or parameters do not
// carry over from one test to the next.
class FilingDocumentTest : public ::testing::Test {
 protected:
  // The reference goes into the form only. parameters.UTR is left unset on purpose, so a test that
  // finds it filled knows the builder handed it back. A test that needs other values overwrites
  // these before calling Build.
  FilingDocumentTest() {
    Info().SetText(0, "1234567890");
    parameters.SenderID = "ABC123";
    parameters.AuthenticationValue = "aGFzaA==";
    parameters.Product = "Fiscora 2003";
    parameters.Version = "1.0.0.0";
    parameters.ChannelURI = "7777";
  }

  TSingleGroup& Info() { return *fixture.client->Forms().SAInfo; }

  // Runs the builder over the client's forms with a chosen mark function and returns the bytes as
  // text. parameters is the fixture's own member, so the reference written during the build can be
  // checked afterwards. An exception from the builder passes straight through to the test.
  std::string Build(TIRMarkFunction mark = StandInMark) {
    const std::unique_ptr<TMemoryStream> stream =
        PrepareFilingDocument({fixture.client->Forms(), ModuleTaxConstants(), mark}, parameters);
    // The stream must be handed over positioned at its end. EXPECT_EQ does not stop the function,
    // so the text is still returned and compared if this fails.
    EXPECT_EQ(stream->Position(), stream->Size());
    return Text(*stream);
  }

  ret2003test::ReturnClient fixture;
  TXMLDocumentParameters parameters;
};

TEST_F(FilingDocumentTest, AMainPageOnlyReturnElementByElement) {
  // The literals join into one string, so the comparison covers the indentation, the CRLF line
  // ends, the space before ">" in tags with attributes, and empty elements written as an open and
  // close pair. Any change to the layout breaks the test, not just a change to the values.
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
      "  <GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\" >\r\n"
      "    <EnvelopeVersion>1.0</EnvelopeVersion>\r\n"
      "    <Header>\r\n"
      "      <MessageDetails>\r\n"
      "        <Class>IR-SA-SA100</Class>\r\n"
      "        <Qualifier>request</Qualifier>\r\n"
      "        <Function>submit</Function>\r\n"
      "        <TransactionID></TransactionID>\r\n"
      "        <AuditID></AuditID>\r\n"
      "        <CorrelationID></CorrelationID>\r\n"
      "        <ResponseEndPoint></ResponseEndPoint>\r\n"
      "        <Transformation>XML</Transformation>\r\n"
      "        <GatewayTest>0</GatewayTest>\r\n"
      "        <GatewayTimestamp></GatewayTimestamp>\r\n"
      "      </MessageDetails>\r\n"
      "      <SenderDetails>\r\n"
      "        <IDAuthentication>\r\n"
      "          <SenderID>ABC123</SenderID>\r\n"
      "          <Authentication>\r\n"
      "            <Method>MD5</Method>\r\n"
      "            <Role>principal</Role>\r\n"
      "            <Value>aGFzaA==</Value>\r\n"
      "          </Authentication>\r\n"
      "        </IDAuthentication>\r\n"
      "      </SenderDetails>\r\n"
      "    </Header>\r\n"
      "    <GovTalkDetails>\r\n"
      "      <Keys>\r\n"
      "        <Key Type=\"UTR\" >1234567890</Key>\r\n"
      "      </Keys>\r\n"
      "      <TargetDetails>\r\n"
      "        <Organisation>IR</Organisation>\r\n"
      "      </TargetDetails>\r\n"
      "      <ChannelRouting>\r\n"
      "        <Channel>\r\n"
      "          <URI>7777</URI>\r\n"
      "          <Product>Fiscora 2003</Product>\r\n"
      "          <Version>1.0.0.0</Version>\r\n"
      "        </Channel>\r\n"
      "      </ChannelRouting>\r\n"
      "    </GovTalkDetails>\r\n"
      "    <Body>\r\n"
      "      <IRenvelope xmlns=\"http://www.govtalk.gov.uk/taxation/SA\" >\r\n"
      "        <IRheader>\r\n"
      "          <TestMessage>0</TestMessage>\r\n"
      "          <Keys>\r\n"
      "            <Key Type=\"UTR\" >1234567890</Key>\r\n"
      "          </Keys>\r\n"
      "          <PeriodEnd>2003-04-05</PeriodEnd>\r\n"
      "          <DefaultCurrency>GBP</DefaultCurrency>\r\n"
      "          <Manifest>\r\n"
      "            <Contains>\r\n"
      "              <Reference>\r\n"
      "                <Namespace>http://www.govtalk.gov.uk/taxation/SA</Namespace>\r\n"
      "                <SchemaVersion>2003-v1.2</SchemaVersion>\r\n"
      "                <TopElementName>SA100</TopElementName>\r\n"
      "              </Reference>\r\n"
      "            </Contains>\r\n"
      "          </Manifest>\r\n"
      "          <IRmark Type=\"SAonly\" >374387148900</IRmark>\r\n"
      "        </IRheader>\r\n"
      "        <SA100>\r\n"
      "          <MainReturn>\r\n"
      "            <Employment>no</Employment>\r\n"
      "            <ShareSchemes>no</ShareSchemes>\r\n"
      "            <SelfEmployment>no</SelfEmployment>\r\n"
      "            <Partnership>no</Partnership>\r\n"
      "            <LandProperty>no</LandProperty>\r\n"
      "            <TaxableIncomeFromOverseas>no</TaxableIncomeFromOverseas>\r\n"
      "            <TransferOfAssets>no</TransferOfAssets>\r\n"
      "            <TaxCreditReliefClaim>no</TaxCreditReliefClaim>\r\n"
      "            <TrustsEtc>no</TrustsEtc>\r\n"
      "            <DisposalOfOnlyMainResidence>no</DisposalOfOnlyMainResidence>\r\n"
      "            <DisposalOfAssetsOverLimit>no</DisposalOfAssetsOverLimit>\r\n"
      "            <ChargeableGainsExemption>no</ChargeableGainsExemption>\r\n"
      "            <NotOrdinarilyResident>no</NotOrdinarilyResident>\r\n"
      "            <Step2>no</Step2>\r\n"
      "            <StudentLoanLiable>no</StudentLoanLiable>\r\n"
      "            <IRToCalculateYourTax>\r\n"
      "              <CalculateOwnTax>yes</CalculateOwnTax>\r\n"
      "              <TotalTaxDue>0.00</TotalTaxDue>\r\n"
      "              <ClaimToReduceYourPaymentsOnAccount>no</ClaimToReduceYourPaymentsOnAccount>\r\n"
      "              <FirstPaymentOnAccount>0.00</FirstPaymentOnAccount>\r\n"
      "            </IRToCalculateYourTax>\r\n"
      "            <ClaimRepayment>\r\n"
      "              <Claim>no</Claim>\r\n"
      "            </ClaimRepayment>\r\n"
      "            <OtherPersonalDetails></OtherPersonalDetails>\r\n"
      "            <FurtherInformation>\r\n"
      "              <DoNotWantToPayThroughTaxCoding>no</DoNotWantToPayThroughTaxCoding>\r\n"
      "              <TaxReturnContainsProvisionalFigures>no</TaxReturnContainsProvisionalFigures>\r\n"
      "              <ReliefClaimedNowForCertainLosses>no</ReliefClaimedNowForCertainLosses>\r\n"
      "              <PostCessationReceiptsEtc>no</PostCessationReceiptsEtc>\r\n"
      "            </FurtherInformation>\r\n"
      "          </MainReturn>\r\n"
      "        </SA100>\r\n"
      "      </IRenvelope>\r\n"
      "    </Body>\r\n"
      "  </GovTalkMessage>\r\n";
  EXPECT_EQ(Build(), expected);
  // The form's text 0 is the source of both Key elements and of this value.
  EXPECT_EQ(parameters.UTR, "1234567890");
}

TEST_F(FilingDocumentTest, TestFlagsAndEscapedEnvelopeValues) {
  parameters.GatewayTest = true;
  parameters.TestMessage = true;
  parameters.SenderID = "<&>";
  parameters.AuthenticationValue = "a\"b'c";
  // The hex escape ends at "y" because that is not a hex digit; a letter from a to f there would
  // become part of the escape. XML 1.0 does not allow the character U+0001, and the expected
  // output drops it, giving "xy".
  parameters.ChannelURI = "x\x01y";
  Info().SetText(0, "12345 & 67890");
  const std::string document = Build();
  // Each fragment is searched for anywhere in the document, so this shows it occurs at least once,
  // not where or how often.
  for (const char* line :
       {"<GatewayTest>1</GatewayTest>", "<TestMessage>1</TestMessage>", "<SenderID>&lt;&amp;&gt;</SenderID>",
        "<Value>a&quot;b&apos;c</Value>", "<URI>xy</URI>", "<Key Type=\"UTR\" >12345 &amp; 67890</Key>"}) {
    EXPECT_NE(document.find(line), std::string::npos) << line;
  }
  // Escaping applies to the document only: the reference handed back keeps its plain "&".
  EXPECT_EQ(parameters.UTR, "12345 & 67890");
}

TEST_F(FilingDocumentTest, AFailingMarkGivesInvalidXMLDocumentWithBothTexts) {
  // The old value must be replaced even though the build fails, which proves the reference is
  // handed back before the mark is computed.
  parameters.UTR = "stale";
  try {
    Build(FailingMark);
    // FAIL returns from the test at once, so the check after the catch block runs only when the
    // expected exception was caught.
    FAIL() << "no exception";
  } catch (const EInvalidXMLDocument& e) {
    EXPECT_EQ(e.Message(),
              "Unable to prepare the return for Internet filing. Unable to generate an IR Mark for this return. "
              "Amount overflow. Unable to continue.");
  }
  EXPECT_EQ(parameters.UTR, "1234567890");
}

// The client's own entry: an amount no mark can weigh fails the document.
TEST_F(FilingDocumentTest, TheClientReportsAnIRMarkFailureAsInvalidXMLDocument) {
  // The largest 64-bit value reaches the real mark calculation, since this test goes through the
  // client and supplies no mark function.
  fixture.client->Forms().SA100->SetNumber(2, INT64_MAX);
  try {
    fixture.client->BuildFilingDocument(&parameters);
    FAIL() << "no exception";
  } catch (const EInvalidXMLDocument& e) {
    // Only the two fixed sentences are looked for, leaving the detail text from the real
    // calculation free to vary.
    EXPECT_NE(e.Message().find("Unable to prepare the return for Internet filing. "), std::string::npos);
    EXPECT_NE(e.Message().find("Unable to generate an IR Mark for this return. "), std::string::npos);
  }
  EXPECT_EQ(parameters.UTR, "1234567890");
  EXPECT_THROW(fixture.client->BuildFilingDocument(nullptr), EInvalidXMLDocument);
}

// A decimal separator that is not "." only in the program's formats.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // "\3" is a single character with the value 3, not the digit "3", and means groups of three:
  // 1234567 would print as 1.234.567.
  std::string do_grouping() const override { return "\3"; }
};

TEST_F(FilingDocumentTest, TheBytesDoNotDependOnTheLocale) {
  const std::string before = Build();
  // Both the program's formats and the C++ global locale are process-wide, so each is saved here
  // and put back before the test ends.
  const LocaleFormats saved = UserLocaleFormats();
  // The new locale takes ownership of the facet and deletes it, so there is no matching delete
  // here. The global call returns the previous locale, and the change reaches streams created from
  // then on, which is why the second build comes after it.
  const std::locale savedLocale = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  SetUserLocaleFormats(LocaleFormatsFor(1036));
  const std::string after = Build();
  // Amounts carry four decimals, so -12345675 is -1234.5675, which rounds to -1234.57. A locale
  // leak would show as a comma or a grouping dot.
  const std::optional<std::string> amount = AmountValue(-12345675, true, false);
  // 25000 is 2.5 at the same scale, written without trailing zeros.
  const std::optional<std::string> years = GeneralNumberValue(25000);
  // Results are collected first and compared only after both settings are restored, so a failed
  // check is reported under the original locale.
  SetUserLocaleFormats(saved);
  std::locale::global(savedLocale);
  EXPECT_EQ(after, before);
  // An optional equals a plain value only when it holds one, so an empty result fails here too.
  EXPECT_EQ(amount, "-1234.57");
  EXPECT_EQ(years, "2.5");
}

}  // namespace
