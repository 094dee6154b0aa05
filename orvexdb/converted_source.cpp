/*
 * Wraps another byte source and hands its bytes on as UTF-8, one iconv call at a time. next()
 * fetches a piece only when the last is used up, and carries a character cut between pieces over
 * to the next. An empty view means the end.
 */
#include "orvexdb/converted_source.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace orvex::orvexdb {

Outcome<std::unique_ptr<ConvertedSource>> ConvertedSource::open(ByteSource& from, const std::string& encoding,
                                                                const std::string& file_name) {
    iconv_t cd = ::iconv_open("UTF-8", encoding.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return fail("--encoding " + encoding +
                    ": the C library knows no such encoding (iconv --list names those it knows)");
    // The new object takes over the descriptor and closes it; `from` is only referred to and must
    // outlive it.
    return std::unique_ptr<ConvertedSource>(new ConvertedSource(from, cd, encoding, file_name));
}

ConvertedSource::~ConvertedSource() { ::iconv_close(cd_); }

Result<std::string_view, std::string> ConvertedSource::next() {
    // Loops while a call yields no text, since returning an empty view would end the reading
    // early.
    for (;;) {
        if (input_.empty() && !ended_) {
            auto piece = TRY(from_.next());
            if (piece.empty()) {
                ended_ = true;
            } else if (!carried_.empty()) {
                // input_ is only a view, so the joined bytes need a string of their own, apart
                // from carried_, which may be refilled from them.
                joined_ = carried_ + std::string(piece);
                carried_.clear();
                input_ = joined_;
            } else {
                input_ = piece;
            }
        }
        if (input_.empty()) {
            if (!carried_.empty())
                return fail(file_name_ + ":" + std::to_string(line_) + ": the file ends inside a character of " +
                            encoding_);
            return std::string_view();
        }
        char* in = const_cast<char*>(input_.data());
        std::size_t in_left = input_.size();
        char* out = out_.data();
        std::size_t out_left = out_.size();
        const bool failed = ::iconv(cd_, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1);
        // Saved at once, before another library call can change errno.
        const int error = errno;
        const std::string_view produced(out_.data(), out_.size() - out_left);
        // iconv left in_left bytes unread; only those stay.
        input_.remove_prefix(input_.size() - in_left);
        for (char c : produced) line_ += c == '\n';
        if (failed && error == EINVAL) {
            carried_.assign(input_);  // the piece ended inside a character: the next one finishes it
            input_ = {};
        } else if (failed && error == EILSEQ && produced.empty()) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(input_.front()));
            return fail(file_name_ + ":" + std::to_string(line_) + ": the byte " + byte + " is no character of " +
                        encoding_ + "; is the file in another encoding?");
        }
        // E2BIG: what fitted now, the rest at the next call; EILSEQ after some text: the text
        // first, the message at the next call.
        if (!produced.empty()) return produced;
    }
}

}  // namespace orvex::orvexdb
