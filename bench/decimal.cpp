// The shortest decimal text of a float (records, logs, dumps), against the standard library's
// std::to_chars where it has one: the short values a record holds and arbitrary ones (a dump's
// positions, the worst case for the portable routine).

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/core/decimal.h"

namespace {

std::vector<float> Values(bool arbitrary) {
  std::vector<float> values;
  std::mt19937 random(5);
  for (int i = 0; i < 1024; ++i) {
    if (arbitrary) {
      values.push_back(std::uniform_real_distribution<float>(-10, 10)(random));
    } else {
      values.push_back(static_cast<float>(random() % 200) / 100.0f);  // 0.8, 1.15, ...
    }
  }
  return values;
}

void BM_ShortestText(benchmark::State& state) {
  const std::vector<float> values = Values(state.range(0) != 0);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::ShortestText(values[i++ % values.size()]));
  }
}
BENCHMARK(BM_ShortestText)->Arg(0)->Arg(1)->ArgNames({"arbitrary"});

#if defined(__cpp_lib_to_chars)
void BM_StdToChars(benchmark::State& state) {
  const std::vector<float> values = Values(state.range(0) != 0);
  size_t i = 0;
  for (auto _ : state) {
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, values[i++ % values.size()]).ptr;
    benchmark::DoNotOptimize(std::string(text, end));
  }
}
BENCHMARK(BM_StdToChars)->Arg(0)->Arg(1)->ArgNames({"arbitrary"});
#endif

}  // namespace
