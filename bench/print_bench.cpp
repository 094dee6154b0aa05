// The PDF of a printed report job: time per page and peak memory, for a job of PAGES pages
// made as the printed report makes them (page header in emphasized print, 56 body lines,
// 3 empty lines). bench/print_bench.sh runs it for 60 and for 600 pages.
//
//   print_bench PAGES OUT.PDF     prints pages, seconds, ms_per_page and peak_kb
//   print_bench PAGES OUT.TXT --text   the same pages as plain text, a form feed after each,
//                                 for a text-to-PDF peer to draw

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/printer/job_renderer.h"

namespace {

// One page's bytes as LPT1 hands them on, in the print calls the report makes.
std::string page_bytes(int page) {
    std::string out =
        "\x1b"
        "E\x12\r\n";
    std::string number = " " + std::to_string(page) + " ";
    out += "Page" + number + std::string(53, ' ') + "Date 06-15-1991\r\n\r\n";
    out += std::string(33, ' ') +
           "Customer List\r\n\x1b"
           "F";
    out += "Name                 City            ST Paid$        Qty#         \r\n";
    out += std::string(80, '_') + "\r\n\r\n";
    for (int line = 0; line < 56; ++line) {
        int record = (page - 1) * 56 + line + 1;
        char body[96];
        std::snprintf(body,
                      sizeof body,
                      "Customer %-11d Springfield     MA $%%%9d.%02d %12d \r\n",
                      record,
                      record * 7 % 1000000,
                      record % 100,
                      record % 5000);
        out += body;
    }
    out += "\r\n\r\n\r\n";
    return out;
}

}  // namespace

// The page's text as a plain text file holds it: the printer codes dropped, lines ended by LF.
std::string page_text(int page) {
    std::string text;
    const std::string bytes = page_bytes(page);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\x1b') {
            ++i;  // ESC and the one letter of its code
        } else if (c != '\r' && c != '\x12') {
            text += c;
        }
    }
    return text + "\f";
}

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[3]) == "--text") {
        FILE* out = std::fopen(argv[2], "wb");
        if (!out) return 2;
        for (int page = 1; page <= std::atoi(argv[1]); ++page) std::fputs(page_text(page).c_str(), out);
        return std::fclose(out) == 0 ? 0 : 1;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: print_bench PAGES OUT.PDF [--text]\n");
        return 2;
    }
    int pages = std::atoi(argv[1]);
    FILE* out = std::fopen(argv[2], "wb");
    if (pages < 1 || !out) {
        std::fprintf(stderr, "print_bench: bad page count or output\n");
        return 2;
    }
    // Fonts are looked up once per process, before the clock starts: a program prints many
    // jobs on one lookup.
    {
        orvex::JobRenderer warm(orvex::Paper::Letter, [](std::string_view) -> orvex::Result<void> { return {}; });
        (void)warm.feed(page_bytes(1));
        (void)warm.finish();
    }
    auto start = std::chrono::steady_clock::now();
    orvex::JobRenderer renderer(orvex::Paper::Letter, [&](std::string_view bytes) -> orvex::Result<void> {
        if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size())
            return orvex::fail(orvex::DosError::OutOfPaper);
        return {};
    });
    for (int page = 1; page <= pages; ++page) {
        if (!renderer.feed(page_bytes(page))) {
            std::fprintf(stderr, "print_bench: write failed\n");
            return 1;
        }
    }
    if (!renderer.finish() || std::fclose(out) != 0) {
        std::fprintf(stderr, "print_bench: write failed\n");
        return 1;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("pages %d\nseconds %.4f\nms_per_page %.3f\npeak_kb %ld\n",
                renderer.pages(),
                seconds,
                seconds * 1000 / renderer.pages(),
                usage.ru_maxrss);
    return renderer.pages() == pages ? 0 : 1;
}
