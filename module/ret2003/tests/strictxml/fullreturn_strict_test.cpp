// A return with every page filled, several copies of each multi-copy form
// and several rows in each table: its filing document is read by a strict
// XML reader and holds its sections once each, in the return's order.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <string>

#include "framework/module/xmldocumentparameters.h"
#include "framework/stream.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/groupcollection.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/filing/filingdocument.h"
#include "module/filing/irmark.h"
#include "module/filing/sections.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

constexpr int kCopies = 2;
constexpr int kRows = 3;

// The sections of the SA100 element in the return's order.
const QStringList kSectionOrder = {"MainReturn",      "Employments", "Ministers",    "ShareSchemes",
                                   "SelfEmployments", "Lloyds",      "Partnerships", "LandAndProperty",
                                   "Foreign",         "Trust",       "CapitalGains", "Nonresidence"};

// Every field of a page: amounts of their own, texts that need escaping,
// every choice 1 (boxes ticked, first answers chosen).
void FillPage(TSingleGroup& page, int seed) {
  for (std::int32_t f = 0; f < page.GetNumberCount(); ++f) page.SetNumber(f, (seed * 1000 + f + 1) * kAmountScale);
  for (std::int32_t f = 0; f < page.GetTextCount(); ++f) {
    page.SetText(f, "A&B <" + std::to_string(seed) + "> \"" + std::to_string(f) + "\" \xA3");
  }
  for (std::int32_t f = 0; f < page.GetChoiceCount(); ++f) page.SetChoice(f, 1);
}

void FillTable(TExpandingGroup& table, int& seed) {
  for (int r = 0; r < kRows; ++r) FillPage(*table.GetRow(table.AddRow()), ++seed);
}

void FillGroup(TPrimativeGroup& group, int& seed) {
  if (auto* form = dynamic_cast<TMultiForm*>(&group)) {
    for (int c = 0; c < kCopies; ++c) FillGroup(*form->AppendCopy(0), seed);
  } else if (auto* table = dynamic_cast<TExpandingGroup*>(&group)) {
    FillTable(*table, seed);
  } else {
    FillPage(static_cast<TSingleGroup&>(group), ++seed);
  }
}

// The names of the SA100 element's children, in order; Error is set when
// the reader finds the document not well formed.
QStringList ReadSections(const QByteArray& document, QString& error) {
  QStringList sections;
  QXmlStreamReader reader(document);
  int sa100Depth = -1;
  int depth = 0;
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      if (reader.name() == QStringLiteral("SA100")) sa100Depth = depth;
      if (sa100Depth > 0 && depth == sa100Depth + 1) sections << reader.name().toString();
    } else if (token == QXmlStreamReader::EndElement) {
      if (depth == sa100Depth) sa100Depth = -1;
      --depth;
    }
  }
  if (reader.hasError()) error = reader.errorString();
  return sections;
}

TEST(FullReturnStrictTest, EverySectionInTheReturnsOrder) {
  ret2003test::ReturnClient fixture;
  TGroupCollection& groups = fixture.client->GetGroups();
  int seed = 0;
  for (std::int32_t i = 0; i < groups.Count(); ++i) FillGroup(*groups.Group(i), seed);
  const TRet2003Forms& forms = fixture.client->Forms();
  forms.SA100->SetChoice(6, 2);   // self-employment question: Yes (Lloyd's)
  forms.SA100->SetChoice(22, 2);  // non-residence question: Yes
  // Employments paid: the three no-payment boxes clear.
  for (std::int32_t c = 0; c < forms.SA101->GetCopyCount(); ++c) {
    for (std::int32_t box : {8, 9, 10}) static_cast<TSingleGroup*>(forms.SA101->GetCopy(c))->SetChoice(box, 0);
  }

  TXMLDocumentParameters parameters;
  const std::unique_ptr<TMemoryStream> stream =
      PrepareFilingDocument({forms, ModuleTaxConstants(), ComputeIRMark}, parameters);
  const auto& bytes = stream->Bytes();
  QString error;
  const QStringList sections = ReadSections(
      QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())), error);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();

  // Each section writer built so far writes its element, once, in order.
  EXPECT_EQ(sections.size(), static_cast<qsizetype>(kReturnSections.size())) << sections.join(' ').toStdString();
  qsizetype next = 0;
  for (const QString& section : sections) {
    const qsizetype at = kSectionOrder.indexOf(section, next);
    EXPECT_GE(at, next) << section.toStdString() << " out of order in " << sections.join(' ').toStdString();
    next = at + 1;
  }
}

}  // namespace
