// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the varimonde-cli program and reads what it prints.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

struct CliRun {
    std::string out;
    int status = -1;
};

std::string cliPath() {
    const char* cli = std::getenv("VARIMONDE_CLI");
    EXPECT_NE(cli, nullptr);
    return cli == nullptr ? "" : cli;
}

CliRun runCommand(const std::string& command) {
    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

CliRun runCli(const std::string& arguments, const std::string& input = "") {
    const std::string inputFile = testing::TempDir() + "cli_input.txt";
    std::ofstream(inputFile, std::ios::binary) << input;
    return runCommand(cliPath() + " " + arguments + " < " + inputFile + " 2>&1");
}

std::string writeFile(const std::string& name, const std::string& content) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

TEST(Cli, ParsePrintsRowsThenTheResultText) {
    const CliRun run = runCli("parse -", "a=1; b=x%41; c=; d; =e");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "1\ta\t1\t1\n2\tb\tx%41\txA\n3\tc\t\t\n\n"
              "检查到Cookies文本有错误!\n请检查多余＝号! [错误数:1]\n\n"
              "检查到Cookies文本有错误!\nCookies或值为空 [错误数:1]\n\n\n");
}

TEST(Cli, ProfilesSeparatorsAndEscapes) {
    EXPECT_EQ(runCli("parse --profile http", "Host: a\r\nX-A: 1\n").out, "1\tHost\ta\ta\n2\tX-A\t1\t1\n\n空\n");
    EXPECT_EQ(runCli("parse --profile query --decode", "q=%E4%B8%AD&t=a%09b%5C").out,
              "1\tq\t中\t%E4%B8%AD\n2\tt\ta\\tb\\\\\ta%09b%5C\n\n空\n");
    // Escaped bytes past the first eight of a field, and at the last place of the eighth.
    EXPECT_EQ(runCli("parse --profile query --decode", "k=0123456789%5Cabcdefg%09&m=0123456%0D&n=0123456789abcdef").out,
              "1\tk\t0123456789\\\\abcdefg\\t\t0123456789%5Cabcdefg%09\n2\tm\t0123456\\r\t0123456%0D\n"
              "3\tn\t0123456789abcdef\t0123456789abcdef\n\n空\n");
    EXPECT_EQ(runCli("parse --row-sep 换行 --value-sep :", "a:1\nb:2").out, "1\ta\t1\t1\n2\tb\t2\t2\n\n空\n");
    EXPECT_EQ(runCli("parse --sort", "b=1;A=2;_x=3").out, "1\tA\t2\t2\n2\tb\t1\t1\n3\t_x\t3\t3\n\n空\n");
}

// ASCII and non-ASCII UTF-8, GBK, every kind of line break, empty fields: each input takes its
// own way through reading and conversion and prints as the window would show it.
TEST(Cli, InputsOfEveryShape) {
    struct Case {
        std::string args;
        std::string input;
        std::string out;
    };
    const std::string utf8 = "名=值; k=中%E6%96%87";
    const std::string gbkText = "\xC3\xFB=\xD6\xB5;k=v";  // 名=值;k=v in GBK
    const Case cases[] = {
        {"parse -", "a=1; b=2\n", "1\ta\t1\t1\n2\tb\t2\t2\n\n空\n"},
        {"parse -", "a=1;\r\nb=2\r", "1\ta\t1\t1\n2\tb\t2\t2\n\n空\n"},
        // The GBK bytes of 中 are read as UTF-8 by the decoder, which makes them "?".
        {"parse --decode -", utf8, "1\t名\t值\t值\n2\tk\t??文\t中%E6%96%87\n\n空\n"},
        {"parse --gbk -", gbkText, "1\t名\t值\t值\n2\tk\tv\tv\n\n空\n"},
        // GBK read as UTF-8, the bad bytes accepted as "?": invalid, or not in GBK.
        {"parse --substitute-invalid -", gbkText, "1\t?\?\t?\t?\n2\tk\tv\tv\n\n空\n"},
        // Only a leading byte order mark is a mark; further on it is a character GBK lacks.
        {"parse -",
         "\xEF\xBB\xBF"
         "a=x\xEF\xBB\xBFy",
         "1\ta\tx?y\tx?y\n\n空\n"},
        {"parse -",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "a=1",
         "1\t?a\t1\t1\n\n空\n"},
        {"parse --profile http -",
         "\xEF\xBB\xBF"
         "A: 1\n",
         "1\tA\t1\t1\n\n空\n"},
        // Invisible characters stay characters, as written and percent-encoded.
        {"parse -", "a=x\xE2\x80\x8By\xC2\xAD", "1\ta\tx?y?\tx?y?\n\n空\n"},
        {"parse --profile query --decode -", "a=%EF%BB%BF&b=x%E2%80%8By",
         "1\ta\t?\t%EF%BB%BF\n2\tb\tx?y\tx%E2%80%8By\n\n空\n"},
        {"parse --profile http -", "A: 1\nB: 2\n", "1\tA\t1\t1\n2\tB\t2\t2\n\n空\n"},
        {"parse --profile http -", "A: 1\r\nB: 2\r\n", "1\tA\t1\t1\n2\tB\t2\t2\n\n空\n"},
        {"parse --profile http -", "A: 1\rB: 2", "1\tA\t1\\rB:2\t1\\rB:2\n\n空\n"},  // a CR alone breaks no line
        {"parse -", "a=;b=2;=;c;d=\r\n;e==",
         "1\ta\t\t\n2\tb\t2\t2\n3\td\t\t\n4\te\t==\t==\n\n"
         "检查到Cookies文本有错误!\n请检查多余＝号! [错误数:1]\n\n"
         "检查到Cookies文本有错误!\nCookies或值为空 [错误数:1]\n\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args + " " + c.input);
        const CliRun run = runCli(c.args, c.input);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.out);
    }
}

