// The audit of the land and property page: rent-a-room relief, furnished
// holiday lettings, other property income, the adjusted profit or loss and
// the losses carried forward.
#pragma once

class TAuditRun;

void AuditLandAndProperty(TAuditRun& run);
