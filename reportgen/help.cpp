// The help display: the panel, the five pages (texts as the product has them, trailing blanks
// included: they erase what stood there), and the repair of the screen after any key.

#include "reportgen/help.h"

#include <span>
#include <string_view>

#include "platform/text/cp437.h"
#include "platform/console/drawing.h"
#include "reportgen/key_input.h"
#include "reportgen/design/design.h"
#include "reportgen/screen_writes.h"
#include "reportgen/startup.h"

namespace orvex::reportgen {

namespace {

struct Text {
    std::string_view text;
    int fg;
};
// A page row: its parts one after the other from column 46.
using PageRow = std::initializer_list<Text>;
using Page = std::initializer_list<PageRow>;

const Page general_page = {
    {{"After you choose which print", 15}},
    {{"Format. Mail Format =Mail Labels. ", 15}},
    {{"Business Format =Standard, across.", 15}},
    {{"Then choose which fields to print ", 15}},
    {{"in your report. As you pick them  ", 15}},
    {{"out they will be displayed on the ", 15}},
    {{"setup sheet on the bottom to show ", 15}},
    {{"you how it will look. ", 15}, {"Pick regular", 0}},
    {{"print for the screen or printer. ", 0}},
    {{"Condensed works for printer ONLY.", 14}},
};

const Page pick_page = {
    {{"Enter the number of the field   ", 15}},
    {{"that you want to be printed.      ", 15}},
    {{"After you put in the spaceing,    ", 15}},
    {{"(the next step) the field name    ", 15}},
    {{"will be displayed on the top of   ", 15}},
    {{"the work sheet, & the length of  ", 15}},
    {{"the field will be shown with X's ", 15}},
    {{"going across. This is how much   ", 15}},
    {{"space on the printer it will use ", 15}},
    {{"up.  You get two lines to print. ", 15}},
};

const Page spacing_page = {
    {{"This will allow you to space    ", 15}},
    {{"out your report.                  ", 15}},
    {{"After you choose the first field  ", 15}},
    {{"to print, you can space the next  ", 15}},
    {{"field as far as 70 spaces from    ", 15}},
    {{"the first. Or you can mix them.   ", 15}},
    {{"For one (1) space just press      ", 15}},
    {{"ENTER and all fields will be      ", 15}},
    {{"1 space apart from each other.    ", 15}},
    {{"                                  ", 15}},
};

const Page selection_page = {
    {{"First choose the field that you   ", 15}},
    {{"want to search on by number.      ", 15}},
    {{"Then enter the name you want to   ", 15}},
    {{"find.", 15}, {" To search for a number. ", 14}},
    {{"Search on # field first, then on  ", 14}},
    {{"other fields next. ", 14}, {"You can pick ", 15}},
    {{"up to 21 times. ", 15}, {"Example:", 0}, {" You    ", 15}},
    {{"want to get just certain names   ", 15}},
    {{"in a certain state and zip.      ", 15}},
    {{"Search by: Name..State..Zip..   ", 0}},
};

const Page ands_page = {
    {{"By choosing the (ANDS) with the D.", 15}},
    {{"You can just pluck them out any  ", 15}},
    {{"which way. If you want to just   ", 15}},
    {{"find all records in NY,IL,CA,FL  ", 15}},
    {{"choose the state field all 4     ", 15}},
    {{"times. And always start & end    ", 15}},
    {{"with the same name.              ", 15}},
    {{"If you need something like all   ", 14}},
    {{"the John's in N.Y. who spend     ", 14}},
    {{"more then $50., search by select ", 14}},
};

bool from_all_select(const ReportProgram& p) { return p.state.selection.help_context == HelpContextFlag::AllSelect; }

const Page& page_for(const ReportProgram& p) {
    const InputStage stage = p.state.input_stage;
    if (stage == InputStage::SelectField) return selection_page;
    if (from_all_select(p)) return ands_page;
    if (stage == InputStage::FieldNumber) return pick_page;
    if (stage == InputStage::Spacing) return spacing_page;
    return general_page;
}

void draw_panel(Console& c) {
    blanks_at(c, 3, 44, 37, 15, 0);
    colours(c, 15, 4);
    write_at(c, 3, 58, "[ HELP ]", LineEnd::Yes);
    colours(c, 15, 12);  // a background of 12 shows as 4, red
    c.place_cursor(4, 44, CursorShown::No);
    c.write(repeat(glyph::UpperHalfBlock, 37), LineEnd::Yes);
    colours(c, 0, 4);
    for (int row = 5; row <= 14; ++row) blanks_at(c, row, 44, 37);
    colours(c, 15, 12);
    for (int row = 4; row <= 15; ++row) {
        write_char_at(c, row, 44, glyph::FullBlock, LineEnd::Yes);
        write_char_at(c, row, 80, glyph::FullBlock, LineEnd::Yes);
    }
    colours(c, 15, 4);
    c.place_cursor(15, 45, CursorShown::No);
    c.write(repeat(glyph::LowerHalfBlock, 36), LineEnd::Yes);
    write_char_at(c, 15, 80, glyph::FullBlock, LineEnd::Yes);
    colours(c, 7, 4);
    write_at(c, 15, 47, "Any Key", LineEnd::Yes);
    colours(c, 0, 1);
    write_at(c, 16, 46, repeat(glyph::MediumShade, 35), LineEnd::Yes);
}

void draw_page(Console& c, const Page& page) {
    colours(c, 15, 4);
    int row = 5;
    for (const PageRow& parts : page) {
        c.place_cursor(row++, 46);
        for (const Text& part : parts) {
            foreground(c, part.fg);
            c.write(part.text);
        }
        c.write("", LineEnd::Yes);
    }
}

// The All/Select prompt as the repair writes it: "  PRINT (" and "only records you ", where
// the prompt's first drawing has "  Print (" and "ONLY records you".
void repair_all_select_prompt(ReportProgram& p) {
    Console& c = p.console();
    colours(c, 15, 0);
    blanks_at(c, 16, 40, 41, 15, 1);
    colours(c, 15, 0);
    c.place_cursor(10, 39);
    write_two_coloured(c, {15, 11}, {"AN", "D", "S"}, LineEnd::Yes);
    foreground(c, 15);
    c.place_cursor(11, 23, CursorShown::No);
    write_lettered(c, "  PRINT (A)ll records or (S)elect  ", {15, 11}, LineEnd::Yes);
    c.place_cursor(10, 62);
    write_lettered(c, "    (S)elect     ", {11, 15}, LineEnd::Yes);
    write_at(c, 11, 62, "By chooseing this");
    write_at(c, 12, 62, "only records you ");
    write_at(c, 13, 62, "need are printed ");
    p.state.selection.help_context = HelpContextFlag::Stage;
    c.place_cursor(13, 23);
    write_lettered(c, "         Press (H) for Help  ", {11, 15}, LineEnd::Yes);
}

void repair_field_prompt(Console& c) {
    colours(c, 11, 0);
    write_at(c, 10, 62, " Orvex:Base will ");
    write_at(c, 11, 62, " find the word or");
    write_at(c, 12, 62, " # and print ONLY");
    write_at(c, 13, 62, " those records.  ");
    c.place_cursor(11, 24, CursorShown::Yes);
    write_two_coloured(
        c,
        {15, 14},
        {"Enter field to select on by ", "#", std::string{' ', glyph::TriangleRight, ' ', ' ', glyph::TriangleLeft}},
        LineEnd::Yes);
    c.place_cursor(13, 23);
    write_lettered(c, "         Press (H) for Help  ", {11, 15}, LineEnd::Yes);
}

// The prompt of a layout stage, written again over what the panel covered.
void repair_stage_prompt(ReportProgram& p) {
    Console& c = p.console();
    switch (p.state.input_stage) {
    case InputStage::RegularMarked:
    case InputStage::CondensedMarked: draw_menu_instruction(c, 10); break;
    case InputStage::BusinessMarked:
    case InputStage::MailMarked: draw_menu_instruction(c, 12); break;
    case InputStage::FieldNumber:
        draw_field_number_line(c);
        foreground(c, 14);
        write_char_at(c, 11, 48, glyph::ArrowUp, LineEnd::Yes);
        foreground(c, 11);
        c.place_cursor(13, 25, CursorShown::Yes);
        draw_stop_line(c);
        break;
    case InputStage::Spacing:
        foreground(c, 11);
        draw_auto_space_line(c);
        c.place_cursor(13, 74, CursorShown::Yes);
        break;
    case InputStage::None:
    case InputStage::Heading:
    case InputStage::SelectField:
    case InputStage::LowValue:
    case InputStage::HighValue: break;
    }
    colours(c, 15, 0);
}

// Help at the heading (by Ctrl-P) opens over the heading screen, not over the design screen:
// drawing the design screen's parts there would leave the heading box in pieces under them.
// The heading screen comes back instead, with the heading typed so far.
void repair_heading_screen(ReportProgram& p) {
    Console& c = p.console();
    colours(c, 14, 1);
    for (int row = 3; row <= 16; ++row) blanks_at(c, row, 44, 37);
    draw_heading_box(c);
    colours(c, 11, 0);
    write_at(c, 13, 8, p.state.entry.text);
    colours(c, 15, 0);
    c.place_cursor(std::nullopt, std::nullopt, CursorShown::Yes);
}

void repair_screen(ReportProgram& p) {
    Console& c = p.console();
    if (p.state.input_stage == InputStage::Heading) {
        repair_heading_screen(p);
        return;
    }
    const bool field_prompt = p.state.input_stage == InputStage::SelectField;
    const bool all_select = from_all_select(p);
    colours(c, 15, 0);
    for (int row = 3; row <= 7; ++row) blanks_at(c, row, 44, 37);
    for (int row = 9; row <= 13; ++row) blanks_at(c, row, 23, 37);
    colours(c, 15, 1);
    for (int row : {8, 9}) {
        blanks_at(c, row, 44, 37);
        c.write("", LineEnd::Yes);
    }
    colours(c, 15, 0);
    draw_layout_frames(p);
    if (!field_prompt && !all_select) {
        blanks_at(c, 16, 46, 35, 15, 1);
        c.write("", LineEnd::Yes);
        draw_spacing_box_text(c, 2);
        foreground(c, 4);
    }
    if (field_prompt) {
        blanks_at(c, 16, 40, 41, 15, 1);
        colours(c, 15, 0);
    }
    if (field_prompt || all_select) {
        colours(c, 0, 0);
        for (int row = 10; row <= 13; ++row) blanks_at(c, row, 62, 17);
    }
    // The field list's right half, and every width as CT2 holds it (not the narrower widths
    // Condensed Print shows on the work sheet).
    colours(c, 15, 0);
    draw_field_names(p, 11);
    PerField<float> stored_widths{};
    for (int k : field_numbers()) stored_widths[k] = static_cast<float>(p.state.layout.widths[k]);
    draw_field_widths(p, stored_widths);
    colours(c, 7, 0);
    for (int row = 3; row <= 7; ++row) write_char_at(c, row, 80, glyph::BoxVertical, LineEnd::Yes);

    if (field_prompt) {
        repair_field_prompt(c);
    } else if (all_select) {
        repair_all_select_prompt(p);
    } else {
        repair_stage_prompt(p);
    }
}

}  // namespace

void show_help(ReportProgram& p, Resume then) {
    Console& c = p.console();
    draw_panel(c);
    draw_page(c, page_for(p));
    p.state.help_return = then;
    p.state.resume = Resume::HelpPage;
}

Result<void> on_help_page_key(ReportProgram& p, Key) {
    colours(p.console(), 0, 0);
    repair_screen(p);
    if (p.state.help_return == Resume::Entry) {
        take_next_key(p);
    } else {
        p.state.resume = p.state.help_return;
    }
    return {};
}

}  // namespace orvex::reportgen
