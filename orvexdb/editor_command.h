#pragma once
// The user's editor, run on a file of ours the way version control and crontab run it: the
// command from $VISUAL or $EDITOR split into words as a shell would split them, with the
// file's path added as one more argument. No shell sees the path, so no character in a
// folder's name or the temporary directory can change what is run.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvexdb/data_directory.h"

namespace orvex::orvexdb {

// Words of a command line as a shell splits them: blanks, tabs and line ends between words;
// '...' keeps everything; "..." keeps everything but \" \\ \$ \` (and a line end after \);
// a \ outside quotes keeps the next character. Nothing is expanded. Fails for an unclosed
// quote.
Outcome<std::vector<std::string>> command_words(std::string_view line);

// The editor's words: $VISUAL when set and not empty, else $EDITOR, else sensible-editor
// when the PATH has it, else vi.
Outcome<std::vector<std::string>> editor_words(const char* visual, const char* editor, const char* path);

// How the editor ended: Finished (exit status 0), or why not, in words for the user.
struct EditorEnd {
    bool finished = false;
    std::string why;  // "the editor vi ended with exit status 1", ...
};
// Runs words + file on the terminal and waits for it. Ctrl-C and Ctrl-\ go to the editor
// alone meanwhile, as they would with the editor run by hand.
Outcome<EditorEnd> run_editor(const std::vector<std::string>& words, const std::filesystem::path& file);

// A file only its owner can read, in a directory only its owner can enter, made anew under
// the temporary directory ($TMPDIR or /tmp), for records on their way to the editor.
class PrivateFile {
public:
    static Outcome<PrivateFile> make(std::string_view file_name, std::string_view bytes);
    PrivateFile(PrivateFile&& other) noexcept;
    PrivateFile& operator=(PrivateFile&&) = delete;
    // Removed with its directory unless kept.
    ~PrivateFile();

    const std::filesystem::path& path() const { return path_; }
    Outcome<std::string> read() const;
    Outcome<> write(std::string_view bytes) const;
    void keep() { kept_ = true; }

private:
    PrivateFile(std::filesystem::path directory, std::filesystem::path path)
        : directory_(std::move(directory)), path_(std::move(path)) {}
    std::filesystem::path directory_, path_;
    bool kept_ = false;
};

}  // namespace orvex::orvexdb
