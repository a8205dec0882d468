/*
 * Writes test pictures as PNG files into a gallery folder beside the test binaries and checks each
 * one. save() writes to a temporary file and renames it into place, then checks that the file
 * exists, is not empty and that the picture holds at least two colours. Sheet collects pictures
 * with labels, gives every cell the size of the largest picture or label, lays the cells out in
 * rows on a white surface and writes that surface through save().
 */
#include "tests/support/gallery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

namespace gallery {

std::string folder()
{
    const std::filesystem::path dir = std::filesystem::path(KIV_TEST_BINARY_DIR) / "gallery";
    // create_directories leaves an existing folder as it is, so each call may run it.
    std::filesystem::create_directories(dir);
    return dir.string();
}

void save(const platform::Surface& surface, const std::string& name)
{
    // Written beside its place and renamed, so that a test reading the picture never sees half a file.
    const std::string path = folder() + "/" + name + ".png";
    // The process id in the temporary name keeps test programs running at once from writing the
    // same temporary file.
    const std::string written = path + "." + std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(platform::savePicture(surface, written)) << written;
    std::filesystem::rename(written, path);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 0u) << path;

    std::set<platform::Colour> colours;
    // The scan stops at the second colour found, so only a one-colour picture is read to its last
    // pixel.
    for (int y = 0; y < surface.height() && colours.size() < 2; ++y)
        for (int x = 0; x < surface.width() && colours.size() < 2; ++x)
            colours.insert(surface.pixel(x, y));
    EXPECT_GE(colours.size(), 2u) << name << " is blank";
}

void Sheet::add(const platform::Surface& surface, const std::string& label) { cells_.emplace_back(surface, label); }

void Sheet::save(const std::string& name) const
{
    constexpr int gap = 8;
    constexpr int labelHeight = 14;
    int cellW = 0;
    int cellH = 0;
    for (const auto& [s, label] : cells_) {
        cellW = std::max(cellW, s.width());
        cellH = std::max(cellH, s.height());
    }
    platform::Font small;
    small.name = "DejaVu Sans";
    small.size = 6.75;
    platform::Surface measure(1, 1);
    measure.setFont(small);
    // A label wider than every picture widens all the cells, so no label runs into the next
    // column.
    for (const auto& [s, label] : cells_)
        cellW = std::max(cellW, measure.textWidth(label));
    const int count = static_cast<int>(cells_.size());
    // Rounds up: 5 cells in 3 columns take 2 rows.
    const int rows = (count + columns_ - 1) / columns_;
    platform::Surface sheet(gap + columns_ * (cellW + gap), gap + rows * (cellH + labelHeight + gap), 0xFFFFFF);
    sheet.setFont(small);
    for (int i = 0; i < count; ++i) {
        const int x = gap + (i % columns_) * (cellW + gap);
        const int y = gap + (i / columns_) * (cellH + labelHeight + gap);
        const auto& [s, label] = cells_[static_cast<std::size_t>(i)];
        sheet.drawPicture(s, x, y);
        sheet.drawText(x, y + cellH + 1, label, 0x404040);
    }
    gallery::save(sheet, name);
}

} // namespace gallery
