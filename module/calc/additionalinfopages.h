// Places a text cut into box-sized pieces on the copies of a page that ends
// with an additional-information box.
#pragma once

#include <cstdint>
#include <string>

#include "module/datamodel/multiform.h"

class TAdditionalInfoFieldFitter;

// Piece k of Text goes into text field Field of copy k of Pages, a copy
// being added (as a user entry would) where none exists; the field of every
// further copy is emptied.
void PlaceAdditionalInfo(TMultiSingle& pages, std::int32_t field, const std::string& text,
                         const TAdditionalInfoFieldFitter& fitter);
