// The form references that the client's interfaces hand out.
#pragma once

#include <cstdint>

#include "framework/fieldref.h"

// The form and its copy; nothing else set.
inline TFormRef FormRefOf(std::int32_t formNo, std::int16_t copy) {
  TFormRef ref;
  ref.FormNo = formNo;
  ref.SlipNo = copy;
  return ref;
}

// The reference that names no form.
inline TFormRef NoForm() { return FormRefOf(-1, 0); }
