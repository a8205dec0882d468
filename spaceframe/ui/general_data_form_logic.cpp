#include "spaceframe/ui/general_data_form_logic.h"

#include "spaceframe/model/end_results.h"
#include "spaceframe/model/model_validity.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/typed_number.h"

#include <algorithm>

namespace kiv3d {

namespace {

const char* const kValueNamesTurkish[] = {"elastisite modulu", "poisson orani", "uzama katsayisi"};
const char* const kValueNamesEnglish[] = {"modulus of elasticity", "Poisson ratio", "thermal coefficient"};

// A box's text as a number: the whole text, a cleared box 0 (ReadTypedSingle). A text that is none is told,
// naming the box and quoting the text.
bool ReadBox(ProgramState& s, const std::string& where, const std::string& whereEnglish, const std::string& text,
             float& field)
{
    const TypedValue typed = ReadTypedSingle(text, BlankText::Zero);
    if (!typed) {
        s.Host().ShowMessage(TypedRefusalMessage(s, where, whereEnglish, text, *typed.Refusal));
        return false;
    }
    field = static_cast<float>(typed.Value);
    return true;
}

}  // namespace

GeneralDataFormLogic::GeneralDataFormLogic(ProgramState& s) : s_(s) {}

void GeneralDataFormLogic::Load()
{
    for (int m = 1; m <= kMaterials; ++m) materials_[m] = s_.MaterialTable[static_cast<std::size_t>(m)];
    currentMaterial_ = 1;
    materialShown_ = MaterialValueTexts();
    titleShown_ = s_.ProjectTitle;
    for (int c = 1; c <= kCases; ++c) {
        caseNames_[c] = s_.LoadCaseNames[c];
        caseUsed_[c] = c <= s_.LoadCaseCount;
        for (int k = 1; k <= kCombinations; ++k) factors_[k][c] = s_.CombinationFactors[k][c];
    }
    rowOffset_ = columnOffset_ = 0;
    FillGrid();
}

std::string GeneralDataFormLogic::MaterialName(int material) const
{
    return materials_.at(static_cast<std::size_t>(material)).Name.trimmed();
}

std::array<std::string, 3> GeneralDataFormLogic::MaterialValueTexts() const
{
    const MaterialRecord& m = materials_[static_cast<std::size_t>(currentMaterial_)];
    // A single-precision value is shown with the digits it holds (0.2, not 0.200000002980232).
    auto shown = [](float value, const char* mask) {
        std::string text = FormatNumber(ParseNumber(NumberText(value)), mask);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    };
    return {shown(m.E, "###############0"), shown(m.Poisson, "#0.###############"),
            shown(m.Thermal, "#0.###############")};
}

bool GeneralDataFormLogic::StoreMaterialValues(const std::array<std::string, 3>& texts)
{
    MaterialRecord& m = materials_[static_cast<std::size_t>(currentMaterial_)];
    const MaterialRecord before = m;
    float* const fields[] = {&m.E, &m.Poisson, &m.Thermal};
    bool allRead = true;
    for (std::size_t k = 0; k < 3; ++k) {
        if (texts[k] == materialShown_[k]) continue;
        if (!ReadBox(s_, kValueNamesTurkish[k], kValueNamesEnglish[k], texts[k], *fields[k])) allRead = false;
    }
    // Values no analysis can use (a modulus of 0 or below for a material members use, a Poisson ratio of -1
    // or below) are refused as a whole: the material keeps the values it had.
    if (const auto why = CheckMaterial(m, MaterialInUse(s_, currentMaterial_))) {
        const std::string name = m.Name.trimmed();
        s_.Host().ShowMessage(PickLanguageText(s_, "Malzeme " + name + ": " + why->Turkish + ". Eski degerler korundu.",
                                               "Material " + name + ": " + why->English + ". The old values are kept."));
        m = before;
        allRead = false;
    }
    // After a refusal the boxes show the values kept.
    materialShown_ = allRead ? texts : MaterialValueTexts();
    return allRead;
}

void GeneralDataFormLogic::ChooseMaterial(int material, const std::array<std::string, 3>& texts)
{
    StoreMaterialValues(texts);
    currentMaterial_ = std::clamp(material, 1, kMaterials);
    materialShown_ = MaterialValueTexts();
}

bool GeneralDataFormLogic::RenameMaterial(const std::string& typed)
{
    // The file keeps the name in double quotes: a name holding one would be saved as another name.
    if (typed.find('"') != std::string::npos) {
        s_.Host().ShowMessage(PickLanguageText(
            s_, "Malzeme adi \"" + typed + "\": ad cift tirnak (\") tasiyamaz, dosya bunu tutamaz. Eski ad korundu.",
            "Material name \"" + typed + "\": a name cannot hold a double quote (\"), which the file cannot hold. "
            "The old name is kept."));
        return false;
    }
    materials_[static_cast<std::size_t>(currentMaterial_)].Name = typed;
    return true;
}

std::string GeneralDataFormLogic::CombinationLabel(int row) const
{
    return NumberText(CombinationOfRow(row)) + PickLanguageText(s_, ". kombinasyon", ". combination");
}

void GeneralDataFormLogic::FillGrid()
{
    for (int column = 1; column <= kColumns; ++column) {
        const int c = CaseOfColumn(column);
        nameTexts_[static_cast<std::size_t>(column - 1)] = caseNames_[c];
        ticks_[static_cast<std::size_t>(column - 1)] = caseUsed_[c];
        for (int row = 0; row < kRows; ++row)
            factorTexts_[Index(row, column)] = NumberText(factors_[CombinationOfRow(row)][c]);
    }
    factorShown_ = factorTexts_;
}

bool GeneralDataFormLogic::StoreGrid()
{
    bool allRead = true;
    for (int column = 1; column <= kColumns; ++column) {
        const int c = CaseOfColumn(column);
        caseNames_[c] = nameTexts_[static_cast<std::size_t>(column - 1)];
        caseUsed_[c] = ticks_[static_cast<std::size_t>(column - 1)];
        for (int row = 0; row < kRows; ++row) {
            const std::size_t i = Index(row, column);
            if (factorTexts_[i] == factorShown_[i]) continue;
            const std::string k = NumberText(CombinationOfRow(row)), cs = NumberText(c);
            if (ReadBox(s_, k + ". kombinasyon, " + cs + ". yukleme", "Combination " + k + ", load case " + cs,
                        factorTexts_[i], factors_[CombinationOfRow(row)][c]))
                continue;
            factorTexts_[i] = factorShown_[i];
            allRead = false;
        }
    }
    factorShown_ = factorTexts_;
    return allRead;
}

void GeneralDataFormLogic::ScrollRows(int offset)
{
    offset = std::clamp(offset, 0, kLastOffset);
    if (offset == rowOffset_) return;
    StoreGrid();
    rowOffset_ = offset;
    FillGrid();
}

void GeneralDataFormLogic::ScrollColumns(int offset)
{
    offset = std::clamp(offset, 0, kLastOffset);
    if (offset == columnOffset_) return;
    StoreGrid();
    columnOffset_ = offset;
    FillGrid();
}

GeneralDataFormLogic::Move GeneralDataFormLogic::KeyDown(int row, int column, Key key, bool caretAtStart,
                                                         bool caretAtEnd)
{
    switch (key) {
    case Key::Enter:
        if (column < kColumns) return {true, row, column + 1, Caret::Start};
        if (row < kRows - 1) return {true, row + 1, 1, Caret::Start};
        return {};
    case Key::PageUp:
        ScrollRows(rowOffset_ - 10);
        return {true, row, column, Caret::Start};
    case Key::PageDown:
        ScrollRows(rowOffset_ + 10);
        return {true, row, column, Caret::Start};
    case Key::Left:
        if (!caretAtStart) return {};
        if (column > 1) return {true, row, column - 1, Caret::End};
        if (columnOffset_ == 0) return {};
        ScrollColumns(columnOffset_ - 1);
        return {true, row, column, Caret::End};
    case Key::Right:
        if (!caretAtEnd) return {};
        if (column < kColumns) return {true, row, column + 1, Caret::Start};
        ScrollColumns(columnOffset_ + 1);
        return {true, row, column, Caret::Start};
    case Key::Up:
        if (row > 0) return {true, row - 1, column, Caret::Start};
        ScrollRows(rowOffset_ - 1);
        return {true, row, column, Caret::Start};
    case Key::Down:
        if (row < kRows - 1) return {true, row + 1, column, Caret::Start};
        ScrollRows(rowOffset_ + 1);
        return {true, row, column, Caret::Start};
    }
    return {};
}

bool GeneralDataFormLogic::Ok(const std::string& title, const std::array<std::string, 3>& materialTexts)
{
    // Everything typed is read before anything is written, so a refusal leaves the model as it was.
    const bool materialsRead = StoreMaterialValues(materialTexts);
    const bool gridRead = StoreGrid();
    if (!materialsRead || !gridRead) return false;

    if (title != titleShown_) s_.ProjectTitle = title;
    for (int m = 1; m <= kMaterials; ++m) s_.MaterialTable[static_cast<std::size_t>(m)] = materials_[m];
    for (int c = 1; c <= kCases; ++c) {
        if (caseUsed_[c]) s_.LoadCaseCount = c;
        s_.LoadCaseNames[c] = caseNames_[c];
        for (int k = 1; k <= kCombinations; ++k) s_.CombinationFactors[k][c] = factors_[k][c];
    }
    EndResults(s_);
    s_.LoadCaseCount = std::clamp(s_.LoadCaseCount, 1, ProgramState::LoadCaseBound);
    // The case shown stays chosen while it exists; a case beyond the new count gives way to the last one.
    s_.CurrentLoadCase = std::clamp(s_.CurrentLoadCase, 0, static_cast<int>(s_.LoadCaseCount));

    ViewHost& host = s_.Host();
    s_.RefillingCaseList = 1;
    host.ClearLoadCaseList();
    host.AddLoadCaseItem(PickLanguageText(s_, "0-YUKSUZ", "0-UNLOAD"));
    for (int c = 1; c <= s_.LoadCaseCount; ++c) host.AddLoadCaseItem(NumberText(c) + "-" + s_.LoadCaseNames[c]);
    host.SelectLoadCaseItem(s_.CurrentLoadCase);
    s_.RefillingCaseList = 0;
    host.RedrawAllViews();
    return true;
}

void GeneralDataFormLogic::Unload(ProgramState& s)
{
    for (int k = kCombinations; k >= 1; --k) {
        const auto& row = s.CombinationFactors[k];
        if (std::any_of(row.begin() + 1, row.end(), [](float f) { return f != 0; })) {
            s.CombinationCount = static_cast<std::int16_t>(k);
            break;
        }
    }
    s.LoadCaseCount = std::max(s.LoadCaseCount, 1);
    s.CombinationCount = std::max<std::int16_t>(s.CombinationCount, 1);
}

}  // namespace kiv3d
