// The printed Business Format report of a large folder, run in-process on the real file system
// and the real file: printer, with a headless console so that only the report's own work is
// measured. bench/report_bench.sh times it beside a floor, counts its system calls and takes
// its peak memory.
//
//   report_bench generate DIR RECORDS   a folder of RECORDS records in DIR/ORVEX, with its
//                                       sorted order (by Name) when it has at most 9,998
//   report_bench report DIR OUT         design and print the report to file:OUT
//   report_bench report-sorted DIR OUT  the same report in the folder's sorted order
//   report_bench floor DIR OUT BYTES    read the data file, write BYTES bytes to OUT
//   report_bench floor-synced DIR OUT BYTES   the same, then fdatasync OUT, as the file:
//                                       printer makes every job durable at its end
//   report_bench esc DIR OUT            the same report with Esc pressed 5 ms into it
//   report_bench paired-orders EMPTY DIR OUT ROUNDS   CPU of reports of an empty folder, of
//                                       DIR in stored order and in sorted order, in turns
//   report_bench sync-floor DIR OUT     the durable writes every report makes whatever its
//                                       size: a small file synced and renamed into place (the
//                                       last design), then OUT written and fdatasynced (the job)
//
// A report prints report_seconds (wall) and report_cpu_seconds (this process's CPU).

#include <fcntl.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/console/clock.h"
#include "platform/console/console.h"
#include "platform/files/dos_filesystem.h"
#include "platform/numbers/dos_numbers.h"
#include "platform/console/headless_console.h"
#include "platform/printer/printer_setting.h"
#include "platform/files/recordfile.h"
#include "reportgen/report_program.h"

namespace {

namespace fs = std::filesystem;

struct Field {
    const char* name;
    int width;
};
// Five fields, one money and one number field.
const Field fields[] = {{"Name", 20}, {"City", 15}, {"State", 2}, {"Paid$", 8}, {"Qty#", 8}};

std::string fitted(std::string text, int width) {
    text.resize(static_cast<size_t>(width), ' ');
    return text;
}

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int generate(const fs::path& dir, long records) {
    fs::path data = dir / "ORVEX";
    fs::create_directories(data);
    write_file(data / "NC", "1   ");
    write_file(data / "C2", "C:BENCH   .F");
    std::string layout;
    int record_length = 10;
    for (int k = 0; k < 20; ++k) {
        int w = k < 5 ? fields[k].width : 0;
        record_length += w;
        layout += fitted(std::to_string(w), 4);
    }
    layout += fitted(std::to_string(record_length), 4) + fitted("5", 4);
    write_file(data / "CT2", layout);

    std::string file;
    file.reserve(static_cast<size_t>(record_length) * static_cast<size_t>(records + 1));
    std::string header;
    for (const Field& f : fields) header += fitted(f.name, f.width);
    file += fitted(header, record_length);
    const char* cities[] = {"Boston", "Salem", "Springfield", "Albany", "Portland"};
    const char* states[] = {"MA", "OR", "IL", "NY", "ME"};
    for (long i = 0; i < records; ++i) {
        std::string r = fitted("Customer " + std::to_string(i + 1), 20) + fitted(cities[i % 5], 15) + states[i % 5] +
                        orvex::encode_double(static_cast<double>(i % 100000) / 7.0) +
                        orvex::encode_double(static_cast<double>(i % 977));
        r += i % 50 == 49 ? "**        " : "12-01-1991";  // one record in fifty deleted
        file += fitted(r, record_length);
    }
    write_file(data / "BENCH.F", file);

    // The sorted order by Name, as the suite's sorter writes it: "Customer 1", "Customer 10",
    // "Customer 100", ... scatters the reads over the whole file.
    if (records <= 9998) {
        std::vector<long> order;
        for (long i = 0; i < records; ++i) order.push_back(i);
        std::sort(
            order.begin(), order.end(), [](long a, long b) { return std::to_string(a + 1) < std::to_string(b + 1); });
        std::string sorted;
        for (long i : order) sorted += fitted(std::to_string(i + 2), 4);
        write_file(data / "SWAPING 1", sorted);
    }
    return 0;
}

double cpu_seconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

class NoCommands final : public orvex::CommandInterpreter {
public:
    orvex::Result<void> run(std::string_view) override { return {}; }
};

// The design keys for blocking waits; polls see Esc from 5 ms after the first poll (the
// report's first record) on, and the device notes how long the report took to notice.
class EscDuringReport final : public orvex::ConsoleDevice {
public:
    explicit EscDuringReport(orvex::KeyScript keys) : keys_(std::move(keys)) {}
    void present(orvex::Screen& screen) override { screen.clear_damage(); }
    std::optional<orvex::Key> next_key(orvex::KeyWait wait) override {
        auto now = std::chrono::steady_clock::now();
        if (wait == orvex::KeyWait::Yes) {
            if (keys_.items_.empty()) return std::nullopt;
            auto key = keys_.items_.front().key;
            keys_.items_.pop_front();
            return key;
        }
        ++polls;
        if (!esc_at) esc_at = now + std::chrono::milliseconds(5);
        if (now < *esc_at || seen) return std::nullopt;
        seen = now;
        return orvex::Key::character(orvex::keycode::Esc);
    }
    void beep() override {}
    void tone(int, double) override {}
    void pause(std::chrono::milliseconds) override {}

