/*
 * Runs one report-design command to its end and returns its exit status. Both printing commands
 * find a design file, turn its text into a KeptDesign, load the folder it belongs to and meet in
 * print_on, which compares the two before it builds a ReportProgram and prints. Saving copies the
 * checked text of the current folder's last design under a new name, and listing reads each kept
 * file in turn. Steps that can fail write their own line to the error stream and hand the status
 * back, so a caller just returns it. The output stream carries nothing but the list.
 */
#include "reportgen/kept/kept_design_commands.h"

#include <ostream>
#include <sstream>

#include "folderstore/folder_layout.h"
#include "folderstore/sorted_order.h"
#include "platform/files/dos_path.h"
#include "reportgen/kept/design_store.h"
#include "reportgen/kept/kept_design.h"
#include "reportgen/output/output.h"
#include "reportgen/report_program.h"
#include "reportgen/startup.h"

namespace orvex::reportgen {

namespace {

constexpr std::string_view program = "reportgen: ";

// A text from the data files or the command line as a message may show it: odd bytes as \xHH.
std::string shown(std::string_view text) {
    // quoted always adds a quote at each end, so the result has at least two characters and
    // dropping the first and last leaves the escaped text: a"b is quoted as "a\x22b" and shown as
    // a\x22b.
    std::string q = quoted(text);
    return q.substr(1, q.size() - 2);
}

// Where a job its destination did not take was kept: "what the printer did not take is kept
// in DIR as JOB-...-UNDELIVERED.PRN and .PDF".
std::string kept_job_text(const std::vector<std::filesystem::path>& files) {
    // The list must not be empty, because files[0] supplies the directory and the stem the others
    // are compared with. A later file with that same stem adds just its extension, one with
    // another stem its whole name: A.PRN, A.PDF and B.PRN give "A.PRN, .PDF and B.PRN".
    std::string names;
    for (size_t i = 0; i < files.size(); ++i) {
        const bool same_stem = i > 0 && files[i].stem() == files[0].stem();
        names += i == 0 ? "" : i + 1 == files.size() ? " and " : ", ";
        names += shown((same_stem ? files[i].extension() : files[i].filename()).string());
    }
    return "what the printer did not take is kept in " + shown(files[0].parent_path().string()) + " as " + names;
}

// A design file and where it came from, for the messages.
struct DesignSource {
    std::filesystem::path path;
    // Messages insert the label as it stands, so whoever fills it must already have passed it
    // through shown, relative or the check for a design name.
    std::string label;  // "REPORTS/SALES.LAST", "MONTHLY", the path given
};

// Made for a single command. It holds references only, so the system, the label request and both
// streams must outlive it.
class Commands {
public:
    Commands(System& system, const LabelSheetRequest& labels, std::ostream& out, std::ostream& err)
        : sys_(system), labels_(labels), out_(out), err_(err) {}

    int print_last();
    int print(const std::string& file);
    int save_last(const std::string& name);
    int list();

private:
    // Returns the status as well as writing the line, so a command can refuse and return in one
    // statement, and a helper can store the result in its status parameter.
    int refuse(const std::string& line) {
        err_ << program << line << "\n";
        err_.flush();
        return design_status::refused;
    }
    // The current folder and the file of its last design; the status when there is none.
    struct Last {
        folderstore::FolderLayout layout;
        DesignSource source;
    };
    // The status is written only when the result is empty; a caller looks at the result first and
    // returns the status only then. The same holds for read, read_text and parse.
    std::optional<Last> find_last(int& status);
    // The design in the file, or the status after its refusal; in two steps for a caller
    // that keeps the text itself.
    std::optional<KeptDesign> read(const DesignSource& source, int& status,
                                   std::string_view outcome = "nothing was printed");
    std::optional<std::string> read_text(const DesignSource& source, int& status);
    std::optional<KeptDesign> parse(const DesignSource& source, std::string_view text, int& status,
                                    std::string_view outcome);
    int print_on(const KeptDesign& kept, folderstore::FolderLayout layout, const DesignSource& source);
    std::string relative(const std::filesystem::path& path) const;

