// SPDX-License-Identifier: GPL-3.0-or-later
// The raw HTTP reader: any text is read or refused with a message, never a crash or a hang; a
// message read from a start line, written back with CR LF and read again, is the same message.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "core/import/raw_http.h"

using namespace varimonde;

namespace {

bool sameMessage(const HttpMessage& a, const HttpMessage& b) {
    return a.isResponse == b.isResponse && a.method == b.method && a.url == b.url && a.status == b.status &&
           a.headers == b.headers && a.body == b.body;
}

std::string writtenBack(const HttpMessage& message) {
    std::string text = message.isResponse ? "HTTP/1.1 " + message.status + " OK\r\n"
                                          : message.method + " " + message.url + " HTTP/1.1\r\n";
    for (const HeaderField& field : message.headers) text += field.name + ": " + field.value + "\r\n";
    return text + "\r\n" + message.body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    HttpMessage message;
    std::string error;
    if (!readRawHttp(text, message, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    // Only a message that had a start line has one to write back.
    if (message.isResponse ? message.status.size() != 3 : message.method.empty() || message.url.empty()) return 0;
    for (const HeaderField& field : message.headers)
        if (field.name.front() == ':') return 0;
    HttpMessage again;
    if (!readRawHttp(writtenBack(message), again, error) || !sameMessage(message, again)) std::abort();
    return 0;
}
