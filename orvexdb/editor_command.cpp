/*
 * Lets the user edit bytes in an editor of their own choosing. editor_words picks the command and
 * has command_words split it; run_editor appends the file's path, forks, executes and waits.
 * PrivateFile supplies that file: make writes the bytes, the editor changes them through the path,
 * and read fetches the result. Its directory lives as long as the object does, so the object must
 * outlast the editor run and the read, unless keep was called.
 */
#include "orvexdb/editor_command.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvex::orvexdb {

namespace fs = std::filesystem;

Outcome<std::vector<std::string>> command_words(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    // Tracked apart from word being empty, so that '' or "" still yields an empty argument instead
    // of vanishing.
    bool in_word = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (in_word) words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is cleared before the next word
            // starts.
            word.clear();
            in_word = false;
            continue;
        }
        in_word = true;
        if (c == '\\') {
            // A backslash that ends the line has nothing to keep and is dropped. One before a line
            // end joins the two lines, adding neither character.
            if (i + 1 < line.size()) {
                if (line[i + 1] != '\n') word += line[i + 1];
                ++i;
            }
        } else if (c == '\'') {
            // Quotes add to the current word without ending it: a'b c'd becomes the single word ab
            // cd.
            auto close = line.find('\'', i + 1);
            if (close == std::string_view::npos) return fail("an unclosed ' in \"" + std::string(line) + "\"");
            word += line.substr(i + 1, close - i - 1);
            i = close;
        } else if (c == '"') {
            std::size_t j = i + 1;
            for (; j < line.size() && line[j] != '"'; ++j) {
                // Before any other character the backslash is ordinary text, so "\n" typed as
                // backslash and n keeps both characters.
                if (line[j] == '\\' && j + 1 < line.size() &&
                    std::string_view("\"\\$`\n").find(line[j + 1]) != std::string_view::npos) {
                    if (line[j + 1] != '\n') word += line[j + 1];
                    ++j;
                } else {
                    word += line[j];
                }
            }
            if (j == line.size()) return fail("an unclosed \" in \"" + std::string(line) + "\"");
            i = j;
        } else {
            word += c;
        }
    }
    if (in_word) words.push_back(std::move(word));
    return words;
}

namespace {

// Tells whether one of the colon-separated directories holds an executable program. An empty entry
// means the current directory, as it does in a shell's PATH search.
bool on_path(std::string_view program, const char* path) {
    if (!path) return false;
    std::string_view dirs = path;
    while (true) {
        auto colon = dirs.find(':');
        auto dir = dirs.substr(0, colon);
        auto candidate = fs::path(dir.empty() ? "." : std::string(dir)) / std::string(program);
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) return false;
        dirs.remove_prefix(colon + 1);
    }
}

}  // namespace

Outcome<std::vector<std::string>> editor_words(const char* visual, const char* editor, const char* path) {
    for (auto [name, value] : {std::pair{"VISUAL", visual}, std::pair{"EDITOR", editor}}) {
        // Unset and empty variables are passed over alike. One with an unclosed quote is an error,
        // though, and does not fall through to the next choice.
        if (!value || !*value) continue;
        auto words = TRY_MAP(command_words(value),
                             [&](const std::string& e) { return "cannot use $" + std::string(name) + ": " + e; });
        // A value of nothing but blanks splits into no words and counts as unset.
        if (words.empty()) continue;
        return words;
    }
    if (on_path("sensible-editor", path)) return std::vector<std::string>{"sensible-editor"};
    return std::vector<std::string>{"vi"};
}

