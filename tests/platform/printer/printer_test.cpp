// LPT1: the bytes a printer gets, its jobs, its destinations and their faults.

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/time.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/printer/lpt1.h"
#include "platform/printer/print_spooler.h"
#include "platform/printer/printer_files.h"
#include "platform/printer/printer_setting.h"
#include "platform/printer/printer_write.h"
#include "tests/support/fake_printer.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/test_rig.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::CapturingDestination;
using testing::FakePrinter;
using testing::pdf_pages;
using testing::TestRig;

// Opened in binary so that CR, ESC and bytes above 127 compare exactly. A file that is not there
// reads as an empty string, so a check against expected text fails instead of throwing.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sorted because a directory is listed in no set order and the tests pick files by index. With the
// error code given, a directory that does not exist yields an empty list.
std::vector<fs::path> files_in(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Lpt1, LineEndsAndTheLineWidthRule) {
    struct Print {
        std::string bytes;
        LineEnd end;
    };
    // The prints of a case go in order to one fresh printer, and expected is all the bytes of all
    // of them together. In the 50 + 40 case, 30 of the b's fill the line to 80, the line end goes
    // in, and 10 start the next line.
    struct Case {
        const char* what;
        int width;
        std::vector<Print> prints;
        std::string expected;
    } cases[] = {
        {"line end is CR LF", 80, {{"AB", LineEnd::Yes}}, "AB\r\n"},
        {"control codes pass unchanged",
         80,
         {{"\x1b"
           "E\x12",
           LineEnd::Yes},
          {"\x0f", LineEnd::No}},
         "\x1b"
         "E\x12\r\n\x0f"},
        {"the line end goes in at the width, before what follows",
         80,
         {{std::string(80, 'x') + "\x1b"
                                  "E",
           LineEnd::No}},
         std::string(80, 'x') + "\r\n\x1b"
                                "E"},
        {"the count runs across print calls",
         80,
         {{std::string(50, 'a'), LineEnd::No}, {std::string(40, 'b'), LineEnd::Yes}},
         std::string(50, 'a') + std::string(30, 'b') + "\r\n" + std::string(10, 'b') + "\r\n"},
        {"ESC and its command byte take no place",
         80,
         {{"\x1b"
           "F" +
               std::string(79, 'c') + "\x0f",
           LineEnd::Yes}},
         "\x1b"
         "F" +
             std::string(79, 'c') + "\x0f\r\n"},
        {"condensed width",
         132,
         {{std::string(140, 'y'), LineEnd::No}},
         std::string(132, 'y') + "\r\n" + std::string(8, 'y')},
        {"a CR in the text starts a new line count",
         80,
         {{std::string(70, 'a') + "\r\n" + std::string(70, 'b'), LineEnd::No}},
         std::string(70, 'a') + "\r\n" + std::string(70, 'b')},
    };
    for (const auto& c : cases) {
        FakePrinter printer;
        printer.set_line_width(c.width);
        // A refused print ends the test here, since the bytes compared below would then mean
        // nothing.
        for (const auto& p : c.prints) ASSERT_TRUE(printer.print(p.bytes, p.end)) << c.what;
        EXPECT_EQ(printer.bytes(), c.expected) << c.what;
    }
}

TEST(Lpt1, ALineEndIsAddedRightAfterTheWidthThCharacter) {
    // A line that fills the width, then its own line end: that line and an empty one.
    for (int width : {80, 132}) {
        // With width 80, 79 characters get one line end and 80 get two: one added by the width
        // rule as the 80th is printed, one from LineEnd::Yes. The 81st character stands alone on
        // the second line.
        struct Case {
            int length;
            std::string expected;
        } cases[] = {
            {width - 1, std::string(width - 1, 'x') + "\r\n"},
            {width, std::string(width, 'x') + "\r\n\r\n"},
            {width + 1, std::string(width, 'x') + "\r\nx\r\n"},
        };
        for (const auto& c : cases) {
            FakePrinter printer;
            printer.set_line_width(width);
            ASSERT_TRUE(printer.print(std::string(c.length, 'x'), LineEnd::Yes));
            EXPECT_EQ(printer.bytes(), c.expected) << c.length << " characters in width " << width;
        }
    }
}

