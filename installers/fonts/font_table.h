#pragma once
// The suite's fonts in installation order: file, embedded resource, face and registry value name, and the
// file time stamped on each written copy.

#include <array>
#include <string>

namespace installers::fonts {

struct FileTime {
    int year, month, day, hour, minute;
};

struct FontSlot {
    const char* file;
    int resource;
    const char* face;     // shown, and named in the value the installation writes (face + " (TrueType)")
    const char* regName;  // the value name of the registry sync
    FileTime time;
};

constexpr int kFontCount = 7;
const std::array<FontSlot, kFontCount>& FontTable();

constexpr const char* kFontKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
constexpr const char* kCodePageKey = "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage";
// What the installer itself wrote in the font key (value name -> file), so that it removes only its own.
constexpr const char* kOwnValuesKey = "HKEY_CURRENT_USER\\Software\\KIVORA\\Glyphin\\Values";
// The font files the installer put in the fonts folder (file -> its size and digest when put there; "1" in
// older installations).
constexpr const char* kOwnFilesKey = "HKEY_CURRENT_USER\\Software\\KIVORA\\Glyphin\\Files";

}  // namespace installers::fonts
