#include "platform/qt/testing/documents_opened.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

namespace platform::testing {

namespace {

// The desktop's handler of "file" addresses for as long as it lives: it lists each file and opens nothing.
class FileAddressRecorder : public QObject {
    Q_OBJECT
public:
    std::vector<std::string> files;

public slots:
    void open(const QUrl& url) { files.push_back(url.toLocalFile().toStdString()); }
};

} // namespace

struct DocumentsOpened::Impl {
    FileAddressRecorder recorder;
};

DocumentsOpened::DocumentsOpened() : impl_(std::make_unique<Impl>())
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &impl_->recorder, "open");
}

DocumentsOpened::~DocumentsOpened() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

const std::vector<std::string>& DocumentsOpened::files() const { return impl_->recorder.files; }

} // namespace platform::testing

#include "documents_opened.moc"
