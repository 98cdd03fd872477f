// The one XML escaper and reference reader, and the SOAP writer over them.
#include "framework/xml/xmltext.h"

#include <gtest/gtest.h>

#include "framework/xml/soapwriter.h"

namespace {

TEST(XmlText, EachEscapeWritesItsForms) {
  struct Case {
    const char* text;
    const char* plain;   // XmlEscape
    const char* quoted;  // XmlEscape with quotes
    const char* named;   // XmlEscapeNamed
  };
  // The third row is text that is already escaped: its ampersand is escaped again, so escaping
  // twice differs from escaping once. The two quoting forms part only at the apostrophe, numeric
  // against named.
  const Case cases[] = {
      {"a<b>&c", "a&lt;b&gt;&amp;c", "a&lt;b&gt;&amp;c", "a&lt;b&gt;&amp;c"},
      {"\"it's\"", "\"it's\"", "&quot;it&#39;s&quot;", "&quot;it&apos;s&quot;"},
      {"&amp;", "&amp;amp;", "&amp;amp;", "&amp;amp;"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(XmlEscape(c.text), c.plain) << c.text;
    EXPECT_EQ(XmlEscape(c.text, true), c.quoted) << c.text;
    EXPECT_EQ(XmlEscapeNamed(c.text), c.named) << c.text;
  }
}

TEST(XmlText, ReferencesAndWhatUnescapingKeeps) {
  EXPECT_EQ(XmlReference("apos"), U'\'');
  EXPECT_EQ(XmlReference("#163"), U'\u00A3');
  EXPECT_EQ(XmlReference("#xA3"), U'\u00A3');
  EXPECT_EQ(XmlReference("#0"), U'\0');
  // Hex 110000 is one past the last Unicode code point, and the eleven-digit number does not fit
  // in 32 bits; both must give no value.
  for (const char* body : {"nbsp", "#", "#x", "#12a", "#x110000", "#99999999999", ""})
    EXPECT_FALSE(XmlReference(body).has_value()) << body;
  // Zero reads as a reference above, yet unescaping leaves it as written, like the surrogate D800,
  // the unknown name and the bare ampersand.
  EXPECT_EQ(XmlUnescape("&lt;&#163;&#xA3;&bad; &#0; &#xD800; & x"), "<\xC2\xA3\xC2\xA3&bad; &#0; &#xD800; & x");
}

TEST(SoapWriter, ValuesAreUtf8WithBlanksAndBreaksAsReferences) {
  // The pound sign goes in as the single byte A3 and comes out as two UTF-8 bytes. Blanks at the
  // ends become references, the inner one stays.
  EXPECT_EQ(soap::Escape(" a\tb\r\n\xA3 'x' "), "&#32;a&#9;b&#13;&#10;\xC2\xA3 &apos;x&apos;&#32;");
  EXPECT_EQ(soap::Escape("  "), "&#32;&#32;");
  EXPECT_EQ(soap::Escape(""), "");

  // The fourth argument brings in the NS3 declaration.
  soap::EnvelopeWriter withEnums("Call", "urn:i", "urn:t", "urn:e");
  EXPECT_NE(withEnums.Finish().find("xmlns:NS3=\"urn:e\""), std::string::npos);
  soap::EnvelopeWriter writer("Call", "urn:i", "urn:t");
  writer.String("Name", "<me>");
  const std::string text = writer.Finish();
  EXPECT_EQ(text.find("NS3"), std::string::npos) << "no enumerations, no namespace for them";
  EXPECT_NE(
      text.find("<NS1:Call xmlns:NS1=\"urn:i\" xmlns:NS2=\"urn:t\"><Name xsi:type=\"xsd:string\">&lt;me&gt;</Name>"
                "</NS1:Call></SOAP-ENV:Body></SOAP-ENV:Envelope>\r\n"),
      std::string::npos)
      << text;
}

}  // namespace
