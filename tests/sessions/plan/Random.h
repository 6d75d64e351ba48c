#pragma once
// The plans' own random numbers: xoshiro256** seeded through splitmix64, with integer-only
// helpers. Nothing here comes from the standard library's engines or distributions, whose
// results may differ between libraries, so a seed gives the same plan on every platform.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>

namespace sessions
{

class Random
{
public:
    explicit Random(std::uint64_t seed)
    {
        for (std::uint64_t& word : m_state)
            word = SplitMix(seed);
    }

    std::uint64_t Next()
    {
        const std::uint64_t result = Rotl(m_state[1] * 5, 7) * 9;
        const std::uint64_t t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = Rotl(m_state[3], 45);
        return result;
    }

    // Uniform in [0, n), n > 0: draws below the largest multiple of n are kept, so that no
    // value is more likely than another.
    std::uint64_t Below(std::uint64_t n)
    {
        const std::uint64_t rejected = (0 - n) % n; // 2^64 mod n
        std::uint64_t r = Next();
        while (r < rejected)
            r = Next();
        return r % n;
    }

    // Uniform in [low, high], both of one type (mixed types do not compile: say which).
    template <std::signed_integral T> T Between(T low, T high)
    {
        static_assert(sizeof(T) <= sizeof(std::int64_t));
        const auto wideLow = static_cast<std::uint64_t>(static_cast<std::int64_t>(low));
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high)) - wideLow + 1;
        return static_cast<T>(static_cast<std::int64_t>(wideLow + (span == 0 ? Next() : Below(span))));
    }

    // True with a chance of percent in 100.
    bool Percent(int percent) { return static_cast<int>(Below(100)) < percent; }

    template <class T> const T& Pick(std::span<const T> table) { return table[Below(table.size())]; }
    template <class T, std::size_t N> const T& Pick(const T (&table)[N]) { return Pick(std::span<const T>(table)); }

    // An entry of a table whose rows have an `int weight`, each as likely as its weight.
    template <class Row> const Row& Weighted(std::span<const Row> table)
    {
        std::uint64_t total = 0;
        for (const Row& row : table)
            total += static_cast<std::uint64_t>(row.weight);
        std::uint64_t draw = Below(total);
        for (const Row& row : table)
        {
            if (draw < static_cast<std::uint64_t>(row.weight))
                return row;
            draw -= static_cast<std::uint64_t>(row.weight);
        }
        return table.back();
    }
    template <class Row, std::size_t N> const Row& Weighted(const Row (&table)[N])
    {
        return Weighted(std::span<const Row>(table));
    }

private:
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static std::uint64_t SplitMix(std::uint64_t& x)
    {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

    std::uint64_t m_state[4];
};

} // namespace sessions
