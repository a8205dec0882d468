// Support reactions: only the components a support holds, and they balance the applied loads.
#include "report_fixture.h"

#include "platform/text/number_routines.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace kiv3d::testing {
namespace {

const std::string V = "\u00A1";

struct ReactionRow {
    std::int32_t Joint = 0;
    int Loading = 0;
    std::array<std::optional<double>, 6> Values;  // nothing for a blank (free) cell
};

std::vector<std::string> cellsOf(const std::string& line)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const auto at = line.find(V, start);
        if (at == std::string::npos) break;
        if (at > start) cells.push_back(line.substr(start, at - start));
        start = at + V.size();
    }
    return cells;
}

std::vector<ReactionRow> reactionRows(const std::vector<std::string>& lines)
{
    std::vector<ReactionRow> rows;
    bool inTable = false;
    for (const auto& line : lines) {
        if (line == " SUPPORT REACTIONS") inTable = true;
        if (!inTable || line.rfind(V, 0) != 0 || line.find("JOINT") != std::string::npos) continue;
        const auto cells = cellsOf(line);
        if (cells.size() != 8) continue;
        ReactionRow row;
        row.Joint = std::stoi(cells[0]);
        row.Loading = std::stoi(cells[1]);
        for (int k = 0; k < 6; ++k)
            if (cells[2 + k].find_first_not_of(' ') != std::string::npos) row.Values[k] = std::stod(cells[2 + k]);
        rows.push_back(row);
    }
    return rows;
}

// A table frame 4 m × 3 m × 3 m high: column feet 1 fixed, 2 fixed, 3 pinned, 4 roller; beams round the top.
// Loads in all six directions on two top joints, two loadings.
struct TableFrame {
    std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
    std::unique_ptr<AnalysisRun> run;
    TableFrame()
    {
        ModelBuilder b(*s, FreshFolder("print_balance") + "/TABLE");
        s->LoadCaseCount = 2;
        s->CombinationCount = 0;
        const float x[4] = {0, 4, 4, 0}, y[4] = {0, 0, 3, 3};
        const int support[4] = {1, 1, 2, 3};
        for (int k = 0; k < 4; ++k) b.Joint(x[k], y[k], 0, support[k]);
        for (int k = 0; k < 4; ++k) b.Joint(x[k], y[k], 3, 0);
        const Section section{100, 20000, 20000, 20000};
        for (int k = 1; k <= 4; ++k) b.Member(k, k + 4, section, 0, 0, 0, "C");
        for (int k = 0; k < 4; ++k) b.Member(5 + k, 5 + (k + 1) % 4, section, 0, 0, 0, "B");
        b.JointLoad(5, 1, 2, -1, -3, 0.5f, -0.7f, 1.1f);
        b.JointLoad(7, 1, -0.5f, 1.5f, -2, -0.3f, 0.4f, -0.6f);
        b.JointLoad(6, 2, 0, 3, 0, 0, 0, 2);
        b.JointLoad(8, 2, -1, 0, -4, 1, 0, 0);
        run = std::make_unique<AnalysisRun>(*s);
    }
};

// The printed reactions of each loading balance its joint loads in all six directions (moments about the
// origin).
void expectReactionsBalanceTheLoads(const TableFrame& f, const std::vector<ReactionRow>& rows)
{
    for (int loading = 1; loading <= 2; ++loading) {
        std::array<double, 6> sum{};
        const auto add = [&](const JointRecord& j, const std::array<double, 6>& v) {
            sum[0] += v[0], sum[1] += v[1], sum[2] += v[2];
            sum[3] += v[3] + j.Y * v[2] - j.Z * v[1];
            sum[4] += v[4] + j.Z * v[0] - j.X * v[2];
            sum[5] += v[5] + j.X * v[1] - j.Y * v[0];
        };
        for (const auto& row : rows) {
            if (row.Loading != loading) continue;
            std::array<double, 6> v{};
            for (int k = 0; k < 6; ++k) v[k] = row.Values[k].value_or(0);
            add(f.s->JointTable[row.Joint], v);
        }
        for (int i = 1; f.s->JointLoadTable[i].Joint != 0; ++i) {
            const JointLoadRecord& l = f.s->JointLoadTable[i];
            if (l.LoadCase != loading) continue;
            add(f.s->JointTable[l.Joint], {-l.Px, -l.Py, +l.Pz, -l.Mx, -l.My, -l.Mz});
        }
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(sum[k], 0, 2e-3) << "loading " << loading << " component " << k + 1;
    }
}

