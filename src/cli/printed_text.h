// SPDX-License-Identifier: GPL-3.0-or-later
// How varimonde-cli prints the core's GBK texts: as UTF-8, fields escaped so that a tab, CR, LF
// or backslash in a name or value never breaks the tab-separated row it stands in.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "cli/output_buffer.h"

namespace varimonde {

// One field: "\t", "\r", "\n" and "\\" written as two characters each.
void printField(OutputBuffer& out, std::string_view gbkField);

// The row number and the fields, separated by tabs, ended by LF.
void printRow(OutputBuffer& out, std::size_t number, std::initializer_list<std::string_view> gbkFields);

// A text as a box shows it: UTF-8, CR LF line breaks printed as LF, nothing escaped.
void printBoxText(OutputBuffer& out, std::string_view gbkText);

}  // namespace varimonde
