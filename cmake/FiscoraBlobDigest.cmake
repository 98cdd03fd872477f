# Writes a header holding the digest of a binary file that a source embeds
# with .incbin. The compiler cache sees a source's headers but not the file
# the assembler pulls in, so the source includes this header: new data gives
# a new digest and the cached object is not reused. The header is rewritten
# only when the digest changes.
#   cmake -DINPUT=<file> -DOUTPUT=<header> -P FiscoraBlobDigest.cmake
file(SHA256 "${INPUT}" digest)
# A definition, not a macro: the digest must survive preprocessing, which is
# what the cache hashes when it cannot use the headers themselves.
set(content "// Generated: the digest of the embedded module data.\n[[maybe_unused]] static constexpr char kEmbeddedDataDigest[] = \"${digest}\";\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL content)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${content}")
