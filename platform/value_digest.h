#pragma once
// A 64-bit FNV-1a digest of plain values and texts, for telling whether the inputs of a computation are
// still those it ran on. A value's digest depends only on its bytes, so it is the same from run to run;
// Kiv3D's result stamp keeps digests on disk beside the result files.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace platform {

class ValueDigest {
public:
    // The bytes of a value without padding (numbers, enumerations).
    template <typename T>
    void Add(const T& value)
    {
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>, "digest numbers, not records");
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (const unsigned char b : bytes) Mix(b);
    }
    // The length, then the characters, so that "ab" + "c" and "a" + "bc" differ.
    void AddText(std::string_view text)
    {
        Add(text.size());
        for (const char c : text) Mix(static_cast<unsigned char>(c));
    }
    std::uint64_t Value() const { return hash_; }

private:
    void Mix(unsigned char b) { hash_ = (hash_ ^ b) * 1099511628211ull; }

    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace platform
