// The fuzz targets' frame around a read of last year's file: the readers'
// own errors (a bad header or version, a count out of range, a date whose
// year is no number, a figure its field cannot hold) end a read as designed
// and are let pass; anything else escapes and is a finding. A document read
// raises only ETaxFileError, which names the file and the line; a record
// read alone may raise the class library's errors under it.
#pragma once

#include "base/numfmt.h"
#include "framework/collection.h"
#include "framework/errors.h"
#include "module/prevyear/taxfileerrors.h"

template <class Read>
void ReadPassingTheReadersErrors(Read read) {
  try {
    read();
  } catch (const ETaxFileError&) {
  } catch (const EValueOutOfRange&) {
  } catch (const EListError&) {
  } catch (const ECorruptData&) {
  } catch (const EConvertError&) {
  }
}
