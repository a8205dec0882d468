#include "platform/text/report_font_glyphs.h"
#include "platform/print/qt_page_device.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>

#include <array>
#include <cmath>
#include <utility>

namespace platform::print {

namespace {

class QtPageDevice final : public PageDevice {
public:
    explicit QtPageDevice(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer))
    {
        open_ = painter_.begin(printer_.get());
        dotsPerMm_ = printer_->resolution() / 25.4;
    }
    bool IsOpen() const { return open_; }

    void NewPage() override
    {
        if (open_) printer_->newPage();
    }

    void Text(double x, double y, const std::string& text, double size, bool bold, bool reportFont) override
    {
        if (!open_) return;
        QFont font(reportFont ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans"));
        if (reportFont) font.setStyleHint(QFont::Monospace);
        font.setPointSizeF(size > 0 ? size : 8);
        font.setBold(bold);
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        const QFontMetricsF metrics(font, printer_.get());
        const QString shown = QString::fromStdString(reportFont ? PrintedReportText(text) : text);
        painter_.drawText(QPointF(x * dotsPerMm_, y * dotsPerMm_ + metrics.ascent()), shown);
    }

    void Line(double x1, double y1, double x2, double y2, int, int shape, int style, double width) override
    {
        if (!open_) return;
        // Every line comes out black, as the report's drawing mode asks.
        QPen pen(Qt::black);
        pen.setWidthF(std::max(1.0, 0.2 * std::max(1.0, width) * dotsPerMm_));
        static constexpr std::array<Qt::PenStyle, 5> styles{Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                           Qt::DashDotDotLine};
        pen.setStyle(styles[static_cast<std::size_t>(std::clamp(style, 0, 4))]);
        painter_.setPen(pen);
        const QPointF a(x1 * dotsPerMm_, y1 * dotsPerMm_), b(x2 * dotsPerMm_, y2 * dotsPerMm_);
        if (shape == 0)
            painter_.drawLine(a, b);
        else if (shape == 1)
            painter_.drawRect(QRectF(a, b).normalized());
        else
            painter_.fillRect(QRectF(a, b).normalized(), Qt::black);
    }

    void Circle(double x, double y, double radiusMm, int, double width) override
    {
        if (!open_) return;
        QPen pen(Qt::black);
        pen.setWidthF(std::max(1.0, 0.2 * std::max(1.0, width) * dotsPerMm_));
        painter_.setPen(pen);
        painter_.setBrush(Qt::NoBrush);
        painter_.drawEllipse(QPointF(x * dotsPerMm_, y * dotsPerMm_), radiusMm * dotsPerMm_, radiusMm * dotsPerMm_);
    }

    bool Finish() override
    {
        if (!open_) return false;
        open_ = false;
        return painter_.end();
    }

private:
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    double dotsPerMm_ = 1;
    bool open_ = false;
};

}  // namespace

std::string PrintedReportText(const std::string& text)
{
    return platform::text::ReportFontGlyphs(text);
}

bool DefaultPrinterPresent()
{
    return !QPrinterInfo::defaultPrinter().isNull();
}

OpenedPrinter OpenPrinterOrPdf(const std::string& pdfPath, bool forcePdf)
{
    OpenedPrinter result;
    std::unique_ptr<QPrinter> printer;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!forcePdf && !info.isNull()) {
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    } else {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(pdfPath));
        // A4 with 6 mm margins: a printable area of 198 × 285 mm.
        printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(6, 6, 6, 6),
                                           QPageLayout::Millimeter));
        result.PdfFile = pdfPath;
    }
    printer->setPageOrientation(QPageLayout::Portrait);
    const QRectF area = printer->pageLayout().paintRect(QPageLayout::Millimeter);
    result.Facts.PrintableWidthMm = std::round(area.width());
    result.Facts.PrintableHeightMm = std::round(area.height());
    const auto paper = printer->pageLayout().pageSize().id();
    result.Facts.PaperIsA4 = paper == QPageSize::A4;
    auto device = std::make_unique<QtPageDevice>(std::move(printer));
    if (!device->IsOpen()) {
        result.Error = result.PdfFile.empty() ? "the printer cannot be opened" : "cannot write " + result.PdfFile;
        return result;
    }
    result.Device = std::move(device);
    return result;
}

}  // namespace platform::print
