#pragma once
// Golden screens: a file per case under tests/golden, holding screen_picture() of the screen.
// A mismatch prints both pictures row by row; ORVEX_UPDATE_GOLDEN=1 rewrites the files.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/console/screen.h"

namespace orvex::testing {

// e.g. expect_screen(console.screen(), "folderops/choice_box")
::testing::AssertionResult matches_golden(const Screen& screen, std::string_view name);

#define EXPECT_SCREEN(screen, name) EXPECT_TRUE(::orvex::testing::matches_golden((screen), (name)))

// The text of one row (1-25) as UTF-8, for small checks beside the golden pictures.
std::string row_text(const Screen& screen, int row);
// Text at a row and column, `length` cells, as UTF-8.
std::string text_at(const Screen& screen, int row, int column, int length);

}  // namespace orvex::testing
