#pragma once
// Runs the real orvexdb binary on a scratch data directory and reads the directory back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/files/dos_filesystem.h"
#include "platform/files/recordfile.h"
#include "tests/support/folder_fixture.h"
#include "tests/support/test_clock.h"

namespace orvex::testing {

struct RunResult {
    int exit_code = -1;
    std::string out, err;
};

class OrvexdbRig {
public:
    ScratchDirectory dir;
    FolderFixture fixture{dir.data()};

    // orvexdb --dir DATA args...; arguments are passed quoted, no shell expansion.
    RunResult run(const std::vector<std::string>& args) const { return run(args, {}, ""); }

    // The same with environment variables set (VISUAL, EDITOR, TMPDIR, ...) and `input` as
    // standard input.
    RunResult run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                  const std::string& input) const {
        auto quote = [](const std::string& a) {
            std::string quoted;
            for (char c : a) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
            return "'" + quoted + "'";
        };
        std::string command;
        for (const auto& [name, value] : env) command += name + "=" + quote(value) + " ";
        command += std::string("SOURCE_DATE_EPOCH=") + fixed_epoch + " '" ORVEX_BIN_DIR "/orvexdb' --dir '" +
                   dir.data().string() + "'";
        for (const auto& a : args) command += " " + quote(a);
        auto in = dir.root() / "in.txt", out = dir.root() / "out.txt", err = dir.root() / "err.txt";
        write_host_file(in, input);
        command += " <'" + in.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
        RunResult r;
        int status = std::system(command.c_str());
        r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = read_host_file(out);
        r.err = read_host_file(err);
        return r;
    }

    // Folder 1 MAIL of one record, the current folder: what a refused command leaves as it was.
    void one_folder() {
        fixture.folder(1, "MAIL", {{"Name", 10}}).record({"kept"}).current();
        fixture.index({"MAIL"});
        fixture.write();
    }

    // A CSV file beside the data directory (not inside it, so it is not one of its files).
    std::string csv(const std::string& name, const std::string& text) const {
        auto path = dir.root() / name;
        write_host_file(path, text);
        return path.string();
    }

    // Every file of the data directory and its bytes.
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir.data()))
            files[entry.path().filename().string()] = entry.is_directory() ? "(directory)"
                                                                           : read_host_file(entry.path());
        return files;
    }

    // The platform's view of the directory, as the programs have it.
    struct Programs {
        DosFileSystem fs;
        RecordFiles records{fs};
        explicit Programs(const std::filesystem::path& data) : fs(DosFileSystem::from_setting(data, nullptr).value()) {}
    };
    std::unique_ptr<Programs> programs() const { return std::make_unique<Programs>(dir.data()); }
};

}  // namespace orvex::testing
