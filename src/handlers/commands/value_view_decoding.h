// SPDX-License-Identifier: GPL-3.0-or-later
// The decoded view of the value view window: its switch shows, in the value box's place, what
// the side 1 value reads as once decoded (Base64, a JSON Web Token, a value percent-encoded
// twice, JSON), or that it is none of these. The value decoded is the one as written, before
// the decode switch of the main window, so that every percent layer is counted.
#pragma once

namespace varimonde {

class MainWindow;

void connectValueViewDecoding(MainWindow& window);

}  // namespace varimonde