// The rule one byte at a time, as a printer counts: the reference for long and mixed prints.
struct LineRuleModel {
    // Both column and escape last from one print to the next. The column counts printing
    // characters since the last line end and stays below the width, unless the width was made
    // smaller in between.
    int width = 80, column = 0;
    bool escape = false;
    std::string out;
    void print(std::string_view bytes, LineEnd end) {
        for (char ch : bytes) {
            auto c = static_cast<unsigned char>(ch);
            // The byte after ESC is copied whatever it is and never counted. Even a CR there
            // leaves the column alone, and a second ESC there does not start a new sequence.
            if (escape) {
                escape = false;
            } else if (c < 32 || c == 127) {
                // CR and LF each restart the count by themselves; other control bytes and DEL
                // leave it where it is.
                if (c == '\r' || c == '\n') column = 0;
                if (c == 27) escape = true;
            } else {
                // With 50 characters on the line and the width now 20, the line end goes in before
                // the next character, not after it.
                if (column >= width) out += "\r\n", column = 0;  // the width made smaller
                out += ch;
                // The line end follows the character that fills the line at once, without waiting
                // to see whether more text comes.
                if (++column == width) out += "\r\n", column = 0;
                // The character is already in the output; going on to the shared append below
                // would write it twice.
                continue;
            }
            out += ch;
        }
        // This line end does not pass through the loop, so an ESC that closed the print is still
        // pending and takes the first byte of the next one.
        if (end == LineEnd::Yes) out += "\r\n", column = 0;
    }
};

TEST(Lpt1, LongPrintsFollowTheRuleByteForByte) {
    // Blocks of many lines as a report hands them over, with control bytes, DEL, bytes above
    // 127, ESC at a block's end and width changes between prints; some blocks as lines built
    // to fit.
    const std::string alphabet = std::string("abcdefgh\x80\xff ") + '\0' + "\r\n\x1b\x7f\x0f";
    // A fixed seed gives the same prints on every run, so the call number in a failure message is
    // enough to find the case again. It must not be zero, because shifts and xors would then yield
    // zero for ever.
    std::uint64_t seed = 0x9e3779b97f4a7c15ULL;
    auto next = [&] {
        seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
        return seed;
    };
    FakePrinter printer;
    LineRuleModel model;
    for (int call = 0; call < 400; ++call) {
        // About one call in ten changes the width, mostly to 80 or 132 and otherwise to something
        // from 1 to 140. Printer and model must change together, often in the middle of a line,
        // which is how the model's case of a smaller width is reached.
        if (next() % 10 == 0) {
            int width = next() % 3 == 0 ? 1 + static_cast<int>(next() % 140) : (next() % 2 ? 80 : 132);
            printer.set_line_width(width);
            model.width = width;
        }
        bool plain = next() % 2;  // mostly printing characters, as report lines are
        auto random_bytes = [&](size_t size) {
            std::string bytes;
            for (size_t i = 0; i < size; ++i) {
                std::uint64_t r = next();
                // In a plain block one byte in 40 still comes from the mixed alphabet, so long
                // runs of letters are broken by a control byte now and then. The other blocks draw
                // on the alphabet alone.
                bytes += plain && r % 40 != 0 ? static_cast<char>('A' + r % 26) : alphabet[r % alphabet.size()];
            }
            return bytes;
        };
        if (next() % 3 == 0) {
            // Lines as the report builds them, each ended by CR LF, with their longest length:
            // short ones leave the rule nothing to do, the others must still meet it.
            std::string lines;
            std::vector<ByteSpan> unfitted;
            // Between 1 and 30 lines go into one call, since n counts down to and including 0.
            for (int n = static_cast<int>(next() % 30); n >= 0; --n) {
                // Lengths run from 0 to width + 1, so lines just below, at and just above the
                // limit all turn up. At width 80 that is 0 to 81.
                std::string line = random_bytes(next() % static_cast<size_t>(model.width + 2));
                // A line as long as the width is listed too, because its last character already
                // draws an added line end. The length is in bytes, control bytes included, so it
                // can exceed the printing characters but never fall short of them. The span must
                // be taken before the line is appended: it starts at the present end of the block
                // and stops just past the line's CR LF.
                if (line.size() >= static_cast<size_t>(model.width))
                    unfitted.push_back({lines.size(), lines.size() + line.size() + 2});
                lines += line + "\r\n";
            }
            // The spans are worked out from each line alone. They say nothing of a column or a
            // pending ESC left by an earlier print, and the output must match the model all the
            // same.
            ASSERT_TRUE(printer.print_fitted(lines, unfitted));
            // The lines carry their own CR LF, so the model adds none.
            model.print(lines, LineEnd::No);
            ASSERT_EQ(printer.bytes(), model.out)
                << "call " << call << ", " << unfitted.size() << " lines that do not fit";
            continue;
        }
        std::string bytes = random_bytes(next() % 600);
        LineEnd end = next() % 2 ? LineEnd::Yes : LineEnd::No;
        ASSERT_TRUE(printer.print(bytes, end));
        model.print(bytes, end);
        // All output since the first call is compared, and the loop stops at the first difference;
        // going on would repeat that difference in every later call.
        ASSERT_EQ(printer.bytes(), model.out) << "call " << call;
    }
}

