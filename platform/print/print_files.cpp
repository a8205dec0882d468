#include "platform/print/print_files.h"

#include "platform/text/equals_ignoring_case.h"
#include "platform/textfile/encoding.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace platform::print {

namespace fs = std::filesystem;

std::filesystem::path PrintFileName(const std::string& modelPath, const std::string& extension)
{
    std::string base = modelPath;
    if (base.size() >= 4) {
        const std::string_view tail = std::string_view(base).substr(base.size() - 4);
        if (text::EqualsIgnoringCase(tail, ".KV1") || text::EqualsIgnoringCase(tail, ".KV3"))
            base.resize(base.size() - 4);
    }
    return fs::path(base + extension);
}

bool PrintFilePresent(const std::filesystem::path& file)
{
    std::error_code error;
    return fs::is_regular_file(file, error) && fs::file_size(file, error) > 0 && !error;
}

std::optional<std::filesystem::path> NewerPrintFile(const std::filesystem::path& gpr, const std::filesystem::path& prn)
{
    std::error_code gprError, prnError;
    const bool hasGpr = fs::is_regular_file(gpr, gprError);
    const bool hasPrn = fs::is_regular_file(prn, prnError);
    if (!hasGpr && !hasPrn) return std::nullopt;
    if (!hasGpr) return prn;
    if (!hasPrn) return gpr;
    const auto gprTime = fs::last_write_time(gpr, gprError);
    const auto prnTime = fs::last_write_time(prn, prnError);
    if (gprError) return prn;
    if (prnError) return gpr;
    return gprTime > prnTime ? gpr : prn;
}

std::string EncodeCp1254(const std::string& utf8)
{
    // Code points of the bytes 0x80..0xFF, from the shared code page table.
    static const std::array<char32_t, 128> high = [] {
        std::array<char32_t, 128> codes{};
        for (int b = 0x80; b <= 0xFF; ++b) {
            const char byte = static_cast<char>(b);
            const std::string u = platform::textfile::decode(std::string_view(&byte, 1), platform::textfile::Encoding::Cp1254);
            char32_t cp = 0;
            const auto lead = static_cast<unsigned char>(u.empty() ? 0 : u[0]);
            if (u.size() == 2) cp = ((lead & 0x1F) << 6) | (static_cast<unsigned char>(u[1]) & 0x3F);
            else if (u.size() == 3) cp = ((lead & 0x0F) << 12) | ((static_cast<unsigned char>(u[1]) & 0x3F) << 6) | (static_cast<unsigned char>(u[2]) & 0x3F);
            codes[static_cast<std::size_t>(b - 0x80)] = cp;
        }
        return codes;
    }();
    // Byte of each code point below U+0800 (0 when the code page has none); the few above it are searched.
    static const std::array<unsigned char, 0x800> low = [] {
        std::array<unsigned char, 0x800> bytes{};
        for (std::size_t b = 0; b < high.size(); ++b)
            if (high[b] != 0 && high[b] < 0x800) bytes[high[b]] = static_cast<unsigned char>(0x80 + b);
        return bytes;
    }();
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        const int length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
        char32_t cp = 0;
        bool valid = length > 1 && i + static_cast<std::size_t>(length) <= utf8.size();
        if (valid) {
            cp = length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
            for (int k = 1; k < length; ++k) {
                const auto c = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
                if ((c & 0xC0) != 0x80) valid = false;
                cp = (cp << 6) | (c & 0x3F);
            }
        }
        char byte = '?';
        if (valid && cp < 0x800 && cp >= 0x80) {
            if (low[cp] != 0) byte = static_cast<char>(low[cp]);
        } else if (valid)
            for (std::size_t b = 0; b < high.size(); ++b)
                if (high[b] == cp && cp != 0) {
                    byte = static_cast<char>(0x80 + b);
                    break;
                }
        out += byte;
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

std::string TodayReportDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[48];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
    return text;
}

}  // namespace platform::print
