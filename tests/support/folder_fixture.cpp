/*
 * Collects folders, control files and overrides in memory, and turns them into host files only
 * when write() is called. A FixtureFolder encodes each record as it is added, while the header
 * record and the layout are made in write(). Widths and record lengths must therefore be set
 * before the records they should shape. Folders keep a pointer to their fixture, through which
 * current() sets the shared NC and C2 bytes. ScratchDirectory supplies a temporary root and
 * removes it at the end of its life.
 */
#include "tests/support/folder_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace orvex::testing {

namespace fs = std::filesystem;

namespace {

// Written here by hand rather than through the folder store, so that tests of the readers
// compare them with an independent writer.
std::string little_endian_double(double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    std::string out(8, '\0');
    // Shifting puts the lowest byte first whatever the host's byte order: 1.0 becomes six zero
    // bytes, then F0 and 3F.
    for (int i = 0; i < 8; ++i) out[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return out;
}

// Cuts on the right as well as padding, so the result is exactly width bytes long: "SALES" in 8
// gets three spaces.
std::string fitted(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string padded8(std::string_view name) { return fitted(name, 8); }

}  // namespace

std::string control_number(long long value, int width) {
    return fitted(std::to_string(value), static_cast<std::size_t>(width));
}

// A file that cannot be opened gives the same empty string as an empty one.
std::string read_host_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_host_file(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in error too, so this one test also covers a missing
    // directory.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

ScratchDirectory::ScratchDirectory() {
    std::string pattern = (fs::temp_directory_path() / "orvex-test-XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, so pattern holds the real path
    // only after this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    fs::create_directory(data());
}

ScratchDirectory::~ScratchDirectory() {
    // The error code form keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

Value Value::raw(std::string bytes) {
    Value v(std::move(bytes));
    v.is_raw = true;
    return v;
}

// ---- one folder ----

FixtureFolder::FixtureFolder(FolderFixture& fixture, int number, std::string name, std::vector<FieldSpec> fields)
    : fixture_(&fixture), number_(number), name_(std::move(name)), fields_(std::move(fields)) {}

// Fields count from 1. A width set with width() wins, even for a field that was not declared;
// other undeclared fields have width 0.
int FixtureFolder::width_of(int k) const {
    if (auto w = widths_.find(k); w != widths_.end()) return w->second;
    return k <= static_cast<int>(fields_.size()) ? fields_[static_cast<std::size_t>(k - 1)].width : 0;
}

int FixtureFolder::computed_record_length() const {
    if (record_length_) return *record_length_;
    // The sum starts with the ten bytes of the date: 10 + 10 + 8 + 8 = 36 for widths 10, 8 and 8.
    // A negative width lowers it.
    int sum = 10;
    for (int k = 1; k <= 20; ++k) sum += width_of(k);
    return sum;
}

std::string FixtureFolder::encode_record(const std::vector<Value>& values, std::string_view date) const {
    std::string record;
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        // A negative width takes no bytes here. With widths 10, -8 and 8 the body is 18 bytes and
        // 28 with the date, which the last resize cuts to the computed length of 20.
        auto width = static_cast<std::size_t>(std::max(width_of(static_cast<int>(k) + 1), 0));
        if (k >= values.size()) {
            record += std::string(width, ' ');
            continue;
        }
        const Value& v = values[k];
        // Raw bytes are filled up with zero bytes, where text and numbers get spaces.
        if (v.is_raw)
            record += v.text.substr(0, width) + std::string(width - std::min(width, v.text.size()), '\0');
        else if (v.number)
            record += fitted(little_endian_double(*v.number), width);
        else
            record += fitted(v.text, width);
    }
    // Fields 1-20 end where the widths say; field 21 follows, then fill to the record length.
    int sum = 0;
    for (int k = 1; k <= 20; ++k) sum += std::max(width_of(k), 0);
    record.resize(static_cast<std::size_t>(sum), ' ');
    record += fitted(date, 10);
    // The max keeps a negative length from becoming a huge size; such a length gives an empty
    // record.
    auto length = static_cast<std::size_t>(std::max(computed_record_length(), 0));
    record.resize(length, ' ');
    return record;
}

FixtureFolder& FixtureFolder::record(std::vector<Value> values, std::string date) {
    records_.push_back(encode_record(values, date));
    return *this;
}

// Deletion is marked by "**" and eight spaces in the date field; the values stay in place.
FixtureFolder& FixtureFolder::deleted_record(std::vector<Value> values) { return record(std::move(values), "**"); }

FixtureFolder& FixtureFolder::trailing_bytes(std::string bytes) {
    trailing_ += bytes;
    return *this;
}

FixtureFolder& FixtureFolder::sorted(std::vector<int> record_numbers) {
    std::vector<std::string> texts;
    for (int n : record_numbers) texts.push_back(control_number(n));
    return sorted_text(std::move(texts));
}

// The texts need not be numbers; write() fits each to four characters.
FixtureFolder& FixtureFolder::sorted_text(std::vector<std::string> records) {
    sorted_ = std::move(records);
    return *this;
}

FixtureFolder& FixtureFolder::alarm(std::string time) {
    // 10 + 8 + 1 = 19 bytes, the size of the blank alarm records in write().
    alarm_ = std::string(10, ' ') + fitted(time, 8) + " ";
    return *this;
}

FixtureFolder& FixtureFolder::current(char drive) {
    fixture_->nc_ = control_number(number_);
    // For drive C and MAIL this gives "C:MAIL    .F". The fixture has one NC and one C2, so the
    // last call wins, including calls of nc() and c2().
    fixture_->c2_ = std::string(1, drive) + ":" + padded8(name_) + ".F";
    return *this;
}

FixtureFolder& FixtureFolder::record_length(int length) {
    record_length_ = length;
    return *this;
}

FixtureFolder& FixtureFolder::number_of_fields(int n) {
    number_of_fields_ = n;
    return *this;
}

FixtureFolder& FixtureFolder::width(int field, int width) {
    widths_[field] = width;
    return *this;
}

FixtureFolder& FixtureFolder::layout_text(std::string record) {
    layout_text_ = std::move(record);
    return *this;
}

FixtureFolder& FixtureFolder::no_data_file() {
    write_data_file_ = false;
    return *this;
}

std::string FixtureFolder::layout_record() const {
    if (layout_text_) return *layout_text_;
    std::string record;
    for (int k = 1; k <= 20; ++k) record += control_number(width_of(k));
    record += control_number(computed_record_length());
    record += control_number(number_of_fields_.value_or(static_cast<int>(fields_.size())));
    return record;
}

// The header is a record like the others, with the field names as text, even for numeric fields,
// and a blank date. Trailing bytes come last, so they can form an incomplete record.
std::string FixtureFolder::data_file_bytes() const {
    std::vector<Value> names;
    for (const auto& f : fields_) names.emplace_back(f.name);
    std::string bytes = encode_record(names, "");
    for (const auto& r : records_) bytes += r;
    return bytes + trailing_;
}

// ---- the directory ----

FolderFixture::FolderFixture(fs::path data_directory) : directory_(std::move(data_directory)) {}
FolderFixture::~FolderFixture() = default;

FixtureFolder& FolderFixture::folder(int number, std::string name, std::vector<FieldSpec> fields) {
    auto folder = std::unique_ptr<FixtureFolder>(new FixtureFolder(*this, number, std::move(name), std::move(fields)));
    auto& slot = folders_[number];
    // Reusing a number destroys the earlier folder, and references to it are then invalid.
    slot = std::move(folder);
    return *slot;
}

FixtureFolder& FolderFixture::folder(int number) {
    auto it = folders_.find(number);
    if (it == folders_.end()) throw std::logic_error("fixture has no folder " + std::to_string(number));
    return *it->second;
}

FolderFixture& FolderFixture::index(std::vector<std::string> names) {
    index_ = std::move(names);
    return *this;
}

FolderFixture& FolderFixture::nc(std::string bytes) {
    nc_ = std::move(bytes);
    return *this;
}

FolderFixture& FolderFixture::c2(std::string bytes) {
    c2_ = std::move(bytes);
    return *this;
}

FolderFixture& FolderFixture::file(std::string host_name, std::string bytes) {
    files_[std::move(host_name)] = std::move(bytes);
    return *this;
}

FolderFixture& FolderFixture::without(std::string host_name) {
    without_.push_back(std::move(host_name));
    return *this;
}

void FolderFixture::write() {
    fs::create_directories(directory_);
    std::map<std::string, std::string> out;
    if (nc_) out["NC"] = *nc_;
    if (c2_) out["C2"] = *c2_;

    // The map is ordered, so its last key is the highest number. Folders 1 and 3 give three
    // layouts, 264 bytes, with a blank one for folder 2.
    int last = folders_.empty() ? 0 : folders_.rbegin()->first;
    std::string ct2, alrm;
    bool any_alarm = false;
    for (int n = 1; n <= last; ++n) {
        auto it = folders_.find(n);
        // Numbers without a folder get a blank layout, as a deleted folder's would be.
        ct2 += it != folders_.end() ? fitted(it->second->layout_record(), 88) : std::string(88, ' ');
        // Every number gets a record, so folder 2's alarm starts at byte 19 even when folder 1 has
        // none. The file is written only if some folder has an alarm.
        std::string alarm_record(19, ' ');
        if (it != folders_.end() && it->second->alarm_) {
            alarm_record = *it->second->alarm_;
            any_alarm = true;
        }
        alrm += alarm_record;
    }
    out["CT2"] = ct2;
    if (any_alarm) out["ALRM"] = alrm;

    for (const auto& [n, folder] : folders_) {
        if (folder->write_data_file_) {
            auto name = folder->name_;
            // Only the host file name is put in capitals; C2 and the index keep the name as given.
            for (auto& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            out[name + ".F"] = folder->data_file_bytes();
        }
        if (folder->sorted_) {
            std::string bytes;
            for (const auto& r : *folder->sorted_) bytes += fitted(r, 4);
            out["SWAPING " + std::to_string(n)] = bytes;
        }
    }
    if (index_) {
        std::string bytes;
        for (const auto& name : *index_) bytes += padded8(name);
        out["FOLDER1.IDX"] = bytes;
    }
    // The order sets who wins: file() replaces generated content, and without() drops a name even
    // if file() gave it. A dropped file is just not written, so one already on disk stays.
    for (const auto& [name, bytes] : files_) out[name] = bytes;
    for (const auto& name : without_) out.erase(name);
    for (const auto& [name, bytes] : out) write_host_file(directory_ / name, bytes);
}

std::string FolderFixture::read(const std::string& host_name) const { return read_host_file(directory_ / host_name); }

}  // namespace orvex::testing
