#include "spaceframe/ui/result_files_check.h"

#include <algorithm>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "spaceframe/analysis/elements/build_analysis_elements.h"
#include "spaceframe/analysis/results/result_guards.h"
#include "spaceframe/analysis/results/result_stamp.h"
#include "spaceframe/analysis/run_analysis.h"
#include "spaceframe/model/pick_language_text.h"

namespace kiv3d {
namespace {

bool IsFile(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::uintmax_t FileLength(const std::filesystem::path& path)
{
    std::error_code ec;
    const std::uintmax_t length = std::filesystem::file_size(path, ec);
    return ec ? 0 : length;
}

}  // namespace

bool OpenResultFilesOfModel(ProgramState& s, AnalysisState& a)
{
    a.Files.Close(DisplacementFileNumber);
    a.Files.Close(MemberForceFileNumber);
    const std::filesystem::path dep(s.ResultBaseName + ".DEP"), kiv(s.ResultBaseName + ".KIV");
    const auto refuse = [&](const std::string& turkish, const std::string& english) {
        a.Files.Close(DisplacementFileNumber);
        a.Files.Close(MemberForceFileNumber);
        s.Host().ShowMessage(PickLanguageText(s, turkish, english));
        return false;
    };
    const std::string names = "\"" + dep.filename().string() + "\", \"" + kiv.filename().string() + "\"";
    if (!IsFile(dep) || !IsFile(kiv))
        return refuse("Analiz sonuc dosyalari bulunamadi (" + names + "). Once analizi calistirin.",
                      "The analysis result files were not found (" + names + "). Run the analysis first.");
    const std::uintmax_t cases = s.LoadCaseCount > 0 ? static_cast<std::uintmax_t>(s.LoadCaseCount) : 0;
    const std::uintmax_t depLength = FileLength(dep), kivLength = FileLength(kiv);
    const std::uintmax_t elementBytes = MemberForceRecordBytes * cases;
    const bool fits = cases > 0 && s.JointCount > 0 &&
                      depLength == static_cast<std::uintmax_t>(s.JointCount) * cases * DisplacementRecordBytes &&
                      kivLength > 0 && kivLength % elementBytes == 0 &&
                      kivLength / elementBytes <= static_cast<std::uintmax_t>(ProgramState::AnalysisElementBound);
    const std::string damaged = "Analiz sonuc dosyalari (" + names + ") bu modele uymuyor. Analizi yeniden calistirin.";
    const std::string damagedEnglish =
        "The analysis result files (" + names + ") do not match this model. Run the analysis again.";
    if (!fits) return refuse(damaged, damagedEnglish);
    switch (CheckResultStamp(s)) {
    case ResultStampCheck::Current: break;
    case ResultStampCheck::NoStamp:
        return refuse("Analiz sonuc dosyalarinin (" + names + ") hangi modele ait oldugu bilinmiyor. Analizi yeniden "
                      "calistirin.",
                      "The analysis result files (" + names + ") do not say which model they belong to. Run the "
                      "analysis again.");
    case ResultStampCheck::OtherModel:
        return refuse("Analiz sonuc dosyalari (" + names + ") modelin su anki haline ait degil. Analizi yeniden "
                      "calistirin.",
                      "The analysis result files (" + names + ") are not the results of the model as it stands. "
                      "Run the analysis again.");
    case ResultStampCheck::NotFinite:
        return refuse("Analiz sonuc dosyalarinda (" + names + ") sayi olmayan degerler var. Analizi yeniden "
                      "calistirin.",
                      "The analysis result files (" + names + ") hold values that are not numbers. Run the "
                      "analysis again.");
    }
    if (!a.Files.OpenReadOnly(DisplacementFileNumber, dep, DisplacementRecordBytes) ||
        !a.Files.OpenReadOnly(MemberForceFileNumber, kiv, MemberForceRecordBytes))
        return refuse("Analiz sonuc dosyalari (" + names + ") acilamadi.",
                      "The analysis result files (" + names + ") could not be opened.");

    const int elements = static_cast<int>(kivLength / elementBytes);
    RandomAccessFile& forces = *a.Files.Find(MemberForceFileNumber);
    std::vector<AnalysisElementRecord> table(static_cast<std::size_t>(elements) + 1);
    for (int e = 1; e <= elements; ++e) {
        MemberForceRecord& record = a.CurrentMemberForce;
        if (!forces.Get(static_cast<std::int64_t>(e - 1) * s.LoadCaseCount + 1, record) || record.Member < 1 ||
            record.Member > s.MemberCount || record.JointI < 1 || record.JointI > s.JointCount ||
            record.JointJ < 1 || record.JointJ > s.JointCount)
            return refuse(damaged, damagedEnglish);
        table[static_cast<std::size_t>(e)].Member = record.Member;
        table[static_cast<std::size_t>(e)].JointI = record.JointI;
        table[static_cast<std::size_t>(e)].JointJ = record.JointJ;
    }
    // The report prints every combination formed with the factors as they stand, which the stamp leaves out
    // (they may have changed since the run): each must be within reach as the run would judge it.
    const std::vector<std::string> beyond = CombinationMovementFaultLines(
        s, *a.Files.Find(DisplacementFileNumber), std::span<const AnalysisElementRecord>(table).subspan(1));
    if (!beyond.empty()) {
        std::string lines;
        for (const std::string& line : beyond) lines += "\n" + line;
        return refuse("Analiz sonuclari gosterilemiyor:" + lines + "\nKombinasyon katsayilarini kontrol edin.",
                      "The analysis results cannot be shown:" + lines + "\nCheck the combination factors.");
    }
    // Only a whole, valid table replaces the elements in memory. The stamp says the model is the one the run
    // read, so the members take the section values the run wrote into them, and each element the release
    // type and end fields the run gave it: a member's first element begins at its JointI, its last ends at
    // its JointJ.
    const std::int32_t members = std::min<std::int32_t>(s.MemberCount, static_cast<std::int32_t>(s.MemberTable.size()) - 1);
    for (std::int32_t m = 1; m <= members; ++m) FillMissingSectionValues(s, s.MemberTable[static_cast<std::size_t>(m)]);
    for (int e = 1; e <= elements; ++e) {
        AnalysisElementRecord element;
        element.Member = table[static_cast<std::size_t>(e)].Member;
        element.JointI = table[static_cast<std::size_t>(e)].JointI;
        element.JointJ = table[static_cast<std::size_t>(e)].JointJ;
        const MemberRecord& member = s.MemberTable[static_cast<std::size_t>(element.Member)];
        element.ReleaseType = static_cast<std::uint8_t>(
            ElementReleaseType(member, element.JointI == member.JointI, element.JointJ == member.JointJ));
        SetReleaseFields(s, element);
        s.AnalysisElementTable[static_cast<std::size_t>(e)] = element;
    }
    s.AnalysisElementCount = elements;
    return true;
}

}  // namespace kiv3d
