#include "platform/printer/paper.h"

#include <cstdlib>
#include <fstream>
#include <strings.h>

namespace orvex {

PaperSize paper_size(Paper paper) {
    // A4 is 210 x 297 mm.
    return paper == Paper::A4 ? PaperSize{210 / 25.4 * 72, 297 / 25.4 * 72} : PaperSize{612, 792};
}

std::string_view media_name(Paper paper) { return paper == Paper::A4 ? "A4" : "Letter"; }

std::optional<Paper> paper_named(std::string_view name) {
    auto is = [&](std::string_view word) {
        return name.size() == word.size() && strncasecmp(name.data(), word.data(), word.size()) == 0;
    };
    if (is("letter")) return Paper::Letter;
    if (is("a4")) return Paper::A4;
    return std::nullopt;
}

PaperSettings paper_settings_from_environment() {
    return {std::getenv("ORVEX_PAPER"), std::getenv("PAPERSIZE"), std::getenv("PAPERCONF")};
}

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The first word of a paper file: blank lines and lines that begin with "#" are passed over.
std::string paper_file_word(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    // A paper file is a line or two; a long one is not a paper file, and is not read whole.
    for (int lines = 0; lines < 100 && std::getline(in, line); ++lines) {
        size_t start = 0;
        while (start < line.size() && is_blank(line[start])) ++start;
        if (start == line.size() || line[start] == '#') continue;
        size_t end = start;
        while (end < line.size() && !is_blank(line[end])) ++end;
        return line.substr(start, end - start);
    }
    return {};
}

std::string system_paper_word(const PaperSettings& settings) {
    if (settings.papersize && *settings.papersize) return settings.papersize;
    if (settings.paperconf && *settings.paperconf) return paper_file_word(settings.paperconf);
    return paper_file_word(settings.system_file);
}

}  // namespace

Result<Paper, std::string> choose_paper(const PaperSettings& settings) {
    if (settings.orvex_paper && *settings.orvex_paper) {
        if (auto paper = paper_named(settings.orvex_paper)) return *paper;
        return fail("ORVEX_PAPER=\"" + std::string(settings.orvex_paper) + "\" is not letter or a4");
    }
    return paper_named(system_paper_word(settings)).value_or(Paper::Letter);
}

}  // namespace orvex
