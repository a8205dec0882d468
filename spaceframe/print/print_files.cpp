#include "spaceframe/print/print_files.h"

#include "platform/textfile/encoding.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace kiv3d {

namespace fs = std::filesystem;

std::filesystem::path PrintFileName(const std::string& modelPath, const std::string& extension)
{
    std::string base = modelPath;
    if (base.size() >= 4) {
        std::string tail = base.substr(base.size() - 4);
        for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (tail == ".KV1" || tail == ".KV3") base.resize(base.size() - 4);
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

std::string WritePrintFile(const std::filesystem::path& file, const std::string& utf8, bool append)
{
    const std::string bytes = platform::textfile::encode(utf8, platform::textfile::Encoding::Cp1254);
    std::ofstream stream(file, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    if (!stream) return "cannot open " + file.string();
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    stream.close();
    if (!stream) return "cannot write " + file.string();
    return {};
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

}  // namespace kiv3d
