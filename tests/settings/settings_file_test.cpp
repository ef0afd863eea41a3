// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/text/gbk_literal.h"

namespace varimonde {
namespace {

namespace fs = std::filesystem;

std::string utf8(std::u8string_view text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// Binary mode with truncation writes the bytes exactly as given, with no newline translation, and
// replaces any earlier contents.
void writeBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Reads the whole file as raw bytes. A missing file leaves the stream failed and gives an empty
// string.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// UTF-16 code units (lone surrogates allowed) as file bytes, byte order mark first.
std::string utf16Bytes(std::u16string_view units, bool bigEndian) {
    // Each unit is split into its high and low byte and written in the chosen order: '[' (U+005B)
    // becomes "[\0" little-endian and "\0[" big-endian.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : units) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// Only bare file names are collected, so tests can check that no temporary or lock file was left
// or made.
std::set<std::string> entriesOf(const fs::path& directory) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

// The mask keeps the permission, setuid, setgid and sticky bits and drops the file type bits. If
// stat fails, the zeroed struct gives 0.
mode_t modeOf(const fs::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

// Root ignores permission bits, so tests that depend on access being denied skip themselves under
// root.
bool runsAsRoot() {
    return ::geteuid() == 0;
}

class SettingsFileTest : public ::testing::Test {
  protected:
    // mkdtemp replaces the XXXXXX in place, which is why the pattern lives in a writable string.
    // If it fails, ASSERT stops the test before dir_ is used.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // Some tests leave the folder at 0500, so owner rights are put back first; otherwise
        // remove_all could not delete its entries.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    fs::path iniPath() const { return dir_ / "Varimonde.ini"; }
    // Uses the default lock wait.
    SettingsFile settings() const { return SettingsFile(dir_.string()); }
    // Waits for the lock as long as it takes: for tests of what the lock keeps apart, which a
    // write dropped after the usual short wait on a busy machine would fail.
    SettingsFile patientSettings() const { return SettingsFile(dir_.string(), std::chrono::hours(1)); }

    // Runs `work(p)` for p = 0 .. count - 1, each in a child process, all at once, and waits for them.
    static void inProcesses(int count, const std::function<void(int)>& work) {
        // Forks once per p and keeps every pid so that all children can be reaped.
        std::vector<pid_t> children;
        for (int p = 0; p < count; ++p) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The child runs its share and leaves through _exit, which skips atexit handlers
                // and static destructors, so it never runs the test framework's shutdown a second
                // time.
                work(p);
                ::_exit(0);
            }
            children.push_back(child);
        }
        // Waits for each child in turn; each must have exited normally with status 0.
        for (pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
    }

    fs::path dir_;
};

// Reading never creates the file. The first write creates it with mode 0600, a [Config] section
// and LF breaks. Keys are matched without regard to case, so "times count" finds "Times Count".
TEST_F(SettingsFileTest, MissingFileReadsEmptyAndFirstWriteCreatesTheSection) {
    SettingsFile file = settings();
    EXPECT_EQ(file.path(), iniPath().string());
    EXPECT_EQ(file.readSetting(u8"分析项目"_gbk), "");
    EXPECT_EQ(file.readSetting("Times Count"), "");
    EXPECT_FALSE(fs::exists(iniPath()));

    file.writeSetting("Times Count", "1");
    EXPECT_EQ(readBytes(iniPath()), "[Config]\nTimes Count=1\n");
    EXPECT_EQ(modeOf(iniPath()), 0600u);
    EXPECT_EQ(file.readSetting("times count"), "1");
    EXPECT_EQ(file.readSetting(u8"分析项目"_gbk), "");
}

// A file of ASCII only is taken as UTF-8. Keys and values arrive as GBK, so they are stored as
// UTF-8 and turned back into GBK on reading.
TEST_F(SettingsFileTest, AsciiFileTakesChineseKeysAsUtf8) {
    SettingsFile file = settings();
    file.writeSetting("Times Count", "1");
    file.writeSetting(u8"行分隔符"_gbk, u8"换行"_gbk);
    EXPECT_EQ(readBytes(iniPath()), utf8(u8"[Config]\nTimes Count=1\n行分隔符=换行\n"));
    EXPECT_EQ(file.readSetting(u8"行分隔符"_gbk), u8"换行"_gbk);
}

// The same settings as a Windows program, a Linux editor or an editor that adds a byte
// order mark would have saved them. `encode` turns the UTF-8 source text into the file's bytes.
struct StoredForm {
    const char* label;
    std::string (*encode)(std::string_view utf8Text);
    std::string lineBreak;
};

// Built once on first use, because captureless lambdas convert to the plain function pointer that
// encode holds.
const std::vector<StoredForm>& storedForms() {
    static const std::vector<StoredForm> forms = {
        {"GBK with CR LF", [](std::string_view text) { return gbkFromUtf8(text); }, "\r\n"},
        {"UTF-8 with LF", [](std::string_view text) { return std::string(text); }, "\n"},
        {"UTF-8 with byte order mark and CR LF",
         [](std::string_view text) { return "\xEF\xBB\xBF" + std::string(text); }, "\r\n"},
    };
    return forms;
}

// Replaces each LF with the given break, so "a\nb" with "\r\n" becomes "a\r\nb". The sources below
// can then be written with LF only.
std::string withLineBreak(std::string_view lfText, const std::string& lineBreak) {
    std::string out;
    for (char c : lfText) {
        if (c == '\n')
            out += lineBreak;
        else
            out += c;
    }
    return out;
}

// The section header "[config]" matches without regard to case. Keys and values are trimmed, and
// one pair of single or double quotes is stripped, keeping the space inside "： ". Lines in [Other]
// and [Tail], blank lines and lines starting with ';' or '#' are not part of the section.
const std::u8string_view kStoredSettings =
    u8"; 设置\n"
    u8"[Other]\n"
    u8"分析项目=9\n"
    u8"\n"
    u8"[config]\n"
    u8"  分析项目 = 2 \n"
    u8"行分隔符=换行\n"
    u8"# 注释\n"
    u8"times count='7'\n"
    u8"值分隔符=\"： \"\n"
    u8"\n"
    u8"[Tail]\n"
    u8"x=1\n";

TEST_F(SettingsFileTest, ReadsGbkAndUtf8FilesAlike) {
    // 区分大小写 is absent, and x lies outside [Config], so both read as "".
    const std::vector<std::pair<std::string, std::string>> expected = {
        {u8"分析项目"_gbk, "2"},         {u8"行分隔符"_gbk, u8"换行"_gbk}, {"Times Count", "7"},
        {u8"值分隔符"_gbk, u8"： "_gbk}, {u8"区分大小写"_gbk, ""},         {"x", ""},
    };
    for (const StoredForm& form : storedForms()) {
        SCOPED_TRACE(form.label);
        writeBytes(iniPath(), form.encode(withLineBreak(utf8(kStoredSettings), form.lineBreak)));
        for (const auto& [key, value] : expected) EXPECT_EQ(settings().readSetting(key), value);
    }
}

TEST_F(SettingsFileTest, WritesBackInTheFilesOwnFormKeepingOtherLines) {
    // Rewritten lines keep everything up to the '=' ("  分析项目 =" and "times count=") and get the
    // new value without quotes or trailing space. A new key goes at the end of [Config], before
    // its blank line. Every other line, the encoding, the mark and the breaks stay as they were.
    const std::u8string_view updated =
        u8"; 设置\n"
        u8"[Other]\n"
        u8"分析项目=9\n"
        u8"\n"
        u8"[config]\n"
        u8"  分析项目 =3\n"
        u8"行分隔符=换行\n"
        u8"# 注释\n"
        u8"times count=8\n"
        u8"值分隔符=\"： \"\n"
        u8"是否精简=yes\n"
        u8"\n"
        u8"[Tail]\n"
        u8"x=1\n";
    for (const StoredForm& form : storedForms()) {
        SCOPED_TRACE(form.label);
        writeBytes(iniPath(), form.encode(withLineBreak(utf8(kStoredSettings), form.lineBreak)));
        SettingsFile file = settings();
        file.writeSetting(u8"分析项目"_gbk, "3");
        file.writeSetting("Times Count", "8");
        file.writeSetting(u8"是否精简"_gbk, "yes");
        EXPECT_EQ(readBytes(iniPath()), form.encode(withLineBreak(utf8(updated), form.lineBreak)));
    }
}

// Files written elsewhere: UTF-16 LE with its byte order mark (as Windows tools save them) and
// CR-only line breaks are read, and written back in their own form.
TEST_F(SettingsFileTest, Utf16AndCarriageReturnFilesKeepTheirForm) {
    const auto utf16le = [](std::u16string_view text) { return utf16Bytes(text, false); };
    writeBytes(iniPath(), utf16le(u"[Config]\r\n分析项目=2\r\n"));
    SettingsFile file = settings();
    EXPECT_EQ(file.readSetting(gbk(u8"分析项目")), "2");
    file.writeSetting(gbk(u8"是否精简"), "yes");
    EXPECT_EQ(readBytes(iniPath()), utf16le(u"[Config]\r\n分析项目=2\r\n是否精简=yes\r\n"));

    // The same object sees the new file, because nothing is cached between calls.
    writeBytes(iniPath(), "[Config]\ra=1\rb=2\r");
    EXPECT_EQ(file.readSetting("b"), "2");
    file.writeSetting("a", "9");
    file.writeSetting("c", "3");
    // New key c is appended with the file's own CR break.
    EXPECT_EQ(readBytes(iniPath()), "[Config]\ra=9\rb=2\rc=3\r");
}

// Lines the program does not own come back byte for byte, broken ones too: a surrogate without
// its partner, a last byte without its pair. Big-endian files are read and written as such.
TEST_F(SettingsFileTest, Utf16FilesKeepEveryOtherUnitAsItWas) {
    const std::u16string loneLead(1, u'\xD800');
    const std::u16string loneTrail(1, u'\xDC00');
    struct Utf16Case {
        const char* label;
        bool bigEndian;
        std::u16string before;
        std::string oddByte;  // after the whole units
        std::u16string after;
    };
    // A line starting with a lone trail surrogate is not the key a, so a=2 is added after it. A
    // file without [Config] and without any break gets LF breaks and a new section. The odd byte
    // stays after the last whole unit in every case.
    const std::vector<Utf16Case> cases = {
        {"lone lead surrogate in another line", false, u"[Config]\r\nx=" + loneLead + u"\r\na=1\r\n", "",
         u"[Config]\r\nx=" + loneLead + u"\r\na=2\r\n"},
        {"lone trail surrogate before the key", false, u"[Config]\r\n" + loneTrail + u"a=1\r\n", "",
         u"[Config]\r\n" + loneTrail + u"a=1\r\na=2\r\n"},
        {"reversed pair and a pair", false, u"[Config]\r\n" + loneTrail + loneLead + u"=\U0001F600\r\na=1", "",
         u"[Config]\r\n" + loneTrail + loneLead + u"=\U0001F600\r\na=2"},
        {"odd last byte", false, u"[Config]\r\na=1\r\n;x", "\x41", u"[Config]\r\na=2\r\n;x"},
        {"odd last byte, key added", false, u";x", "\x7F", u";x\n[Config]\na=2\n"},
        {"big-endian", true, u"[Config]\r\n分析项目=2\r\na=1\r\n", "", u"[Config]\r\n分析项目=2\r\na=2\r\n"},
        {"big-endian, lone surrogate, CR alone", true, u"[Config]\r" + loneLead + u"\ra=1\r", "\x01",
         u"[Config]\r" + loneLead + u"\ra=2\r"},
        {"big-endian, key added", true, u"[Other]\nb=1\n", "", u"[Other]\nb=1\n[Config]\na=2\n"},
    };
    for (const Utf16Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeBytes(iniPath(), utf16Bytes(c.before, c.bigEndian) + c.oddByte);
        SettingsFile file = settings();
        file.writeSetting("a", "2");
        EXPECT_EQ(readBytes(iniPath()), utf16Bytes(c.after, c.bigEndian) + c.oddByte);
        EXPECT_EQ(file.readSetting("a"), "2");
        // None of these UTF-16 forms makes the file unusable.
        EXPECT_FALSE(file.isUnusable());
    }
    writeBytes(iniPath(), utf16Bytes(u"[Config]\r\n分析项目=2\r\n", true));
    EXPECT_EQ(settings().readSetting(gbk(u8"分析项目")), "2");
}

// UTF-32 opens with what looks like UTF-16's byte order mark; writing UTF-16 into it would
// break it, so it is read as empty, named unusable and left alone.
TEST_F(SettingsFileTest, Utf32FilesAreLeftAlone) {
    // Little-endian UTF-32 opens with FF FE, the same as UTF-16 LE, followed by 00 00. The write
    // must be dropped, reads give "", and the bytes must stay untouched.
    const std::string littleEndian("\xFF\xFE\0\0[\0\0\0C\0\0\0", 12);
    const std::string bigEndian("\0\0\xFE\xFF\0\0\0[\0\0\0C", 12);
    for (const std::string& bytes : {littleEndian, bigEndian}) {
        writeBytes(iniPath(), bytes);
        SettingsFile file = settings();
        file.writeSetting("a", "2");
        EXPECT_EQ(file.readSetting("a"), "");
        EXPECT_TRUE(file.isUnusable());
        EXPECT_EQ(readBytes(iniPath()), bytes);
    }
}

// An outside change and an outside removal are both seen by the next read.
TEST_F(SettingsFileTest, EachCallGoesToTheFile) {
    SettingsFile file = settings();
    file.writeSetting("a", "1");
    writeBytes(iniPath(), "[Config]\na=2\n");
    EXPECT_EQ(file.readSetting("a"), "2");
    fs::remove(iniPath());
    EXPECT_EQ(file.readSetting("a"), "");
}

// The cut never splits a two-byte GBK character. 10237 'a' plus the character ends at byte 10239
// and fits; 10238 'a' plus the character would end at byte 10240, so the character is dropped
// whole.
TEST_F(SettingsFileTest, ValuesAreCutToTheReadBuffer) {
    const std::string chinese = u8"中"_gbk;
    struct LimitCase {
        const char* label;
        std::string value;
        std::string expected;
    };
    const std::vector<LimitCase> cases = {
        {"10239 bytes fit", std::string(10239, 'a'), std::string(10239, 'a')},
        {"10240 bytes lose the last", std::string(10240, 'a'), std::string(10239, 'a')},
        {"a character ending at byte 10239 fits", std::string(10237, 'a') + chinese, std::string(10237, 'a') + chinese},
        {"a character across the limit is dropped whole", std::string(10238, 'a') + chinese, std::string(10238, 'a')},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.label);
        SettingsFile file = settings();
        file.writeSetting("long", c.value);
        EXPECT_EQ(file.readSetting("long"), c.expected);
    }
}

TEST_F(SettingsFileTest, WritesWhatAKeyLineCanHold) {
    SettingsFile file = settings();
    // The value ends at its first line break, so the injected [Config] and Times Count lines never
    // reach the file.
    file.writeSetting("sep", "a\r\n[Config]\nTimes Count=99");
    file.writeSetting("bad=key", "1");
    file.writeSetting(";comment", "1");
    file.writeSetting("  spaced  ", "2");
    // Keys with '=' or a leading ';' are not written. Spaces around a key are trimmed on writing
    // and on reading, so " spaced" finds "spaced".
    EXPECT_EQ(readBytes(iniPath()), "[Config]\nsep=a\nspaced=2\n");
    EXPECT_EQ(file.readSetting("sep"), "a");
    EXPECT_EQ(file.readSetting("Times Count"), "");
    EXPECT_EQ(file.readSetting(" spaced"), "2");
}

// The write replaces the file, yet keeps its 0640 mode. Only the file and its lock file remain in
// the folder afterwards.
TEST_F(SettingsFileTest, LeavesNoTemporaryFileAndKeepsTheMode) {
    writeBytes(iniPath(), "[Config]\na=1\n");
    fs::permissions(iniPath(), static_cast<fs::perms>(0640));
    settings().writeSetting("a", "2");
    EXPECT_EQ(readBytes(iniPath()), "[Config]\na=2\n");
    EXPECT_EQ(modeOf(iniPath()), 0640u);
    EXPECT_EQ(entriesOf(dir_), (std::set<std::string>{"Varimonde.ini", "Varimonde.ini.lock"}));
}

// A temporary file that a kill left behind is never read, and the next write removes it; files
// of other names stay, a user's own backup beside the file among them, whatever its length.
TEST_F(SettingsFileTest, LeftoverTemporaryFilesOfACrashAreRemovedByTheNextWrite) {
    writeBytes(iniPath(), "[Config]\na=1\n");
    // Leftovers are named "." + file name + ".varimonde-unfinished-" + a suffix. An empty one
    // counts too; one named after another file does not.
    writeBytes(dir_ / ".Varimonde.ini.varimonde-unfinished-Xy12ab", "[Config]\na=half-writ");
    writeBytes(dir_ / ".Varimonde.ini.varimonde-unfinished-Zz99zz", "");
    writeBytes(dir_ / ".Varimonde.ini.backup", "[Config]\na=0\n");
    writeBytes(dir_ / ".Varimonde.ini.keep-me", "other");
    writeBytes(dir_ / ".Other.ini.varimonde-unfinished-Xy12ab", "other");
    SettingsFile file = settings();
    // The read before any write returns 1, ignoring the half-written leftover.
    EXPECT_EQ(file.readSetting("a"), "1");
    file.writeSetting("a", "2");
    EXPECT_EQ(file.readSetting("a"), "2");
    EXPECT_EQ(entriesOf(dir_),
              (std::set<std::string>{".Other.ini.varimonde-unfinished-Xy12ab", ".Varimonde.ini.backup",
                                     ".Varimonde.ini.keep-me", "Varimonde.ini", "Varimonde.ini.lock"}));
    EXPECT_EQ(readBytes(dir_ / ".Varimonde.ini.backup"), "[Config]\na=0\n");
}

// Two processes writing at once never lose each other's keys: each write reads, changes and
// replaces the file under the lock.
TEST_F(SettingsFileTest, WritesOfSeveralProcessesAllArrive) {
    constexpr int kProcesses = 4;
    constexpr int kWrites = 40;
    // Each process writes only its own key, 40 times. A lost update would leave some key below 40.
    inProcesses(kProcesses, [&](int p) {
        SettingsFile file = patientSettings();
        for (int i = 1; i <= kWrites; ++i) file.writeSetting("key" + std::to_string(p), std::to_string(i));
    });
    SettingsFile file = settings();
    for (int p = 0; p < kProcesses; ++p)
        EXPECT_EQ(file.readSetting("key" + std::to_string(p)), std::to_string(kWrites));
}

// An update reads and writes under one lock: 40 increments in 4 processes at once all count.
TEST_F(SettingsFileTest, UpdatesOfSeveralProcessesAllCount) {
    constexpr int kProcesses = 4;
    constexpr int kUpdates = 10;
    // An empty stored value counts as 0, so the first update stores "1".
    const auto increment = [](std::string_view stored) {
        return std::to_string(std::stoi(stored.empty() ? std::string("0") : std::string(stored)) + 1);
    };
    inProcesses(kProcesses, [&](int) {
        SettingsFile file = patientSettings();
        for (int i = 0; i < kUpdates; ++i) file.updateSetting("Times Count", increment);
    });
    SettingsFile file = settings();
    EXPECT_EQ(file.readSetting("Times Count"), std::to_string(kProcesses * kUpdates));
    // updateSetting returns the value it read, not the one it stores: stored "40", increment gives
    // "41", the call returns "40" and the next read gives "41".
    EXPECT_EQ(file.updateSetting("Times Count", increment), std::to_string(kProcesses * kUpdates));
    EXPECT_EQ(file.readSetting("Times Count"), std::to_string(kProcesses * kUpdates + 1));
}

// A lock that another process never lets go (a stopped instance, a hung network file system)
// is waited for briefly; the write is then dropped, reads go on, and later writes try the lock
// once without waiting, so they go through as soon as it is free.
TEST_F(SettingsFileTest, ALockHeldElsewhereDropsTheWriteAfterAShortWait) {
    writeBytes(iniPath(), "[Config]\na=1\n");
    // A second open file holds a lock of its own, as another process's does.
    const int holder = ::open((dir_ / "Varimonde.ini.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    SettingsFile file(dir_.string(), std::chrono::milliseconds(20));
    EXPECT_FALSE(file.lockWasBusy());
    file.writeSetting("a", "2");
    EXPECT_TRUE(file.lockWasBusy());
    // The update is dropped like the write and still returns the value it read, "1".
    EXPECT_EQ(file.updateSetting("a", [](std::string_view) { return std::string("3"); }), "1");
    EXPECT_EQ(file.readSetting("a"), "1");
    EXPECT_EQ(readBytes(iniPath()), "[Config]\na=1\n");

    ::close(holder);
    // Once the holder is closed, the lock is free and the write goes through.
    file.writeSetting("a", "4");
    EXPECT_EQ(readBytes(iniPath()), "[Config]\na=4\n");
}

// A folder where the lock file belongs is a lock that no one can take: the write waits for it as
// for another process's lock and is dropped, never made without the lock.
TEST_F(SettingsFileTest, ALockFileThatIsAFolderCountsAsHeld) {
    writeBytes(iniPath(), "[Config]\na=1\n");
    // A directory at the lock path stands in the way of the lock file.
    fs::create_directory(dir_ / "Varimonde.ini.lock");
    SettingsFile file(dir_.string(), std::chrono::milliseconds(50));
    file.writeSetting("a", "2");
    EXPECT_EQ(readBytes(iniPath()), "[Config]\na=1\n");
    EXPECT_TRUE(file.lockWasBusy());
    // A busy lock sets lockWasBusy but does not count as a failed write.
    EXPECT_FALSE(file.writeFailed());
}

TEST_F(SettingsFileTest, WriteIntoAReadOnlyFolderFailsSilently) {
    if (runsAsRoot()) GTEST_SKIP() << "root writes into a read-only folder";
    writeBytes(iniPath(), "[Config]\na=1\n");
    // 0500 allows reading and entering the folder but not creating files in it.
    fs::permissions(dir_, static_cast<fs::perms>(0500));
    settings().writeSetting("a", "2");
    settings().writeSetting("b", "3");
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(readBytes(iniPath()), "[Config]\na=1\n");
    // Neither write left a lock or temporary file, since nothing could be created.
    EXPECT_EQ(entriesOf(dir_), std::set<std::string>{"Varimonde.ini"});
}

TEST_F(SettingsFileTest, FolderThatCannotExistReadsEmptyAndIgnoresWrites) {
    writeBytes(dir_ / "plain-file", "x");
    // The folder cannot exist, because its parent is a plain file.
    SettingsFile file((dir_ / "plain-file" / "config").string());
    EXPECT_FALSE(file.writeFailed());
    file.writeSetting("a", "1");
    EXPECT_TRUE(file.writeFailed()) << "a write that could not be done is known, for the window to say so";
    EXPECT_EQ(file.readSetting("a"), "");
    EXPECT_EQ(readBytes(dir_ / "plain-file"), "x");
    // Nothing was created next to the plain file.
    EXPECT_EQ(entriesOf(dir_), std::set<std::string>{"plain-file"});
}

TEST_F(SettingsFileTest, UnusableFileReadsEmptyAndIsNotClobbered) {
    struct UnusableCase {
        const char* label;
        bool needsNonRoot;
        bool readsEmpty;
        void (*make)(const fs::path& path);
        void (*undo)(const fs::path& path);
    };
    // Resizing pads the file with zero bytes. Undoing cuts it back to 13 bytes, the length of
    // "[Config]\na=1\n". A read-only file still reads as "1" but must not be replaced, even though
    // the folder itself is writable.
    const std::vector<UnusableCase> cases = {
        {"larger than 16 MiB", false, true,
         [](const fs::path& path) {
             writeBytes(path, "[Config]\na=1\n");
             fs::resize_file(path, 16 * 1024 * 1024 + 1);
         },
         [](const fs::path& path) { fs::resize_file(path, 13); }},
        {"unreadable", true, true,
         [](const fs::path& path) {
             writeBytes(path, "[Config]\na=1\n");
             fs::permissions(path, fs::perms::none);
         },
         [](const fs::path& path) { fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write); }},
        {"read-only", true, false,
         [](const fs::path& path) {
             writeBytes(path, "[Config]\na=1\n");
             fs::permissions(path, fs::perms::owner_read);
         },
         [](const fs::path& path) { fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write); }},
    };
    for (const UnusableCase& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.needsNonRoot && runsAsRoot()) continue;
        c.make(iniPath());
        SettingsFile file = settings();
        EXPECT_EQ(file.readSetting("a"), c.readsEmpty ? "" : "1");
        file.writeSetting("a", "2");
        // Permissions and size are restored before the bytes are read back.
        c.undo(iniPath());
        EXPECT_EQ(readBytes(iniPath()), "[Config]\na=1\n");
        std::set<std::string> entries = entriesOf(dir_);
        entries.erase("Varimonde.ini.lock");  // the writers' lock file, empty
        EXPECT_EQ(entries, std::set<std::string>{"Varimonde.ini"});
        // Each case starts without the file.
        fs::remove(iniPath());
    }
}

TEST_F(SettingsFileTest, SomethingElseAtThePathIsLeftAlone) {
    // A folder at the file's path reads as empty and is not replaced by the write.
    fs::create_directory(iniPath());
    settings().writeSetting("a", "1");
    EXPECT_EQ(settings().readSetting("a"), "");
    EXPECT_TRUE(fs::is_directory(iniPath()));
    fs::remove(iniPath());

    // A FIFO would block a plain open for reading until a writer comes.
    ASSERT_EQ(::mkfifo(iniPath().c_str(), 0600), 0);
    EXPECT_EQ(settings().readSetting("a"), "");
    settings().writeSetting("a", "1");
    EXPECT_TRUE(fs::is_fifo(iniPath()));
}

// The link stays a link, the target gets the new contents, and no temporary file is left beside
// the target.
TEST_F(SettingsFileTest, LinkedFileIsUpdatedThroughTheLink) {
    fs::create_directory(dir_ / "dotfiles");
    writeBytes(dir_ / "dotfiles" / "Varimonde.ini", "[Config]\na=1\n");
    fs::create_symlink(dir_ / "dotfiles" / "Varimonde.ini", iniPath());
    settings().writeSetting("a", "2");
    EXPECT_TRUE(fs::is_symlink(iniPath()));
    EXPECT_EQ(readBytes(dir_ / "dotfiles" / "Varimonde.ini"), "[Config]\na=2\n");
    EXPECT_EQ(entriesOf(dir_ / "dotfiles"), std::set<std::string>{"Varimonde.ini"});
}

// Replacements of a linked file are made beside the link's target, under the target's name;
// that is where a crash leaves them and where the next write looks for them.
TEST_F(SettingsFileTest, LeftoversBesideALinksTargetAreRemoved) {
    // Leftovers beside the target are matched by the target's name, varimonde.conf; one named
    // after the link stays.
    const fs::path dotfiles = dir_ / "dotfiles";
    fs::create_directory(dotfiles);
    writeBytes(dotfiles / "varimonde.conf", "[Config]\na=1\n");
    writeBytes(dotfiles / ".varimonde.conf.varimonde-unfinished-Xy12ab", "[Config]\na=half-writ");
    writeBytes(dotfiles / ".varimonde.conf.keep-me", "other");
    writeBytes(dotfiles / ".Varimonde.ini.varimonde-unfinished-Xy12ab", "other");
    fs::create_symlink(dotfiles / "varimonde.conf", iniPath());
    settings().writeSetting("a", "2");
    EXPECT_TRUE(fs::is_symlink(iniPath()));
    EXPECT_EQ(readBytes(dotfiles / "varimonde.conf"), "[Config]\na=2\n");
    EXPECT_EQ(entriesOf(dotfiles), (std::set<std::string>{".Varimonde.ini.varimonde-unfinished-Xy12ab",
                                                          ".varimonde.conf.keep-me", "varimonde.conf"}));
}

TEST(SettingsFilePath, AddsNoSecondSlash) {
    // A trailing slash is not doubled. An empty folder gives an empty path, and reads on it give
    // "".
    EXPECT_EQ(SettingsFile("/etc/xdg/").path(), "/etc/xdg/Varimonde.ini");
    EXPECT_EQ(SettingsFile("/etc/xdg").path(), "/etc/xdg/Varimonde.ini");
    EXPECT_EQ(SettingsFile("").path(), "");
    EXPECT_EQ(SettingsFile("").readSetting("a"), "");
}

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied, because setenv may invalidate the pointer getenv returned. A
        // null value unsets the variable.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    // Only the pointer is stored, so the name must outlive the object; string literals are used
    // here.
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(SettingsFileTest, ForUserFindsAndCreatesTheConfigFolder) {
    struct EnvCase {
        const char* label;
        std::optional<std::string> configHome;
        fs::path expectedDir;
    };
    const fs::path home = dir_ / "home";
    // XDG_CONFIG_HOME is used only when set, non-empty and absolute; otherwise $HOME/.config is
    // used. forUser creates the folder, including any missing parents.
    const std::vector<EnvCase> cases = {
        {"XDG_CONFIG_HOME with missing parents", (dir_ / "xdg" / "deep").string(), dir_ / "xdg" / "deep"},
        {"XDG_CONFIG_HOME unset", std::nullopt, home / ".config"},
        {"XDG_CONFIG_HOME empty", "", home / ".config"},
        {"XDG_CONFIG_HOME relative", "relative/config", home / ".config"},
    };
    for (const EnvCase& c : cases) {
        SCOPED_TRACE(c.label);
        const ScopedEnv homeEnv("HOME", home.c_str());
        const ScopedEnv configEnv("XDG_CONFIG_HOME", c.configHome ? c.configHome->c_str() : nullptr);
        SettingsFile file = SettingsFile::forUser();
        EXPECT_EQ(file.path(), (c.expectedDir / "Varimonde.ini").string());
        EXPECT_TRUE(fs::is_directory(c.expectedDir));
        file.writeSetting("Times Count", "1");
        EXPECT_EQ(readBytes(c.expectedDir / "Varimonde.ini"), "[Config]\nTimes Count=1\n");
        // Removing the folder lets the next case check that it gets created again.
        fs::remove_all(c.expectedDir);
    }
    // The relative value was never created relative to the working directory.
    EXPECT_FALSE(fs::exists("relative"));
}

}  // namespace
}  // namespace varimonde
