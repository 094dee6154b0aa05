// The print-type and format menus of the layout screen (input stages 1-4).

#include <utility>

#include "platform/text/cp437.h"
#include "reportgen/key_input.h"
#include "reportgen/design/design.h"
#include "reportgen/screen_writes.h"

namespace orvex::reportgen {
namespace {

// The four texts are padded to the same 15 characters, so that rewriting an item in another colour
// covers exactly the same cells.
constexpr std::string_view regular_text = "Regular Print  ";
constexpr std::string_view condensed_text = "Condensed Print";
constexpr std::string_view business_text = "Business Format";
constexpr std::string_view mail_text = "Mail Format    ";

// The common end of the four menu moves. The entry text is emptied so that nothing typed at the
// menu is left in it when the next key is taken.
Result<void> menu_move_done(ReportProgram& p) {
    colours(p.console(), Colour::LightGrey, Colour::Black);
    p.state.entry.text.clear();
    take_next_key(p);
    return {};
}

}  // namespace

void draw_menu_instruction(Console& c, int row) {
    c.place_cursor(row, 23);
    // The glyph is a single char with no closing zero, so the view is given its length. The
    // constant lives as long as the program, so the view stays valid.
    write_two_coloured(c,
                       {blinking(Colour::Yellow), Colour::LightCyan},
                       {std::string_view(&glyph::TriangleLeft, 1), " To select use PgUp, PgDn"},
                       LineEnd::Yes);
    c.place_cursor(row + 1, 25);
    write_two_coloured(c, {Colour::LightCyan, Colour::White}, {"Then press ", "ENTER"}, LineEnd::Yes);
    foreground(c, Colour::LightCyan);
}

void draw_menu_item(Console& c, int row, std::string_view label, std::string_view text, bool marked) {
    c.place_cursor(row, 3);
    colours(c, Colour::White, Colour::Black);
    c.write(label);
    foreground(c, marked ? Colour::LightCyan : Colour::Red);
    c.write(text, LineEnd::Yes);
}

// Both items are redrawn whichever was marked before, so the move needs no memory of the old state
// and may be repeated without effect.
Result<void> mark_regular_print(ReportProgram& p) {
    draw_menu_item(p.console(), 11, "2.", condensed_text, false);
    p.state.input_stage = InputStage::RegularMarked;
    draw_menu_item(p.console(), 10, "1.", regular_text, true);
    return menu_move_done(p);
}

Result<void> mark_condensed_print(ReportProgram& p) {
    draw_menu_item(p.console(), 10, "1.", regular_text, false);
    p.state.input_stage = InputStage::CondensedMarked;
    draw_menu_item(p.console(), 11, "2.", condensed_text, true);
    return menu_move_done(p);
}

Result<void> mark_business_format(ReportProgram& p) {
    Console& c = p.console();
    // The instruction moves from rows 10 and 11 down to 12 and 13. The blanks must come first,
    // because they also cover the rows it is then written on.
    blanks_at(c, 10, 23, 27);
    for (int row : {11, 12, 13}) blanks_at(c, row, 23, 36);
    draw_menu_instruction(c, 12);
    draw_menu_item(c, 13, "B.", mail_text, false);
    p.state.input_stage = InputStage::BusinessMarked;
    draw_menu_item(c, 12, "A.", business_text, true);
    return menu_move_done(p);
}

Result<void> mark_mail_format(ReportProgram& p) {
    draw_menu_item(p.console(), 12, "A.", business_text, false);
    p.state.input_stage = InputStage::MailMarked;
    draw_menu_item(p.console(), 13, "B.", mail_text, true);
    return menu_move_done(p);
}

Result<void> choose_marked_item(ReportProgram& p) {
    static constexpr std::string_view texts[] = {regular_text, condensed_text, business_text, mail_text};
    Console& c = p.console();
    const InputStage stage = p.state.input_stage;
    // The stage's number serves as the menu line, so these four stages must stay 1 to 4 in the
    // order of the texts. Business Format is 3: row 12 and texts[2].
    const int item = std::to_underlying(stage);  // menu lines 1-4 on rows 10-13
    const int row = 9 + item;
    colours(c, Colour::White, Colour::Blue);
    write_char_at(c, row, 1, glyph::TriangleRight, LineEnd::Yes);
    colours(c, Colour::LightCyan, Colour::Black);
    write_at(c, row, 5, texts[item - 1], LineEnd::Yes);
    // A print type leads on to the format menu, a format to the picks, for Mail Format by way of
    // the label size. The choice is stored before the next step runs, since the pick steps read
    // it.
    switch (stage) {
    case InputStage::RegularMarked: p.state.design.print_type = PrintType::Regular; return mark_business_format(p);
    case InputStage::CondensedMarked: p.state.design.print_type = PrintType::Condensed; return mark_business_format(p);
    case InputStage::BusinessMarked: p.state.design.report_format = ReportFormat::Business; return pick_fields(p);
    default:  // Mail Format: dispatch_key chooses only in the four menu stages
        p.state.design.report_format = ReportFormat::Mail;
        return choose_label_size(p);
    }
}

}  // namespace orvex::reportgen
