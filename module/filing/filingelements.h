// The element writers of the filing document, shared by the envelope and
// every section: each adds zero or more child elements to a node, at the
// end of its children, by the value rules of filingvalues.h, and never
// raises for a value.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "framework/amount.h"

class TXmlNode;

// The line width and counts of the schema's long texts.
inline constexpr int kFilingLineWidth = 110;

void AddAmount(TXmlNode& node, std::string_view name, Amount value, bool allowNegative, bool forced);
// Always: "yes" or "no".
void AddYesNo(TXmlNode& node, std::string_view name, bool flag);
// Nothing for a text that is empty after its clean-up.
void AddText(TXmlNode& node, std::string_view name, std::string_view text);
// Date: a date field (day count × 10,000), written when above 0.
void AddDate(TXmlNode& node, std::string_view name, Amount date);
// When Forced or Value is above 0: the integer part, signed.
void AddWholeNumber(TXmlNode& node, std::string_view name, bool forced, Amount value);
// When Value is above 0: the integer part.
void AddPositiveWholeNumber(TXmlNode& node, std::string_view name, Amount value);
// "NumberOfYears" when Value lies within [MinYears, MaxYears], in the
// general number format.
void AddNumberOfYears(TXmlNode& node, Amount value, int minYears, int maxYears);
// A long text in pieces of Width characters, at most MaxCount of them, each
// an AddText under Name.
void AddSplitText(TXmlNode& node, std::string_view name, int maxCount, int width, std::string_view text);
void AddLineText(TXmlNode& node, std::string_view text, int maxCount, int width);
// A "Line" for each non-empty text, in order.
void AddLines(TXmlNode& node, std::span<const std::string> lines);
void AddShortLine(TXmlNode& node, std::string_view text);
void AddPostCode(TXmlNode& node, std::string_view text);
// The lines, then at most one ShortLine and one PostCode.
void AddAddress(TXmlNode& node, std::span<const std::string> lines, std::string_view shortLine,
                std::string_view postCode);
// With a blank in Text: its first two blank-separated parts, each a
// "Forename" (an empty part writes nothing); else Text as one "Forename".
void AddForenames(TXmlNode& node, std::string_view text);
