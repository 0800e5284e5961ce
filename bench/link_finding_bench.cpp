// Link finding over host texts of growing size: the time per byte stays flat (linear growth),
// for texts dense with matches and for one unbroken word that matches nothing.

#include <benchmark/benchmark.h>

#include <string>

#include "core/linked_text.h"

namespace {

std::string wordsWithLinks(std::size_t size) {
    std::string text;
    while (text.size() < size) {
        text += "Read the [terms] at www.tavrin.com/legal. ";
    }
    text.resize(size);
    return text;
}

template <auto find>
void run(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(find(text));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

template <auto find>
void withLinks(benchmark::State& state) {
    run<find>(state, wordsWithLinks(std::size_t(state.range(0))));
}

template <auto find>
void unbrokenWord(benchmark::State& state) {
    run<find>(state, std::string(std::size_t(state.range(0)), 'a'));
}

}  // namespace

#define LINK_BENCH(name) BENCHMARK(name)->Arg(1 << 10)->Arg(100 << 10)->Arg(1 << 20)
LINK_BENCH(withLinks<sdkui::policyLinePieces>);
LINK_BENCH(withLinks<sdkui::footerPieces>);
LINK_BENCH(unbrokenWord<sdkui::policyLinePieces>);
LINK_BENCH(unbrokenWord<sdkui::footerPieces>);

BENCHMARK_MAIN();
