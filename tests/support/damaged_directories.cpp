/*
 * Builds a small well-formed data directory, damages it in named ways, and reports what a program
 * then did to the disk and the screen. write_sound_directory has to run before an entry's damage
 * function, because many entries edit files it left, such as cutting CT2 or replacing MAIL.F's
 * records under the kept header. A tree_snapshot from before the run and one from after go to
 * tree_changes, which turns the difference into lines of text. raw_control_bytes judges the screen
 * instead. The helpers assume MAIL's 36-byte record and an 88-byte layout record, so a change to
 * the sound MAIL folder must be carried into them.
 */
#include "tests/support/damaged_directories.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sys/stat.h>

#include "platform/numbers/dos_numbers.h"
#include "platform/terminal/renderer.h"
#include "tests/support/folder_fixture.h"

namespace orvex::testing {

namespace fs = std::filesystem;

namespace {

// Whatever stands at the path goes first, even a directory, a FIFO or a link. Without that,
// opening a FIFO for writing would wait for a reader, and a link would send the bytes to its
// target. A path that does not exist yet is no error.
void put(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    fs::remove_all(path, ec);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty string, so callers may cut the result with
// substr(0, n) without a check. A FIFO would block here.
std::string get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// create_directory cannot take the place of a regular file, so the old entry is removed first.
void make_directory(const fs::path& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    fs::create_directory(path);
}

// Opening a FIFO for plain reading waits until a writer comes, so a program that opens it without
// looking at its type would hang.
void make_fifo(const fs::path& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    ::mkfifo(path.c_str(), 0600);
}

// The link's target is its own bare file name, resolved in the link's own directory: MAIL.F points
// to MAIL.F, and following it fails with a loop error.
void make_loop(const fs::path& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    fs::create_symlink(path.filename(), path);
}

// MAIL's layout: Name 10, Paid$ 8, Qty# 8, and the date: record length 36.
constexpr int mail_record_length = 36;

// MAIL.F with its records replaced: the header record kept, each record given as its bytes.
void mail_records(const fs::path& data, const std::vector<std::string>& records) {
    // The header takes up one record length, so the first 36 bytes are the field names.
    std::string bytes = get(data / "MAIL.F").substr(0, mail_record_length);
    for (std::string r : records) {
        // Short records are filled with spaces and long ones cut, which keeps later records on
        // multiples of 36.
        r.resize(mail_record_length, ' ');
        bytes += r;
    }
    put(data / "MAIL.F", bytes);
}

// The parts follow MAIL's layout: 10 bytes of name, two encoded doubles, then ten characters of
// date, 10 + 8 + 8 + 10 = 36.
std::string record(std::string_view name, double paid, double qty) {
    std::string r(name);
    r.resize(10, ' ');
    return r + encode_double(paid) + encode_double(qty) + "01-15-2026";
}

// CT2 record 1 (MAIL's layout) replaced by `text`, folder 2's kept.
void mail_layout(const fs::path& data, std::string text) {
    // CT2 is read before put removes it. The min keeps substr's start within the string when CT2
    // is shorter than one layout record, where it would otherwise throw.
    std::string ct2 = get(data / "CT2");
    text.resize(88, ' ');
    put(data / "CT2", text + ct2.substr(std::min<size_t>(ct2.size(), 88)));
}

// Twenty widths, the record length and the field count take four characters each, 22 * 4 = 88.
// Widths not given become "0   ", and 900 becomes "900 ". Nothing checks that the numbers agree,
// which lets the cases below contradict themselves.
std::string layout(int record_length, int fields, std::vector<int> widths) {
    std::string text;
    for (int k = 0; k < 20; ++k) {
        std::string w = k < static_cast<int>(widths.size()) ? std::to_string(widths[static_cast<size_t>(k)]) : "0";
        w.resize(4, ' ');
        text += w;
    }
    std::string rl = std::to_string(record_length), nf = std::to_string(fields);
    rl.resize(4, ' ');
    nf.resize(4, ' ');
    return text + rl + nf;
}

}  // namespace

void write_sound_directory(const fs::path& data) {
    FolderFixture f(data);
    // Counting the header as record 1, Ann is record 2, Bob 3 and the deleted record 4, so the
    // sorted order 3, 2, 4 names each of them once.
    f.folder(1, "MAIL", {{"Name", 10}, {"Paid$", 8}, {"Qty#", 8}})
        .record({"Ann", 12.5, 3.0})
        .record({"Bob", -4.25, 1.0})
        .deleted_record({"Gone", 1.0, 1.0})
        .sorted({3, 2, 4})
        .alarm("23:59:59")
        .current();
    f.folder(2, "SALES", {{"Item", 12}, {"Price$", 8}}).record({"Pen", 1.5});
    f.index({"MAIL", "SALES"});
    f.write();
    fs::create_directories(data / "ORVEX2");
    // Both lists start as zero bytes and get one entry at the front. Each replacement is as long
    // as the bytes it replaces (5 + 20 = 25 and 9 + 3 = 12), so the files stay 250 and 120 bytes
    // long.
    std::string names(250, '\0'), programs(120, '\0');
    names.replace(0, 25, std::string("Notes").append(20, ' '));
    programs.replace(0, 12, std::string("NOTES.EXE").append(3, ' '));
    put(data / "ORVEX2" / "QK.ZXZ", names);
    put(data / "ORVEX2" / "QK.XZX", programs);
    // The same pattern, one padded entry and then zero bytes: 6 + 21 + 243 = 270 here, 10 + 17 +
    // 243 = 270 for ADVAN and 8 + 4 + 108 = 120 for ADV.
    put(data / "ADVN", std::string("Editor").append(21, ' ') + std::string(243, '\0'));
    put(data / "ADVAN", std::string("C:CD\\ORVEX").append(17, ' ') + std::string(243, '\0'));
    put(data / "ADV", std::string("EDIT.EXE").append(4, ' ') + std::string(108, '\0'));
}

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. Entries share no state, and each expects a freshly written sound directory.
const std::vector<DamagedDirectory>& damaged_directories() {
    static const std::vector<DamagedDirectory> table = {
        {"sound", [](const fs::path&) {}},
        // NC: which folder is current
        {"NC missing", [](const fs::path& d) { fs::remove(d / "NC"); }},
        {"NC empty", [](const fs::path& d) { put(d / "NC", ""); }},
        {"NC names folder 0", [](const fs::path& d) { put(d / "NC", "0   "); }},
        {"NC names a folder CT2 lacks", [](const fs::path& d) { put(d / "NC", "9999"); }},
        {"NC negative", [](const fs::path& d) { put(d / "NC", "-1  "); }},
        {"NC control bytes", [](const fs::path& d) { put(d / "NC", "\x1b[2J"); }},
        {"NC a directory", [](const fs::path& d) { make_directory(d / "NC"); }},
        // C2: the current data file's name
        {"C2 empty", [](const fs::path& d) { put(d / "C2", ""); }},
        {"C2 truncated", [](const fs::path& d) { put(d / "C2", "C:MA"); }},
        {"C2 names a missing data file", [](const fs::path& d) { put(d / "C2", "C:NOWHERE .F"); }},
        {"C2 ESC and control bytes in the name", [](const fs::path& d) { put(d / "C2", "C:\x1b[2J\x07\x08 .F"); }},
        {"C2 a FIFO", [](const fs::path& d) { make_fifo(d / "C2"); }},
        {"C2 drive not mounted", [](const fs::path& d) { put(d / "C2", "Q:MAIL    .F"); }},
        {"C2 climbs out with a path", [](const fs::path& d) { put(d / "C2", "C:..\\..\\x.F"); }},
        // CT2: the layouts
        {"CT2 truncated in the record", [](const fs::path& d) { put(d / "CT2", get(d / "CT2").substr(0, 40)); }},
        {"CT2 record length 0",
         [](const fs::path& d) {
             // The widths still fit MAIL; only the length is 0, which would be a zero divisor for
             // a reader that works out the record count from the file size.
             mail_layout(d, layout(0, 3, {10, 8, 8}));
         }},
        {"CT2 record length past 32767",
         [](const fs::path& d) {
             mail_layout(d, layout(99999, 3, {10, 8, 8}));
         }},
        {"CT2 widths past the record length",
         [](const fs::path& d) {
             // The fields and the date would need 10 + 8 + 900 + 10 = 928 bytes of a 36-byte
             // record.
             mail_layout(d, layout(36, 3, {10, 8, 900}));
         }},
        {"CT2 negative width",
         [](const fs::path& d) {
             // The sum hides the bad width: 10 - 8 + 8 plus the date is 20, which is less than 36,
             // so a check of the total alone would accept it.
             mail_layout(d, layout(36, 3, {10, -8, 8}));
         }},
        {"CT2 25 fields",
         [](const fs::path& d) {
             // The layout record has room for only 20 widths, so a loop up to this field count
             // would run on into the numbers behind them.
             mail_layout(d, layout(36, 25, {10, 8, 8}));
         }},
        {"CT2 NaN and infinite numbers", [](const fs::path& d) { mail_layout(d, "nan inf -infNaN 1e99"); }},
        {"CT2 a directory", [](const fs::path& d) { make_directory(d / "CT2"); }},
        // The data file
        {"data file empty", [](const fs::path& d) { put(d / "MAIL.F", ""); }},
        {"data file shorter than its header", [](const fs::path& d) { put(d / "MAIL.F", "Name  "); }},
        {"data file cut inside a record",
         [](const fs::path& d) { put(d / "MAIL.F", get(d / "MAIL.F").substr(0, mail_record_length + 14)); }},
        {"NaN and infinite doubles",
         [](const fs::path& d) {
             const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
             // NaN and infinity come with both signs, since the sign bit is stored too. 5e-324 is
             // the smallest positive double, and -0.0 compares equal to zero yet can print with a
             // minus.
             mail_records(d, {record("NaN", nan, -nan), record("Inf", inf, -inf), record("Sub", 5e-324, -0.0)});
         }},
        {"doubles past any picture",
         [](const fs::path& d) {
             // 1e18 itself fits a signed 64-bit integer, but a hundred times that does not, the
             // limit being about 9.22e18. The Max record holds the largest finite double, and 9e16
             // lies past 2^53, where not every whole number has a double.
             mail_records(d,
                          {record("Big", 1e300, -1e300),
                           record("Cents", 1e18, -1e18),
                           record("Max", 1.7976931348623157e308, 9e16)});
         }},
        {"ESC and control bytes in names and values",
         [](const fs::path& d) {
             // The bytes fill a whole record: 14 + 12 = 26 cover Name, Paid$ and Qty#, and the ten
             // after them land in the date.
             mail_records(d,
                          {std::string("\x1b]0;owned\x07\x1b[2J\x9b\x00\x7f", 14) + std::string(12, '\x1b') +
                           "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a"});
         }},
        {"data file a directory", [](const fs::path& d) { make_directory(d / "MAIL.F"); }},
        {"data file a FIFO", [](const fs::path& d) { make_fifo(d / "MAIL.F"); }},
        {"data file a symbolic link loop", [](const fs::path& d) { make_loop(d / "MAIL.F"); }},
        // Far longer than its bytes: the data file's length alone must not decide the memory.
        {"data file sparse, 100 MB", [](const fs::path& d) { fs::resize_file(d / "MAIL.F", 100'000'000); }},
        {"every record deleted",
         [](const fs::path& d) { mail_records(d, {"Gone" + std::string(22, ' ') + "**        "}); }},
        // The sorted order
        {"sorted order past the last record", [](const fs::path& d) { put(d / "SWAPING 1", "9999   2   3   4"); }},
        {"sorted order of garbage",
         [](const fs::path& d) { put(d / "SWAPING 1", std::string("\x1b[6n\xff\x00-0.5e9nan", 16)); }},
        {"sorted order a directory", [](const fs::path& d) { make_directory(d / "SWAPING 1"); }},
        {"sorted order record 1 and 0", [](const fs::path& d) { put(d / "SWAPING 1", "1   0   -3  "); }},
        // ALRM
        {"ALRM a directory", [](const fs::path& d) { make_directory(d / "ALRM"); }},
        {"ALRM a FIFO", [](const fs::path& d) { make_fifo(d / "ALRM"); }},
        {"ALRM truncated", [](const fs::path& d) { put(d / "ALRM", "0123456789\x1b[2"); }},
        // FOLDER1.IDX
        {"index missing", [](const fs::path& d) { fs::remove(d / "FOLDER1.IDX"); }},
        {"index a directory", [](const fs::path& d) { make_directory(d / "FOLDER1.IDX"); }},
        {"index with ESC and control bytes",
         [](const fs::path& d) {
             // The length is given because a plain C string would end at the zero byte. Read as
             // 8-byte records, the 24 bytes are MAIL, one of escape and control bytes, and one
             // with 03 in front of SALES.
             put(d / "FOLDER1.IDX", std::string("MAIL    \x1b[2J\x07\x00\x01\x02\x03SALES   ", 24));
         }},
        {"index cut inside a record", [](const fs::path& d) { put(d / "FOLDER1.IDX", "MAIL    SAL"); }},
        {"index of 100,000 records", [](const fs::path& d) { fs::resize_file(d / "FOLDER1.IDX", 800'000); }},
        {"index a symbolic link loop", [](const fs::path& d) { make_loop(d / "FOLDER1.IDX"); }},
        // The switchers' lists
        {"lists with ESC and control bytes",
         [](const fs::path& d) {
             // The lengths are those of the sound lists, 250 and 8 + 262 = 270, so only the
             // content is bad and a check of the size finds nothing.
             put(d / "ORVEX2" / "QK.ZXZ", std::string(250, '\x1b'));
             put(d / "ADVN", std::string("\x1b]2;x\x07\x9b\x01").append(262, '\x7f'));
         }},
        {"lists truncated",
         [](const fs::path& d) {
             // Five bytes of a 12-byte first entry, and below a single byte, so both files end
             // inside their first entry.
             put(d / "ORVEX2" / "QK.XZX", "NOTES");
             put(d / "ADV", "E");
         }},
        {"list a directory", [](const fs::path& d) { make_directory(d / "ADVAN"); }},
        {"ORVEX2 missing", [](const fs::path& d) { fs::remove_all(d / "ORVEX2"); }},
        {"ORVEX2 a file",
         [](const fs::path& d) {
             fs::remove_all(d / "ORVEX2");
             put(d / "ORVEX2", "x");
         }},
        // A rename killed half-way: the data file under two names
        {"data file under two names", [](const fs::path& d) { fs::create_hard_link(d / "SALES.F", d / "SHOP.F"); }},
    };
    return table;
}

// An error on opening or stepping ends the walk, and the entries found so far are returned. Links
// to directories are not followed, so a link cannot lead the walk outside the tree or round in a
// circle.
std::map<std::string, std::string> tree_snapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::none, ec);
         it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // The calls in the body write to the same ec, but increment sets or clears it again, so
        // this test sees only the outcome of the step.
        if (ec) break;
        const fs::path& p = it->path();
        const std::string name = fs::relative(p, root, ec).string();
        // This asks about the entry itself and not a link's target; otherwise a link to a file
        // would be recorded as a file.
        auto status = it->symlink_status(ec);
        if (fs::is_symlink(status)) {
            entries[name] = "link to " + fs::read_symlink(p, ec).string();
        } else if (fs::is_directory(status)) {
            entries[name] = "directory";
        } else if (fs::is_fifo(status)) {
            entries[name] = "fifo";
        } else if (fs::is_regular_file(status)) {
            auto size = fs::file_size(p, ec);
            // Only regular files reach get, as opening a FIFO would wait for a writer. Above 1 MiB
            // the length alone is kept, so the 100 MB sparse file is not read into memory.
            entries[name] = "file of " + std::to_string(size) + (size <= (1u << 20) ? ": " + get(p) : "");
        } else {
            entries[name] = "other";
        }
    }
    return entries;
}

// Removed and changed entries come first in name order, then the created ones. A rename therefore
// shows as one "removed" and one "created" line, and a file turned into a directory as "changed",
// because the type is part of the text.
std::string tree_changes(const std::map<std::string, std::string>& before,
                         const std::map<std::string, std::string>& after) {
    std::string changes;
    for (const auto& [name, what] : before) {
        auto now = after.find(name);
        if (now == after.end())
            changes += "removed " + name + "\n";
        else if (now->second != what)
            changes += "changed " + name + "\n";
    }
    for (const auto& [name, what] : after)
        if (!before.contains(name)) changes += "created " + name + "\n";
    return changes;
}

std::string raw_control_bytes(const Screen& screen) {
    Renderer renderer(TerminalProfile{});
    renderer.resize(Screen::rows, Screen::columns);
    // The frame is drawn from a copy, so the caller's screen stays as it was.
    Screen copy = screen;
    std::string bytes = renderer.frame(copy);
    std::string left;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Where char is signed, a byte such as 0x9b would be negative and pass the test for less
        // than 0x20; the cast prevents that.
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
            // CSI: parameters and intermediates, then one final byte.
            size_t j = i + 2;
            while (j < bytes.size() && static_cast<unsigned char>(bytes[j]) >= 0x20 &&
                   static_cast<unsigned char>(bytes[j]) <= 0x3f)
                ++j;
            while (j < bytes.size() && static_cast<unsigned char>(bytes[j]) >= 0x20 &&
                   static_cast<unsigned char>(bytes[j]) <= 0x2f)
                ++j;
            // The loop's own ++i then steps past it: for ESC [ 2 J, i lands on J and the scan goes
            // on behind it. If the bytes end inside the sequence, i reaches the size and the loop
            // stops.
            i = j;  // the final byte
            continue;
        }
        // An ESC without a following '[' gets this far and is listed as "1b ". CR and LF are not
        // counted.
        if (b < 0x20 && b != '\r' && b != '\n') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%02x ", b);
            left += hex;
        } else if (b == 0x7f) {
            left += "7f ";
        }
    }
    return left;
}

}  // namespace orvex::testing
