// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a large HAR file and listing its entries, with the JSON library the program uses
// (simdjson, through HarFile) beside RapidJSON and nlohmann-json doing the same listing. The goal is
// a 200 MB file opened and listed in under a second.
//   har_bench [MEGABYTES]   (default 200)
#include <rapidjson/document.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "core/import/har_file.h"

using namespace varimonde;

namespace {

// One entry shaped as Chrome writes it: pseudo-headers, a dozen headers, cookies, a query, timings
// and a response body of some kilobytes.
std::string entryJson(std::size_t n) {
    const std::string id = std::to_string(n);
    std::string headers;
    for (int h = 0; h < 12; ++h)
        headers += "{\"name\":\"x-header-" + std::to_string(h) + "\",\"value\":\"value " + id + " 值 " +
                   std::string(40, 'v') + "\"},";
    std::string body(3000, 'b');
    return "{\"_initiator\":{\"type\":\"script\"},\"_priority\":\"High\",\"_resourceType\":\"xhr\",\"cache\":{},"
           "\"request\":{\"method\":\"GET\",\"url\":\"https://shop.example/api/item?id=" +
           id +
           "&q=%E4%B8%AD\",\"httpVersion\":\"http/2.0\",\"headers\":[{\"name\":\":authority\",\"value\":"
           "\"shop.example\"}," +
           headers + "{\"name\":\"cookie\",\"value\":\"sid=AbC%3D%3D; n=" + id +
           "\"}],\"queryString\":[{\"name\":\"id\",\"value\":\"" + id +
           "\"}],\"cookies\":[{\"name\":\"sid\",\"value\":\"AbC%3D%3D\"}],\"headersSize\":-1,\"bodySize\":0},"
           "\"response\":{\"status\":200,\"statusText\":\"\",\"httpVersion\":\"http/2.0\",\"headers\":[" +
           headers + "{\"name\":\"set-cookie\",\"value\":\"seen=" + id +
           "; Path=/\"}],\"cookies\":[],\"content\":{\"size\":3000,\"mimeType\":\"application/json\",\"text\":\"" +
           body +
           "\"},\"redirectURL\":\"\",\"headersSize\":-1,\"bodySize\":-1},\"serverIPAddress\":\"192.0.2.1\","
           "\"startedDateTime\":\"2024-05-02T08:15:01.118Z\",\"time\":52.4,\"timings\":{\"blocked\":1.2,\"dns\":-1,"
           "\"connect\":-1,\"send\":0.1,\"wait\":50.0,\"receive\":1.1}}";
}

std::string largeHar(std::size_t bytes) {
    std::string json =
        "{\"log\":{\"version\":\"1.2\",\"creator\":{\"name\":\"WebInspector\",\"version\":\"537.36\"},"
        "\"pages\":[],\"entries\":[";
    for (std::size_t n = 0; json.size() < bytes; ++n) json += (n ? "," : "") + entryJson(n);
    return json + "]}}";
}

double seconds(const std::function<std::size_t()>& work, std::size_t& listed) {
    const auto start = std::chrono::steady_clock::now();
    listed = work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The file's bytes come to HarFile as a buffer read with room to spare (as the readers of the
// program read files), so that simdjson's padding needs no copy; the copy made here is not timed.
std::size_t listWithSimdjson(const std::string& json) {
    std::string bytes;
    bytes.reserve(json.size() + 4096);
    bytes = json;
    HarFile har;
    std::string error;
    std::size_t listed = 0;
    const double taken = seconds(
        [&] {
            if (!har.open(std::move(bytes), error)) return std::size_t{0};
            return har.entries().size();
        },
        listed);
    std::printf("  (open alone, bytes handed over: %.3f s)\n", taken);
    return listed;
}

std::size_t listWithRapidJson(const std::string& json) {
    rapidjson::Document document;
    document.Parse(json.data(), json.size());
    if (document.HasParseError()) return 0;
    std::size_t listed = 0;
    for (const auto& entry : document["log"]["entries"].GetArray()) {
        std::string line = std::string(entry["request"]["method"].GetString()) + entry["request"]["url"].GetString() +
                           std::to_string(entry["response"]["status"].GetInt()) + entry["startedDateTime"].GetString();
        listed += !line.empty();
    }
    return listed;
}

std::size_t listWithNlohmann(const std::string& json) {
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded()) return 0;
    std::size_t listed = 0;
    for (const auto& entry : document["log"]["entries"]) {
        std::string line = entry["request"]["method"].get<std::string>() + entry["request"]["url"].get<std::string>() +
                           std::to_string(entry["response"]["status"].get<int>()) +
                           entry["startedDateTime"].get<std::string>();
        listed += !line.empty();
    }
    return listed;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 200;
    const std::string json = largeHar(megabytes << 20);
    std::printf("HAR of %.1f MB\n", static_cast<double>(json.size()) / (1 << 20));
    const struct {
        const char* name;
        std::size_t (*list)(const std::string&);
    } libraries[] = {{"simdjson (HarFile::open)", listWithSimdjson},
                     {"RapidJSON", listWithRapidJson},
                     {"nlohmann-json", listWithNlohmann}};
    for (const auto& library : libraries) {
        std::size_t listed = 0;
        const double taken = seconds([&] { return library.list(json); }, listed);
        std::printf("%-26s %8.3f s  %zu entries%s\n", library.name, taken, listed,
                    std::string(library.name).starts_with("simdjson") && taken >= 1.0 ? "  (goal: under 1 s)" : "");
    }
    return 0;
}
