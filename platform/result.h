#pragma once
// The one way a failure travels: a function that can fail returns Result<T>, its error a typed
// value (a DOS error number unless the caller says otherwise). The caller either handles it or
// passes it up in one token with TRY, so a program's one handler sees the number that started it.

#include <expected>
#include <type_traits>
#include <utility>

namespace orvex {

enum class DosError : int;

// std::expected that must be looked at: dropping one is a warning, and an error under -Werror,
// because a failure nobody reads is a failure reported as success.
template <class T = void, class E = DosError>
class [[nodiscard]] Result : public std::expected<T, E> {
public:
    using std::expected<T, E>::expected;
    constexpr Result() = default;
    constexpr Result(std::expected<T, E> r) : std::expected<T, E>(std::move(r)) {}
};

// Starts a failure: `return fail(DosError::DiskFull);`.
template <class E>
constexpr std::unexpected<std::decay_t<E>> fail(E&& e) {
    return std::unexpected<std::decay_t<E>>(std::forward<E>(e));
}

}  // namespace orvex

// TRY(r) is the value of the Result r, or returns its error from the enclosing function.
#define TRY(...)                                                        \
    ({                                                                  \
        auto&& orvex_try_result_ = (__VA_ARGS__);                       \
        if (!orvex_try_result_) [[unlikely]]                            \
            return ::orvex::fail(std::move(orvex_try_result_).error()); \
        *std::move(orvex_try_result_);                                  \
    })

// TRY_MAP(r, map) is TRY that passes up map(error) instead: a caller whose own error type
// says more (which file, which step) than the one it received.
#define TRY_MAP(result, map)                                                   \
    ({                                                                         \
        auto&& orvex_try_result_ = (result);                                   \
        if (!orvex_try_result_) [[unlikely]]                                   \
            return ::orvex::fail((map)(std::move(orvex_try_result_).error())); \
        *std::move(orvex_try_result_);                                         \
    })
