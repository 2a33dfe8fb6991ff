// TRY passes a failure on unchanged and stops the function there; on success it is the value.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Files.h"
#include "base/Result.h"

namespace {

// A value source and a check that fail on demand feed a function that counts its steps, so a table
// of cases can compare both the outcome and how far the function ran. A second test sends a
// move-only value and a structured failure down the same path.
base::Result<int> Number(bool ok) {
    if (!ok) return base::Result<int>::Failure("not a number");
    return 7;
}

base::Status Check(bool ok) { return ok ? base::Status{} : base::Status::Failure("check failed"); }

// Doubles the number after the check; steps counts how far it got.
base::Result<std::string> Twice(bool numberOk, bool checkOk, int& steps) {
    // With both flags false the failure is "not a number" and steps stays 0, because the check is
    // not reached.
    const int n = TRY(Number(numberOk));
    ++steps;
    TRY(Check(checkOk));
    ++steps;
    return std::to_string(2 * n);
}

TEST(TryTest, GivesTheValueOrPassesTheFirstFailureOnAndStopsThere) {
    const struct {
        bool numberOk;
        bool checkOk;
        bool ok;
        const char* value;  // or the failure
        int steps;
    } cases[] = {
        {true, true, true, "14", 2},
        {false, true, false, "not a number", 0},
        {true, false, false, "check failed", 1},
        {false, false, false, "not a number", 0},
    };
    for (const auto& c : cases) {
        int steps = 0;
        const base::Result<std::string> r = Twice(c.numberOk, c.checkOk, steps);
        ASSERT_EQ(r.Ok(), c.ok);
        // Both branches give a std::string, so one column of the table serves for value and
        // failure.
        EXPECT_EQ(r.Ok() ? *r : r.Error(), c.value);
        EXPECT_EQ(steps, c.steps);
    }
}

TEST(TryTest, MovesAValueThatCannotBeCopiedAndPassesOnAFileFault) {
    const auto make = [](bool ok) -> base::FileResult<std::unique_ptr<int>> {
        if (!ok) return base::FileResult<std::unique_ptr<int>>::Failure(base::FileFault{base::FileFault::Step::Flush, EIO, {}, {}});
        return std::make_unique<int>(5);
    };
    const auto use = [&make](bool ok) -> base::FileResult<int> {
        // The failure leaves make as a result holding a pointer and leaves use as one holding an
        // int, so TRY must carry the fault across value types.
        std::unique_ptr<int> p = TRY(make(ok));
        return *p + 1;
    };
    ASSERT_TRUE(use(true).Ok());
    EXPECT_EQ(*use(true), 6);
    const base::FileResult<int> failed = use(false);
    ASSERT_FALSE(failed.Ok());
    EXPECT_EQ(failed.Error().step, base::FileFault::Step::Flush);
    EXPECT_EQ(failed.Error().error, EIO);
}

}  // namespace
