#pragma once
// Builds a whole data directory byte by byte for tests: NC, C2, CT2, the folders' data files,
// FOLDER1.IDX, the sorted-order files and ALRM, written the way the rest of the suite writes
// them, with hooks to write any of them damaged.
//
//   ScratchDirectory dir;
//   FolderFixture f(dir.data());
//   f.folder(1, "MAIL", {{"Name", 20}, {"City", 15}, {"Paid$", 8}})
//       .record({"Smith", "Boston", 12.5})
//       .deleted_record({"Jones", "Salem", 3})
//       .sorted({3, 2})
//       .alarm("14:30:00")
//       .current();
//   f.index({"MAIL", "ABC", ""});   // "" is a free slot
//   f.write();

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::testing {

// A fresh host directory ROOT/ORVEX (ROOT removed at the end), so that the default drive
// table makes data() C:\ORVEX.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path data() const { return root_ / "ORVEX"; }

private:
    std::filesystem::path root_;
};

struct FieldSpec {
    std::string name;
    int width;
};

// One field's value: text (left-justified, blank-filled, cut to the width), a number (its
// 8-byte double, whatever the field's kind, cut or blank-filled to the width), or raw bytes
// cut to the width and filled with zero bytes.
struct Value {
    Value(const char* text) : text(text) {}
    Value(std::string text) : text(std::move(text)) {}
    Value(double number) : number(number) {}
    Value(int number) : number(number) {}
    static Value raw(std::string bytes);

    std::string text;
    std::optional<double> number;
    bool is_raw = false;
};

class FolderFixture;

class FixtureFolder {
public:
    // A data record; field 21 ("Date Created") gets `date`.
    FixtureFolder& record(std::vector<Value> values, std::string date = "01-15-2026");
    // A data record marked deleted: field 21 is "**" and blanks.
    FixtureFolder& deleted_record(std::vector<Value> values);
    // Raw bytes appended to the data file after the records (e.g. a partial record).
    FixtureFolder& trailing_bytes(std::string bytes);
    // The sorted-order file "SWAPING n", one record number per record.
    FixtureFolder& sorted(std::vector<int> record_numbers);
    FixtureFolder& sorted_text(std::vector<std::string> records);  // each cut/filled to 4
    // The folder's ALRM record: 10 blanks, the time, 1 blank.
    FixtureFolder& alarm(std::string time);
    // Makes this folder current: NC and C2 (drive letter `drive`).
    FixtureFolder& current(char drive = 'C');

    // Overrides for damaged layouts. The record length defaults to the widths plus 10.
    FixtureFolder& record_length(int length);
    FixtureFolder& number_of_fields(int n);
    FixtureFolder& width(int field, int width);      // fields 1-20
    FixtureFolder& layout_text(std::string record);  // the whole CT2 record, as it stands
    FixtureFolder& no_data_file();                   // CT2 record, but no data file

    // Back to the fixture, to go on with the next folder.
    FolderFixture& done() { return *fixture_; }
    int number() const { return number_; }
    int computed_record_length() const;

private:
    friend class FolderFixture;
    FixtureFolder(FolderFixture& fixture, int number, std::string name, std::vector<FieldSpec> fields);
    int width_of(int field) const;  // the override, else the field's own width, else 0
    std::string data_file_bytes() const;
    std::string layout_record() const;
    std::string encode_record(const std::vector<Value>& values, std::string_view date) const;

    FolderFixture* fixture_;
    int number_;
    std::string name_;
    std::vector<FieldSpec> fields_;
    std::vector<std::string> records_;  // whole data records
    std::string trailing_;
    std::optional<int> record_length_;
    std::optional<int> number_of_fields_;
    std::map<int, int> widths_;
    std::optional<std::string> layout_text_;
    std::optional<std::vector<std::string>> sorted_;
    std::optional<std::string> alarm_;
    bool write_data_file_ = true;
};

class FolderFixture {
public:
    explicit FolderFixture(std::filesystem::path data_directory);
    ~FolderFixture();

    // Folder n with its fields; the data file is NAME.F and starts with the header record.
    FixtureFolder& folder(int number, std::string name, std::vector<FieldSpec> fields);
    FixtureFolder& folder(int number);  // one added before

    // FOLDER1.IDX: each name blank-filled (or cut) to 8; "" is a free slot.
    FolderFixture& index(std::vector<std::string> names);
    // Exact contents of NC or C2, replacing what current() would write.
    FolderFixture& nc(std::string bytes);
    FolderFixture& c2(std::string bytes);
    // Any file's exact contents, written last (so it wins over everything else).
    FolderFixture& file(std::string host_name, std::string bytes);
    // Leave a control file out altogether.
    FolderFixture& without(std::string host_name);

    // Writes every file into the data directory (created when missing).
    void write();

    const std::filesystem::path& directory() const { return directory_; }
    // A file's bytes as they are now on disk (empty when missing).
    std::string read(const std::string& host_name) const;

private:
    friend class FixtureFolder;
    std::filesystem::path directory_;
    std::map<int, std::unique_ptr<FixtureFolder>> folders_;
    std::optional<std::vector<std::string>> index_;
    std::optional<std::string> nc_, c2_;
    std::map<std::string, std::string> files_;
    std::vector<std::string> without_;
};

// The 4-character text of a number as the control files hold it: left-justified.
std::string control_number(long long value, int width = 4);
// A file's bytes (empty when missing).
std::string read_host_file(const std::filesystem::path& path);
void write_host_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace orvex::testing
