#pragma once
// Whether a read for a key may block: the keys' readers and the console devices above them
// answer the same question.

namespace orvex {

enum class KeyWait { No, Yes };

}  // namespace orvex
