// SPDX-License-Identifier: GPL-3.0-or-later
// How varimonde-cli prints the core's GBK texts: as UTF-8, fields escaped so that a tab, CR, LF
// or backslash in a name or value never breaks the tab-separated row it stands in, and no control
// byte reaches a terminal that would obey it (a value from a capture that clears the screen or
// sets the terminal's title).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "cli/output_buffer.h"

namespace varimonde {

// One field: "\t", "\r", "\n" and "\\" written as two characters each, every other control byte
// (below 0x20, and 0x7F) as "\xHH".
void printField(OutputBuffer& out, std::string_view gbkField);

// The row number and the fields, separated by tabs, ended by LF.
void printRow(OutputBuffer& out, std::size_t number, std::initializer_list<std::string_view> gbkFields);

// A text as a box shows it: UTF-8, CR LF line breaks printed as LF, its lines escaped as fields.
void printBoxText(OutputBuffer& out, std::string_view gbkText);

}  // namespace varimonde
