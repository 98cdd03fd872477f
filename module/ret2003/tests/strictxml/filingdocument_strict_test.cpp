// The filing document read by a strict XML reader: it is well formed, its
// encoding declaration holds, and escaped values read back as typed.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QXmlStreamReader>

#include "framework/module/xmldocumentparameters.h"
#include "framework/stream.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/filingdocument.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

// Builds a filing document from values that hold markup characters and a pound sign, parses its
// bytes with QXmlStreamReader and compares the texts read with those entered. The mark function
// returns a fixed 12, which gives the IRmark element a known text whatever the return contains.
// ReadStrictly reports a parse error or a wrong encoding through its error string, and the test
// expects that string to be empty.
Amount StandInMark(const TRet2003Forms&, const T2003TaxConstants&) { return 12 * kAmountScale; }

// The text of each leaf element by name (the last one of a name wins).
QMap<QString, QString> ReadStrictly(const QByteArray& document, QString& error) {
  QMap<QString, QString> values;
  QXmlStreamReader reader(document);
  QString leaf;
  QString text;
  QString encoding;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartDocument: encoding = reader.documentEncoding().toString(); break;
      case QXmlStreamReader::StartElement:
        leaf = reader.name().toString();
        text.clear();
        break;
      // The reader may deliver one text in several pieces, so they are appended until the end tag.
      case QXmlStreamReader::Characters: text += reader.text(); break;
      case QXmlStreamReader::EndElement:
        // Clearing leaf after each end tag leaves a parent's end tag nothing to match, so only
        // elements without children are stored.
        if (reader.name() == leaf) values[leaf] = text;
        leaf.clear();
        break;
      default: break;
    }
  }
  if (reader.hasError()) error = reader.errorString();
  if (encoding != QStringLiteral("UTF-8")) error += QStringLiteral(" encoding ") + encoding;
  return values;
}

TEST(FilingDocumentStrictTest, EscapedAndNonAsciiValuesReadBackUnchanged) {
  ret2003test::ReturnClient fixture;
  // A lone A3 byte is malformed UTF-8, so the document has to hold this text converted, not
  // copied, for the reader to accept it.
  fixture.client->Forms().SAInfo->SetText(0,
                                          "\xA3"
                                          "12345");  // "£12345" in Windows-1252
  TXMLDocumentParameters parameters;
  parameters.SenderID = "Smith <&> \"Co\" 'Ltd'";
  parameters.Product =
      "Fiscora \xA3"
      "2003";
  const std::unique_ptr<TMemoryStream> stream =
      PrepareFilingDocument({fixture.client->Forms(), ModuleTaxConstants(), StandInMark}, parameters);
  const auto& bytes = stream->Bytes();
  QString error;
  const QMap<QString, QString> values = ReadStrictly(
      QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())), error);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_EQ(values.value("SenderID"), QStringLiteral("Smith <&> \"Co\" 'Ltd'"));
  EXPECT_EQ(values.value("Product"), QString::fromUtf8("Fiscora \u00A32003"));
  EXPECT_EQ(values.value("Key"), QString::fromUtf8("\u00A312345"));
  EXPECT_EQ(values.value("IRmark"), QStringLiteral("12"));
}

}  // namespace
