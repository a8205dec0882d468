// A list view in report form: columns with captions and widths, rows of texts, and
// optionally a check box at the start of every row.
#pragma once

#include "platform/qt/window.h"

#include <string>
#include <vector>

namespace platform {

class ListView : public Window {
public:
    explicit ListView(Window* parent);

    void addColumn(const std::string& caption, int widthPixels);
    int columnCount() const;
    std::string columnCaption(int column) const;
    std::string columnTitle(int column) const { return columnCaption(column); }
    int columnWidth(int column) const;
    void addRow(const std::vector<std::string>& cells);
    int rowCount() const;
    std::string cell(int row, int column) const;
    std::string text(int row, int column) const { return cell(row, column); }
    void clearRows();
    void clearColumns(); // and the rows
    void clear();        // rows and columns
    void setGridLines(bool on);
    bool gridLines() const;
    // Choosing a cell chooses its whole row.
    void setFullRowSelect(bool on);
    bool fullRowSelect() const;
    int selectedRow() const; // -1: none
    void setSelectedRow(int row);

    // A check box in the first cell of every row, existing and new ones (all unticked).
    void setCheckBoxes(bool on);
    bool checkBoxes() const { return checkBoxes_; }
    bool rowChecked(int row) const;
    void setRowChecked(int row, bool checked);
    // Where a row's check box shows, in the list's own pixels (empty without one).
    Rect rowCheckBoxRect(int row) const;

    std::function<void()> onChoose;
    // A row's tick changed, by the user or from code.
    std::function<void(int row)> onItemCheck;

private:
    bool checkBoxes_ = false;
};

} // namespace platform
