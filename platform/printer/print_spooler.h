#pragma once
// The host's print spooler as a printer destination: each job is collected and handed to the
// `lp` command (with "-d QUEUE" when a queue is named) on its standard input, with no shell in
// between. A spooler that is missing or refuses the job is 68 (device unavailable).

#include <string>

#include "platform/printer/printer_destination.h"

namespace orvex {

class PrintSpooler final : public PrinterDestination {
public:
    // `program` is looked up on PATH unless it holds a "/"; tests point it at a stand-in.
    explicit PrintSpooler(std::string queue = {}, std::string program = "lp")
        : queue_(std::move(queue)), program_(std::move(program)) {}

    Result<void> begin_job() override;
    Result<void> write(std::string_view bytes) override;
    Result<void> end_job() override;
    std::string_view undelivered() const override { return job_; }

private:
    std::string queue_, program_, job_;
    bool open_ = false;
};

}  // namespace orvex
