#pragma once
// The generator's own seeded random source. The standard distributions are avoided on
// purpose: their output differs between library versions, and the content must come out
// byte for byte the same everywhere.
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace ContentTool {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : engine_(seed) {}

    std::uint64_t Next() { return engine_(); }

    // Uniform integer in [lo, hi] (both included); lo when hi < lo.
    long long Range(long long lo, long long hi) {
        if (hi <= lo) return lo;
        const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
        // Rejection keeps the mapping exactly uniform and fully specified.
        const std::uint64_t limit = span == 0 ? 0 : (~std::uint64_t{0} - span + 1) % span;
        std::uint64_t x = Next();
        while (x < limit) x = Next();
        return lo + static_cast<long long>(x % span);
    }

    bool Chance(int percent) { return Range(0, 99) < percent; }

    template <class T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Range(0, static_cast<long long>(items.size()) - 1))];
    }

    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(Range(0, static_cast<long long>(i) - 1));
            std::swap(items[i - 1], items[j]);
        }
    }

    // A child source for an independent stream (one per collection), so adding questions
    // to one collection does not shift every other one.
    Rng Fork(std::uint64_t salt) { return Rng(Next() ^ (salt * 0x9E3779B97F4A7C15ull)); }

private:
    std::mt19937_64 engine_;
};

}  // namespace ContentTool
