// A job of mailing labels drawn as a PDF: onto a sheet of labels, or on the continuous pages
// of any job; time per page and peak memory. The job is LABELS 3-line labels as the printed
// report makes them (six printer lines each). bench/label_sheet_bench.sh runs it.
//
//   label_sheet_bench LABELS sheet|continuous OUT.PDF [SHEET]
//     prints pages, labels, seconds, ms_per_page and peak_kb (SHEET defaults to Avery 5160)

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/printer/job_renderer.h"
#include "platform/printer/label_sheet_setting.h"

namespace {

// One label's bytes as LPT1 hands them on: name, street, city state zip, three empty lines.
std::string label_bytes(int n) {
    char text[192];
    std::snprintf(text,
                  sizeof text,
                  " Customer %-16d\r\n %5d Springfield Avenue   \r\n Springfield     MA %05d     \r\n\r\n\r\n\r\n",
                  n,
                  n % 9000 + 10,
                  n * 37 % 100000);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5 || (std::strcmp(argv[2], "sheet") != 0 && std::strcmp(argv[2], "continuous") != 0)) {
        std::fprintf(stderr, "usage: label_sheet_bench LABELS sheet|continuous OUT.PDF [SHEET]\n");
        return 2;
    }
    const int labels = std::atoi(argv[1]);
    const bool on_sheet = std::strcmp(argv[2], "sheet") == 0;
    FILE* out = std::fopen(argv[3], "wb");
    if (labels < 1 || !out) {
        std::fprintf(stderr, "label_sheet_bench: bad label count or output\n");
        return 2;
    }
    auto sheet = orvex::label_sheet_job({argc == 5 ? argv[4] : "Avery 5160", "", ""});
    if (!sheet) {
        std::fprintf(stderr, "label_sheet_bench: %s\n", sheet.error().c_str());
        return 2;
    }
    auto sink = [&](std::string_view bytes) -> orvex::Result<void> {
        if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size())
            return orvex::fail(orvex::DosError::OutOfPaper);
        return {};
    };
    auto make = [&](orvex::PdfPages::Sink s) -> std::unique_ptr<orvex::PdfPages> {
        if (on_sheet) return std::make_unique<orvex::LabelSheetRenderer>(*sheet, std::move(s));
        return std::make_unique<orvex::JobRenderer>(orvex::Paper::Letter, std::move(s));
    };
    // Fonts are looked up once per process, before the clock starts.
    {
        auto warm = make([](std::string_view) -> orvex::Result<void> { return {}; });
        (void)warm->feed(label_bytes(1));
        (void)warm->finish();
    }
    auto start = std::chrono::steady_clock::now();
    auto renderer = make(sink);
    for (int n = 1; n <= labels; ++n) {
        if (!renderer->feed(label_bytes(n))) {
            std::fprintf(stderr, "label_sheet_bench: write failed\n");
            return 1;
        }
    }
    if (!renderer->feed("\r\n") || !renderer->finish() || std::fclose(out) != 0) {
        std::fprintf(stderr, "label_sheet_bench: write failed\n");
        return 1;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("pages %d\nlabels %d\nseconds %.4f\nms_per_page %.3f\npeak_kb %ld\n",
                renderer->pages(),
                labels,
                seconds,
                seconds * 1000 / renderer->pages(),
                usage.ru_maxrss);
    return 0;
}