TEST(Lpt1, JobsBeginWithTheFirstByteAndEndAtEndJob) {
    FakePrinter printer;
    ASSERT_TRUE(printer.end_job());  // idle: no job
    EXPECT_TRUE(printer.jobs().empty());
    ASSERT_TRUE(printer.print("", LineEnd::No));  // nothing printed: still idle
    EXPECT_FALSE(printer.job_open());
    ASSERT_TRUE(printer.print("one", LineEnd::Yes));
    ASSERT_TRUE(printer.print("two", LineEnd::Yes));
    EXPECT_TRUE(printer.job_open());
    ASSERT_TRUE(printer.end_job());
    ASSERT_TRUE(printer.print("three", LineEnd::No));
    ASSERT_TRUE(printer.end_job());
    // Two prints before the first end_job form one job, and the two calls that had nothing to end
    // or print left no empty job in the list.
    EXPECT_EQ(printer.jobs(), (std::vector<std::string>{"one\r\ntwo\r\n", "three"}));
}

TEST(Lpt1, FaultSurfacesAtThePrintCallAndTheJobIsKept) {
    // Declared outside the block so that they outlive the Lpt1, which still ends its job while it
    // is being destroyed.
    CapturingDestination destination, rescue;
    {
        Lpt1 lpt1(destination, &rescue);
        ASSERT_TRUE(lpt1.print("page 1", LineEnd::Yes));
        // Three more bytes are accepted and then the fault comes: "pag" of "page 2" gets through.
        // The rescue is given the whole print from its first byte, not just the rest, so no line
        // is kept in halves.
        destination.fail_with(DosError::OutOfPaper, 3);
        auto r = lpt1.print("page 2", LineEnd::Yes);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error(), DosError::OutOfPaper);
        EXPECT_EQ(destination.bytes(), "page 1\r\npag");  // what the printer took before it ran out
        EXPECT_EQ(rescue.bytes(), "page 2\r\n");          // what the printer did not take, kept at once
        destination.recover();
        // Although the destination works again, the rest of this job goes to the rescue as well,
        // which keeps its pages together and in order.
        ASSERT_TRUE(lpt1.print("page 3", LineEnd::Yes));
        // The program ends without ending the job: the printer does it on its way out.
    }
    EXPECT_EQ(rescue.jobs(), std::vector<std::string>{"page 2\r\npage 3\r\n"});
}

TEST(PrinterDestinations, JobDirectoryWritesEachJobAndItsPdfToNewFiles) {
    TestRig rig;
    fs::path dir = rig.data_dir() / "PRINTER";  // missing: created at the first job
    // The rig's clock gives both jobs the same time stamp, so only the number at the end of the
    // name tells them apart.
    JobDirectory destination(dir, rig.clock());
    Lpt1 lpt1(destination);
    ASSERT_TRUE(
        lpt1.print("\x1b"
                   "E\x12",
                   LineEnd::Yes));
    ASSERT_TRUE(lpt1.end_job());
    ASSERT_TRUE(lpt1.print("second", LineEnd::No));
    ASSERT_TRUE(lpt1.end_job());
    auto files = files_in(dir);
    std::vector<std::string> names;
    for (auto& f : files) names.push_back(f.filename().string());
    EXPECT_EQ(names,
              (std::vector<std::string>{"JOB-19910615-120000-1.PDF",
                                        "JOB-19910615-120000-1.PRN",
                                        "JOB-19910615-120000-2.PDF",
                                        "JOB-19910615-120000-2.PRN"}));
    // In sorted order each job's PDF comes before its PRN: 1 and 3 are the raw files, 2 is the
    // second job's PDF.
    EXPECT_EQ(slurp(files[1]),
              "\x1b"
              "E\x12\r\n");
    EXPECT_EQ(slurp(files[3]), "second");
    EXPECT_EQ(pdf_pages(files[2]).at(0).at(0), "second");
}

