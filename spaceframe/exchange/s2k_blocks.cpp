#include "spaceframe/exchange/s2k_blocks.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kiv3d {

namespace {

bool StartsWith(std::string_view line, std::string_view head) {
    return line.substr(0, head.size()) == head;
}

// The line with the blanks round each "=" and after each comma left out ("DOF = UX, UZ  LENGTH = CM" as
// "DOF=UX,UZ  LENGTH=CM"), as people type a unit line.
std::string Tight(std::string_view line) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            const std::size_t next = line.find_first_not_of(" \t", i);
            const char after = next == std::string_view::npos ? '\0' : line[next];
            const char before = out.empty() ? '\0' : out.back();
            if (after == '=' || after == ',' || before == '=' || before == ',') {
                if (next == std::string_view::npos) break;
                i = next - 1;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// Where `key` ("LENGTH=") stands in a tight line as a text of its own, not the end of a longer key
// ("XLENGTH="); npos when it does not.
std::size_t KeyAt(std::string_view line, std::string_view key) {
    for (std::size_t p = line.find(key); p != std::string_view::npos; p = line.find(key, p + 1))
        if (p == 0 || line[p - 1] == ' ' || line[p - 1] == '\t' || line[p - 1] == ',') return p;
    return std::string_view::npos;
}

// The keyword table, on the line's beginning.
S2kKeyword KeywordAtStart(std::string_view line) {
    using B = S2kBlock;
    // The line the export writes after the title names the file ("File /home/a=b/PORTAL.S2K"): a table of no lines,
    // whatever its path holds.
    if (IsS2kFileLine(line)) return {S2kLineKind::Keyword, B::Unknown};
    if (StartsWith(line, "SYSTEM")) return {S2kLineKind::Keyword, B::System};
    const std::string firstKey = Tight(line.substr(0, line.find('=') + 1));
    for (std::string_view key : {"DOF=", "LENGTH=", "FORCE="})
        if (StartsWith(line, key) || firstKey == key) return {S2kLineKind::UnitLine, B::None};
    // A line whose first text is a key is a data line, also where the key begins with a table's word: the lines
    // of the table style of newer files ("Joint=1 CoordSys=GLOBAL", "Frame=1 JointI=1") would open tables.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (firstKey.size() > 1 && std::none_of(firstKey.begin(), firstKey.end(), blank)) return {S2kLineKind::Data, B::None};
    if (StartsWith(line, "JOI")) return {S2kLineKind::Keyword, B::Joint};
    if (StartsWith(line, "RESTR")) return {S2kLineKind::Keyword, B::Restraint};
    for (std::string_view word : {"SPRIN", "MASS", "POTEN", "CONST"})
        if (StartsWith(line, word)) return {S2kLineKind::Keyword, B::Ignored};
    if (StartsWith(line, "FRAME")) {
        if (line.find("SECT") != std::string_view::npos) return {S2kLineKind::Keyword, B::FrameSection};
        return {S2kLineKind::Keyword, B::Frame};
    }
    for (std::string_view word : {"SHELL", "ASOLID", "SOLID"})
        if (StartsWith(line, word)) return {S2kLineKind::Keyword, B::Ignored};
    if (StartsWith(line, "LOAD")) return {S2kLineKind::Keyword, B::Load};
    for (std::string_view word : {"DISP", "PRES", "PDEL", "SPEC", "TIME", "COMB", "ENVE", "SELE", "OUTPUT"})
        if (StartsWith(line, word)) return {S2kLineKind::Keyword, B::Ignored};
    if (StartsWith(line, "MATERIAL")) return {S2kLineKind::Keyword, B::Material};
    // The End line closes the file (the reader looks for it first): it opens nothing.
    if (line == "END") return {S2kLineKind::Data, B::None};
    const auto first = line.empty() ? 0 : static_cast<unsigned char>(line.front());
    const bool letter = (first >= 'A' && first <= 'Z') || first >= 0x80;
    if (letter && line.find('=') == std::string_view::npos) return {S2kLineKind::Keyword, B::Unknown};
    return {S2kLineKind::Data, B::None};
}

bool IsReadTable(S2kBlock block) {
    using B = S2kBlock;
    return block == B::Joint || block == B::Restraint || block == B::FrameSection || block == B::Frame ||
           block == B::Load || block == B::Material;
}

}  // namespace

S2kKeyword ClassifyS2kLine(std::string_view line) {
    const S2kKeyword keyword = KeywordAtStart(line);
    if (keyword.kind != S2kLineKind::Keyword || !IsReadTable(keyword.block) ||
        line.find('=') != std::string_view::npos)
        return keyword;
    // Other programs name a table by more words: "JOINT COORDINATES" holds joints, but "JOINT MASSES",
    // "LOAD COMBINATIONS", "FRAME LOADS" and "JOINT LOCAL AXES" hold no joints, load cases or members, and
    // their lines read as such would add joints, cases and members the file does not have. A later word that
    // opens a table the import does not read makes the table one it does not read; loads of joints or members
    // and local axes make a table it does not know.
    std::size_t start = line.find(' ');
    while (start != std::string_view::npos) {
        const std::size_t from = line.find_first_not_of(' ', start);
        if (from == std::string_view::npos) break;
        const std::size_t to = line.find(' ', from);
        const std::string_view word = line.substr(from, to == std::string_view::npos ? line.npos : to - from);
        const S2kKeyword other = KeywordAtStart(word);
        if (other.kind == S2kLineKind::Keyword && other.block == S2kBlock::Ignored)
            return {S2kLineKind::Keyword, S2kBlock::Ignored};
        if ((keyword.block != S2kBlock::Load && StartsWith(word, "LOAD")) || StartsWith(word, "LOCAL"))
            return {S2kLineKind::Keyword, S2kBlock::Unknown};
        start = to;
    }
    return keyword;
}

bool IsS2kFileLine(std::string_view line) { return StartsWith(line, "FILE "); }

bool IsS2kNewerStyleTable(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    const std::string_view word = line.substr(first, 6);
    if (word.size() < 6 || word[5] != ':') return false;
    for (std::size_t k = 0; k < 5; ++k) {
        const char c = word[k] >= 'a' && word[k] <= 'z' ? static_cast<char>(word[k] - 'a' + 'A') : word[k];
        if (c != "TABLE"[k]) return false;
    }
    return true;
}

bool S2kLineHoldsKey(std::string_view line, std::string_view key) {
    return KeyAt(Tight(line), key) != std::string_view::npos;
}

namespace {

// Each unit with the words it is written in: its symbol first, then its names in the spellings files use
// ("METRE", "METER"; a tonne as "T", "TF", "TONNE", "TONF", as the program's own earlier files wrote it).
// A short ton (2000 lb) has no word here: "TONS" is refused rather than read as tonnes.
struct UnitWords {
    double factor;
    std::array<std::string_view, 6> words;  // the unused places empty
};

constexpr std::array<UnitWords, 5> kLengths{{
    {1.0, {"M", "METER", "METRE", "METERS", "METRES"}},
    {0.01, {"CM", "CENTIMETER", "CENTIMETRE", "CENTIMETERS", "CENTIMETRES"}},
    {0.001, {"MM", "MILLIMETER", "MILLIMETRE", "MILLIMETERS", "MILLIMETRES"}},
    {0.0254, {"IN", "INCH", "INCHES"}},
    {0.3048, {"FT", "FOOT", "FEET"}}}};
constexpr std::array<UnitWords, 6> kForces{{
    {1.0, {"TON", "T", "TF", "TONF", "TONNE", "TONNES"}},
    {0.001, {"KG", "KGF"}},
    {0.1, {"KN", "KILONEWTON", "KILONEWTONS"}},
    {0.0001, {"N", "NEWTON", "NEWTONS"}},
    {0.45359237, {"KIP", "KIPS"}},
    {0.00045359237, {"LB", "LBS", "LBF"}}}};

template <std::size_t N>
std::optional<double> FactorOf(const std::array<UnitWords, N>& units, std::string_view word) {
    if (word.empty()) return std::nullopt;
    for (const UnitWords& unit : units)
        for (const std::string_view name : unit.words)
            if (word == name) return unit.factor;
    return std::nullopt;
}

}  // namespace

std::optional<double> S2kLengthFactor(std::string_view word) { return FactorOf(kLengths, word); }

std::optional<double> S2kForceFactor(std::string_view word) { return FactorOf(kForces, word); }

std::string_view S2kLengthWords() { return "M, CM, MM, IN, FT"; }

std::string_view S2kForceWords() { return "TON, KG, KGF, KN, N, KIP, LB"; }

int S2kDofIndex(std::string_view word) {
    static constexpr std::array<std::string_view, 6> kGlobal{"UX", "UY", "UZ", "RX", "RY", "RZ"};
    static constexpr std::array<std::string_view, 6> kNumbered{"U1", "U2", "U3", "R1", "R2", "R3"};
    for (std::size_t k = 0; k < 6; ++k)
        if (word == kGlobal[k] || word == kNumbered[k]) return static_cast<int>(k);
    return -1;
}

}  // namespace kiv3d
