#include "platform/printer/label_sheet_renderer.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/printer/pdf_document.h"
#include "platform/printer/printer_face.h"
#include "platform/printer/printer_model.h"

namespace orvex {

namespace {

// A label block longer or wider than any sheet's cell could show at 6 points is cut there
// as it comes, so that a job with no empty lines (any file given to `orvexdb print`) cannot
// grow one block without end.
constexpr size_t most_block_lines = printer_lines_per_page;
constexpr size_t most_line_columns = 2 * printer_pitch(Pitch::Condensed).columns;

// The face at a size of 1 point: its advance, its line's height and where the baseline lies.
struct FaceMetrics {
    double advance = 0.6, height = 1.2, ascent = 0.9;
    std::array<unsigned long, 256> glyph{};
};

const FaceMetrics& face_metrics() {
    static const FaceMetrics metrics = [] {
        FaceMetrics m;
        cairo_matrix_t unit;
        cairo_matrix_init_identity(&unit);
        cairo_scaled_font_t* scaled = cairo_scaled_font_create(job_face(false), &unit, &unit, unhinted_font_options());
        const FaceExtents e = face_extents(scaled);
        if (e.ascent + e.descent > 0) {
            m.height = e.ascent + e.descent;
            m.ascent = e.ascent;
        }
        if (e.advance > 0) m.advance = e.advance;
        m.glyph = cp437_glyph_indices(scaled);
        cairo_scaled_font_destroy(scaled);
        return m;
    }();
    return metrics;
}

// The printer's own face in a pitch, as the continuous pages draw it: no label is set larger.
double printer_face_size(Pitch pitch) {
    const FaceMetrics& m = face_metrics();
    const double line_pitch = 72.0 / 6;
    const double advance = printer_pitch(pitch).advance * 72.0 / printer_steps_per_inch;
    return std::min(advance / m.advance, line_pitch / m.height);
}

}  // namespace

struct LabelSheetRenderer::Impl final : PaperOutput {
    std::shared_ptr<const LabelSheetJob> job;
    PdfDocument pdf;
    cairo_t* const context;
    PrinterModel model{*this};
    bool finished = false;

    // The label block being read: its lines, each a text by printer column. A line's place
    // in the job is the pages the printer model has ended times 66 plus its line on the page.
    int model_pages = 0;
    long line_at = -2;       // the place of `line`
    bool line_open = false;  // `line` holds the characters of the line at `line_at`
    std::string line;
    std::vector<std::string> block;
    long block_end = -2;  // the place of the block's last line
    bool block_condensed = false, block_cut = false;

    // Where the next label goes.
    bool sheet_open = false;
    size_t cell = 0;
    LabelCount count;
    // The sheet's glyphs by text size, drawn when the sheet is full: labels of one size (most
    // of a job's) are one run of glyphs.
    std::vector<std::pair<double, std::vector<cairo_glyph_t>>> sheet_glyphs;

    Impl(std::shared_ptr<const LabelSheetJob> j, Sink s)
        : job(std::move(j)),
          pdf(job->sheet.paper_width, job->sheet.paper_height, std::move(s)),
          context(pdf.context()) {
        cairo_set_font_options(context, unhinted_font_options());
        cairo_set_font_face(context, job_face(false));
    }
    Result<void> status() const { return pdf.status(); }

    void print(const PrintedCharacter& c) override {
        const long at = static_cast<long>(model_pages) * printer_lines_per_page + c.line;
        if (at != line_at) {
            end_line();
            // An empty line (or a page ejected) between two printed lines ends a label.
            if (!block.empty() && at != block_end + 1) place_block();
            line_at = at;
            line_open = true;
        }
        PrinterPitch pitch = printer_pitch(c.pitch);
        if (c.pitch == Pitch::Condensed) block_condensed = true;
        size_t column = static_cast<size_t>(std::max(0, (c.position - pitch.margin) / pitch.advance));
        if (column >= most_line_columns) {
            block_cut = true;
            return;
        }
        if (line.size() <= column) line.resize(column + 1, ' ');
        line[column] = static_cast<char>(c.code);
    }
    void end_page() override { ++model_pages; }

    void end_line() {
        if (!line_open) return;
        line_open = false;
        if (block.size() < most_block_lines)
            block.push_back(std::move(line));
        else
            block_cut = true;
        line.clear();
        block_end = line_at;
    }