TEST(PrinterDestinations, PdfOnlyAndJobsCutShort) {
    TestRig rig;
    fs::path dir = rig.data_dir() / "PDFS";
    // A name left by an earlier run's job cut short is not taken again.
    fs::create_directories(dir);
    // The earlier file is a PRN and this destination writes only PDFs, yet number 1 counts as
    // used. A job number belongs to all names built on it, whatever their ending or PARTIAL mark.
    std::ofstream(dir / "JOB-19910615-120000-1-PARTIAL.PRN") << "earlier";
    JobDirectory destination(dir, rig.clock(), JobFormats{.raw = false, .pdf = true});
    Lpt1 lpt1(destination);
    ASSERT_TRUE(lpt1.print("Page 1", LineEnd::Yes));
    lpt1.cut_short();  // stopped before its end
    // Ending a job that was cut short is no error; it shows in the file name alone. The mark is
    // gone for the next job, which gets number 3 without PARTIAL.
    ASSERT_TRUE(lpt1.end_job());
    ASSERT_TRUE(lpt1.print("whole", LineEnd::Yes));
    ASSERT_TRUE(lpt1.end_job());
    std::vector<std::string> names;
    for (auto& f : files_in(dir)) names.push_back(f.filename().string());
    EXPECT_EQ(
        names,
        (std::vector<std::string>{
            "JOB-19910615-120000-1-PARTIAL.PRN", "JOB-19910615-120000-2-PARTIAL.PDF", "JOB-19910615-120000-3.PDF"}));
    EXPECT_EQ(slurp(dir / "JOB-19910615-120000-1-PARTIAL.PRN"), "earlier");
    EXPECT_EQ(pdf_pages(dir / "JOB-19910615-120000-3.PDF").at(0).at(0), "whole");
}

TEST(PrinterDestinations, UnwritableDirectoryIsDeviceUnavailable) {
    TestRig rig;
    // A plain file in the middle of the path makes creating the directory fail for every user,
    // which permission bits would not do for root.
    rig.write_file("PLAIN", "a file, not a directory");
    JobDirectory destination(rig.data_dir() / "PLAIN" / "PRINTER", rig.clock());
    Lpt1 lpt1(destination);
    // Setting up the destination reports nothing; the fault appears at the first print, when the
    // job is begun.
    EXPECT_EQ(lpt1.print("x", LineEnd::Yes).error(), DosError::DeviceUnavailable);
}

TEST(PrinterDestinations, AppendFileKeepsEveryJob) {
    TestRig rig;
    rig.write_file("LPT.TXT", "before|");
    // Text already in the file stays, and the jobs follow it with nothing put between them.
    AppendFile destination(rig.data_dir() / "LPT.TXT");
    Lpt1 lpt1(destination);
    ASSERT_TRUE(lpt1.print("a", LineEnd::Yes));
    ASSERT_TRUE(lpt1.end_job());
    ASSERT_TRUE(lpt1.print("b", LineEnd::Yes));
    ASSERT_TRUE(lpt1.end_job());
    EXPECT_EQ(rig.read_file("LPT.TXT"), "before|a\r\nb\r\n");
}

TEST(PrinterDestinations, DeviceFaults) {
    TestRig rig;
    fs::path fifo = rig.data_dir() / "lp0";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    {  // a full device is out of paper, at the print call; the job is kept
        PrinterDevice full("/dev/full");
        JobDirectory rescue(rig.data_dir() / "PRINTER", rig.clock());
        Lpt1 lpt1(full, &rescue);
        EXPECT_EQ(lpt1.print("report line", LineEnd::Yes).error(), DosError::OutOfPaper);
        auto kept = files_in(rig.data_dir() / "PRINTER");
        ASSERT_EQ(kept.size(), 2u);  // at once: the raw job and its PDF
        EXPECT_EQ(slurp(kept[1]), "report line\r\n");
        EXPECT_EQ(lpt1.print("next", LineEnd::Yes).error(), DosError::OutOfPaper);
        EXPECT_EQ(lpt1.end_job(), Result<void>{});
        // What the device did not take is named so: the program did not say it stopped short.
        fs::path prn = rig.data_dir() / "PRINTER" / "JOB-19910615-120000-1-UNDELIVERED.PRN";
        EXPECT_EQ(slurp(prn), "report line\r\nnext\r\n");
        EXPECT_EQ(lpt1.kept_job(),
                  (std::vector<fs::path>{prn, prn.parent_path() / "JOB-19910615-120000-1-UNDELIVERED.PDF"}));
        auto page = pdf_pages(rig.data_dir() / "PRINTER" / "JOB-19910615-120000-1-UNDELIVERED.PDF").at(0);
        EXPECT_EQ(page[0], "report line");
        EXPECT_EQ(page[1], "next");
    }
    {  // nobody at the other end
        PrinterDevice absent(fifo);
        EXPECT_EQ(absent.begin_job().error(), DosError::DeviceUnavailable);
        PrinterDevice missing(rig.data_dir() / "no-such-device");
        EXPECT_EQ(missing.begin_job().error(), DosError::DeviceUnavailable);
    }
    {  // a device that accepts nothing: a time-out (short here, 10 s for real)
        int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        PrinterDevice stuck(fifo, std::chrono::milliseconds(50));
        ASSERT_TRUE(stuck.begin_job());
        EXPECT_EQ(stuck.write(std::string(1 << 20, 'x')).error(), DosError::DeviceTimeout);
        ::close(reader);  // and one that went away: device fault, no SIGPIPE
        EXPECT_EQ(stuck.write("more").error(), DosError::DeviceFault);
        EXPECT_TRUE(stuck.end_job());
    }
}

