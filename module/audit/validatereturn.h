// The return audit of one client: every block in turn, each adding its
// findings to the client's audit list. It reads the client's fields and the
// tax-parameter record and writes no field.
#pragma once

class TKBClient;
struct T2003TaxConstants;

void ValidateReturn(TKBClient& client, const T2003TaxConstants& constants);
