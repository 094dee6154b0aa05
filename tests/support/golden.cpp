/*
 * Turns a screen into text and compares it, byte for byte, with a stored picture. Under the update
 * variable the picture is written instead and the check succeeds without comparing. The text
 * helpers convert cells from code page 437 to UTF-8 for checks on part of a screen.
 */
#include "tests/support/golden.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/text/cp437.h"
#include "platform/console/headless_console.h"

namespace orvex::testing {
namespace {

// A final newline adds no empty line here, so texts that differ in that alone give equal lists.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

::testing::AssertionResult matches_golden(const Screen& screen, std::string_view name) {
    std::filesystem::path file = std::filesystem::path(ORVEX_GOLDEN_DIR) / (std::string(name) + ".txt");
    std::string actual = screen_picture(screen);
    const char* update = std::getenv("ORVEX_UPDATE_GOLDEN");
    if (update && std::string_view(update) == "1") {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << actual;
        return ::testing::AssertionSuccess() << "rewrote " << file;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return ::testing::AssertionFailure()
               << "no golden screen " << file << " (run with ORVEX_UPDATE_GOLDEN=1 to write it)\n"
               << actual;
    std::stringstream expected;
    expected << in.rdbuf();
    if (expected.str() == actual) return ::testing::AssertionSuccess();
    auto want = lines_of(expected.str()), got = lines_of(actual);
    auto failure = ::testing::AssertionFailure();
    failure << "screen differs from " << file << "\n";
    // Runs to the longer of the two, with "" for a missing line, so lines lost or added at the end
    // are reported too.
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        std::string w = i < want.size() ? want[i] : "", g = i < got.size() ? got[i] : "";
        if (w != g) failure << "line " << (i + 1) << "\n  expected " << w << "\n  actual   " << g << "\n";
    }
    failure << "whole screen:\n" << actual;
    return failure;
}

std::string text_at(const Screen& screen, int row, int column, int length) {
    std::string out;
    // Columns count from 1, and a run past the right edge stops there, giving fewer than length
    // cells.
    for (int c = column; c < column + length && c <= Screen::columns; ++c)
        append_utf8(out, cp437_to_unicode(screen.at(row, c).ch));
    return out;
}

std::string row_text(const Screen& screen, int row) { return text_at(screen, row, 1, Screen::columns); }

}  // namespace orvex::testing
