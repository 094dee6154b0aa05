#include "platform/printer/job_renderer.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "platform/printer/pdf_document.h"
#include "platform/printer/printer_face.h"
#include "platform/printer/printer_model.h"

namespace orvex {

namespace {

constexpr int lines_per_page = printer_lines_per_page;
constexpr double points(int steps) { return steps * 72.0 / printer_steps_per_inch; }

// Glyphs of the face may reach a little past their cell (the bold face's strokes, the
// underline of a rule): the grid keeps this much more than the printable margin.
constexpr double ink_slack = 1;

}  // namespace

PageGrid page_grid(Paper paper) {
    const PaperSize sheet = paper_size(paper);
    const double inset = printable_margin + ink_slack;
    const double line = points(printer_pitch(Pitch::Normal).end());  // 8 inches
    PageGrid grid;
    grid.width = sheet.width;
    grid.across = std::min(1.0, (sheet.width - 2 * inset) / line);
    grid.line_pitch = std::min(grid.across * 72.0 / 6, (sheet.height - 2 * inset) / lines_per_page);
    grid.top = (sheet.height - lines_per_page * grid.line_pitch) / 2;
    return grid;
}

double PageGrid::advance(Pitch pitch) const { return points(printer_pitch(pitch).advance) * across; }

double PageGrid::line_start(Pitch pitch) const { return (width - printer_pitch(pitch).columns * advance(pitch)) / 2; }

namespace {

// One face at one pitch: a glyph's height fills the line pitch, so box characters join from
// line to line, and its advance is the printer's column.
struct JobFont {
    cairo_scaled_font_t* scaled = nullptr;
    double advance = 0, ascent = 0;
    std::array<unsigned long, 256> glyph{};  // by code page 437 byte; the font's own .notdef
                                             // (index 0) where it has no such glyph

    JobFont(cairo_font_face_t* face, double column, double line_pitch) {
        cairo_matrix_t unit, identity;
        cairo_matrix_init_identity(&unit);
        cairo_matrix_init_identity(&identity);
        cairo_scaled_font_t* measure = cairo_scaled_font_create(face, &unit, &identity, unhinted_font_options());
        const FaceExtents e = face_extents(measure);
        cairo_scaled_font_destroy(measure);
        double height = e.ascent + e.descent > 0 ? e.ascent + e.descent : 1;
        double width = e.advance > 0 ? e.advance : 0.6;
        double sx = column / width, sy = line_pitch / height;
        cairo_matrix_t matrix;
        cairo_matrix_init_scale(&matrix, sx, sy);
        scaled = cairo_scaled_font_create(face, &matrix, &identity, unhinted_font_options());
        advance = column;
        ascent = e.ascent * sy;
        glyph = cp437_glyph_indices(scaled);
    }
    JobFont(const JobFont&) = delete;
    JobFont& operator=(const JobFont&) = delete;
};

// A paper's fonts by style (bit 0 emphasized, bit 1 condensed): made at the paper's first job
// and kept for the process's life.
using PaperFonts = std::array<const JobFont*, 4>;
PaperFonts make_fonts(Paper paper) {
    const PageGrid grid = page_grid(paper);
    PaperFonts fonts;
    for (int style = 0; style < 4; ++style)
        fonts[style] = new JobFont(
            job_face(style & 1), grid.advance(style & 2 ? Pitch::Condensed : Pitch::Normal), grid.line_pitch);
    return fonts;
}
const PaperFonts& job_fonts(Paper paper) {
    if (paper == Paper::A4) {
        static const PaperFonts a4 = make_fonts(Paper::A4);
        return a4;
    }
    static const PaperFonts letter = make_fonts(Paper::Letter);
    return letter;
}

}  // namespace

// The painter: what the printer model puts on paper, drawn a page at a time.
struct JobRenderer::Impl final : PaperOutput {
    PaperSize sheet;
    PageGrid grid;
    std::array<const JobFont*, 4> fonts;
    PdfDocument pdf;
    cairo_t* const context;
    std::vector<cairo_glyph_t> page_glyphs[4];  // by style, as job_fonts
    PrinterModel model{*this};
    bool finished = false;

    Impl(Paper p, Sink s)
        : sheet(paper_size(p)),
          grid(page_grid(p)),
          fonts(job_fonts(p)),
          pdf(sheet.width, sheet.height, std::move(s)),
          context(pdf.context()) {
        cairo_set_source_rgb(context, 0, 0, 0);
        for (auto& g : page_glyphs) g.reserve(lines_per_page * 80);
    }
    Result<void> status() const { return pdf.status(); }

    // Each line is centred on the sheet in its own pitch. Along a line a glyph's x is its
    // neighbour's plus one advance, summed as the head moves rather than worked out from the
    // model's position: the rounding of the sums shows in the PDF's sixth decimal, and the
    // same job must give the same document byte for byte.
    double x = 0;
    int carriage = -1;  // the model's position after the last character

    void print(const PrintedCharacter& c) override {
        const double advance = grid.advance(c.pitch);
        if (c.position != carriage) x = grid.line_start(c.pitch);  // a line's start
        carriage = c.position + printer_pitch(c.pitch).advance;
        double at = x;
        x += advance;
        if (c.code == ' ') return;
        int style = (c.emphasis == Emphasis::On ? 1 : 0) | (c.pitch == Pitch::Condensed ? 2 : 0);
        const JobFont& font = *fonts[style];
        double baseline = grid.top + c.line * grid.line_pitch + font.ascent;
        page_glyphs[style].push_back({font.glyph[c.code], at, baseline});
    }
    void end_page() override {
        for (int style = 0; style < 4; ++style) {
            auto& glyphs = page_glyphs[style];
            if (glyphs.empty()) continue;
            cairo_set_scaled_font(context, fonts[style]->scaled);
            cairo_show_glyphs(context, glyphs.data(), static_cast<int>(glyphs.size()));
            glyphs.clear();
        }
        cairo_show_page(context);
    }
};

JobRenderer::JobRenderer(Paper paper, Sink sink) : impl_(std::make_unique<Impl>(paper, std::move(sink))) {}

JobRenderer::~JobRenderer() = default;

Result<void> JobRenderer::feed(std::string_view bytes) {
    if (impl_->finished) return fail(DosError::DeviceFault);
    TRY(impl_->status());
    impl_->model.feed(bytes);
    return impl_->status();
}

Result<void> JobRenderer::finish() {
    if (impl_->finished) return impl_->status();
    impl_->finished = true;
    TRY(impl_->status());
    impl_->model.finish();
    impl_->pdf.finish();
    return impl_->status();
}

int JobRenderer::pages() const { return impl_->model.pages(); }

}  // namespace orvex
