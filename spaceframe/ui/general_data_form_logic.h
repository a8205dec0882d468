#pragma once
// What the general data form shows and what its boxes, keys and OK do, without the window: working copies
// of the project title, the ten materials, the load-case names, which cases are in use and the combination
// factors; the visible part of the factor grid (10 combinations × 4 load cases) with its scrolling and key
// moves; the OK that writes the copies into the model and rebuilds the main window's load-case list; and
// the unload that recounts the combinations. Plain C++.
//
// A box is read back only when its text differs from the text last shown, as the whole text (ReadTypedSingle;
// a cleared box is 0): a text that is no number ("2x", "21 000 000"), or a number that a single-precision
// field cannot hold, is refused with a message naming the box and quoting the text, and the old value kept.

#include "controls/grid_box_keys.h"
#include "spaceframe/model/program_state.h"

#include <array>
#include <string>
#include <vector>

namespace kiv3d {

class GeneralDataFormLogic {
public:
    static constexpr int kMaterials = ProgramState::MaterialBound;  // 10
    static constexpr int kCases = ProgramState::LoadCaseBound;      // 30
    static constexpr int kCombinations = ProgramState::CombinationBound;
    static constexpr int kRows = 10, kColumns = 4, kLastOffset = 20;

    explicit GeneralDataFormLogic(ProgramState& s);

    // Working copies from the model; material 1 shown; both offsets 0.
    void Load();

    // ---- Materials ----
    std::string MaterialName(int material) const;  // without trailing blanks
    int CurrentMaterial() const { return currentMaterial_; }
    // E ("###############0"), Poisson and thermal coefficient ("#0.###############") of the current material.
    std::array<std::string, 3> MaterialValueTexts() const;
    // Reads the three value boxes of the current material (changed ones only); false when one was refused.
    bool StoreMaterialValues(const std::array<std::string, 3>& texts);
    // Stores the boxes, then shows another material (1..10).
    void ChooseMaterial(int material, const std::array<std::string, 3>& texts);
    // The current material's name becomes the typed text, cut or padded to 12 characters. A text holding a
    // double quote, which the file cannot keep, is refused with a message (false) and the name kept.
    bool RenameMaterial(const std::string& typed);
    const MaterialRecord& WorkMaterial(int material) const { return materials_.at(static_cast<std::size_t>(material)); }

    // ---- Visible grid: row r 0..9 (combination RowOffset + r + 1), column j 1..4 (case ColumnOffset + j) ----
    int RowOffset() const { return rowOffset_; }
    int ColumnOffset() const { return columnOffset_; }
    int CaseOfColumn(int column) const { return columnOffset_ + column; }
    int CombinationOfRow(int row) const { return rowOffset_ + row + 1; }
    std::string CombinationLabel(int row) const;  // "3. kombinasyon" / "3. combination"

    const std::string& FactorText(int row, int column) const { return factorTexts_[Index(row, column)]; }
    void SetFactorText(int row, int column, const std::string& text) { factorTexts_[Index(row, column)] = text; }
    const std::string& CaseNameText(int column) const { return nameTexts_.at(static_cast<std::size_t>(column - 1)); }
    void SetCaseNameText(int column, const std::string& text) { nameTexts_.at(static_cast<std::size_t>(column - 1)) = text; }
    bool CaseTicked(int column) const { return ticks_.at(static_cast<std::size_t>(column - 1)); }
    void SetCaseTicked(int column, bool ticked) { ticks_.at(static_cast<std::size_t>(column - 1)) = ticked; }

    // Working copies → visible texts.
    void FillGrid();
    // Visible texts → working copies; false when a factor was refused (its box shows the old value again).
    bool StoreGrid();
    void ScrollRows(int offset);     // stores, then shows combinations from offset + 1 (0..20)
    void ScrollColumns(int offset);  // stores, then shows cases from offset + 1 (0..20)

    float WorkFactor(int combination, int loadCase) const { return factors_[combination][loadCase]; }
    const std::string& WorkCaseName(int loadCase) const { return caseNames_[loadCase]; }
    bool WorkCaseUsed(int loadCase) const { return caseUsed_[loadCase]; }

    // Key moves in the factor cells.
    using Key = controls::GridKey;
    using Caret = controls::GridCaret;  // Start or End here
    struct Move {
        bool Moved = false;
        int Row = 0, Column = 1;
        Caret CaretAt = Caret::Start;
    };
    Move KeyDown(int row, int column, Key key, bool caretAtStart, bool caretAtEnd);

    // The title box shows the model's title as the box holds it (at most 20 characters): OK takes the box's
    // text only when it differs from the text shown, so that a longer title from a file or an import stays
    // whole unless it is typed over.
    void SetTitleShown(const std::string& shown) { titleShown_ = shown; }

    // OK: reads the title, the current material's boxes and the grid; when nothing was refused writes the
    // model (title, materials, names, factors, the load-case count: the highest ticked case, unchanged when
    // none is ticked, at least 1), disables the results button and rebuilds the main window's load-case list
    // with CurrentLoadCase chosen (lowered to the last case when it lies beyond it). False when something
    // was refused: the model is unchanged and the form stays open.
    bool Ok(const std::string& title, const std::array<std::string, 3>& materialTexts);

    // What closing the form in any way does: CombinationCount becomes the highest combination with a
    // non-zero factor (unchanged when there is none); both counts at least 1.
    static void Unload(ProgramState& s);

private:
    static std::size_t Index(int row, int column) { return static_cast<std::size_t>(row * kColumns + column - 1); }

    ProgramState& s_;
    std::array<MaterialRecord, kMaterials + 1> materials_{};
    int currentMaterial_ = 1;
    std::array<std::string, 3> materialShown_;
    std::string titleShown_;
    std::array<std::string, kCases + 1> caseNames_;
    std::array<bool, kCases + 1> caseUsed_{};
    std::array<std::array<float, kCases + 1>, kCombinations + 1> factors_{};
    int rowOffset_ = 0, columnOffset_ = 0;

    std::array<std::string, kRows * kColumns> factorTexts_, factorShown_;
    std::array<std::string, kColumns> nameTexts_;
    std::array<bool, kColumns> ticks_{};
};

}  // namespace kiv3d
