// SPDX-License-Identifier: GPL-3.0-or-later
// Removing blanks from a GBK text in its own buffer, many bytes at a time.
//
// Runs of bytes below 0x80 cannot hold a lead byte, so a block of them is classified at once
// (blanks, and CR and LF when asked) and closed up over the bytes it drops; any other block is
// walked a character at a time, where a full-width blank (A1 A1) is dropped whole and a lead
// byte takes its trail along. The block width is chosen once at run time by what the processor
// offers: 32 bytes with AVX2, 16 with SSE2 (always there on x86-64), 8 in plain words elsewhere.
// Every path gives the same bytes; the tests run each one the machine has.
#pragma once

#include <string>

namespace varimonde {

enum class ScanPath { Words, Sse2, Avx2 };

// Whether this processor can run `path`.
bool scanPathAvailable(ScanPath path);

// The widest path this processor can run.
ScanPath bestScanPath();

// removeBlanksInPlace (gbk_text.h) along the given path, which must be available.
bool removeBlanksAlong(ScanPath path, std::string& text, bool lineBreaksToo);

}  // namespace varimonde