TEST(PrinterDestinations, AppendFileOnAFifoWithoutAReaderTimesOut) {
    TestRig rig;
    fs::path fifo = rig.data_dir() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The same FIFO without a reader is a time-out here, where PrinterDevice calls it unavailable.
    AppendFile nobody(fifo, std::chrono::milliseconds(100));
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(nobody.begin_job().error(), DosError::DeviceTimeout);  // not blocked in open()
    // The bound is wide so that a slow machine passes, while a blocked open would never come back
    // at all.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));

    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    AppendFile read(fifo, std::chrono::milliseconds(100));
    ASSERT_TRUE(read.begin_job());
    ASSERT_TRUE(read.write("to the reader"));
    ASSERT_TRUE(read.end_job());
    char got[32] = {};
    // "to the reader" is 13 bytes. They wait in the pipe after the job's end because the reader is
    // still open.
    EXPECT_EQ(::read(reader, got, sizeof got), 13);
    ::close(reader);
}

TEST(PrinterSetting, ADirectoryThatCannotBeWrittenKeepsTheJobInTheUsersStateDirectory) {
    TestRig rig;
    rig.write_file("PLAIN", "a file, not a directory");
    fs::path state = rig.root_dir() / "state";
    const fs::path kept = state / "orvex" / "PRINTER";
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    {
        auto printer = printer_from_setting("dir:PLAIN/PRINTER", rig.data_dir(), rig.clock());
        ASSERT_TRUE(printer);
        // A whole job is named for where it was kept and why, not as one cut short ...
        EXPECT_EQ(printer->lpt1->print("report", LineEnd::Yes).error(), DosError::DeviceUnavailable);
        ASSERT_TRUE(printer->lpt1->end_job());
        EXPECT_EQ(printer->lpt1->kept_job(),
                  (std::vector<fs::path>{kept / "JOB-19910615-120000-1-UNDELIVERED.PRN",
                                         kept / "JOB-19910615-120000-1-UNDELIVERED.PDF"}));
        // ... and one the program stopped before its end says that too.
        EXPECT_FALSE(printer->lpt1->print("half a report", LineEnd::Yes));
        printer->lpt1->cut_short();
        ASSERT_TRUE(printer->lpt1->end_job());
    }
    ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(slurp(kept / "JOB-19910615-120000-1-UNDELIVERED.PRN"), "report\r\n");
    EXPECT_EQ(slurp(kept / "JOB-19910615-120000-2-PARTIAL-UNDELIVERED.PRN"), "half a report\r\n");
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    if (!home.empty()) { EXPECT_EQ(user_state_printer_directory(), fs::path(home) / ".local/state/orvex/PRINTER"); }
}

class SpoolerTest : public ::testing::Test {
protected:
    void SetUp() override {
        script = rig.data_dir() / "fake-lp";
        std::ofstream(script) << "#!/bin/sh\n"
                                 "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/ARGS\"\n"
                                 "cat > \"$(dirname \"$0\")/SPOOLED\"\n"
                                 "echo request id is fake-1\n"
                                 "[ -n \"$FAKE_LP_SLEEP\" ] && exec sleep \"$FAKE_LP_SLEEP\"\n"
                                 "[ \"${FAKE_LP_EXIT:-0}\" != 0 ] && echo lp: printer is not accepting jobs >&2\n"
                                 "exit ${FAKE_LP_EXIT:-0}\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    void TearDown() override {
        ::unsetenv("FAKE_LP_EXIT");
        ::unsetenv("FAKE_LP_SLEEP");
    }
    fs::path spool() const { return rig.data_dir() / "PRINTER"; }
    std::vector<std::string> spooled_names() const {
        std::vector<std::string> names;
        for (auto& f : files_in(spool())) names.push_back(f.filename().string());
        return names;
    }
    TestRig rig;
    fs::path script;
};