Outcome<EditorEnd> run_editor(const std::vector<std::string>& words, const fs::path& file) {
    if (words.empty()) return fail("no editor to run");
    std::vector<std::string> args = words;
    args.push_back(file.string());
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not grow or change from here until the
    // exec.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The child reports a failed exec through this pipe; it closes by itself on a good one.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return fail(std::string("cannot start the editor: ") + std::strerror(errno));
    // The signals are ignored before the fork, so there is no moment when Ctrl-C could end the
    // parent while the editor starts. The child puts the old handling back before exec, because
    // ignored signals stay ignored across it.
    struct sigaction ignore {
    }, old_int{}, old_quit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &old_int);
    ::sigaction(SIGQUIT, &ignore, &old_quit);
    auto restore = [&] {
        ::sigaction(SIGINT, &old_int, nullptr);
        ::sigaction(SIGQUIT, &old_quit, nullptr);
    };
    pid_t child = ::fork();
    if (child < 0) {
        int err = errno;
        restore();
        ::close(report[0]);
        ::close(report[1]);
        return fail(std::string("cannot start the editor: ") + std::strerror(err));
    }
    if (child == 0) {
        ::sigaction(SIGINT, &old_int, nullptr);
        ::sigaction(SIGQUIT, &old_quit, nullptr);
        ::close(report[0]);
        ::execvp(argv[0], argv.data());
        // Reached only when execvp failed. The child sends errno to the parent and leaves by
        // _exit, which skips exit handlers and does not flush stdio buffers copied from the
        // parent.
        int err = errno;
        (void)!::write(report[1], &err, sizeof err);
        ::_exit(127);
    }
    ::close(report[1]);
    int exec_error = 0;
    ssize_t got;
    // Blocks until the exec is decided: end of file (0 bytes) means the editor started, a whole
    // int means it did not. The parent's own write end has to be closed first, or end of file
    // would never come.
    do got = ::read(report[0], &exec_error, sizeof exec_error);
    while (got < 0 && errno == EINTR);
    ::close(report[0]);
    int status = 0;
    pid_t waited;
    // Waits even after a failed exec, so that the child is reaped and leaves no zombie.
    do waited = ::waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    restore();
    const auto& shown = words.front();
    if (got == static_cast<ssize_t>(sizeof exec_error))
        return fail("cannot start the editor " + shown + ": " + std::strerror(exec_error) +
                    " (set VISUAL or EDITOR to the editor you use)");
    if (waited < 0) return fail("cannot wait for the editor " + shown + ": " + std::strerror(errno));
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return EditorEnd{true, {}};
    if (WIFSIGNALED(status))
        return EditorEnd{false, "the editor " + shown + " was ended by signal " + std::to_string(WTERMSIG(status))};
    return EditorEnd{false, "the editor " + shown + " ended with exit status " + std::to_string(WEXITSTATUS(status))};
}

Outcome<PrivateFile> PrivateFile::make(std::string_view file_name, std::string_view bytes) {
    std::error_code ec;
    auto base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "orvexdb-edit-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern, which from then on holds the real directory name.
    if (!::mkdtemp(pattern.data()))
        return fail("cannot make a private directory in " + base.string() + ": " + std::strerror(errno));
    // The object owns the directory from here on, so each failure return below removes it through
    // the destructor.
    PrivateFile file(pattern, fs::path(pattern) / std::string(file_name));
    int fd = ::open(file.path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return fail("cannot make " + file.path_.string() + ": " + std::strerror(errno));
    ::close(fd);
    TRY(file.write(bytes));
    return file;
}

PrivateFile::PrivateFile(PrivateFile&& other) noexcept
    : directory_(std::move(other.directory_)), path_(std::move(other.path_)), kept_(other.kept_) {
    // Marks the moved-from object as kept, or its destructor would delete the directory that the
    // new owner still uses.
    other.kept_ = true;
}

PrivateFile::~PrivateFile() {
    if (kept_) return;
    std::error_code ec;
    // Removes the whole directory, including backup or swap files an editor left beside the file.
    // Errors are ignored, since a destructor has nobody to report them to.
    fs::remove_all(directory_, ec);
}

// Opens by path again, so an editor that saves by renaming a new file over the old one is read
// correctly.
Outcome<std::string> PrivateFile::read() const { return read_whole_file(path_); }

Outcome<> PrivateFile::write(std::string_view bytes) const {
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return fail("cannot write " + path_.string() + ": " + std::strerror(errno));
    if (auto written = write_all(fd, bytes, path_); !written) {
        ::close(fd);
        return fail(written.error());
    }
    // Some file systems report a failed write only at close, so its result counts too.
    if (::close(fd) != 0) return fail("cannot write " + path_.string() + ": " + std::strerror(errno));
    return {};
}

}  // namespace orvex::orvexdb