// Texts larger than one read and output larger than one write: characters cut by the edges of
// the pieces the input is read in, and rows by the edges of the output buffer, come out whole,
// from a file and from a pipe.
TEST(Cli, LargeTextsCrossEveryBufferEdge) {
    std::string input;
    std::string expected;
    std::size_t row = 0;
    // `shown`: the value as printed, where it differs from the value.
    const auto add = [&](const std::string& name, const std::string& value, const std::string& shown) {
        input += name + "=" + value + ";";
        expected += std::to_string(++row) + "\t" + name + "\t" + shown + "\t" + shown + "\n";
    };
    for (std::size_t k = 1; k <= 3; ++k) {
        // "中" is three bytes in UTF-8: let it start one or two bytes before the edge.
        const std::size_t start = (k << 18) - (k % 2 + 1);
        const std::string value = std::string(start - input.size() - 2, 'x') + "中";
        add("k", value, value);
    }
    while (expected.size() < (3u << 20))
        add("名" + std::to_string(row), "v\\" + std::to_string(row), "v\\\\" + std::to_string(row));
    expected += "\n空\n";
    const std::string file = writeFile("large.txt", input);
    EXPECT_EQ(runCommand(cliPath() + " parse " + file).out, expected);
    EXPECT_EQ(runCommand("cat " + file + " | " + cliPath() + " parse -").out, expected);
}

TEST(Cli, CompareListsMissingAndDifferingItems) {
    const std::string one = writeFile("one.txt", "a=1;b=2");
    const std::string two = writeFile("two.txt", "b=3;c=4");
    const CliRun run = runCli("compare " + one + " " + two);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "[1号]缺少\n1\tc\t4\n[2号]缺少\n1\ta\t1\n值异同\n1\tb\t2\t3\n"
              "分析提示:[1号]缺少:1项   [2号]缺少:1项   Cookies值异同:1项\n");
    const std::string upper = writeFile("upper.txt", "SID=1;uid=2");
    const std::string lower = writeFile("lower.txt", "sid=1;id=2");
    // Side-1 "id" first finds "SID" (it occurs in "sid"); side-2 "uid" occurs in no side-1 name.
    EXPECT_EQ(runCli("compare --ignore-case --partial " + lower + " " + upper).out,
              "[1号]缺少\n1\tuid\t2\n[2号]缺少\n值异同\n1\tid\t2\t1\n"
              "分析提示:[1号]缺少:1项   [2号]缺少:0项   Cookies值异同:1项\n");
    // A value that differs only by an invisible character differs.
    const std::string invisible = writeFile("invisible.txt", "v=%E2%80%8Bz&w=%EF%BB%BFx");
    const std::string plain = writeFile("plain.txt", "v=z&w=x");
    EXPECT_EQ(runCli("compare --profile query --decode " + invisible + " " + plain).out,
              "[1号]缺少\n[2号]缺少\n值异同\n1\tv\t?z\tz\n2\tw\t?x\tx\n"
              "分析提示:[1号]缺少:0项   [2号]缺少:0项   Qurey参数值异同:2项\n");
}

