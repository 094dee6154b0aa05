#pragma once
// The monospace face printed pages are drawn in, and where its glyphs of the code page 437
// characters are.

#include <cairo.h>

#include <array>

namespace orvex {

// DejaVu Sans Mono, which has every code page 437 glyph, box and block characters included;
// Liberation Mono, then whatever fontconfig calls monospace, where it is missing. Looked up
// once per process: fontconfig's start-up is the slow part of a small job.
cairo_font_face_t* job_face(bool bold);

// Metrics and outlines unhinted: a glyph goes where the printer's column puts it, never
// where the face's hinting would round it. Made once, for the process's life.
const cairo_font_options_t* unhinted_font_options();

// A scaled font's ascent and descent, and the advance of "0" (each as the font gives it,
// zero included).
struct FaceExtents {
    double ascent = 0, descent = 0, advance = 0;
};
FaceExtents face_extents(cairo_scaled_font_t* scaled);

// By code page 437 byte (32 to 255 but 127): the glyph of `scaled` that draws it; the font's
// own .notdef (index 0) where it has no such glyph.
std::array<unsigned long, 256> cp437_glyph_indices(cairo_scaled_font_t* scaled);

}  // namespace orvex