    System& sys_;
    const LabelSheetRequest& labels_;
    std::ostream& out_;
    std::ostream& err_;
};

std::string Commands::relative(const std::filesystem::path& path) const {
    // With an error code the call does not throw. When no relative form can be made, the full path
    // is shown instead.
    std::error_code ec;
    auto rel = std::filesystem::relative(path, sys_.files.current_host_directory(), ec);
    return shown((ec || rel.empty() ? path : rel).string());
}

std::optional<Commands::Last> Commands::find_last(int& status) {
    sys_.records.close_all();
    auto layout = folderstore::load_current_folder(sys_.records);
    if (!layout) {
        status = refuse(layout.error().message);
        return std::nullopt;
    }
    std::string folder = layout->folder_name();
    // The file is found by folder name alone, so it may hold a design of another folder that once
    // bore this name; print_last compares the folder inside it.
    auto path = sys_.files.resolve(last_design_file(folder));
    if (!path || !std::filesystem::is_regular_file(*path)) {
        status = refuse("no design is kept for folder " + shown(folder) +
                        " yet; one is kept when a design reaches the choice of screen or printer");
        return std::nullopt;
    }
    return Last{std::move(*layout), {*path, relative(*path)}};
}

std::optional<KeptDesign> Commands::read(const DesignSource& source, int& status, std::string_view outcome) {
    auto text = read_text(source, status);
    if (!text) return std::nullopt;
    return parse(source, *text, status, outcome);
}

std::optional<std::string> Commands::read_text(const DesignSource& source, int& status) {
    auto text = read_host_text(source.path);
    if (!text) {
        status = refuse("the design " + source.label + " cannot be read (" + std::string(describe(text.error())) + ")");
        return std::nullopt;
    }
    return std::move(*text);
}

std::optional<KeptDesign> Commands::parse(const DesignSource& source, std::string_view text, int& status,
                                          std::string_view outcome) {
    // Both kinds of refusal end the command with the same status; only the wording tells a file of
    // another version from a damaged one. The outcome lets save_last say that nothing was kept,
    // where printing says that nothing was printed.
    auto kept = read_design(text);
    if (!kept) {
        std::string what = kept.error().problem == DesignProblem::UnknownVersion ? " is of an unknown version: "
                                                                                 : " is damaged: ";
        status = refuse("the design " + source.label + what + kept.error().message + "; " + std::string(outcome));
        return std::nullopt;
    }
    return *kept;
}

int Commands::print_on(const KeptDesign& kept, folderstore::FolderLayout layout, const DesignSource& source) {
    // Taken now because the layout is moved into the program state further down, while the
    // messages after printing still need the name.
    std::string folder = shown(layout.folder_name());
    if (auto why = misfit(kept.folder, layout))
        return refuse("the design " + source.label + " no longer fits folder " + folder + ": " + *why +
                      "; nothing was printed");

    // Labels go onto the sheet asked for now, else the one they were kept with.
    KeptDesign printing = kept;
    std::shared_ptr<const LabelSheetJob> sheet;
    if (kept.design.report_format == ReportFormat::Mail) {
        // Works on a copy, as the request is shared and constant. Only an empty name is filled
        // from the design; whatever else was asked for stays. The name may still be empty
        // afterwards, and the job that comes back may be null, which is why the sheet is tested
        // before each use.
        LabelSheetRequest asked = labels_;
        if (asked.name.empty()) asked.name = kept.label_sheet;
        auto job = label_sheet_job(asked);
        if (!job) return refuse(job.error() + "; nothing was printed");
        sheet = std::move(*job);
        // This copy serves the progress line alone, so that it names the sheet really used; the
        // program state is filled from the design as kept.
        printing.label_sheet = sheet ? sheet->sheet.name() : std::string();
    }

    ReportProgram p(sys_);
    p.label_sheet = sheet;
    // The folder goes in first, since put_design expects a state that is already loaded. The
    // sorted-order flag tested below comes from the design, while the folder number and record
    // count come from the layout.
    take_loaded_folder(p.state, std::move(layout));
    put_design(kept, p.state);
    err_ << program << "printing " << source.label << " (folder " << folder << ": " << design_summary(printing)
         << ")\n";
    err_.flush();

    // The lambda gives TRY a function of its own to return from, so a failure to load the sorted
    // order and a failure while printing arrive in the same result and share the handling below.
    // The order is read now, for the present record count, because the design keeps only the flag.
    auto printed = [&]() -> Result<void> {
        if (p.state.design.sorted_order_flag == SortedOrderFlag::Sorted)
            p.state.design.sorted_order = TRY(folderstore::load_sorted_order(
                sys_.records, p.state.layout.folder_number, p.state.layout.record_count));
        return run_printed_report(p);
    }();
    if (printed) {
        // A destination that draws no PDF (a file, a device, a raw queue) placed no labels.
        if (sheet && sheet->last_job->sheets > 0)
            err_ << program << "labels drawn on " << label_count_text(*sheet) << "\n";
        return design_status::done;
    }
    // What reached the printer before the error is a job of its own, ended here as the
    // interactive program ends it.
    sys_.close_all();
    PrintFailure failure = print_failure(printed.error());
    // A printer wait ended by a termination signal: the host says why the report stopped.
    if (sys_.console.stop_requested()) return failure.status;
    err_ << program << "printing " << source.label << " stopped: " << failure.message;
    if (printed.error() == DosError::BadRecordNumber)
        err_ << "; its sorted order does not cover its records: sort it again with orvexdb sort " << folder << " FIELD";
    // Asked only after close_all has ended the job. The test for an empty list also meets the
    // precondition of kept_job_text.
    if (auto kept = sys_.printer.kept_job(); !kept.empty()) err_ << "; " << kept_job_text(kept);
    err_ << "\n";
    err_.flush();
    return failure.status;
}

int Commands::print_last() {
    int status = 0;
    auto last = find_last(status);
    if (!last) return status;
    auto kept = read(last->source, status);
    if (!kept) return status;
    // Folders renamed since could give this file's name to another folder.
    if (kept->folder.number != last->layout.folder_number || kept->folder.data_file_name != last->layout.data_file_name)
        return refuse("the design " + last->source.label + " was kept for folder " +
                      std::to_string(kept->folder.number) + " (" + shown(kept->folder.folder_name()) +
                      "), and the current folder is folder " + std::to_string(last->layout.folder_number) + " (" +
                      shown(last->layout.folder_name()) + "); nothing was printed");
    // The source is a separate member of last, so it stays valid when the layout is moved out.
    return print_on(*kept, std::move(last->layout), last->source);
}

int Commands::print(const std::string& file) {
    DesignSource source;
    // A word that passes as a design name is looked up among the kept designs alone, even if a
    // host file of that name exists. If it cannot be resolved, the path stays empty and the check
    // below refuses it.
    if (is_design_name(file)) {
        auto path = sys_.files.resolve(named_design_file(file));
        source = {path ? *path : std::filesystem::path(), upper_ascii(file)};
    } else {
        source = {std::filesystem::path(file), shown(file)};
        // A file name as --list shows it ("SALES.LAST") is also found in REPORTS.
        std::error_code ec;
        // The path as given wins; REPORTS is tried only when nothing exists there and the text has
        // no slash. The label keeps what was typed even when the file was found in REPORTS.
        if (!std::filesystem::exists(source.path, ec) && file.find('/') == std::string::npos)
            if (auto kept = sys_.files.resolve(std::string(designs_directory) + "\\" + file))
                if (std::filesystem::is_regular_file(*kept, ec)) source.path = *kept;
    }
    std::error_code ec;
    if (source.path.empty() || !std::filesystem::is_regular_file(source.path, ec))
        return refuse("no design " + source.label + " is kept" +
                      (is_design_name(file) ? " (see reportgen --list)" : std::string()));
    int status = 0;
    auto kept = read(source, status);
    if (!kept) return status;

    // The folder the design was made on, current or not. Opening a missing data file would
    // read as an empty folder: a folder deleted or renamed since is named as gone.
    const KeptFolder& f = kept->folder;
    if (!sys_.files.exists(f.data_file_name))
        return refuse("the folder " + shown(f.folder_name()) + " of the design " + source.label +
                      " no longer exists; nothing was printed");
    sys_.records.close_all();
    // Loaded by the number and data file name in the design, so the current folder plays no part
    // and is not changed here; print_on then compares the fields.
    auto layout = folderstore::load_folder(sys_.records, f.number, f.data_file_name);
    if (!layout)
        return refuse("the folder " + shown(f.folder_name()) + " of the design " + source.label +
                      " cannot be loaded: " + layout.error().message + "; nothing was printed");
    return print_on(*kept, std::move(*layout), source);
}

int Commands::save_last(const std::string& name) {
    // The name is checked before any file is touched, and a bad one gives the usage status, 2,
    // rather than the refusal status, 1.
    if (!is_design_name(name)) {
        err_ << program << "\"" << shown(name) << "\" cannot name a design: 1 to 8 letters, digits, _ or -\n";
        return design_status::usage;
    }
    int status = 0;
    auto last = find_last(status);
    if (!last) return status;
    // The bytes checked are the bytes kept: a damaged design is not passed on under a new name.
    auto text = read_text(last->source, status);
    if (!text) return status;
    // The parsed design is dropped: parsing serves only as the check, and the text itself is what
    // gets written.
    if (!parse(last->source, *text, status, "nothing was kept")) return status;
    std::string target = named_design_file(name);
    // Must be asked before the write, after which the target exists in either case.
    bool replaces = sys_.files.exists(target);
    if (auto written = write_design_file(sys_.files, target, *text); !written)
        return refuse("the design cannot be kept as " + upper_ascii(name) + " (" +
                      std::string(describe(written.error())) + ")");
    auto path = sys_.files.resolve(target);
    err_ << program << "the last design of folder " << shown(last->layout.folder_name()) << " is kept as "
         << upper_ascii(name) << " (" << (path ? relative(*path) : std::string(target)) << ")"
         << (replaces ? ", in place of the one kept under that name before" : "") << "\n";
    return design_status::done;
}

int Commands::list() {
    auto files = kept_design_files(sys_.files);
    for (const KeptFile& file : files) {
        std::string handle = file.last ? relative(file.path) : shown(file.name);
        std::string line = handle;
        // Pads to column 24 but leaves at least two blanks: a handle of 10 characters is filled to
        // 24, one of 30 to 32.
        line.resize(std::max<size_t>(line.size() + 2, 24), ' ');
        auto text = read_host_text(file.path);
        // A file that cannot be read is turned into a damaged design, so it gets a line like the
        // others. Neither case stops the list or changes the exit status.
        auto kept = text ? read_design(*text)
                         : Result<KeptDesign, DesignRefusal>(
                               fail(DesignRefusal{DesignProblem::Damaged, std::string(describe(text.error()))}));
        if (!kept) {
            line += (kept.error().problem == DesignProblem::UnknownVersion ? "unknown version: " : "damaged: ") +
                    kept.error().message;
        } else {
            line += "folder " + shown(kept->folder.folder_name()) + ", kept " + shown(kept->kept_date) + " " +
                    shown(kept->kept_time) + ": " + design_summary(*kept);
        }
        out_ << line << "\n";
    }
    // Flushed before the test, because a failed write may show only when the buffer is emptied.
    out_.flush();
    if (!out_) {
        err_ << program << "the list cannot be written to standard output\n";
        return design_status::refused;
    }
    std::string where = shown(std::string(designs_directory));
    if (files.empty())
        err_ << program << "no report designs are kept yet (in " << where << ")\n";
    else
        err_ << program << files.size() << (files.size() == 1 ? " report design" : " report designs") << " kept in "
             << where << "\n";
    return design_status::done;
}

}  // namespace

PrintFailure print_failure(DosError error) {
    // Five errors have a status and message of their own, so a script can tell them apart:
    // OutOfPaper gives 5, for example. The rest share status 8, and their message carries the
    // description and error number.
    switch (error) {
    case DosError::DeviceUnavailable: return {design_status::device_unavailable, "Device not available"};
    case DosError::DeviceFault: return {design_status::device_fault, "Please turn on printer"};
    case DosError::OutOfPaper: return {design_status::out_of_paper, "Out of paper"};
    case DosError::DeviceTimeout:
        return {design_status::device_timeout, "the printer did not answer in time (device timeout)"};
    case DosError::BadRecordNumber: return {design_status::resort_folder, "Please resort the folder"};
    default: break;
    }
    std::ostringstream m;
    m << describe(error) << " (error " << number(error) << ")";
    return {design_status::other_error, m.str()};
}

int run_design_command(System& system, const DesignRequest& request, std::ostream& out, std::ostream& err) {
    Commands commands(system, request.labels, out, err);
    switch (request.command) {
    case DesignCommand::PrintLast: return commands.print_last();
    case DesignCommand::Print: return commands.print(request.argument);
    case DesignCommand::SaveLast: return commands.save_last(request.argument);
    case DesignCommand::List: return commands.list();
    }
    // Reached only by a value that is none of the enumerators, as each case above returns.
    return design_status::usage;
}

}  // namespace orvex::reportgen
