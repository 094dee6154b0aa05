/*
 * Logs accepted bytes twice, for the whole run and for the current job, and refuses bytes once a
 * set allowance is spent.
 */
#include "tests/support/fake_printer.h"

namespace orvex::testing {

Result<void> CapturingDestination::begin_job() {
    // A sheet serves one job; the next records null unless given its own.
    job_sheets_.push_back(std::move(next_sheet_));
    next_sheet_.reset();
    open_ = true;
    current_.clear();
    return {};
}

Result<void> CapturingDestination::write(std::string_view bytes) {
    if (failure_) {
        // With 3 bytes allowed, a write of 5 keeps 3 and fails; a write of exactly 3 still
        // succeeds.
        size_t taken = std::min(bytes.size(), allowance_);
        allowance_ -= taken;
        all_.append(bytes.substr(0, taken));
        current_.append(bytes.substr(0, taken));
        if (taken < bytes.size()) return fail(*failure_);
        return {};
    }
    all_.append(bytes);
    current_.append(bytes);
    return {};
}

Result<void> CapturingDestination::end_job() {
    if (open_) jobs_.push_back(current_);
    open_ = false;
    current_.clear();
    return {};
}

void CapturingDestination::fail_with(DosError error, size_t after_bytes) {
    failure_ = error;
    allowance_ = after_bytes;
}

}  // namespace orvex::testing