TEST(Cli, SearchPrintsTheResultBox) {
    const std::string one = writeFile("search1.txt", "ab=1;abc=;cab=tok;-x=2");
    const std::string two = writeFile("search2.txt", "SID=abx;ab=");
    struct Case {
        std::string args;
        std::string out;
    };
    const Case cases[] = {
        {"ab", "Cookies 1号:\nab\nabc\n\nCookies 2号:\nab\n"},
        {"--whole ab", "Cookies 1号:\nab\n\nCookies 2号:\nab\n"},
        {"--partial ab", "Cookies 1号:\nab\nabc\ncab\n\nCookies 2号:\nab\n"},
        {"--ignore-case sid", "Cookies 1号:\n\nCookies 2号:\nSID\n"},
        {"--by-value ''", "Cookies 1号:\nab\ncab\n-x\n\nCookies 2号:\nSID\n"},
        {"-- -x", "Cookies 1号:\n-x\n\nCookies 2号:\n"},
        {"--profile http zz", "Http协议 1号:\n[空]\nHttp协议 2号:\n[空]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = runCli("search " + c.args + " " + one + " " + two);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.out);
    }
    // A line that ends in a Chinese character ends in LF alone, as every other line.
    const std::string wide = writeFile("search3.txt", "中=1;名字=2");
    EXPECT_EQ(runCli("search '' " + wide + " " + wide).out, "Cookies 1号:\n中\n名字\n\nCookies 2号:\n中\n名字\n");
}

// A name or value from a capture may hold bytes a terminal obeys (clear the screen, set its
// title, ring): text and TSV output print each as \xHH, and hold no byte below a blank but the tab
// and LF that separate fields and lines.
TEST(Cli, ControlBytesAreEscapedInTextAndTsv) {
    const std::string hostile =
        writeFile("hostile.txt", std::string("t\x1b]0;owned\x07=\x1b[2J\x1b[H; b\x08=x\x7f; n=a") + '\0' +
                                     "b; k=a\\b; wide=\xE4\xB8\xAD\x1b");
    const std::string plain = writeFile("plain-side.txt", "b=1; n=1");
    const std::string har = writeFile(
        "hostile.har", R"({"log":{"entries":[{"startedDateTime":"2026-01-01T00:00:00Z","request":{"method":"GE\u001bT",
        "url":"https://a.example/\u001b[2J","headers":[{"name":"Cookie","value":"a=1"}]},"response":{"status":200}}]}})");
    const std::string runs[] = {"parse " + hostile,
                                "compare " + hostile + " " + plain,
                                "compare --format tsv " + hostile + " " + plain,
                                "search --by-value '' " + hostile + " " + plain,
                                "search '' " + hostile + " " + plain,
                                "har-list " + har};
    for (const std::string& args : runs) {
        SCOPED_TRACE(args);
        const CliRun run = runCli(args);
        for (const char c : run.out) {
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_TRUE((byte >= 0x20 && byte != 0x7F) || c == '\t' || c == '\n') << "byte " << int(byte);
        }
    }
    const std::string parsed = runCli("parse " + hostile).out;
    EXPECT_NE(parsed.find("\towned\\x07\t\\x1b[2J\\x1b[H\t"), std::string::npos) << parsed;
    EXPECT_NE(parsed.find("\tx\\x7f\t"), std::string::npos) << parsed;
    EXPECT_NE(parsed.find("\ta\\x00b\t"), std::string::npos) << parsed;
    EXPECT_NE(parsed.find("\ta\\\\b\t"), std::string::npos) << parsed;
    EXPECT_NE(parsed.find("\t\xE4\xB8\xAD\\x1b\t"), std::string::npos) << parsed;
    EXPECT_NE(runCli("search --by-value '' " + hostile + " " + plain).out.find("\nowned\\x07\n"), std::string::npos);
}

// A folder or a file that cannot be read is an error, not an empty text; output that cannot be
// written is one too.
TEST(Cli, ReadAndWriteErrorsAreFailures) {
    const std::string two = writeFile("readable.txt", "a=1");
    for (const std::string& args : {"parse " + testing::TempDir(), "compare " + testing::TempDir() + " " + two,
                                    std::string("parse /nonexistent/file")}) {
        SCOPED_TRACE(args);
        const CliRun run = runCli(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.out.find("cannot read"), std::string::npos);
    }
    // The message goes where the output went, so only the status can be read here.
    EXPECT_EQ(runCli("parse " + two + " > /dev/full").status, 2);
}

