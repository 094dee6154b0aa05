#pragma once
// The sheet a job's pages are drawn on, and the one the spooler is asked for. ORVEX_PAPER when
// it is set; else the system's paper setting, read by the rules the host's other text-to-paper
// tools follow (PAPERSIZE, else the first word of the file PAPERCONF names, else of
// /etc/papersize); else Letter. A system setting of a paper the pages are not drawn on (legal,
// a5, ...) is Letter too: only ORVEX_PAPER, the user's own word to us, is refused.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace orvex {

enum class Paper { Letter, A4 };

struct PaperSize {
    double width, height;  // points (1/72 inch)
};
PaperSize paper_size(Paper paper);

// The paper's name as the spooler's media option takes it: "Letter", "A4".
std::string_view media_name(Paper paper);

// "letter" or "a4" in any case; nothing for another word.
std::optional<Paper> paper_named(std::string_view name);

// Where the paper setting comes from; tests name their own.
struct PaperSettings {
    const char* orvex_paper = nullptr;  // ORVEX_PAPER
    const char* papersize = nullptr;    // PAPERSIZE
    const char* paperconf = nullptr;    // PAPERCONF: the file that names the paper
    std::filesystem::path system_file = "/etc/papersize";
};
PaperSettings paper_settings_from_environment();

// The paper, or the one line to say when ORVEX_PAPER names none we draw on.
Result<Paper, std::string> choose_paper(const PaperSettings& settings);

}  // namespace orvex
