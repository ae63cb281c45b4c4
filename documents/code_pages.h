#pragma once
// Single-byte code pages that RTF documents name with \ansicpg, \fcharset
// and \cpg.  Plain C++, used by the RTF reader and writer only.
namespace curve::rtf {

// The Unicode characters of bytes 0x80-0xFF (128 entries) in the code page,
// or nullptr when the code page is not one of the single-byte pages known
// here (437, 850, 874, 1250-1258, 10000).
const char16_t* codePageHighHalf(int codePage);

} // namespace curve::rtf
