// The namespace of the filing envelope ("GovTalkMessage"): the module's
// filing document and the program's own gateway requests are written in it.
#pragma once

inline constexpr char kGovTalkEnvelopeNamespace[] = "http://www.govtalk.gov.uk/CM/envelope";