// Arguments that are not valid UTF-8 are refused, unless --gbk says they are GBK.
TEST(Cli, ArgumentsInGbkOrValidUtf8Only) {
    const std::string text = writeFile("gbk.txt",
                                       "a=1\xA3\xBB"
                                       "b=2");  // a GBK full-width semicolon
    const std::string gbkSemicolon = "\"$(printf '\\243\\273')\" ";
    EXPECT_EQ(runCli("parse --row-sep " + gbkSemicolon + text).status, 2);
    const CliRun run = runCli("parse --gbk --row-sep " + gbkSemicolon + text);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "1\ta\t1\t1\n2\tb\t2\t2\n\n空\n");
    EXPECT_EQ(runCli("search \"$(printf '\\377')\" " + text + " " + text).status, 2);
}

// Input that is not valid UTF-8 is refused with the first bad byte, counted from 1 and from the
// file's first byte (its byte order mark included), unless the user accepts "?" in its place.
TEST(Cli, InvalidUtf8InputIsRefusedUnlessSubstituted) {
    const std::string ff = writeFile("ff.txt", "a=\xFF");
    const std::string fe = writeFile("fe.txt", "a=\xFE");
    const std::string late = writeFile("late.txt",
                                       "\xEF\xBB\xBF"
                                       "a=中;b=\xE4\xB8");
    const std::string tail = "; give --gbk for GBK text\n";
    struct Case {
        std::string args;
        std::string input;
        int status;
        std::string out;
    };
    const Case cases[] = {
        {"parse " + ff, "", 2, "varimonde-cli: " + ff + ": not valid UTF-8 at byte 3" + tail},
        {"parse -", "abcdefghij\xC0\xAF", 2, "varimonde-cli: -: not valid UTF-8 at byte 11" + tail},
        {"parse " + late, "", 2, "varimonde-cli: " + late + ": not valid UTF-8 at byte 12" + tail},
        {"compare " + ff + " " + fe, "", 2, "varimonde-cli: " + ff + ": not valid UTF-8 at byte 3" + tail},
        {"search a " + fe + " " + ff, "", 2, "varimonde-cli: " + fe + ": not valid UTF-8 at byte 3" + tail},
        {"compare --substitute-invalid " + ff + " " + fe, "", 0,
         "[1号]缺少\n[2号]缺少\n值异同\n分析提示:[1号]缺少:0项   [2号]缺少:0项   Cookies值异同:0项\n"},
        {"parse --substitute-invalid " + late, "", 0, "1\ta\t中\t中\n2\tb\t?\t?\n\n空\n"},
        // As GBK, FF is a character (U+F8F5) and a lone lead byte FE at the end is not (U+FFFD).
        {"compare --gbk " + ff + " " + fe, "", 1,
         "[1号]缺少\n[2号]缺少\n值异同\n1\ta\t\xEF\xA3\xB5\t\xEF\xBF\xBD\n"
         "分析提示:[1号]缺少:0项   [2号]缺少:0项   Cookies值异同:1项\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = runCli(c.args, c.input);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
    }
}

// A separator or key with a character GBK lacks would become "?" and split or match at every
// "?"; it is refused as an invalid one is.
TEST(Cli, SeparatorsAndKeysGbkCannotHoldAreRefused) {
    const std::string text = writeFile("question.txt", "a=1?b=2");
    const std::pair<std::string, std::string> cases[] = {
        {"parse --value-sep 😀 " + text, "the separator of --value-sep holds U+1F600, which GBK cannot hold"},
        {"parse --row-sep $(printf 'x\\342\\200\\213') " + text,
         "the separator of --row-sep holds U+200B, which GBK cannot hold"},
        {"search $(printf '\\357\\273\\277a') " + text + " " + text, "the key holds U+FEFF, which GBK cannot hold"},
        {"search ¢ " + text + " " + text, "the key holds U+00A2, which GBK cannot hold"},  // a fallback form only
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args);
        const CliRun run = runCli(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out.rfind("varimonde-cli: " + message + "\n", 0), 0u) << run.out;
    }
    // Characters GBK holds, the euro sign (byte 80) among them, are taken.
    EXPECT_EQ(runCli("parse --row-sep € --value-sep ＝", "a＝1€b＝2").out, "1\ta\t1\t1\n2\tb\t2\t2\n\n空\n");
}