TEST_F(SpoolerTest, HandsThePdfToTheSpoolerWithoutAShellWithItsTitleAndPaper) {
    PrintSpooler spooler(spool(), rig.clock(), SpoolerInput::Pdf, "office;rm -rf x", script.string(), Paper::A4);
    Lpt1 lpt1(spooler);
    // A heading is the user's text: its control bytes reach no queue listing.
    lpt1.name_job(" Quarterly\x1b]0;x\x07Sales\x81 Total ");
    ASSERT_TRUE(
        lpt1.print("\x0f"
                   "body",
                   LineEnd::Yes));
    EXPECT_FALSE(rig.exists("SPOOLED"));  // handed over at the job's end, whole
    ASSERT_TRUE(lpt1.end_job());
    EXPECT_TRUE(rig.read_file("SPOOLED").starts_with("%PDF-"));
    EXPECT_EQ(pdf_pages(rig.data_dir() / "SPOOLED").at(0).at(0), "body");
    // One argument each, no shell.
    EXPECT_EQ(rig.read_file("ARGS"),
              "-d\noffice;rm -rf x\n-t\nJOB-19910615-120000-1 Quarterly ]0;x Salesü Total\n-o\nmedia=A4\n");
    EXPECT_TRUE(spooled_names().empty());  // taken by the spooler: nothing left behind

    // The next job has a name of its own; without a heading it is the job's name alone.
    ASSERT_TRUE(lpt1.print("next", LineEnd::Yes));
    ASSERT_TRUE(lpt1.end_job());
    EXPECT_EQ(rig.read_file("ARGS"), "-d\noffice;rm -rf x\n-t\nJOB-19910615-120000-1\n-o\nmedia=A4\n");
}

TEST_F(SpoolerTest, RawQueueGetsTheBytesAsTheProgramSentThem) {
    for (const char* queue : {"", "dots"}) {
        PrintSpooler spooler(spool(), rig.clock(), SpoolerInput::Raw, queue, script.string());
        Lpt1 lpt1(spooler);
        ASSERT_TRUE(
            lpt1.print("\x1b"
                       "E\x12"
                       "raw\xDB",
                       LineEnd::Yes));
        ASSERT_TRUE(lpt1.end_job());
        EXPECT_EQ(rig.read_file("SPOOLED"),
                  "\x1b"
                  "E\x12"
                  "raw\xDB\r\n");
        // Raw bytes are drawn on no sheet: no paper is asked for.
        EXPECT_EQ(rig.read_file("ARGS"),
                  std::string(*queue ? "-d\ndots\n" : "") + "-t\nJOB-19910615-120000-1\n-o\nraw\n");
    }
}

TEST_F(SpoolerTest, RefusedJobIsDeviceUnavailableAndStaysWholeInPrinter) {
    ::setenv("FAKE_LP_EXIT", "1", 1);
    JobDirectory rescue(spool(), rig.clock());
    PrintSpooler spooler(spool(), rig.clock(), SpoolerInput::Pdf, {}, script.string());
    Lpt1 lpt1(spooler, &rescue);
    ASSERT_TRUE(lpt1.print("kept", LineEnd::Yes));
    EXPECT_EQ(lpt1.end_job().error(), DosError::DeviceUnavailable);
    EXPECT_EQ(spooled_names(),
              (std::vector<std::string>{
                  "JOB-19910615-120000-1-UNDELIVERED.PDF", "JOB-19910615-120000-1-UNDELIVERED.PRN", "lp.log"}));
    EXPECT_EQ(slurp(spool() / "JOB-19910615-120000-1-UNDELIVERED.PRN"), "kept\r\n");
    EXPECT_EQ(lpt1.kept_job().size(), 2u);
    EXPECT_EQ(slurp(spool() / "lp.log"), "lp: printer is not accepting jobs\n");  // its own words, kept
}

