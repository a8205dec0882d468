// Kiv1's data-entry pages at the tables' limits (2000 joints and members, 1000 load types, 500 profiles,
// 1000 group profiles): opening a page, paging one record and storing, each in the plain code and
// through the page window on Qt's offscreen platform. Target: each under 10 ms.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "planeframe/model/fixed_name.h"
#include "planeframe/model/plane_new_model.h"
#include "planeframe/ui/plane_data_entry_page.h"
#include "planeframe/ui/plane_property_sheet.h"
#include "platform/qt/application.h"
#include "platform/qt/list_box.h"

namespace {

using namespace kiv1;

// A beam grid with every table full: joints on a 40 x 50 grid, members between neighbours, every member
// under load types of every case.
std::unique_ptr<PlaneProgramState> fullModel()
{
    auto s = std::make_unique<PlaneProgramState>();
    PlaneNewModel(*s);
    s->LanguageFlag = 1;
    for (int j = 1; j <= MaxJoints; ++j) {
        s->PlaneJointTable[j].X = static_cast<float>((j - 1) % 40) * 5;
        s->PlaneJointTable[j].Y = static_cast<float>((j - 1) / 40) * 3;
        s->PlaneJointLoadTable[j].Py[1] = 1;
    }
    s->JointCount = MaxJoints;
    for (int m = 1; m <= MaxMembers; ++m) {
        PlaneMemberRecord& r = s->PlaneMemberTable[m];
        r.Name = FitName("B" + std::to_string(m));
        r.Section = FitName("30x50");
        r.JointI = static_cast<std::int16_t>(m);
        r.JointJ = static_cast<std::int16_t>(m % MaxJoints + 1);
        r.Area = 1500;
        r.Ix = 312500;
        for (int k = 1; k <= LoadCases; ++k) r.LoadType[k] = static_cast<std::int16_t>((m + k) % MaxLoadTypes + 1);
    }
    s->MemberCount = MaxMembers;
    for (int t = 1; t <= MaxLoadTypes; ++t) s->PlaneLoadTypeTable[t].Q = static_cast<float>(t % 7 + 1);
    s->PlaneLoadTypeCount = MaxLoadTypes;
    for (int p = 1; p <= MaxProfiles; ++p) {
        ProfileRecord& r = s->ProfileTable[p];
        r.Name = FitName("IPE" + std::to_string(p));
        r.Type = 1;
        r.H = 200;
        r.B = 100;
        r.Tw = 5.6f;
        r.Tf = 8.5f;
        r.Weight = 22.4f;
    }
    s->ProfileCount = MaxProfiles;
    for (int g = 1; g <= MaxGroupProfiles; ++g) {
        PlaneGroupProfileRecord& r = s->PlaneGroupProfileTable[g];
        r.Name = FitName("2IPE" + std::to_string(g % MaxProfiles + 1));
        r.PartName[1] = r.PartName[2] = FitName("IPE" + std::to_string(g % MaxProfiles + 1));
        r.PartX[2] = 150;
    }
    s->GroupProfileCount = MaxGroupProfiles;
    return s;
}

const int kinds[] = {MemberPageKind, LoadTypePageKind, ProfilePageKind, GroupProfilePageKind, JointPageKind};

// ---------------------------------------------------------------- plain code

void BM_SheetAndRecordList(benchmark::State& state)
{
    auto s = fullModel();
    const int kind = kinds[state.range(0)];
    const int record = PlaneLastRecord(kind) / 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MakePlaneSheet(*s, kind, record));
        benchmark::DoNotOptimize(PlaneRecordListItems(*s, kind));
    }
}
BENCHMARK(BM_SheetAndRecordList)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_StoreAnEditedRecord(benchmark::State& state)
{
    auto s = fullModel();
    const int kind = kinds[state.range(0)];
    const int record = PlaneLastRecord(kind);  // the last row: a load type's recount runs over the whole table
    const std::vector<std::string> shown = PlaneRowTexts(MakePlaneSheet(*s, kind, record));
    std::vector<std::string> typed = shown;
    bool flip = false;
    for (auto _ : state) {
        typed[1] = (flip = !flip) ? "7" : "9";
        benchmark::DoNotOptimize(StorePlaneSheet(*s, kind, record, typed, shown));
    }
}
BENCHMARK(BM_StoreAnEditedRecord)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- the page window

struct OffscreenApplication {
    OffscreenApplication()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        platform::ensureApplication();
    }
};

// Opening a page of a kind other than the last one shown: the record list of up to 2000 entries is filled.
void BM_OpenPage(benchmark::State& state)
{
    static OffscreenApplication app;
    auto s = fullModel();
    PlaneDataEntryPage page(*s, {});
    const int kind = kinds[state.range(0)];
    const int other = kind == JointPageKind ? MemberPageKind : JointPageKind;
    for (auto _ : state) {
        state.PauseTiming();
        page.ShowPage(other, 1);
        page.Close();
        state.ResumeTiming();
        page.ShowPage(kind, PlaneLastRecord(kind) / 2);
        state.PauseTiming();
        page.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPage)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Next and previous in turn: each stores the page shown and shows the next record.
void BM_PageOneRecord(benchmark::State& state)
{
    static OffscreenApplication app;
    auto s = fullModel();
    PlaneDataEntryPage page(*s, {});
    const int kind = kinds[state.range(0)];
    page.ShowPage(kind, PlaneLastRecord(kind) / 2);
    bool forward = true;
    for (auto _ : state) {
        page.PressPageKey(forward ? 3 : 2);
        forward = !forward;
    }
    page.Close();
}
BENCHMARK(BM_PageOneRecord)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// A typed value stored by the next key at the table's last record (Next then stays there).
void BM_StoreThroughThePage(benchmark::State& state)
{
    static OffscreenApplication app;
    auto s = fullModel();
    PlaneDataEntryPage page(*s, {});
    const int kind = kinds[state.range(0)];
    page.ShowPage(kind, PlaneLastRecord(kind));
    bool flip = false;
    for (auto _ : state) {
        page.Row(1).setText((flip = !flip) ? "7" : "9");
        page.PressPageKey(3);
    }
    page.Close();
}
BENCHMARK(BM_StoreThroughThePage)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// The record list alone: the largest lists (members with names, joints with numbers).
void BM_RecordListFill(benchmark::State& state)
{
    static OffscreenApplication app;
    auto s = fullModel();
    platform::Form form;
    platform::ListBox list(&form);
    const auto items = PlaneRecordListItems(*s, kinds[state.range(0)]);
    for (auto _ : state) {
        list.clear();
        list.addItems(items);
    }
}
BENCHMARK(BM_RecordListFill)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);
}  // namespace
