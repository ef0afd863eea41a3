// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/json_results.h"

#include "cli/json_stream.h"
#include "core/text/gbk_text.h"

namespace varimonde {

namespace {

using Json = nlohmann::ordered_json;

Json itemOf(const SideRows& side, std::size_t row) {
    // The 0-based row is shown from 1. Names and values go through jsonText, so bytes that are no
    // GBK characters become {"gbk_base64": ...} objects.
    return Json{{"row", row + 1}, {"name", jsonText(side.names[row])}, {"value", jsonText(side.values[row])}};
}

// `rows` index into `side`, so the caller must pass the side those rows belong to.
void printItems(JsonStream& json, std::string_view key, const SideRows& side, const std::vector<std::size_t>& rows) {
    json.key(key);
    json.beginArray();
    for (std::size_t row : rows) json.value(itemOf(side, row));
    json.endArray();
}

Json boxText(std::string_view gbk) {
    // Box texts hold CR LF breaks and are written with LF only.
    return jsonText(replaceAll(gbk, "\r\n", "\n"));
}

}  // namespace

void printParseJson(OutputBuffer& out, const ParsedSide& side) {
    JsonStream json(out);
    json.beginObject();
    json.key("items");
    json.beginArray();
    AlternateCursor alternates(side);
    for (std::size_t row = 0; row < side.size(); ++row) {
        Json item = itemOf(side.rows, row);
        item["other_value"] = jsonText(alternates.valueOf(row));
        json.value(item);
    }
    json.endArray();
    json.key("result");
    // A side without a result text still gets "result", as an empty string.
    json.value(boxText(side.resultText ? std::string_view(*side.resultText) : std::string_view()));
    json.endObject();
    json.finish();
}

void printCompareJson(OutputBuffer& out, const SideRows& side1, const SideRows& side2, const ComparisonResult& result,
                      std::string_view summary) {
    JsonStream json(out);
    json.beginObject();
    json.key("same");
    // True exactly when runCompare's exit status is 0: nothing missing on either side and no value
    // differences.
    json.value(result.missingOnSide1.empty() && result.missingOnSide2.empty() && result.differences.empty());
    json.key("summary");
    json.value(boxText(summary));
    // Items missing on side 1 are rows of side 2, and the reverse on the next line.
    printItems(json, "missing_on_side1", side2, result.missingOnSide1);
    printItems(json, "missing_on_side2", side1, result.missingOnSide2);
    json.key("differences");
    json.beginArray();
    // Each difference pairs a row of each side, both shown from 1.
    for (const ValueDifference& difference : result.differences)
        json.value(Json{{"row1", difference.row1 + 1},
                        {"row2", difference.row2 + 1},
                        {"name1", jsonText(side1.names[difference.row1])},
                        {"name2", jsonText(side2.names[difference.row2])},
                        {"value1", jsonText(side1.values[difference.row1])},
                        {"value2", jsonText(side2.values[difference.row2])}});
    json.endArray();
    json.endObject();
    json.finish();
}

void printSearchJson(OutputBuffer& out, const SideRows& side1, const SideRows& side2,
                     const std::vector<std::size_t>& hits1, const std::vector<std::size_t>& hits2) {
    JsonStream json(out);
    json.beginObject();
    printItems(json, "side1", side1, hits1);
    printItems(json, "side2", side2, hits2);
    json.endObject();
    json.finish();
}

}  // namespace varimonde
