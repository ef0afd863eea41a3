// SPDX-License-Identifier: GPL-3.0-or-later
// The HAR reader: any bytes are opened or refused with a message, never a crash or a hang, and
// every entry of a file that opens gives its request and its response.
#include <cstdlib>

#include "core/import/har_file.h"

using namespace varimonde;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HarFile har;
    std::string error;
    if (!har.open(std::string(reinterpret_cast<const char*>(data), size), error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (std::size_t i = 0; i < har.entries().size(); ++i) {
        if (!har.response(i).isResponse || har.request(i).isResponse) std::abort();
    }
    return 0;
}
