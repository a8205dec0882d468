/*
 * Writes the view picture to a fixed file in the data folder and tries to open it with the given
 * opener through a launcher supplied by the caller. The outcome is reported as Saved/Opened flags
 * and a message in the chosen language. The Qt helpers supply the default opener lookup and a
 * detached launch.
 */
#include "spaceframe/views/view3d/bitmap_export.h"

#include "platform/text/pick_language_text.h"
#include "platform/textfile/file_io.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <filesystem>

namespace kiv3d {

std::string ExportBitmapPath(const std::string& dataFolder)
{
    return (std::filesystem::path(dataFolder) / "KIV4TMP.BMP").string();
}

std::string FindImageOpener()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open")).toStdString();
}

bool LaunchDetached(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList args;
    for (const std::string& a : arguments) args << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(program), args);
}

BitmapExportResult ExportViewBitmap(const platform::Surface& picture, const std::string& dataFolder,
                                    int languageFlag, const std::string& opener, const ProgramLauncher& launch)
{
    using platform::text::PickLanguageText;
    // Wraps the flag in a LanguageFlag member, the form in which PickLanguageText is given it
    // here.
    const struct {
        int LanguageFlag;
    } language{languageFlag};
    BitmapExportResult result;
    result.Path = ExportBitmapPath(dataFolder);
    std::error_code ignored;
    // Removing first means a failed save leaves no older picture behind under this name. A missing
    // file only sets the ignored error code.
    std::filesystem::remove(result.Path, ignored);
    // An empty picture is never saved. The folder is created before the write, and each step runs
    // only if the one before it succeeded.
    result.Saved = picture.width() > 0 && picture.height() > 0 && platform::textfile::makeFolderOf(result.Path) &&
                   platform::savePicture(picture, result.Path);
    if (!result.Saved) {
        result.Message = PickLanguageText(language, "Resim dosyasi yazilamadi: " + result.Path,
                                          "The picture file could not be written: " + result.Path);
        return result;
    }
    // An empty opener or an empty launcher skips the launch and falls through to the message
    // naming the file.
    if (!opener.empty() && launch && launch(opener, {result.Path})) {
        result.Opened = true;
        return result;
    }
    result.Message = PickLanguageText(language, "Resim acacak program bulunamadi. Resim dosyasi: " + result.Path,
                                      "No program to open the picture was found. The picture is in: " + result.Path);
    return result;
}

}  // namespace kiv3d
