/*
 * Hands out one IClientEvaluator pointer for both supported ids, taking no reference, and nulls
 * the output otherwise.
 */
#include "framework/eval/clientevaluatorbase.h"

HRESULT TClientEvaluatorBase::QueryInterface(const GUID& iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IClientEvaluator::kIid || iid == IUnknown::kIid) {
    *object = static_cast<IClientEvaluator*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}
