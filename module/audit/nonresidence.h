// The audit of the non-residence page SA109 (residence, ordinary residence
// and domicile, split-year dates, double taxation relief), which runs only
// when one of its status boxes is ticked, and the warning on collecting a
// small balance through the tax code once its date has passed.
#pragma once

class TAuditRun;

void AuditNonResidence(const TAuditRun& run);
// Reads today's date through the local clock (which the calculator and the
// tests may fix).
void AuditTaxCodeCollection(const TAuditRun& run);
