// A return's filing document built and read back in tests: its SA100
// element, one section of it and a section's outline.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "framework/module/xmldocumentparameters.h"
#include "framework/stream.h"
#include "framework/xml/xmlparser.h"
#include "module/calc/taxconstants.h"
#include "module/filing/filingdocument.h"
#include "module/ret2003/tests/filingtree.h"

namespace ret2003test {

inline Amount NoIRMark(const TRet2003Forms&, const T2003TaxConstants&) { return 0; }

class SectionReader {
 public:
  explicit SectionReader(const TRet2003Forms& forms) : forms_(forms) {}

  // Builds the document anew and answers its SA100 element.
  TXmlNode& Build() {
    TXMLDocumentParameters parameters;
    std::unique_ptr<TMemoryStream> stream = PrepareFilingDocument({forms_, ModuleTaxConstants(), NoIRMark}, parameters);
    stream->SetPosition(0);
    parser_.LoadFromStream(*stream);
    TXmlNode* sa100 = parser_.DocumentElement()->FindNode("SA100", true);
    EXPECT_NE(sa100, nullptr);
    return *sa100;
  }

  // The section element of a new build, null when it is absent.
  TXmlNode* Section(std::string_view name) {
    TXmlNode& sa100 = Build();
    for (int i = 0; i < sa100.ChildCount(); ++i) {
      if (sa100.Children().Items(i)->Name() == name) return sa100.Children().Items(i);
    }
    return nullptr;
  }

  // The outline of the section of a new build ("" when it is absent).
  std::string Outline(std::string_view name) {
    std::string out;
    if (const TXmlNode* section = Section(name)) AppendOutline(*section, 0, out);
    return out;
  }

 private:
  const TRet2003Forms& forms_;
  TXmlParser parser_;
};

}  // namespace ret2003test