TEST(Cli, BadCommandLinesExitWithTwo) {
    for (const std::string args :
         {"", "frobnicate", "parse --profile nope", "parse --row-sep", "parse --bogus", "compare onlyone",
          "parse /nonexistent/file", "parse --value-sep ''", "search key onlyone", "search -x a b", "parse --whole",
          "compare --by-value a b", "search k /nonexistent/a /nonexistent/b", "parse --format tsv",
          "compare --format xml a b", "compare a b --format", "parse --quiet", "search --quiet k a b"}) {
        SCOPED_TRACE(args);
        const CliRun run = runCli(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.out.find("varimonde-cli:"), std::string::npos);
    }
    EXPECT_EQ(runCli("--help").status, 0);
    EXPECT_EQ(runCli("--version").out.rfind("varimonde-cli ", 0), 0u);
    EXPECT_NE(runCli("parse --help").out.find("as if the answer were Yes"), std::string::npos);
}

// compare exits as diff and cmp do; --quiet prints nothing, whatever the format.
TEST(Cli, CompareExitStatusTellsWhetherTheSidesAreTheSame) {
    const std::string one = writeFile("status1.txt", "a=1;b=2");
    const std::string reordered = writeFile("status2.txt", "b=2;a=1");
    const std::string other = writeFile("status3.txt", "a=1;b=3");
    struct Case {
        std::string args;
        int status;
    };
    const Case cases[] = {
        {"compare " + one + " " + reordered, 0},           {"compare " + one + " " + other, 1},
        {"compare --format json " + one + " " + other, 1}, {"compare --format tsv " + one + " " + reordered, 0},
        {"compare " + one + " /nonexistent/file", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(runCli(c.args).status, c.status);
        const CliRun quiet = runCli(c.args + " --quiet");
        EXPECT_EQ(quiet.status, c.status);
        if (c.status != 2) {
            EXPECT_EQ(quiet.out, "");
        }
    }
}

TEST(Cli, CompareAsTabSeparatedValues) {
    const std::string one = writeFile("tsv1.txt", "a=1;b=x%09y;中=文");
    const std::string two = writeFile("tsv2.txt", "b=z;c=4;中=文");
    const CliRun run = runCli("compare --decode --format tsv " + one + " " + two);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "list\tname\tvalue1\tvalue2\nmissing_on_side1\tc\t\t4\nmissing_on_side2\ta\t1\t\n"
              "differs\tb\tx\\ty\tz\n");
}

// Whatever the bytes, the output reads back with a JSON parser: control characters escaped,
// Chinese as UTF-8, bytes that are no GBK character (FE at the end, with --gbk) in Base64.
TEST(Cli, JsonOutputReadsBackWithAParser) {
    const std::string one = writeFile("json1.txt", "a=1;b=x%01%22y;\xD6\xD0=\xCE\xC4;d=\xFE");
    const std::string two = writeFile("json2.txt", "b=2;c=3;\xD6\xD0=\xCE\xC4");
    const CliRun compared = runCli("compare --gbk --decode --format json " + one + " " + two);
    EXPECT_EQ(compared.status, 1);
    const nlohmann::json compare = nlohmann::json::parse(compared.out);
    EXPECT_EQ(compare["same"], false);
    EXPECT_EQ(compare["summary"], "分析提示:[1号]缺少:1项   [2号]缺少:2项   Cookies值异同:1项");
    EXPECT_EQ(compare["missing_on_side1"], nlohmann::json::parse(R"([{"row":2,"name":"c","value":"3"}])"));
    EXPECT_EQ(compare["missing_on_side2"], nlohmann::json::parse(R"([{"row":1,"name":"a","value":"1"},
                                        {"row":4,"name":"d","value":{"gbk_base64":"/g=="}}])"));
    EXPECT_EQ(compare["differences"], nlohmann::json::parse(R"([{"row1":2,"row2":1,"name1":"b","name2":"b",
                                                                 "value1":"x\u0001\"y","value2":"2"}])"));

    const nlohmann::json parsed = nlohmann::json::parse(runCli("parse --format json --decode -", "q=%E4%B8%AD;r").out);
    EXPECT_EQ(parsed, nlohmann::json::parse(R"({"items":[{"row":1,"name":"q","value":"中","other_value":"%E4%B8%AD"}],
        "result":"Cookies1号尾部数据不全,已过滤!\n请检查完整性! [错误数:1]\n\n"})"));

    const nlohmann::json found =
        nlohmann::json::parse(runCli("search --format json --by-value 文 " + writeFile("s1.txt", "中=文;x=y") + " " +
                                     writeFile("s2.txt", "a=b"))
                                  .out);
    EXPECT_EQ(found, nlohmann::json::parse(R"({"side1":[{"row":1,"name":"中","value":"文"}],"side2":[]})"));
}

}  // namespace

