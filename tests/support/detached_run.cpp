/*
 * Forks a child that starts a session of its own, points its standard streams at /dev/null and two
 * files in the scratch directory, and turns into the program through execv. The parent waits for
 * it, then reads both files back. Since output goes to files and not pipes, the child cannot stall
 * on a full pipe during the wait.
 */
#include "tests/support/detached_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/folder_fixture.h"
#include "tests/support/test_clock.h"

namespace orvex::testing {

DetachedRun run_detached(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& cwd, const std::filesystem::path& scratch,
                         const std::map<std::string, std::string>& env) {
    const auto out = scratch / "detached.out", err = scratch / "detached.err";
    const std::string binary = std::string(ORVEX_BIN_DIR) + "/" + program;
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers lead into words, which must stay unchanged until execv.
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        ::setenv("SOURCE_DATE_EPOCH", fixed_epoch, 1);
        for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
        int in = ::open("/dev/null", O_RDONLY);
        int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // A failed setup or execv shows up as status 127, while death by a signal leaves -1.
        if (in < 0 || o < 0 || e < 0 || ::chdir(cwd.c_str()) != 0) ::_exit(127);
        ::dup2(in, 0);
        ::dup2(o, 1);
        ::dup2(e, 2);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    DetachedRun r;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.status = WEXITSTATUS(status);
    r.out = read_host_file(out);
    r.err = read_host_file(err);
    return r;
}

}  // namespace orvex::testing
