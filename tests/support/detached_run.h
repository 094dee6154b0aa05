#pragma once
// A program of the build run as a cron job or a pipeline runs it: in a session of its own
// with no controlling terminal, standard input from /dev/null, its output and errors kept.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace orvex::testing {

struct DetachedRun {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string out, err;
};

// `program` from the build's bin directory, in `cwd`, with `env` added to the environment;
// the output files are kept in `scratch`.
DetachedRun run_detached(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& cwd, const std::filesystem::path& scratch,
                         const std::map<std::string, std::string>& env = {});

}  // namespace orvex::testing
