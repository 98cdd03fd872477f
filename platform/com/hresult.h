// Result codes of the COM-like layer, with the Windows numbers.
#pragma once

#include <cstdint>
#include <string>

using HRESULT = std::int32_t;

namespace com::detail {
// Defines result codes as signed 32-bit numbers whose top bit marks a failure, so that SUCCEEDED
// and FAILED need only look at the sign. Code turns the usual unsigned hexadecimal spelling into
// that signed form: 0x80004005 becomes -2147467259, which FAILED accepts.
constexpr HRESULT Code(std::uint32_t bits) { return static_cast<HRESULT>(bits); }
}  // namespace com::detail

inline constexpr HRESULT S_OK = 0;
// A success despite its name: SUCCEEDED(S_FALSE) is true, so a caller that must tell it from S_OK
// has to compare the value itself.
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = com::detail::Code(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = com::detail::Code(0x80004002);
inline constexpr HRESULT E_POINTER = com::detail::Code(0x80004003);
inline constexpr HRESULT E_FAIL = com::detail::Code(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = com::detail::Code(0x8000FFFF);
inline constexpr HRESULT E_ACCESSDENIED = com::detail::Code(0x80070005);
inline constexpr HRESULT E_OUTOFMEMORY = com::detail::Code(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = com::detail::Code(0x80070057);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = com::detail::Code(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = com::detail::Code(0x80040111);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = com::detail::Code(0x80040154);
inline constexpr HRESULT CO_E_DLLNOTFOUND = com::detail::Code(0x800401F8);
inline constexpr HRESULT CO_E_ERRORINDLL = com::detail::Code(0x800401F9);
inline constexpr HRESULT SELFREG_E_CLASS = com::detail::Code(0x80040201);

constexpr bool SUCCEEDED(HRESULT result) { return result >= 0; }
constexpr bool FAILED(HRESULT result) { return result < 0; }

namespace com {

// A short English description of a result code, for messages.
std::string ResultText(HRESULT result);

}  // namespace com
