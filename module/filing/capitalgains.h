// The parts of the CapitalGains element that read the computation page
// (SA108Page2) and its tables.
#pragma once

class TXmlNode;
struct TRet2003Forms;

// CapitalGainsLiability, always written: the gains on assets without and
// with mixed use, the totals, the capital losses of the year and the gains
// attributed from trusts.
void AddCapitalGainsLiability(TXmlNode& gains, const TRet2003Forms& forms);