// Σ reactions + Σ loads = 0 for forces and for moments about the origin, in the analysis' axes, where a
// joint load acts as (−Px, −Py, +Pz, −Mx, −My, −Mz) (the cantilever's hand check: Px = 1 t at 3 m gives
// the base reactions Px = 1, My = 3).
TEST(SupportReactions, BalanceTheAppliedLoadsInAllSixDirections)
{
    TableFrame f;
    ASSERT_TRUE(f.run->Run());
    ReportSections displacements{};
    displacements[6] = true;
    const auto rows = reactionRows(SplitLines(PrintToText(*f.s, f.run->a, displacements, StampResults(*f.s))));
    ASSERT_EQ(rows.size(), 8u);  // 4 supports × 2 loadings; free joints have no row

    expectReactionsBalanceTheLoads(f, rows);
}

// Each support code on its own: the table frame stands on foot 1 fixed and feet 2 to 4 with the code, and
// the reactions the report prints for it balance the loads in all six directions (a direction the analysis
// restrains but the report left blank would leave its share of the loads unbalanced). Codes beyond 3 have
// no meaning and no model holding one reaches the report: the analysis refuses it.
TEST(SupportReactions, EachSupportCodePrintsReactionsThatBalanceTheLoads)
{
    for (const int code : {1, 2, 3, 4}) {
        SCOPED_TRACE(code);
        TableFrame f;
        for (std::int32_t j = 2; j <= 4; ++j) f.s->JointTable[j].Support = static_cast<std::uint8_t>(code);
        if (code > 3) {
            f.s->LanguageFlag = 1;
            EXPECT_FALSE(f.run->Run());
            EXPECT_TRUE(f.run->HasLine("Support code 4"));
            continue;
        }
        ASSERT_TRUE(f.run->Run());
        ReportSections displacements{};
        displacements[6] = true;
        const auto rows = reactionRows(SplitLines(PrintToText(*f.s, f.run->a, displacements, StampResults(*f.s))));
        ASSERT_EQ(rows.size(), 8u);
        expectReactionsBalanceTheLoads(f, rows);
    }
}

// What each support code prints as held agrees with what the analysis holds: a held component has no
// displacement, and only held components carry a reaction.
TEST(SupportReactions, HeldComponentsFollowTheAnalysis)
{
    TableFrame f;
    ASSERT_TRUE(f.run->Run());
    struct Case {
        std::int32_t joint;
        std::string releaseCell;
        std::array<bool, 6> held;
    };
    const Case cases[] = {
        {1, "  0  0  0  0  0  0 ", {true, true, true, true, true, true}},
        {3, "  0  0  0  1  1  1 ", {true, true, true, false, false, false}},
        {4, "  1  1  0  1  1  1 ", {false, false, true, false, false, false}},
        {5, "  1  1  1  1  1  1 ", {false, false, false, false, false, false}},
    };
    const auto lines = SplitLines(PrintToText(*f.s, f.run->a, AllReportSections, StampResults(*f.s)));
    const auto rows = reactionRows(lines);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joint);
        const auto d = f.run->Displacement(c.joint, 1);
        for (int k = 0; k < 6; ++k) {
            if (c.held[k]) {
                EXPECT_LT(std::abs(d[k + 1]), 1e-12) << k + 1;
            } else if (c.joint != 5) {
                EXPECT_GT(std::abs(d[k + 1]), 1e-9) << k + 1;  // the support leaves it free and it moves
            }
        }
        const std::string prefix = V + platform::text::FormatField(c.joint, 5, 0) + "   " + V;
        bool found = false;
        for (const auto& line : lines)
            if (line.rfind(prefix, 0) == 0 && line.find("m") == std::string::npos) {
                const auto cells = cellsOf(line);
                ASSERT_EQ(cells.size(), 5u);
                EXPECT_EQ(cells[4], c.releaseCell);
                found = true;
            }
        EXPECT_TRUE(found);
        for (const auto& row : rows)
            if (row.Joint == c.joint) {
                for (int k = 0; k < 6; ++k) EXPECT_EQ(row.Values[k].has_value(), c.held[k]) << k + 1;
            }
    }
}

}  // namespace
}  // namespace kiv3d::testing
