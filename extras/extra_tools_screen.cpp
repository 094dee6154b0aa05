#include "extras/extra_tools_screen.h"

#include <vector>

#include "platform/console/drawing.h"
#include "folderstore/folder_layout.h"
#include "platform/text/cp437.h"
#include "platform/numbers/number_format.h"

namespace orvex::extras {

// On failure only problem is filled and the value fields stay empty; draw_information_box tests
// problem to choose what to show. With records of 100 bytes, a file of 1000 bytes shows 1000 / 100
// - 1 = 9 records, and one of 1050 bytes shows 10.5 - 1 = 9.5.
FolderInfo load_folder_info(RecordFiles& records) {
    FolderInfo info;
    auto layout = folderstore::load_current_folder(records);
    if (!layout) {
        info.problem = layout.error().message;
        return info;
    }
    // Asks for the length by file number, so it relies on load_current_folder having left the data
    // file open.
    auto length = records.length(folderstore::file_number::data);
    if (!length) {
        info.problem = "Cannot read " + layout->short_data_file_name() + ": " + std::string(describe(length.error()));
        return info;
    }
    info.folder_name = layout->folder_name();
    info.drive = layout->data_file_name.substr(0, 1);
    const std::int64_t record_length = layout->record_length;
    // N counts the header record and is not rounded: a file that is not a whole number of
    // records shows a fraction. Whole counts are written exactly, at any size.
    if (*length % record_length == 0)
        info.records = format_number(*length / record_length - 1);
    else
        info.records = format_number(static_cast<double>(*length) / static_cast<double>(record_length) - 1.0);
    info.total_bytes = format_number(*length);
    return info;
}

namespace {

void draw_menu_box(Console& c) {
    c.set_colours(Colour::White, Colour::Black);
    write_at(c, 1, 16, glyph::BoxVertical + std::string("  EXTRA MENU  ") + glyph::BoxVertical);
    c.set_colours(Colour::Black, Colour::Blue);
    write_char(c, glyph::MediumShade);

    draw_shadowed_box(c, {.top = 2, .left = 5, .inner_width = 37, .height = 17, .shadow_left = 8});

    struct MenuLine {
        int row;
        const char* number;
        const char* text;
    };
    static constexpr MenuLine lines[] = {
        {4, "1. ", "Amortization program"},
        {6, "2. ", "Delete Records & Global update"},
        {8, "3. ", "Rename & Delete folders"},
        {10, "4. ", "Change field names"},
        {12, "5. ", "Jump to DOS"},
        {14, "6. ", "Program switcher"},
        {16, "7. ", "Main "},
    };
    for (const auto& line : lines) {
        c.set_colours(Colour::White, Colour::Black);
        write_at(c, line.row, 8, line.number);
        c.set_colours(Colour::LightCyan, Colour::Black);
        c.write(line.text);
    }
    c.set_colours(Colour::Red, Colour::Black);
    c.write("Menu");
}

// Words of the problem in lines that fit the box; a word wider than the box is cut.
std::vector<std::string> box_lines(const std::string& text, size_t width, size_t most) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    // Stops once the allowed number of lines is full; the rest of the text is dropped.
    while (at < text.size() && lines.size() < most) {
        size_t end = text.find(' ', at);
        std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        if (word.size() > width) word.resize(width);
        // The 1 stands for the space between words. At width 22, "Cannot read DATA.DAT: File not
        // found" breaks after "DATA.DAT:", because 21 + 1 + 4 is 26; the second line is "File not
        // found".
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    // The last line is still pending when the words run out. If the limit was reached inside the
    // loop, it holds the word that no longer fitted and is left out.
    if (!line.empty() && lines.size() < most) lines.push_back(line);
    return lines;
}

void draw_information_box(Console& c, const FolderInfo& info, const std::string& time, const std::string& date) {
    draw_shadowed_box(c, {.top = 3, .left = 52, .inner_width = 23, .height = 15});

    c.set_colours(Colour::Red, Colour::Black);
    write_at(c, 4, 54, info.folder_name);
    c.set_colours(Colour::White, Colour::Black);
    c.write(" FOLDER INFO");
    c.set_colours(Colour::DarkGrey, Colour::Black);
    write_at(c, 5, 53, repeat(glyph::DoubleHorizontal, 23));

    auto line = [&c](int row, std::string_view label, std::string_view value) {
        c.set_colours(Colour::LightCyan, Colour::Black);
        write_at(c, row, 54, label);
        c.set_colours(Colour::White, Colour::Black);
        c.write(value);
    };
    if (info.problem.empty()) {
        line(6, "# of Records =", info.records);
        line(8, "Drive = ", info.drive);
        line(10, "Total Bytes ", info.total_bytes);
    } else {
        c.set_colours(Colour::Yellow, Colour::Black);
        int row = 6;
        for (const auto& text : box_lines(info.problem, 22, 6)) write_at(c, row++, 54, text);
    }
    line(12, "Time ", time);
    line(14, "Date ", date);
    line(16, "Last used ", date);
}

}  // namespace

void draw_extra_tools_screen(Console& c, const FolderInfo& info) {
    c.set_colours(Colour::White, Colour::Blue, Colour::Blue);
    c.clear_screen();
    c.place_cursor(std::nullopt, std::nullopt, CursorShown::No);
    draw_menu_box(c);
    draw_information_box(c, info, c.time_text(), c.date_text());

    draw_shadowed_box(c, {.top = 21, .left = 1, .inner_width = 30, .height = 4, .shadow_left = 4});
    blanks_at(c, 23, 39, 37, Colour::White, Colour::Black);
    draw_shadowed_box(c,
                      {.top = 22,
                       .left = 38,
                       .inner_width = 37,
                       .height = 3,
                       .shadow_left = 40,
                       .inside = ShadowedBox::Inside::Keep});
    c.place_cursor(std::nullopt, std::nullopt, CursorShown::No);
}

}  // namespace orvex::extras
