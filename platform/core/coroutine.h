#pragma once

// The coroutine names in std. libc++ before 14 (the browser build's) has them only in
// std::experimental, which clang 14 also accepts for the language feature.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
