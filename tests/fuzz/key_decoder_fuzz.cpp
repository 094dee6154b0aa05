// Terminal bytes in reads of any size, with the Esc delay running out anywhere: every byte is
// taken (nothing waits after the delay), and every key is a character or code 0 with a scan.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "platform/keys/key_decoder.h"

using namespace orvex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    KeyDecoder decoder;
    decoder.expect_cursor_reports(in.ConsumeBool());
    std::size_t keys = 0, bytes = 0;
    while (in.remaining_bytes() > 0) {
        auto chunk = in.ConsumeRandomLengthString(32);
        bytes += chunk.size();
        decoder.feed(chunk);
        if (in.ConsumeBool()) decoder.expire();
        while (auto key = decoder.take()) {
            ++keys;
            if (key->is_extended() ? key->scan == 0 : key->scan != 0) std::abort();
        }
    }
    decoder.expire();
    if (decoder.waiting() && !decoder.waiting_for_lone_esc()) {
        decoder.expire();
        if (decoder.waiting()) std::abort();  // a cut-off sequence never holds keys back
    }
    while (decoder.take()) ++keys;
    if (keys > bytes) std::abort();  // one byte makes at most one key
    return 0;
}
