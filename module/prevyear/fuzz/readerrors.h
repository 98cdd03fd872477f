// The fuzz targets' frame around a read of last year's file: the readers'
// own errors (a bad header or version, a count out of range, a date whose
// year is no number) end a read as designed and are let pass; anything else
// escapes and is a finding.
#pragma once

#include "base/numfmt.h"
#include "framework/collection.h"
#include "framework/errors.h"
#include "module/prevyear/taxfileerrors.h"

template <class Read>
void ReadPassingTheReadersErrors(Read read) {
  try {
    read();
  } catch (const EInvalidFiscora2002File&) {
  } catch (const EInvalidFiscoraVersion&) {
  } catch (const EListError&) {
  } catch (const ECorruptData&) {
  } catch (const EConvertError&) {
  }
}
