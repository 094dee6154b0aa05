#include "orvexdb/print_job.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/commands/program_lookup.h"
#include "platform/printer/printer_write.h"
#include "platform/printer/spooler_command.h"

namespace orvex::orvexdb {

namespace fs = std::filesystem;

fs::path default_pdf_path(const fs::path& job) {
    fs::path pdf = job;
    pdf.replace_extension(".PDF");
    return pdf;
}

namespace {

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

std::string reason(int err) { return std::strerror(err); }

}  // namespace

Outcome<std::string> print_job(const fs::path& job, const fs::path& pdf, Paper paper,
                               std::shared_ptr<const LabelSheetJob> sheet) {
    Fd in;
    in.fd = ::open(job.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in.fd < 0) return fail("cannot read " + job.string() + ": " + reason(errno));
    struct stat job_stat, pdf_stat;
    if (::fstat(in.fd, &job_stat) != 0 || !S_ISREG(job_stat.st_mode))
        return fail("cannot read " + job.string() + ": not a file");
    if (::stat(pdf.c_str(), &pdf_stat) == 0 && pdf_stat.st_dev == job_stat.st_dev && pdf_stat.st_ino == job_stat.st_ino)
        return fail(pdf.string() + " is the job itself; name another file with -o");

    // Written beside the PDF's place and moved there whole, so a failure leaves no half PDF
    // and an earlier one stays as it was.
    fs::path temporary = pdf;
    temporary += ".partial";
    Fd out;
    out.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out.fd < 0) return fail("cannot write " + pdf.string() + ": " + reason(errno));
    int write_errno = 0;
    auto failed = [&](const std::string& message) -> Outcome<std::string> {
        ::unlink(temporary.c_str());
        return fail(message);
    };
    auto sink = [&](std::string_view bytes) -> Result<void> {
        auto r = write_printer_bytes(out.fd, bytes, printer_write_timeout, CanBreak::No);
        if (!r) write_errno = errno;
        return r;
    };
    std::unique_ptr<PdfPages> drawn;
    if (sheet)
        drawn = std::make_unique<LabelSheetRenderer>(sheet, sink);
    else
        drawn = std::make_unique<JobRenderer>(paper, sink);
    PdfPages& renderer = *drawn;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(in.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed("cannot read " + job.string() + ": " + reason(errno));
        if (n == 0) break;
        if (!renderer.feed(std::string_view(buffer, static_cast<size_t>(n))))
            return failed("cannot write " + pdf.string() + ": " + reason(write_errno ? write_errno : EIO));
    }
    if (!renderer.finish() || ::fsync(out.fd) != 0)
        return failed("cannot write " + pdf.string() + ": " + reason(write_errno ? write_errno : errno ? errno : EIO));
    int closed = ::close(out.fd);
    out.fd = -1;
    if (closed != 0) return failed("cannot write " + pdf.string() + ": " + reason(errno));
    if (::rename(temporary.c_str(), pdf.c_str()) != 0)
        return failed("cannot write " + pdf.string() + ": " + reason(errno));
    int pages = renderer.pages();
    if (!sheet) return pdf.string() + ": " + std::to_string(pages) + (pages == 1 ? " page" : " pages");
    return pdf.string() + ": " + label_count_text(*sheet);
}

Outcome<std::string> spool_pdf(const fs::path& pdf, const fs::path& job, Paper paper, const std::string& queue,
                               const std::string& program, const LabelSheet* sheet) {
    const std::string found = find_on_path(program);
    if (found.empty())
        return fail("the spooler's " + program + " command is not installed; " + pdf.string() + " is kept");
    SpoolerJob spooled{queue, SpoolerInput::Pdf, paper, spooler_title(job.stem().string(), {})};
    if (sheet) spooled.media = label_sheet_media(*sheet);
    const std::string where = queue.empty() ? "the default queue" : "queue " + queue;
    auto handed = run_spooler(found, lp_arguments(spooled), pdf, {}, PrinterWait{});
    if (!handed)
        return fail(handed.error() == DosError::DeviceTimeout
                        ? "the spooler did not take " + pdf.string() + " in time, and was stopped"
                        : "the spooler refused " + pdf.string() + " for " + where);
    return pdf.string() + " handed to the spooler (" + where + ", " +
           (sheet ? spooled.media : std::string(media_name(paper))) + ")";
}

namespace {

// Points as inches the way a maker writes them: 2.625, 1, 0.5.
std::string inches(double points) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", points / 72);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

}  // namespace

Outcome<std::string> list_sheets(const std::vector<std::string>& words, const fs::path& templates) {
    auto sheets = list_label_sheets(words, templates);
    if (!sheets) return fail(sheets.error());
    if (sheets->empty()) {
        std::string asked;
        for (const std::string& w : words) asked += (asked.empty() ? "" : " ") + w;
        return fail("no label sheet holds " + (words.empty() ? std::string("anything") : "\"" + asked + "\"") +
                    " in its name, description or paper");
    }
    std::string text;
    for (const LabelSheet& s : *sheets) {
        std::string line = s.name();
        line.resize(std::max<size_t>(line.size() + 2, 26), ' ');
        char cells[96];
        const char* shape = s.shape == LabelShape::Round     ? " round"
                            : s.shape == LabelShape::Ellipse ? " oval"
                            : s.shape == LabelShape::Cd      ? " disc"
                                                             : "";
        std::snprintf(cells,
                      sizeof cells,
                      "%3zu per sheet, %.1f x %.1f mm (%s x %s in)%s, ",
                      s.cells.size(),
                      s.width * 25.4 / 72,
                      s.height * 25.4 / 72,
                      inches(s.width).c_str(),
                      inches(s.height).c_str(),
                      shape);
        text += line + cells + s.paper + (s.description.empty() ? "" : ": " + s.description) + "\n";
    }
    return text;
}

}  // namespace orvex::orvexdb