std::string harFile(const std::string& name) {
    const char* data = std::getenv("VARIMONDE_DATA");
    return std::string(data == nullptr ? "tests/data" : data) + "/har/" + name;
}

TEST(Cli, FromReadsCurlRawAndHarInputs) {
    const std::string curl = writeFile("cli_curl.sh",
                                       "curl 'https://a.example/p?x=1&y=%41' \\\n  -H 'Cookie: s=1' \\\n"
                                       "  -b 't=2' --data-raw 'f=1'");
    const std::string raw =
        writeFile("cli_raw.txt", "HTTP/1.1 200 OK\r\nSet-Cookie: a=1; Path=/\r\nSet-Cookie: b=2\r\n");
    const struct {
        std::string args;
        std::string out;
        int status = 0;  // compare: 1 when the sides differ
    } cases[] = {
        {"parse --from auto " + curl, "1\ts\t1\t1\n2\tt\t2\t2\n\n空\n"},
        {"parse --from curl --profile query " + curl, "1\tx\t1\t1\n2\ty\t%41\tA\n\n空\n"},
        {"parse --from auto " + raw, "1\ta\t1\t1\n2\tb\t2\t2\n\n空\n"},
        {"parse --from raw --profile http " + raw,
         "1\tSet-Cookie\ta=1;Path=/\ta=1;Path=/\n2\tSet-Cookie\tb=2\tb=2\n\n空\n"},
        {"parse --from har --entry 2 --profile query " + harFile("chrome.har"), "1\tid\t7\t7\n2\tcount\t2\t2\n\n空\n"},
        {"parse --from auto --entry-url list " + harFile("chrome.har"),
         "1\tsid\tAbC%3D%3D\tAbC==\n2\t名\t值\t值\n\n空\n"},
        {"parse --from har --response " + harFile("safari.har"), "1\tsession\ts1\ts1\n\n空\n"},
        {"compare --from auto " + harFile("firefox.har") + " " + curl,
         "[1号]缺少\n1\ts\t1\n2\tt\t2\n[2号]缺少\n1\ta\t1\n2\tb\t2\n值异同\n"
         "分析提示:[1号]缺少:2项   [2号]缺少:2项   Cookies值异同:0项\n",
         1},
        {"har-list " + harFile("chrome.har"),
         "1\tGET\t200\t2024-05-02T08:15:01.118Z\thttps://shop.example/list?cat=7&q=%E4%B8%AD\n"
         "2\tPOST\t204\t2024-05-02T08:15:02.500Z\thttps://shop.example/api/cart\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
    }
    // A plain text stays what it is under auto, byte for byte as without --from.
    EXPECT_EQ(runCli("parse --from auto -", "a=1; b").out, runCli("parse -", "a=1; b").out);
}

TEST(Cli, ImportProblemsExitWithTwoAndSayWhy) {
    const std::string truncated = writeFile("cli_truncated.har", "{\"log\":{\"entries\":[{\"request\":");
    const struct {
        std::string args;
        std::string input;
        std::string says;
    } cases[] = {
        {"parse --from har " + harFile("chrome.har"), "", "the file has 2 entries"},
        {"parse --from har --entry 3 " + harFile("chrome.har"), "", "no entry 3 (the file has 2)"},
        {"parse --from har --entry-url nowhere " + harFile("chrome.har"), "", "no entry's URL holds nowhere"},
        {"parse --from har " + truncated, "", "无法读取HAR文件: 文件不完整或不是JSON"},
        {"har-list " + truncated, "", "无法读取HAR文件"},
        {"parse --from curl -", "curl 'https://a/' -H 'x", "命令中的引号不成对"},
        {"parse --from raw -", "GET / HTTP/1.1\nno colon here\n", "第2行不是\"名称: 值\"形式的头部"},
        {"parse --from auto --profile query -", "HTTP/1.1 200 OK\nX: 1\n", "响应没有网址参数"},
        {"parse --from curl --response -", "curl https://a/", "--response picks a HAR entry's response"},
        {"parse --from json -", "", "unknown input form: json"},
        {"parse --entry x -", "", "--entry needs an entry number"},
        {"har-list a.har b.har", "", "har-list takes one HAR file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = runCli(c.args, c.input);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    }
}
