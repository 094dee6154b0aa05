#pragma once
// Runs a command line as the DOS command interpreter would, in this process, so that drive and
// directory changes stay in force after the line, as they do under DOS.

#include <string_view>

#include "platform/dos_error.h"

namespace orvex {

class CommandInterpreter {
public:
    virtual ~CommandInterpreter() = default;
    virtual Result<void> run(std::string_view command_line) = 0;
};

}  // namespace orvex
