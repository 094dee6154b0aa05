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

// By code page 437 byte (32 to 255 but 127): the glyph of `scaled` that draws it; the font's
// own .notdef (index 0) where it has no such glyph.
std::array<unsigned long, 256> cp437_glyph_indices(cairo_scaled_font_t* scaled);

}  // namespace orvex
