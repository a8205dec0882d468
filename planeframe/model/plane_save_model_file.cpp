#include "planeframe/model/plane_save_model_file.h"

#include <string>

#include "planeframe/model/pick_language_text.h"
#include "planeframe/model/plane_window_port.h"
#include "platform/textfile/encoding.h"
#include "platform/textfile/item_writer.h"
#include "platform/textfile/text_file_error.h"

namespace kiv1 {

namespace {

using platform::textfile::ItemWriter;

bool HasLoads(const PlaneJointLoadRecord& loads)
{
    for (int k = 1; k <= LoadCases; ++k)
        if (loads.M[k] != 0 || loads.Px[k] != 0 || loads.Py[k] != 0) return true;
    return false;
}

void WriteModel(const PlaneProgramState& s, ItemWriter& out)
{
    const auto single = [&out](float value) { out.single(value); };
    const auto number = [&out](double value) { out.number(value); };

    out.line(s.ProjectTitle);

    out.integer(s.JointCount).integer(s.PlaneLoadTypeCount).integer(s.MemberCount).integer(s.SpareCount).integer(s.LoadCaseCount);
    number(s.SubgradeModulus);
    number(s.ElasticModulus);
    out.endLine();

    for (int i = 1; i <= Combinations; ++i) {
        for (int k = 1; k <= LoadCases; ++k) number(s.CombinationFactors[i][k]);
        out.endLine();
    }

    for (int i = 1; i <= s.JointCount; ++i) {
        const PlaneJointRecord& j = s.PlaneJointTable[i];
        single(j.X);
        single(j.Y);
        out.integer(j.HostJointI).integer(j.HostJointJ).integer(j.Support).integer(j.SupportChanged);
        out.endLine();
    }

    for (int i = 1; i <= s.PlaneLoadTypeCount; ++i) {
        const PlaneLoadTypeRecord& t = s.PlaneLoadTypeTable[i];
        out.integer(t.LoadType);
        single(t.Q);
        for (int p = 1; p < PointLoadSlots; ++p) {
            single(t.P[p]);
            single(t.A[p]);
        }
        out.endLine();
    }

    for (int i = 1; i <= s.MemberCount; ++i) {
        const PlaneMemberRecord& m = s.PlaneMemberTable[i];
        out.line(FitName(m.Name));
        out.line(FitName(m.Section));
        out.integer(m.JointI).integer(m.JointJ).integer(m.HingeI).integer(m.HingeJ).integer(m.UnitWeight);
        single(m.Angle);
        out.integer(m.NodeSpacing);
        single(m.Area);
        single(m.Ix);
        single(m.WinklerWidth);
        out.endLine();
        for (int k = 1; k <= LoadCases; ++k) out.integer(m.LoadType[k]);
        out.endLine();
    }

    for (int k = 1; k <= LoadCases; ++k) out.line(s.LoadCaseNames[k]);

    for (int n = 1; n <= s.JointCount; ++n) {
        const PlaneJointLoadRecord& loads = s.PlaneJointLoadTable[n];
        if (!HasLoads(loads)) continue;
        out.line(" " + std::to_string(n) + " ");
        for (int k = 1; k <= LoadCases; ++k) {
            single(loads.M[k]);
            single(loads.Px[k]);
            single(loads.Py[k]);
            out.endLine();
        }
    }
}

// True when `text`, written on a line of its own, reads back as it stands: code page 1254 holds every letter
// of it, and it holds no line break or other control character (which the writer turns into blanks).
bool LineKeeps(const std::string& text)
{
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t' && c != '\f') || u == 0x7F) return false;
    }
    using platform::textfile::Encoding;
    return platform::textfile::decode(platform::textfile::encode(text, Encoding::Cp1254), Encoding::Cp1254) == text;
}

// The first text of the model the file cannot keep as it stands, named in the chosen language; empty when
// every one reads back. Such a text is not written as other letters without a word: the save is refused.
std::string TextTheFileCannotKeep(const PlaneProgramState& s)
{
    const auto named = [&](const std::string& turkish, const std::string& english, const std::string& text) {
        return PickLanguageText(s, turkish + " \"" + text + "\": dosya bunu tutamaz (kod sayfasi 1254 disinda bir harf ya da satir sonu)",
                                english + " \"" + text + "\": the file cannot hold it (a letter outside code page 1254, or a line break)");
    };
    if (!LineKeeps(s.ProjectTitle)) return named("Proje basligi", "The project title", s.ProjectTitle);
    for (int i = 1; i <= s.MemberCount; ++i) {
        const PlaneMemberRecord& m = s.PlaneMemberTable[i];
        const std::string number = std::to_string(i);
        if (!LineKeeps(FitName(m.Name))) return named("Cubuk " + number + " adi", "The name of member " + number, m.Name);
        if (!LineKeeps(FitName(m.Section))) return named("Cubuk " + number + " kesiti", "The section of member " + number, m.Section);
    }
    for (int k = 1; k <= LoadCases; ++k)
        if (!LineKeeps(s.LoadCaseNames[k]))
            return named(std::to_string(k) + ". yukleme adi", "The name of load case " + std::to_string(k), s.LoadCaseNames[k]);
    return {};
}

}  // namespace

PlaneOutcome PlaneSaveModelFile(const PlaneProgramState& s, const std::filesystem::path& path)
{
    if (const std::string fault = TextTheFileCannotKeep(s); !fault.empty()) {
        PlaneOutcome outcome = PlaneOutcome::failure(
            fault + PickLanguageText(s, ": model kaydedilmedi (" + path.string() + "). Dosya degismedi.",
                                     ": the model was not saved (" + path.string() + "). The file was not changed."));
        if (s.MainWindow) s.MainWindow->showMessage(outcome.message);
        return outcome;
    }
    try {
        ItemWriter out;
        WriteModel(s, out);
        out.save(path);
        return PlaneOutcome::success();
    } catch (const platform::textfile::TextFileError& e) {
        PlaneOutcome outcome = PlaneOutcome::failure(e.message(s.LanguageFlag != 0));
        if (s.MainWindow) s.MainWindow->showMessage(outcome.message);
        return outcome;
    }
}

}  // namespace kiv1
