/*
 * Chooses the monospace faces a job is drawn with, and gives the measurements and glyph numbers
 * needed to place its characters. The faces and font options are built at the first call and kept
 * for the life of the process, so callers borrow them and must not destroy them. The measurements
 * and the glyph table come from the caller's scaled font and hold for that font only.
 */
#include "platform/printer/printer_face.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <string>
#include <strings.h>

#include "platform/text/cp437.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang tells of the address sanitizer through __has_feature, GCC through __SANITIZE_ADDRESS__;
// either one brings in the suppression below.
#define ORVEX_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(ORVEX_LEAK_CHECKED)
// fontconfig keeps what it parsed of its configuration files for the process's life, and the
// leak checker of a sanitized build would take that for our leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace orvex {

cairo_font_face_t* job_face(bool bold) {
    static const std::array<cairo_font_face_t*, 2> faces = [] {
        std::array<cairo_font_face_t*, 2> out{};
        const char* families[] = {"DejaVu Sans Mono", "Liberation Mono", "monospace"};
        for (int b = 0; b < 2; ++b) {
            for (const char* family : families) {
                FcPattern* want = FcPatternCreate();
                FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
                FcPatternAddInteger(want, FC_WEIGHT, b ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
                FcPatternAddInteger(want, FC_SLANT, FC_SLANT_ROMAN);
                // Both substitutions must come before FcFontMatch, which expects the
                // configuration's rules and the defaults to be in the pattern already.
                FcConfigSubstitute(nullptr, want, FcMatchPattern);
                FcDefaultSubstitute(want);
                FcResult result;
                FcPattern* match = FcFontMatch(nullptr, want, &result);
                FcPatternDestroy(want);
                if (!match) continue;
                FcChar8* got = nullptr;
                // Fontconfig answers with its nearest font when a family is not installed, so the
                // name is compared. With only Liberation Mono present, the first query's answer is
                // dropped and the second one's is taken.
                bool named = FcPatternGetString(match, FC_FAMILY, 0, &got) == FcResultMatch &&
                             strcasecmp(reinterpret_cast<const char*>(got), family) == 0;
                // "monospace" is an alias whose match bears another name, so the last family's
                // answer is taken whatever it is called.
                if (named || family == families[std::size(families) - 1])
                    out[b] = cairo_ft_font_face_create_for_pattern(match);
                FcPatternDestroy(match);
                if (out[b]) break;
            }
            if (!out[b])  // no font configuration at all: cairo's own choice of a monospace face
                out[b] = cairo_toy_font_face_create(
                    "monospace", CAIRO_FONT_SLANT_NORMAL, b ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        }
        return out;
    }();
    return faces[bold ? 1 : 0];
}

const cairo_font_options_t* unhinted_font_options() {
    static const cairo_font_options_t* const options = [] {
        cairo_font_options_t* o = cairo_font_options_create();
        // Hinted metrics round advances to whole units: 7.2 would become 7, and 80 columns would
        // end 16 units short.
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        return o;
    }();
    return options;
}

FaceExtents face_extents(cairo_scaled_font_t* scaled) {
    cairo_font_extents_t fe;
    cairo_scaled_font_extents(scaled, &fe);
    cairo_text_extents_t te;
    cairo_scaled_font_text_extents(scaled, "0", &te);
    // The advance of "0" serves as the character width, which holds only for a monospaced face.
    return {fe.ascent, fe.descent, te.x_advance};
}

// Indexed by CP437 byte. Codes below 32, 127 and those cairo finds no glyph for stay 0. Regular
// and bold need a table each, since glyph numbers belong to one font.
std::array<unsigned long, 256> cp437_glyph_indices(cairo_scaled_font_t* scaled) {
    std::array<unsigned long, 256> glyph{};
    for (int code = 32; code < 256; ++code) {
        if (code == 127) continue;
        std::string utf8;
        append_utf8(utf8, cp437_to_unicode(static_cast<std::uint8_t>(code)));
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        if (cairo_scaled_font_text_to_glyphs(
                scaled, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs, &count, nullptr, nullptr, nullptr) ==
                CAIRO_STATUS_SUCCESS &&
            count > 0)
            glyph[code] = glyphs[0].index;
        // Reached after a failed conversion too; cairo_glyph_free accepts null.
        cairo_glyph_free(glyphs);
    }
    return glyph;
}

}  // namespace orvex