TEST_F(SpoolerTest, SpoolerThatNeverEndsTimesOutIsKilledAndTheJobIsKept) {
    ::setenv("FAKE_LP_SLEEP", "30", 1);
    PrintSpooler spooler(
        spool(), rig.clock(), SpoolerInput::Pdf, {}, script.string(), Paper::Letter, std::chrono::milliseconds(200));
    Lpt1 lpt1(spooler);
    ASSERT_TRUE(lpt1.print("stuck", LineEnd::Yes));
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(lpt1.end_job().error(), DosError::DeviceTimeout);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_EQ(slurp(spool() / "JOB-19910615-120000-1-UNDELIVERED.PRN"), "stuck\r\n");

    // A termination signal while it runs: given up at once, the job kept too.
    PrintSpooler stopped(spool(),
                         rig.clock(),
                         SpoolerInput::Pdf,
                         {},
                         script.string(),
                         Paper::Letter,
                         PrinterWait(printer_write_timeout, [] { return true; }));
    Lpt1 second(stopped);
    ASSERT_TRUE(second.print("stopped", LineEnd::Yes));
    started = std::chrono::steady_clock::now();
    EXPECT_EQ(second.end_job().error(), DosError::DeviceTimeout);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(slurp(spool() / "JOB-19910615-120000-2-UNDELIVERED.PRN"), "stopped\r\n");
}

TEST_F(SpoolerTest, TheJobIsSpooledToAFileAsItIsMade) {
    PrintSpooler spooler(spool(), rig.clock(), SpoolerInput::Pdf, {}, script.string());
    Lpt1 lpt1(spooler);
    // One MiB without a line end, so the width rule keeps adding its own. At 80 columns that is
    // 13107 times CR LF, or 26214 bytes, which is why the file can be larger than the block before
    // the job has ended.
    std::string block(1 << 20, 'x');
    ASSERT_TRUE(lpt1.print(block, LineEnd::Yes));
    // Not held in memory for the job's end: the bytes are in the spool file already.
    EXPECT_GT(fs::file_size(spool() / "JOB-19910615-120000-1.PRN"), block.size());
    ASSERT_TRUE(lpt1.end_job());
    EXPECT_TRUE(spooled_names().empty());
}

TEST_F(SpoolerTest, MissingSpoolerIsFoundBeforeTheFirstByteAndTheJobIsKeptAsUndelivered) {
    JobDirectory rescue(spool(), rig.clock());
    PrintSpooler missing(spool(), rig.clock(), SpoolerInput::Pdf, {}, (rig.data_dir() / "no-lp").string());
    Lpt1 lpt1(missing, &rescue);
    EXPECT_EQ(lpt1.print("first", LineEnd::Yes).error(), DosError::DeviceUnavailable);  // at once
    ASSERT_TRUE(lpt1.end_job());
    EXPECT_EQ(
        spooled_names(),
        (std::vector<std::string>{"JOB-19910615-120000-1-UNDELIVERED.PDF", "JOB-19910615-120000-1-UNDELIVERED.PRN"}));
    EXPECT_EQ(slurp(spool() / "JOB-19910615-120000-1-UNDELIVERED.PRN"), "first\r\n");
}

// Signals every 10 ms for a second, as window resizes or a timer might come, counted; the
// timer stops by itself so that a wait that never ends under them still ends.
volatile std::sig_atomic_t ticks = 0;
extern "C" void count_tick(int) {
    ticks = ticks + 1;
    if (ticks == 100) {
        itimerval off{};
        ::setitimer(ITIMER_REAL, &off, nullptr);
    }
}

class SignalStream {
public:
    SignalStream() {
        struct sigaction action {};
        action.sa_handler = count_tick;  // no SA_RESTART: a wait is interrupted, as by SIGWINCH
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGALRM, &action, &before_);
        ticks = 0;
        itimerval every{{0, 10'000}, {0, 10'000}};
        ::setitimer(ITIMER_REAL, &every, nullptr);
    }
    ~SignalStream() {
        itimerval off{};
        ::setitimer(ITIMER_REAL, &off, nullptr);
        ::sigaction(SIGALRM, &before_, nullptr);
    }

private:
    struct sigaction before_ {};
};

// A FIFO whose reader never reads: a printer that has stopped taking bytes.
struct StalledPrinter {
    explicit StalledPrinter(const fs::path& fifo) {
        ::mkfifo(fifo.c_str(), 0600);
        reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    }
    ~StalledPrinter() {
        ::close(writer);
        ::close(reader);
    }
    int reader = -1, writer = -1;
};

