// The fuzz targets' frame around a read of last year's file: the readers'
// own errors (a bad header or version, a record that does not start at its
// title, a count out of range, a file that ends inside a record) end a read
// as designed and are let pass; anything else escapes and is a finding (a
// value that departs from the layout is read on and told, never raised). A
// document read raises only ETaxFileError, which names the file and the
// line; a list read alone may raise the class library's errors under it.
#pragma once

#include "framework/collection.h"
#include "framework/errors.h"
#include "module/prevyear/taxfileerrors.h"

template <class Read>
void ReadPassingTheReadersErrors(Read read) {
  try {
    read();
  } catch (const ETaxFileError&) {
  } catch (const EListError&) {
  } catch (const ECorruptData&) {
  }
}
