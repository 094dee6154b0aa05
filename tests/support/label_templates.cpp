/*
 * Holds a small paper list and a set of label templates as XML text, and writes both into a
 * scratch directory that lives as long as the LabelTemplates object. A test may pass its own
 * templates; the paper list stays the same.
 */
#include "tests/support/label_templates.h"

#include <fstream>

namespace orvex::testing {

namespace {

// The ids are what the templates name in their size attribute; "Other" is not listed, so the sheet
// using it gives its own width and height.
const char* const label_paper_sizes = R"(<?xml version="1.0"?>
<Glabels-paper-sizes>
  <Paper-size id="A4" _name="A4" width="210mm" height="297mm"/>
  <Paper-size id="US-Letter" _name="US Letter" width="8.5in" height="11in"/>
</Glabels-paper-sizes>
)";

// One of each kind a sheet can be: the same values as makers' files give them.
}  // namespace

// Units are mixed on purpose of coverage: in, mm, cm, pt, pc and bare numbers. On 5160 the last
// column ends at 0.15625 + 2 x 2.78125 + 2.625 = 8.34375in, leaving the left margin's 0.15625in on
// the right of an 8.5in sheet. The second layout of L-2 sits 10mm lower than the first. Roll
// leaves out dy and Disc dx, having a single row or column in that direction.
const char* const test_label_templates = R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Test" part="5160" size="US-Letter" _description="Address Labels">
    <Label-rectangle id="0" width="2.625in" height="1in" round="0.0625in">
      <Markup-margin size="0.0625in"/>
      <Layout nx="3" ny="10" x0="0.15625in" y0="0.5in" dx="2.78125in" dy="1in"/>
    </Label-rectangle>
  </Template>
  <Template brand="Test" part="15160" equiv="5160"/>
  <Template brand="Test" part="L-2" size="A4" _description="Two layouts">
    <Label-rectangle id="0" width="90mm" height="40mm">
      <Markup-margin size="2mm"/>
      <Layout nx="1" ny="3" x0="10mm" y0="20mm" dx="0" dy="50mm"/>
      <Layout nx="1" ny="3" x0="110mm" y0="30mm" dx="0" dy="50mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Test" part="Round 2" size="US-Letter" _description="Round stickers">
    <Label-round id="0" radius="1in">
      <Markup-margin size="5"/>
      <Layout nx="3" ny="4" x0="0.5in" y0="0.5in" dx="2.5in" dy="2.5in"/>
    </Label-round>
  </Template>
  <Template brand="Test" part="Roll" size="Other" width="4in" height="6cm" _description="Shipping">
    <Label-rectangle id="0" width="100pt" height="4pc">
      <Markup-margin size="0.2cm"/>
      <Layout nx="2" ny="1" x0="10pt" y0="1pc" dx="150pt"/>
    </Label-rectangle>
  </Template>
  <Template brand="Test" part="Oval" size="A4" _description="Ellipses">
    <Label-ellipse id="0" width="80mm" height="40mm">
      <Layout nx="2" ny="2" x0="15mm" y0="15mm" dx="100mm" dy="60mm"/>
    </Label-ellipse>
  </Template>
  <Template brand="Test" part="Disc" size="A4" _description="CD Labels">
    <Label-cd id="0" radius="58mm" hole="20mm">
      <Markup-margin size="3mm"/>
      <Layout nx="1" ny="2" x0="47mm" y0="20mm" dy="140mm"/>
    </Label-cd>
  </Template>
</Glabels-templates>
)";

// Each stream is a temporary, closed at the end of its statement, so both files are complete when
// the constructor returns.
LabelTemplates::LabelTemplates(const char* templates) {
    std::ofstream(dir.root() / "paper-sizes.xml", std::ios::binary) << label_paper_sizes;
    std::ofstream(dir.root() / "test-templates.xml", std::ios::binary) << templates;
}

}  // namespace orvex::testing
