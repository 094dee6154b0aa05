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
    Colour fg;
};
// A page row: its parts one after the other from column 46.
using PageRow = std::initializer_list<Text>;
using Page = std::initializer_list<PageRow>;

const Page general_page = {
    {{"After you choose which print", Colour::White}},
    {{"Format. Mail Format =Mail Labels. ", Colour::White}},
    {{"Business Format =Standard, across.", Colour::White}},
    {{"Then choose which fields to print ", Colour::White}},
    {{"in your report. As you pick them  ", Colour::White}},
    {{"out they will be displayed on the ", Colour::White}},
    {{"setup sheet on the bottom to show ", Colour::White}},
    {{"you how it will look. ", Colour::White}, {"Pick regular", Colour::Black}},
    {{"print for the screen or printer. ", Colour::Black}},
    {{"Condensed works for printer ONLY.", Colour::Yellow}},
};

const Page pick_page = {
    {{"Enter the number of the field   ", Colour::White}},
    {{"that you want to be printed.      ", Colour::White}},
    {{"After you put in the spaceing,    ", Colour::White}},
    {{"(the next step) the field name    ", Colour::White}},
    {{"will be displayed on the top of   ", Colour::White}},
    {{"the work sheet, & the length of  ", Colour::White}},
    {{"the field will be shown with X's ", Colour::White}},
    {{"going across. This is how much   ", Colour::White}},
    {{"space on the printer it will use ", Colour::White}},
    {{"up.  You get two lines to print. ", Colour::White}},
};

const Page spacing_page = {
    {{"This will allow you to space    ", Colour::White}},
    {{"out your report.                  ", Colour::White}},
    {{"After you choose the first field  ", Colour::White}},
    {{"to print, you can space the next  ", Colour::White}},
    {{"field as far as 70 spaces from    ", Colour::White}},
    {{"the first. Or you can mix them.   ", Colour::White}},
    {{"For one (1) space just press      ", Colour::White}},
    {{"ENTER and all fields will be      ", Colour::White}},
    {{"1 space apart from each other.    ", Colour::White}},
    {{"                                  ", Colour::White}},
};

const Page selection_page = {
    {{"First choose the field that you   ", Colour::White}},
    {{"want to search on by number.      ", Colour::White}},
    {{"Then enter the name you want to   ", Colour::White}},
    {{"find.", Colour::White}, {" To search for a number. ", Colour::Yellow}},
    {{"Search on # field first, then on  ", Colour::Yellow}},
    {{"other fields next. ", Colour::Yellow}, {"You can pick ", Colour::White}},
    {{"up to 21 times. ", Colour::White}, {"Example:", Colour::Black}, {" You    ", Colour::White}},
    {{"want to get just certain names   ", Colour::White}},
    {{"in a certain state and zip.      ", Colour::White}},
    {{"Search by: Name..State..Zip..   ", Colour::Black}},
};

const Page ands_page = {
    {{"By choosing the (ANDS) with the D.", Colour::White}},
    {{"You can just pluck them out any  ", Colour::White}},
    {{"which way. If you want to just   ", Colour::White}},
    {{"find all records in NY,IL,CA,FL  ", Colour::White}},
    {{"choose the state field all 4     ", Colour::White}},
    {{"times. And always start & end    ", Colour::White}},
    {{"with the same name.              ", Colour::White}},
    {{"If you need something like all   ", Colour::Yellow}},
    {{"the John's in N.Y. who spend     ", Colour::Yellow}},
    {{"more then $50., search by select ", Colour::Yellow}},
};

// The All/Select prompt is known by this flag and not by the input stage, so both must be looked
// at to tell what the user is doing.
bool from_all_select(const ReportProgram& p) { return p.state.selection.help_context == HelpContextFlag::AllSelect; }

// The order of the tests matters: the field prompt is asked for first, so its page wins even while
// the All/Select flag is set, and the flag in turn wins over the layout stages. Stages without a
// page of their own, the heading among them, get the general page.
const Page& page_for(const ReportProgram& p) {
    const InputStage stage = p.state.input_stage;
    if (stage == InputStage::SelectField) return selection_page;
    if (from_all_select(p)) return ands_page;
    if (stage == InputStage::FieldNumber) return pick_page;
    if (stage == InputStage::Spacing) return spacing_page;
    return general_page;
}

void draw_panel(Console& c) {
    blanks_at(c, 3, 44, 37, Colour::White, Colour::Black);
    colours(c, Colour::White, Colour::Red);
    write_at(c, 3, 58, "[ HELP ]", LineEnd::Yes);
    colours(c, Colour::White, Colour::LightRed);  // a background of 12 shows as 4, red
    c.place_cursor(4, 44, CursorShown::No);
    c.write(repeat(glyph::UpperHalfBlock, 37), LineEnd::Yes);
    colours(c, Colour::Black, Colour::Red);
    for (int row = 5; row <= 14; ++row) blanks_at(c, row, 44, 37);
    colours(c, Colour::White, Colour::LightRed);
    for (int row = 4; row <= 15; ++row) {
        write_char_at(c, row, 44, glyph::FullBlock, LineEnd::Yes);
        write_char_at(c, row, 80, glyph::FullBlock, LineEnd::Yes);
    }
    colours(c, Colour::White, Colour::Red);
    c.place_cursor(15, 45, CursorShown::No);
    c.write(repeat(glyph::LowerHalfBlock, 36), LineEnd::Yes);
    write_char_at(c, 15, 80, glyph::FullBlock, LineEnd::Yes);
    colours(c, Colour::LightGrey, Colour::Red);
    write_at(c, 15, 47, "Any Key", LineEnd::Yes);
    colours(c, Colour::Black, Colour::Blue);
    write_at(c, 16, 46, repeat(glyph::MediumShade, 35), LineEnd::Yes);
}

