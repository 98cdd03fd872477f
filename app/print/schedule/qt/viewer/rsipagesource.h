// The schedule page a form names: read from the module's resources.
#pragma once

#include <cstdint>
#include <memory>

#include "app/print/schedule/rsiformdata.h"

class IKBFormSet;

// The schedule page of that number: the module resource named by the
// number in decimal, in the current language; none for a number below 1.
// A missing or damaged resource raises the form set's or the reader's error.
std::unique_ptr<TRSIFormData> LoadRSIFormData(IKBFormSet& formSet, std::int32_t schedulePage);
