#pragma once

// The coroutine library under one name, engine::coro: the standard <coroutine> where the
// library has it, else the Coroutines TS header that clang 14's libc++ (Emscripten 3.1) ships.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine {
namespace coro = std;
}  // namespace engine
#else
#include <experimental/coroutine>
namespace engine {
namespace coro = std::experimental;
}  // namespace engine
#endif
