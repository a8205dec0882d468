#pragma once
// The records of the analysis result files and their one codec. Every writer and reader of ".STF", ".DEP"
// and ".KIV" goes through these functions, so the byte layout lives in one place: packed records of fixed
// length, little-endian IEEE floats and two's-complement integers, records numbered from 1.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kiv3d {

// ---- ".STF": one element's matrices (work file, file number 11) ----

inline constexpr std::size_t ElementMatrixRecordLength = 2444;
inline constexpr int MaxAnalysisLoadings = 20;  // loadings the fixed-end block has room for

// Three blocks of 32-bit floats, each a (0 To 12, 0 To n) array stored column after column: element (i, j)
// stands at i + 13 * j. Row and column 0 stay 0.
struct ElementMatrixRecord {
    std::array<float, 13 * 13> Stiffness{};       // K(i, j), global axes, slots 1..12
    std::array<float, 13 * 13> Transformation{};  // T(i, j), global to local slots
    std::array<float, 13 * (MaxAnalysisLoadings + 1)> FixedEndForces{};  // FE(slot, loading), global axes

    float& K(int i, int j) { return Stiffness[i + 13 * j]; }
    float K(int i, int j) const { return Stiffness[i + 13 * j]; }
    float& T(int i, int j) { return Transformation[i + 13 * j]; }
    float T(int i, int j) const { return Transformation[i + 13 * j]; }
    float& FE(int slot, int loading) { return FixedEndForces[slot + 13 * loading]; }
    float FE(int slot, int loading) const { return FixedEndForces[slot + 13 * loading]; }

    friend bool operator==(const ElementMatrixRecord&, const ElementMatrixRecord&) = default;
};

// ---- ".DEP": one joint in one loading (file number 12) ----

inline constexpr std::size_t JointDisplacementRecordLength = 48;

// A direction a joint's support holds does not move. Its field keeps instead what the structure puts on the
// support there (t, tm, along or about the model's global axis: the opposite of the support's reaction)
// divided by this scale: the give a spring of that stiffness would have under it. Older files hold exactly that give, so every reader takes a reaction back as this scale
// times the field, and a movement as 0 (support_give.h).
inline constexpr double HeldReactionScale = 1e20;

struct JointDisplacementRecord {
    // Translations along X, Y, Z (m) and rotations about X, Y, Z (rad), in the model's global axes; on a
    // direction the joint's support holds, its reaction over HeldReactionScale.
    std::array<double, 6> Values{};

    double& operator[](int direction) { return Values[static_cast<std::size_t>(direction - 1)]; }  // 1..6
    double operator[](int direction) const { return Values[static_cast<std::size_t>(direction - 1)]; }

    friend bool operator==(const JointDisplacementRecord&, const JointDisplacementRecord&) = default;
};

// ---- ".KIV": one element in one loading (file number 13) ----

inline constexpr std::size_t MemberForceRecordLength = 71;

// The sixteen force fields in record order (Forces[0] is Ni).
enum MemberForceField : int {
    Ni, Nj, Txi, Txj, Tyi, Tyj, Mxi, Mxj, Myi, Myj, Mbi, Mbj, xMac, yMac, xMacx, yMacx,
};

struct MemberForceRecord {
    // Joint and member numbers are 16-bit fields in the file. They are never negative, so they are read
    // back as unsigned: numbers up to 65535 keep their value.
    std::int32_t JointI = 0;
    std::int32_t JointJ = 0;
    std::int32_t Member = 0;
    std::uint8_t Loading = 0;
    std::array<float, 16> Forces{};  // t, tm and m

    float& operator[](MemberForceField field) { return Forces[static_cast<std::size_t>(field)]; }
    float operator[](MemberForceField field) const { return Forces[static_cast<std::size_t>(field)]; }

    friend bool operator==(const MemberForceRecord&, const MemberForceRecord&) = default;
};

// ---- Record numbers ----

// ".DEP" record of joint j (1..) in loading c (1..loadCaseCount).
inline std::int64_t DisplacementRecordNumber(std::int64_t joint, int loading, int loadCaseCount)
{
    return (joint - 1) * loadCaseCount + loading;
}

// ".KIV" record of analysis element e (1..) in loading c.
inline std::int64_t MemberForceRecordNumber(std::int64_t element, int loading, int loadCaseCount)
{
    return (element - 1) * loadCaseCount + loading;
}

// ---- Codec ----

void EncodeRecord(const ElementMatrixRecord& record, std::span<std::byte, ElementMatrixRecordLength> bytes);
void DecodeRecord(std::span<const std::byte, ElementMatrixRecordLength> bytes, ElementMatrixRecord& record);
void EncodeRecord(const JointDisplacementRecord& record,
                  std::span<std::byte, JointDisplacementRecordLength> bytes);
void DecodeRecord(std::span<const std::byte, JointDisplacementRecordLength> bytes,
                  JointDisplacementRecord& record);
void EncodeRecord(const MemberForceRecord& record, std::span<std::byte, MemberForceRecordLength> bytes);
void DecodeRecord(std::span<const std::byte, MemberForceRecordLength> bytes, MemberForceRecord& record);

// The byte length of each record kind.
template <typename Record>
constexpr std::size_t RecordLengthOf();
template <>
constexpr std::size_t RecordLengthOf<ElementMatrixRecord>() { return ElementMatrixRecordLength; }
template <>
constexpr std::size_t RecordLengthOf<JointDisplacementRecord>() { return JointDisplacementRecordLength; }
template <>
constexpr std::size_t RecordLengthOf<MemberForceRecord>() { return MemberForceRecordLength; }

}  // namespace kiv3d
