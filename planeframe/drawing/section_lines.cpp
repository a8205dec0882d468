#include "planeframe/drawing/section_lines.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "planeframe/drawing/section_kind.h"
#include "planeframe/model/fixed_name.h"

namespace kiv1 {
namespace {

struct SideLine {
    double offset = 0;  // mm
    int hidden = 0;
};

constexpr int MaxSectionLines = 20;

// The side lines of one library profile seen in quarter q (0..3), in the order they are produced.
std::vector<SideLine> ProfileLines(const ProfileRecord& p, int q)
{
    const double h = p.H, b = p.B, tw = p.Tw, tf = p.Tf;
    switch (p.Type) {
    case 2:
        switch (q) {
        case 0: return {{0, 0}, {b, 0}, {tw, 1}};
        case 1: return {{-h / 2, 0}, {h / 2, 0}, {-h / 2 + tf, 1}, {h / 2 - tf, 1}};
        case 2: return {{0, 0}, {-b, 0}, {-tw, 1}};
        default: return {{-h / 2, 0}, {h / 2, 0}, {-h / 2 + tf, 0}, {h / 2 - tf, 0}};
        }
    case 3:
        switch (q) {
        case 0: return {{0, 0}, {b, 0}, {tw, 0}};
        case 1: return {{-h, 0}, {0, 0}, {-tf, 0}};
        case 2: return {{-b, 0}, {0, 0}, {-tw, 1}};
        default: return {{h, 0}, {0, 0}, {tf, 1}};
        }
    case 4: return {{-h / 2, 0}, {-h / 2 + tw, 1}, {h / 2 - tw, 1}, {h / 2, 0}};
    case 5: return {{-b / 2, 0}, {b / 2, 0}};
    default:  // I-sections and any other type
        if (q == 0 || q == 2) return {{-b / 2, 0}, {b / 2, 0}, {-tw / 2, 1}, {tw / 2, 1}};
        return {{-h / 2, 0}, {h / 2, 0}, {-h / 2 + tf / 2, 0}, {h / 2 - tf / 2, 0}};
    }
}

void StoreLines(PlaneProgramState& s, const std::vector<SideLine>& lines)
{
    s.SectionLineCount = 0;
    for (const SideLine& line : lines) {
        if (s.SectionLineCount >= MaxSectionLines) break;
        ++s.SectionLineCount;
        s.SectionLineOffset[static_cast<std::size_t>(s.SectionLineCount)] = line.offset;
        s.SectionLineHidden[static_cast<std::size_t>(s.SectionLineCount)] = line.hidden;
    }
}

// The group profile's parts, each seen at its own angle and moved by its x offset; lines closer
// than 0.1 mm merge into one, visible when either was.
std::vector<SideLine> GroupLines(PlaneProgramState& s, double angleDegrees)
{
    std::vector<SideLine> scratch;
    const double radians = angleDegrees / 57.295;
    const int profiles = std::clamp(s.ProfileCount, 0, MaxProfiles);
    for (int p = 1; p <= 4; ++p) {
        const std::string part = TrimRight(s.CurrentGroupProfile.PartName[static_cast<std::size_t>(p)]) + " ";
        if (FirstCharacterCode(part) < 65) continue;
        int found = 0;
        for (int e = 1; e <= profiles && found == 0; ++e)
            if (FitName(s.ProfileTable[e].Name).find(part) != std::string::npos) found = e;
        if (found == 0) continue;
        s.CurrentProfile = s.ProfileTable[found];
        const int q = SectionQuarter(s.CurrentGroupProfile.PartAngle[static_cast<std::size_t>(p)] + angleDegrees);
        for (const SideLine& line : ProfileLines(s.CurrentProfile, q))
            scratch.push_back({line.offset + std::cos(radians) * s.CurrentGroupProfile.PartX[static_cast<std::size_t>(p)],
                               line.hidden});
    }
    // The outline buffer holds the scratch list, as the other outlines leave theirs there.
    s.OutlineCount = 0;
    for (const SideLine& line : scratch) {
        if (s.OutlineCount + 1 >= OutlineSlots) break;
        ++s.OutlineCount;
        s.OutlineX[static_cast<std::size_t>(s.OutlineCount)] = static_cast<float>(line.offset);
        s.OutlineY[static_cast<std::size_t>(s.OutlineCount)] = static_cast<float>(line.hidden);
    }
    std::vector<SideLine> merged;
    for (const SideLine& entry : scratch) {
        auto same = std::find_if(merged.begin(), merged.end(),
                                 [&](const SideLine& line) { return std::fabs(line.offset - entry.offset) < 0.1; });
        if (same == merged.end())
            merged.push_back(entry);
        else if (entry.hidden == 0)
            same->hidden = 0;
    }
    return merged;
}

}  // namespace

int SectionQuarter(double angleDegrees)
{
    // Negative angles give negative remainders; they are folded into 0..3 like the positive ones.
    const long long q = static_cast<long long>(std::floor(angleDegrees / 90));
    return static_cast<int>(((q % 4) + 4) % 4);
}

void BuildSectionLines(PlaneProgramState& s, int kind, double angleDegrees)
{
    s.SectionLineCount = 0;
    std::vector<SideLine> lines;
    if (kind == SectionKindProfile) {
        if (s.CurrentProfile.Type == 0) return;
        lines = ProfileLines(s.CurrentProfile, SectionQuarter(angleDegrees));
    } else if (kind == SectionKindGroup) {
        lines = GroupLines(s, angleDegrees);
    } else {
        return;
    }
    // Exchange sort by offset (equal offsets keep the order this sort gives them).
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        for (std::size_t k = i + 1; k < lines.size(); ++k)
            if (lines[i].offset > lines[k].offset) std::swap(lines[i], lines[k]);

    // A section drawn wholly on one side of the axis moves so that the axis lies at 30% of its depth.
    double omax = -1000, omin = 1000;
    for (const SideLine& line : lines) {
        omax = std::max(omax, line.offset);
        omin = std::min(omin, line.offset);
    }
    double shift = omax - omin;
    bool moved = false;
    if (std::fabs(omax) < 1) {
        shift *= 0.3;
        moved = true;
    }
    if (std::fabs(omin) < 1) {
        shift *= -0.3;
        moved = true;
    }
    if (moved)
        for (SideLine& line : lines) line.offset += shift;
    StoreLines(s, lines);
}

}  // namespace kiv1