void draw_page(Console& c, const Page& page) {
    colours(c, Colour::White, Colour::Red);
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
    colours(c, Colour::White, Colour::Black);
    blanks_at(c, 16, 40, 41, Colour::White, Colour::Blue);
    colours(c, Colour::White, Colour::Black);
    c.place_cursor(10, 39);
    write_two_coloured(c, {Colour::White, Colour::LightCyan}, {"AN", "D", "S"}, LineEnd::Yes);
    foreground(c, Colour::White);
    c.place_cursor(11, 23, CursorShown::No);
    write_lettered(c, "  PRINT (A)ll records or (S)elect  ", {Colour::White, Colour::LightCyan}, LineEnd::Yes);
    c.place_cursor(10, 62);
    write_lettered(c, "    (S)elect     ", {Colour::LightCyan, Colour::White}, LineEnd::Yes);
    write_at(c, 11, 62, "By chooseing this");
    write_at(c, 12, 62, "only records you ");
    write_at(c, 13, 62, "need are printed ");
    p.state.selection.help_context = HelpContextFlag::Stage;
    c.place_cursor(13, 23);
    write_lettered(c, "         Press (H) for Help  ", {Colour::LightCyan, Colour::White}, LineEnd::Yes);
}

void repair_field_prompt(Console& c) {
    colours(c, Colour::LightCyan, Colour::Black);
    write_at(c, 10, 62, " Orvex:Base will ");
    write_at(c, 11, 62, " find the word or");
    write_at(c, 12, 62, " # and print ONLY");
    write_at(c, 13, 62, " those records.  ");
    c.place_cursor(11, 24, CursorShown::Yes);
    write_two_coloured(
        c,
        {Colour::White, Colour::Yellow},
        {"Enter field to select on by ", "#", std::string{' ', glyph::TriangleRight, ' ', ' ', glyph::TriangleLeft}},
        LineEnd::Yes);
    c.place_cursor(13, 23);
    write_lettered(c, "         Press (H) for Help  ", {Colour::LightCyan, Colour::White}, LineEnd::Yes);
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
        foreground(c, Colour::Yellow);
        write_char_at(c, 11, 48, glyph::ArrowUp, LineEnd::Yes);
        foreground(c, Colour::LightCyan);
        c.place_cursor(13, 25, CursorShown::Yes);
        draw_stop_line(c);
        break;
    case InputStage::Spacing:
        foreground(c, Colour::LightCyan);
        draw_auto_space_line(c);
        c.place_cursor(13, 74, CursorShown::Yes);
        break;
    case InputStage::None:
    case InputStage::Heading:
    case InputStage::SelectField:
    case InputStage::LowValue:
    case InputStage::HighValue: break;
    }
    colours(c, Colour::White, Colour::Black);
}

// Help at the heading (by Ctrl-P) opens over the heading screen, not over the design screen:
// drawing the design screen's parts there would leave the heading box in pieces under them.
// The heading screen comes back instead, with the heading typed so far.
void repair_heading_screen(ReportProgram& p) {
    Console& c = p.console();
    colours(c, Colour::Yellow, Colour::Blue);
    for (int row = 3; row <= 16; ++row) blanks_at(c, row, 44, 37);
    draw_heading_box(c);
    colours(c, Colour::LightCyan, Colour::Black);
    write_at(c, 13, 8, p.state.entry.text);
    colours(c, Colour::White, Colour::Black);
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
    colours(c, Colour::White, Colour::Black);
    for (int row = 3; row <= 7; ++row) blanks_at(c, row, 44, 37);
    for (int row = 9; row <= 13; ++row) blanks_at(c, row, 23, 37);
    colours(c, Colour::White, Colour::Blue);
    for (int row : {8, 9}) {
        blanks_at(c, row, 44, 37);
        c.write("", LineEnd::Yes);
    }
    colours(c, Colour::White, Colour::Black);
    draw_layout_frames(p);
    if (!field_prompt && !all_select) {
        blanks_at(c, 16, 46, 35, Colour::White, Colour::Blue);
        c.write("", LineEnd::Yes);
        draw_spacing_box_text(c, 2);
        foreground(c, Colour::Red);
    }
    if (field_prompt) {
        blanks_at(c, 16, 40, 41, Colour::White, Colour::Blue);
        colours(c, Colour::White, Colour::Black);
    }
    if (field_prompt || all_select) {
        colours(c, Colour::Black, Colour::Black);
        for (int row = 10; row <= 13; ++row) blanks_at(c, row, 62, 17);
    }
    // The field list's right half, and every width as CT2 holds it (not the narrower widths
    // Condensed Print shows on the work sheet).
    colours(c, Colour::White, Colour::Black);
    draw_field_names(p, 11);
    PerField<float> stored_widths{};
    for (int k : field_numbers()) stored_widths[k] = static_cast<float>(p.state.layout.widths[k]);
    draw_field_widths(p, stored_widths);
    colours(c, Colour::LightGrey, Colour::Black);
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

// Does not wait for a key: it leaves the page standing and sets the resume point, and the next key
// arrives at on_help_page_key. The return point is kept in the state until then.
void show_help(ReportProgram& p, Resume then) {
    Console& c = p.console();
    draw_panel(c);
    draw_page(c, page_for(p));
    p.state.help_return = then;
    p.state.resume = Resume::HelpPage;
}

Result<void> on_help_page_key(ReportProgram& p, Key) {
    colours(p.console(), Colour::Black, Colour::Black);
    repair_screen(p);
    if (p.state.help_return == Resume::Entry) {
        take_next_key(p);
    } else {
        p.state.resume = p.state.help_return;
    }
    return {};
}

}  // namespace orvex::reportgen