    void begin_sheet() {
        sheet_open = true;
        const size_t first = static_cast<size_t>(std::max(1, job->start) - 1);
        cell = count.sheets == 0 && first < job->sheet.cells.size() ? first : 0;
        if (!job->outline) return;
        cairo_save(context);
        cairo_set_line_width(context, 0.25);
        cairo_set_source_rgb(context, 0.5, 0.5, 0.5);
        for (const LabelArea& c : job->sheet.cells) outline(c);
        cairo_stroke(context);
        cairo_restore(context);
    }
    void outline(const LabelArea& c) {
        const LabelSheet& s = job->sheet;
        const double cx = c.x + c.width / 2, cy = c.y + c.height / 2;
        cairo_new_sub_path(context);
        switch (s.shape) {
        case LabelShape::Rectangle: cairo_rectangle(context, c.x, c.y, c.width, c.height); break;
        case LabelShape::Ellipse:
            cairo_save(context);
            cairo_translate(context, cx, cy);
            cairo_scale(context, c.width / 2, c.height / 2);
            cairo_arc(context, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(context);
            break;
        case LabelShape::Round: cairo_arc(context, cx, cy, s.radius, 0, 2 * M_PI); break;
        case LabelShape::Cd:
            cairo_arc(context, cx, cy, s.radius, 0, 2 * M_PI);
            cairo_new_sub_path(context);
            cairo_arc(context, cx, cy, s.hole, 0, 2 * M_PI);
            if (c.width < 2 * s.radius || c.height < 2 * s.radius) {
                cairo_new_sub_path(context);
                cairo_rectangle(context, c.x, c.y, c.width, c.height);
            }
            break;
        }
    }
    void end_sheet() {
        for (auto& [size, glyphs] : sheet_glyphs) {
            if (glyphs.empty()) continue;
            cairo_set_font_size(context, size);
            cairo_show_glyphs(context, glyphs.data(), static_cast<int>(glyphs.size()));
        }
        sheet_glyphs.clear();
        cairo_show_page(context);
        sheet_open = false;
        ++count.sheets;
    }

    void place_block() {
        std::vector<std::string> lines = std::move(block);
        block.clear();
        const bool condensed = block_condensed, cut_already = block_cut;
        block_condensed = block_cut = false;
        // The blank the printer puts before every label line is the printer's margin, not
        // the label's: the text starts at the cell's margin.
        for (std::string& l : lines)
            while (!l.empty() && l.back() == ' ') l.pop_back();
        bool indented = std::ranges::all_of(lines, [](const std::string& l) { return l.empty() || l[0] == ' '; });
        size_t longest = 0;
        for (std::string& l : lines) {
            if (indented && !l.empty()) l.erase(0, 1);
            longest = std::max(longest, l.size());
        }

        if (job->sheet.cells.empty()) {  // no sheet a template gives: nowhere to put it
            ++count.labels;
            ++count.cut;
            return;
        }
        if (!sheet_open) begin_sheet();
        const LabelArea area = job->sheet.text_area(job->sheet.cells[cell]);
        const FaceMetrics& m = face_metrics();
        double size = printer_face_size(condensed ? Pitch::Condensed : Pitch::Normal);
        if (longest > 0) size = std::min(size, area.width / (static_cast<double>(longest) * m.advance));
        if (!lines.empty()) size = std::min(size, area.height / (static_cast<double>(lines.size()) * m.height));
        bool cut = cut_already;
        if (size < smallest_label_text) size = smallest_label_text;
        // What fits at that size; at 6 points a little less than the whole label may.
        const double slack = 1e-9;
        const size_t columns = static_cast<size_t>(std::max(0.0, std::floor(area.width / (size * m.advance) + slack)));
        const size_t rows = static_cast<size_t>(std::max(0.0, std::floor(area.height / (size * m.height) + slack)));
        if (longest > columns || lines.size() > rows) cut = true;

        auto run = std::ranges::find(sheet_glyphs, size, &std::pair<double, std::vector<cairo_glyph_t>>::first);
        if (run == sheet_glyphs.end()) run = sheet_glyphs.insert(run, {size, {}});
        std::vector<cairo_glyph_t>& glyphs = run->second;
        for (size_t row = 0; row < lines.size() && row < rows; ++row) {
            const double baseline = area.y + (m.ascent + static_cast<double>(row) * m.height) * size;
            const std::string& l = lines[row];
            for (size_t column = 0; column < l.size() && column < columns; ++column) {
                auto code = static_cast<unsigned char>(l[column]);
                if (code == ' ') continue;
                glyphs.push_back({m.glyph[code], area.x + static_cast<double>(column) * m.advance * size, baseline});
            }
        }
        ++count.labels;
        if (cut) ++count.cut;
        if (++cell >= job->sheet.cells.size()) end_sheet();
    }
};

std::string label_count_text(const LabelSheetJob& job) {
    const LabelCount& c = *job.last_job;
    auto counted = [](int n, std::string_view one, std::string_view many) {
        return std::to_string(n) + " " + std::string(n == 1 ? one : many);
    };
    std::string text = counted(c.sheets, "sheet", "sheets") + " of " + job.sheet.name() + ", " +
                       counted(c.labels, "label", "labels");
    if (c.cut > 0)
        text += ", " + counted(c.cut, "label", "labels") + " cut at the cell's edge (too long for it at 6 points)";
    return text;
}

LabelSheetRenderer::LabelSheetRenderer(std::shared_ptr<const LabelSheetJob> job, Sink sink)
    : impl_(std::make_unique<Impl>(std::move(job), std::move(sink))) {}

LabelSheetRenderer::~LabelSheetRenderer() = default;

Result<void> LabelSheetRenderer::feed(std::string_view bytes) {
    if (impl_->finished) return fail(DosError::DeviceFault);
    TRY(impl_->status());
    impl_->model.feed(bytes);
    return impl_->status();
}

Result<void> LabelSheetRenderer::finish() {
    Impl& i = *impl_;
    if (i.finished) return i.status();
    i.finished = true;
    TRY(i.status());
    i.model.finish();
    i.end_line();
    if (!i.block.empty()) i.place_block();
    if (i.sheet_open) i.end_sheet();
    if (i.count.sheets == 0) {
        i.begin_sheet();
        i.end_sheet();
    }
    i.pdf.finish();
    *i.job->last_job = i.count;
    return i.status();
}

int LabelSheetRenderer::pages() const { return impl_->count.sheets; }

LabelCount LabelSheetRenderer::count() const { return impl_->count; }

}  // namespace orvex
