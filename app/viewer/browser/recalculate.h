// Recalculating the return a client belongs to: its form set runs the
// file's calculation (preparing and committing the clients).
#pragma once

class IKBClient;

// Nothing without a client, a file or a form set.
void RecalculateReturn(IKBClient* client);
