/*
 * Builds a private drive tree on the host and wires the devices, files and services over it into
 * one System. The tree has to exist before the file system can be mounted on it, and it goes away
 * with the rig. File helpers work on the host side of the same data directory.
 */
#include "tests/support/test_rig.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace orvex::testing {

namespace fs = std::filesystem;

namespace {

fs::path make_tree() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = (fs::path(tmp && *tmp ? tmp : "/tmp") / "orvex-rig-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real directory name afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("TestRig: mkdtemp failed for " + pattern);
    fs::path root = fs::canonical(pattern);
    fs::create_directory(root / "ORVEX");
    return root;
}

DosFileSystem make_files(const fs::path& root) {
    auto files = DosFileSystem::from_setting(root / "ORVEX", nullptr);
    if (!files) throw std::runtime_error("TestRig: no drive tree at " + root.string());
    return std::move(*files);
}

}  // namespace

TestRig::TestRig(std::string_view key_script)
    : root_(make_tree()),
      device_(KeyScript::parse(key_script)),
      clock_(rig_clock_reading),
      console_(device_, clock_),
      files_(make_files(root_)),
      records_(files_),
      commands_(files_, console_),
      system_{console_, files_, records_, printer_, commands_} {}

// Records are closed while their files still exist. The error_code overload reports a failed
// removal without throwing from the destructor.
TestRig::~TestRig() {
    records_.close_all();
    std::error_code ec;
    fs::remove_all(root_, ec);
}

fs::path TestRig::data_dir() const { return root_ / "ORVEX"; }

void TestRig::write_file(std::string_view name, std::string_view bytes) {
    std::ofstream out(data_dir() / std::string(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TestRig::read_file(std::string_view name) const {
    std::ifstream in(data_dir() / std::string(name), std::ios::binary);
    // A file that did not open yields no characters, hence the empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool TestRig::exists(std::string_view name) const { return fs::exists(data_dir() / std::string(name)); }

void TestRig::keys(std::string_view script) { device_.feed(KeyScript::parse(script)); }

}  // namespace orvex::testing
