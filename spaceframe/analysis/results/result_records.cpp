/*
 * The codec for the three kinds of result record. Each EncodeRecord writes one record's fields
 * into a byte span of fixed length in little-endian order, and each DecodeRecord reads them back.
 * The helpers copy unsigned integers whole on a little-endian machine and byte by byte on any
 * other, and floats and doubles pass through their bit patterns. The record layouts differ: a
 * matrix record is three float blocks one after another, a displacement record is six doubles, and
 * a member force record is three 16-bit numbers, a loading byte and sixteen floats.
 */
#include "spaceframe/analysis/results/result_records.h"

#include <bit>
#include <cstring>

namespace kiv3d {

namespace {

// Little-endian stores and loads, whatever the machine's byte order (on a little-endian machine the bytes
// are the number's own, copied whole).
template <typename Unsigned>
void putUnsigned(std::byte* out, Unsigned value)
{
    // The machine's own byte order already matches the file's here, so one copy is enough.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &value, sizeof(Unsigned));
    } else {
        // Byte k takes bits 8k to 8k+7, so 0x1234 is stored as 0x34 and then 0x12.
        for (std::size_t k = 0; k < sizeof(Unsigned); ++k)
            out[k] = static_cast<std::byte>((value >> (8 * k)) & 0xFF);
    }
}

template <typename Unsigned>
Unsigned getUnsigned(const std::byte* in)
{
    Unsigned value = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, in, sizeof(Unsigned));
    } else {
        for (std::size_t k = 0; k < sizeof(Unsigned); ++k)
            value |= static_cast<Unsigned>(std::to_integer<unsigned>(in[k])) << (8 * k);
    }
    return value;
}

// std::bit_cast moves the exact IEEE bits into an integer of the same width, so every float value
// comes back bit for bit.
void putFloat(std::byte* out, float value) { putUnsigned(out, std::bit_cast<std::uint32_t>(value)); }
float getFloat(const std::byte* in) { return std::bit_cast<float>(getUnsigned<std::uint32_t>(in)); }
void putDouble(std::byte* out, double value) { putUnsigned(out, std::bit_cast<std::uint64_t>(value)); }
double getDouble(const std::byte* in) { return std::bit_cast<double>(getUnsigned<std::uint64_t>(in)); }

// A 16-bit field: the low 16 bits of the number (two's complement for negative numbers).
void putInt16(std::byte* out, std::int32_t value) { putUnsigned(out, static_cast<std::uint16_t>(value)); }

template <std::size_t N>
void putFloats(std::byte*& out, const std::array<float, N>& values)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, values.data(), N * sizeof(float));
    } else {
        for (std::size_t k = 0; k < N; ++k)
            putFloat(out + 4 * k, values[k]);
    }
    // The caller's pointer is advanced, so the next block is written straight after this one.
    out += N * sizeof(float);
}

template <std::size_t N>
void getFloats(const std::byte*& in, std::array<float, N>& values)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(values.data(), in, N * sizeof(float));
    } else {
        for (std::size_t k = 0; k < N; ++k)
            values[k] = getFloat(in + 4 * k);
    }
    in += N * sizeof(float);
}

}  // namespace

// 13·13 floats twice make 1352 bytes, and 13·21 fixed-end floats make 1092 more, for 2444 in all.
static_assert(13 * 13 * 2 * 4 + 13 * (MaxAnalysisLoadings + 1) * 4 == ElementMatrixRecordLength);

void EncodeRecord(const ElementMatrixRecord& record, std::span<std::byte, ElementMatrixRecordLength> bytes)
{
    std::byte* out = bytes.data();
    putFloats(out, record.Stiffness);
    putFloats(out, record.Transformation);
    putFloats(out, record.FixedEndForces);
}

void DecodeRecord(std::span<const std::byte, ElementMatrixRecordLength> bytes, ElementMatrixRecord& record)
{
    const std::byte* in = bytes.data();
    getFloats(in, record.Stiffness);
    getFloats(in, record.Transformation);
    getFloats(in, record.FixedEndForces);
}

void EncodeRecord(const JointDisplacementRecord& record,
                  std::span<std::byte, JointDisplacementRecordLength> bytes)
{
    for (std::size_t k = 0; k < 6; ++k)
        putDouble(bytes.data() + 8 * k, record.Values[k]);
}

void DecodeRecord(std::span<const std::byte, JointDisplacementRecordLength> bytes,
                  JointDisplacementRecord& record)
{
    for (std::size_t k = 0; k < 6; ++k)
        record.Values[k] = getDouble(bytes.data() + 8 * k);
}

void EncodeRecord(const MemberForceRecord& record, std::span<std::byte, MemberForceRecordLength> bytes)
{
    std::byte* out = bytes.data();
    putInt16(out + 0, record.JointI);
    putInt16(out + 2, record.JointJ);
    putInt16(out + 4, record.Member);
    out[6] = static_cast<std::byte>(record.Loading);
    // The forces start at byte 7, just after the loading byte, and end at 7 + 16·4 = 71, the
    // record length.
    for (std::size_t k = 0; k < 16; ++k)
        putFloat(out + 7 + 4 * k, record.Forces[k]);
}

void DecodeRecord(std::span<const std::byte, MemberForceRecordLength> bytes, MemberForceRecord& record)
{
    const std::byte* in = bytes.data();
    // putInt16 keeps only the low 16 bits, so reading them as unsigned gives 0 to 65535; a joint
    // written as 40000 reads back as 40000.
    record.JointI = getUnsigned<std::uint16_t>(in + 0);
    record.JointJ = getUnsigned<std::uint16_t>(in + 2);
    record.Member = getUnsigned<std::uint16_t>(in + 4);
    record.Loading = std::to_integer<std::uint8_t>(in[6]);
    for (std::size_t k = 0; k < 16; ++k)
        record.Forces[k] = getFloat(in + 7 + 4 * k);
}

}  // namespace kiv3d