TEST(PrinterWrite, AStalledPrinterTimesOutFromTheStartOfTheWaitAndAStopEndsItAtOnce) {
    TestRig rig;
    const std::string page(1 << 20, 'x');  // more than the FIFO holds
    {                                      // signals all through the wait do not put the time-out off
        StalledPrinter printer(rig.data_dir() / "lp0");
        ASSERT_GE(printer.writer, 0);
        SignalStream signals;
        auto r = write_printer_bytes(printer.writer, page, PrinterWait(std::chrono::milliseconds(100)));
        const int seen = ticks;
        EXPECT_EQ(r.error(), DosError::DeviceTimeout);
        EXPECT_LT(seen, 100) << "the time-out waited for the signals to end";
    }
    {  // the program told to end: the wait ends at the next look, long before the time-out
        StalledPrinter printer(rig.data_dir() / "lp1");
        SignalStream signals;
        auto r = write_printer_bytes(
            printer.writer, page, PrinterWait(printer_write_timeout, [] { return ticks >= 3; }));
        const int seen = ticks;
        EXPECT_EQ(r.error(), DosError::DeviceTimeout);
        EXPECT_LT(seen, 100);
        // Only a wait is cut short: what the device takes at once still goes after a stop.
        char drained[65536];
        while (::read(printer.reader, drained, sizeof drained) > 0) {}
        EXPECT_TRUE(
            write_printer_bytes(printer.writer, "the rest", PrinterWait(printer_write_timeout, [] { return true; })));
    }
}

TEST_F(SpoolerTest, ASpoolerEndedForTheTimeOutEndsWithEverythingItStarted) {
    // A wrapper `lp` whose own child keeps the FIFO open as long as it lives.
    const fs::path fifo = rig.data_dir() / "HELD", child = rig.data_dir() / "CHILD";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    int held = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(held, 0);
    std::ofstream(script) << "#!/bin/sh\n"
                             "cat > /dev/null\n"
                             "dir=$(dirname \"$0\")\n"
                             "sh -c 'echo $$ > \"$0/CHILD.new\"; mv \"$0/CHILD.new\" \"$0/CHILD\"; exec sleep 30' "
                             "\"$dir\" > \"$dir/HELD\" &\n"
                             "wait\n";
    // Given up once the child runs, as the time-out would give it up.
    PrintSpooler spooler(spool(),
                         rig.clock(),
                         SpoolerInput::Pdf,
                         {},
                         script.string(),
                         Paper::Letter,
                         PrinterWait(printer_write_timeout, [&] { return fs::exists(child); }));
    Lpt1 lpt1(spooler);
    ASSERT_TRUE(lpt1.print("stuck", LineEnd::Yes));
    EXPECT_EQ(lpt1.end_job().error(), DosError::DeviceTimeout);
    ASSERT_TRUE(fs::exists(child));
    // The child's end closes the FIFO: the reader sees its hang-up (not the 30 s of sleep).
    pollfd p{held, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 20'000), 1);
    EXPECT_TRUE(p.revents & POLLHUP);
    ::close(held);
}

TEST(PrinterSetting, FormsAndDefault) {
    TestRig rig;
    {
        auto printer = printer_from_setting(nullptr, rig.data_dir(), rig.clock());
        ASSERT_TRUE(printer);
        ASSERT_TRUE(printer->lpt1->print("x", LineEnd::No));
        ASSERT_TRUE(printer->lpt1->end_job());
        EXPECT_EQ(files_in(rig.data_dir() / "PRINTER").size(), 2u);  // dir:PRINTER by default
    }
    {
        auto printer = printer_from_setting("file:out.prn", rig.data_dir(), rig.clock());
        ASSERT_TRUE(printer);
        ASSERT_TRUE(printer->lpt1->print("y", LineEnd::No));
    }  // program end writes the job
    EXPECT_EQ(rig.read_file("out.prn"), "y");
    for (const char* ok : {"dev:/dev/null", "lp", "lp:queue", "lp-raw", "lp-raw:dots", "dir:/tmp/x", "pdf:PDFS"})
        EXPECT_TRUE(printer_from_setting(ok, rig.data_dir(), rig.clock())) << ok;
    for (const char* bad : {"dir:", "LPT1", "lp:", "file", "pdf:", "lp-raw:", "lpraw"}) {
        auto printer = printer_from_setting(bad, rig.data_dir(), rig.clock());
        ASSERT_FALSE(printer) << bad;
        EXPECT_NE(printer.error().find("ORVEX_PRINTER"), std::string::npos);
    }
}

}  // namespace
}  // namespace orvex
