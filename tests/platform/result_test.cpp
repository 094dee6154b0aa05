/*
 * Checks how Result, TRY and TRY_MAP carry values and errors through nested calls. Small helpers
 * fail on request, a caller unwraps them with TRY, and the tests look at the value, at the error
 * that came up and at how far the caller got. A move-only value and a mapped error type are
 * checked the same way.
 */
#include "platform/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/dos_error.h"

namespace orvex {
namespace {

Result<int> number_or(DosError e, bool failing) {
    if (failing) return fail(e);
    return 7;
}

Result<void> nothing_or(bool failing) {
    if (failing) return fail(DosError::DiskFull);
    return {};
}

// Counts how far it got, so a test sees that TRY stops at the first failure.
Result<int> sum_of_two(bool first_fails, bool second_fails, int& steps) {
    auto a = TRY(number_or(DosError::FileNotFound, first_fails));
    ++steps;
    TRY(nothing_or(second_fails));
    ++steps;
    // TRY also works inside a larger expression: with no failure this is 7 + 7 = 14.
    return a + TRY(number_or(DosError::BadRecordNumber, false));
}

TEST(Result, TryYieldsTheValueOrPassesTheFirstErrorUp) {
    int steps = 0;
    EXPECT_EQ(sum_of_two(false, false, steps), 14);
    EXPECT_EQ(steps, 2);

    steps = 0;
    auto r = sum_of_two(true, false, steps);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), DosError::FileNotFound);
    EXPECT_EQ(steps, 0);

    steps = 0;
    r = sum_of_two(false, true, steps);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), DosError::DiskFull);
    EXPECT_EQ(steps, 1);
}

Result<std::unique_ptr<int>> owned(int v) { return std::make_unique<int>(v); }

Result<int> unwrap_owned() {
    auto p = TRY(owned(5));  // a value that can only move comes out by moving
    return *p;
}

TEST(Result, TryMovesAValueOut) { EXPECT_EQ(unwrap_owned(), 5); }

Result<void, std::string> named_step(bool failing) {
    // The lambda turns the DosError into the std::string this function returns as its error, so
    // DiskFull comes up as "step 2: error 61".
    TRY_MAP(nothing_or(failing), [](DosError e) { return "step 2: error " + std::to_string(number(e)); });
    return {};
}

TEST(Result, TryMapPassesUpTheMappedError) {
    EXPECT_TRUE(named_step(false));
    auto r = named_step(true);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "step 2: error 61");
}

}  // namespace
}  // namespace orvex
