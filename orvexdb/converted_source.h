#pragma once
// Bytes in an encoding the C library's iconv knows (CP1252, ISO-8859-1, CP437, UTF-16 ...)
// read as UTF-8, a piece at a time, for a CSV file saved in something other than UTF-8.

#include <iconv.h>

#include <string>
#include <string_view>

#include "orvexdb/csv_table.h"
#include "orvexdb/data_directory.h"

namespace orvex::orvexdb {

class ConvertedSource final : public ByteSource {
public:
    // `file_name` for the messages; fails for an encoding iconv does not know.
    static Outcome<std::unique_ptr<ConvertedSource>> open(ByteSource& from, const std::string& encoding,
                                                          const std::string& file_name);
    ~ConvertedSource() override;
    // A byte sequence that is no character of the encoding fails with its line.
    Result<std::string_view, std::string> next() override;

private:
    ConvertedSource(ByteSource& from, iconv_t cd, std::string encoding, std::string file_name)
        : from_(from), cd_(cd), encoding_(std::move(encoding)), file_name_(std::move(file_name)), out_(1 << 18, '\0') {}
    ByteSource& from_;
    iconv_t cd_;
    std::string encoding_, file_name_;
    std::string out_;
    std::string carried_;  // the start of a character the last piece ended inside of
    std::string joined_;   // carried_ and the next piece, when there was one
    std::string_view input_;
    bool ended_ = false;
    int line_ = 1;  // of the bytes given so far, for a message
};

}  // namespace orvex::orvexdb