    std::optional<std::chrono::steady_clock::time_point> esc_at, seen;
    long polls = 0;

private:
    orvex::KeyScript keys_;
};

// After Y: A for the records as stored, P for the sorted order.
const char* design_keys =
    "Monthly customers{Enter}{Enter}{Enter}"
    "1{Enter}1{Enter}2{Enter}1{Enter}3{Enter}1{Enter}4{Enter}1{Enter}5{Enter}1{Enter}{Enter}AP";

struct Timing {
    double wall = 0, cpu = 0;
};
Timing last_timing;

int report(const fs::path& dir, const fs::path& out, bool press_esc, bool sorted = false, bool quiet = false) {
    fs::path start = dir / "ORVEX";
    auto files = orvex::DosFileSystem::from_setting(start, nullptr);
    if (!files) return 2;
    orvex::LocalClock clock;
    std::string setting = "file:" + out.string();
    auto printer = orvex::printer_from_setting(setting.c_str(), start, clock);
    if (!printer) {
        std::fprintf(stderr, "%s\n", printer.error().c_str());
        return 2;
    }
    // Print, stored order, heading, Regular Print, Business Format, five picks with spacing 1,
    // All, Printer. After the report the program starts over and the keys have run out.
    const std::string keys = std::string(sorted ? "YP" : "YA") + design_keys;
    orvex::HeadlessDevice headless(orvex::KeyScript::parse(keys));
    EscDuringReport esc_device(orvex::KeyScript::parse(keys));
    orvex::ConsoleDevice& device = press_esc ? static_cast<orvex::ConsoleDevice&>(esc_device) : headless;
    orvex::Console console(device, clock);
    orvex::RecordFiles records(*files);
    NoCommands commands;
    orvex::System system{console, *files, records, *printer->lpt1, commands};

    auto begin = std::chrono::steady_clock::now();
    const double cpu_begin = cpu_seconds();
    orvex::reportgen::run_reportgen(system);
    const double cpu_end = cpu_seconds();
    auto end = std::chrono::steady_clock::now();
    last_timing = {std::chrono::duration<double>(end - begin).count(), cpu_end - cpu_begin};
    if (quiet) return 0;
    std::printf("report_seconds %.6f\n", last_timing.wall);
    std::printf("report_cpu_seconds %.6f\n", last_timing.cpu);
    if (press_esc) {
        if (!esc_device.seen) {
            std::printf("esc_unseen (the report ended first)\n");
        } else {
            std::printf("esc_latency_ms %.3f\n",
                        std::chrono::duration<double, std::milli>(*esc_device.seen - *esc_device.esc_at).count());
            std::printf("keyboard_polls %ld\n", esc_device.polls);
        }
        std::printf("printed_bytes %lld\n", static_cast<long long>(fs::file_size(out)));
    }
    return 0;
}

// Rounds of three reports in one process, in turn: of an empty folder (the fixed work), of a
// folder in stored order and of the same in its sorted order, the order within a round rotating
// so that neither gains from coming first. One line per round: "round EMPTY STORED SORTED", CPU
// seconds of each.
int paired_orders(const fs::path& empty, const fs::path& folder, const fs::path& out, int rounds) {
    for (int round = 0; round < rounds; ++round) {
        double cpu[3] = {};
        for (int k = 0; k < 3; ++k) {
            const int which = (round + k) % 3;
            std::error_code ec;
            fs::remove(out, ec);
            if (report(which == 0 ? empty : folder, out, false, which == 2, true) != 0) return 2;
            cpu[which] = last_timing.cpu;
        }
        std::printf("round %.6f %.6f %.6f\n", cpu[0], cpu[1], cpu[2]);
    }
    return 0;
}

int sync_floor(const fs::path& dir, const fs::path& out) {
    auto begin = std::chrono::steady_clock::now();
    const fs::path target = dir / "ORVEX" / "floor.rpt";
    std::string temporary = (dir / "ORVEX" / ".floor.XXXXXX").string();
    int fd = ::mkstemp(temporary.data());
    const std::string design(600, 'd');
    if (fd < 0 || ::write(fd, design.data(), design.size()) != static_cast<ssize_t>(design.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || std::rename(temporary.c_str(), target.c_str()) != 0)
        return 2;
    int job = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (job < 0 || ::write(job, "\f", 1) != 1 || ::fdatasync(job) != 0 || ::close(job) != 0) return 2;
    auto end = std::chrono::steady_clock::now();
    std::printf("floor_seconds %.6f\n", std::chrono::duration<double>(end - begin).count());
    return 0;
}

int floor_run(const fs::path& dir, const fs::path& out, long bytes, bool synced) {
    auto begin = std::chrono::steady_clock::now();
    int in = ::open((dir / "ORVEX" / "BENCH.F").c_str(), O_RDONLY);
    int to = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || to < 0) return 2;
    std::vector<char> buffer(64 * 1024);
    ssize_t n;
    long sum = 0;
    while ((n = ::read(in, buffer.data(), buffer.size())) > 0)
        for (ssize_t i = 0; i < n; ++i) sum += buffer[static_cast<size_t>(i)];
    std::memset(buffer.data(), static_cast<int>(sum & 0x3f) + ' ', buffer.size());
    for (long left = bytes; left > 0;) {
        ssize_t w = ::write(
            to, buffer.data(), static_cast<size_t>(std::min<long>(left, static_cast<long>(buffer.size()))));
        if (w <= 0) return 2;
        left -= w;
    }
    if (synced && ::fdatasync(to) != 0) return 2;
    ::close(in);
    ::close(to);
    auto end = std::chrono::steady_clock::now();
    std::printf("floor_seconds %.6f\n", std::chrono::duration<double>(end - begin).count());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "generate" && argc == 4) return generate(argv[2], std::atol(argv[3]));
    if (mode == "report" && argc == 4) return report(argv[2], argv[3], false);
    if (mode == "esc" && argc == 4) return report(argv[2], argv[3], true);
    if (mode == "report-sorted" && argc == 4) return report(argv[2], argv[3], false, true);
    if (mode == "paired-orders" && argc == 6) return paired_orders(argv[2], argv[3], argv[4], std::atoi(argv[5]));
    if (mode == "sync-floor" && argc == 4) return sync_floor(argv[2], argv[3]);
    if (mode == "floor" && argc == 5) return floor_run(argv[2], argv[3], std::atol(argv[4]), false);
    if (mode == "floor-synced" && argc == 5) return floor_run(argv[2], argv[3], std::atol(argv[4]), true);
    std::fprintf(
        stderr,
        "usage: report_bench generate DIR RECORDS | report[-sorted] DIR OUT | esc DIR OUT | floor[-synced] DIR OUT BYTES | "
        "sync-floor DIR OUT | paired-orders EMPTY DIR OUT ROUNDS\n");
    return 2;
}
