#pragma once
// A directory of label sheet templates for tests, in the form of the glabels-data files: a
// paper-sizes.xml and one maker's file, with one sheet of each kind a template can describe.

#include <filesystem>

#include "tests/support/folder_fixture.h"

namespace orvex::testing {

// Test 5160 (US Letter, 3 x 10 rectangles), Test 15160 (its equivalent), Test L-2 (A4, two
// layouts), Test Round 2, Test Roll (paper Other), Test Oval, Test Disc.
extern const char* const test_label_templates;

struct LabelTemplates {
    ScratchDirectory dir;
    explicit LabelTemplates(const char* templates = test_label_templates);
    std::filesystem::path path() const { return dir.root(); }
};

}  // namespace orvex::testing
