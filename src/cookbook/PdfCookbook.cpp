#include "PdfCookbook.h"

#include "CookbookLayout.h"
#include "PdfLinks.h"
#include "file.h"

#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTransform>

namespace {

// Qt's PDF writer places the painter's origin at the printable area's corner
// and turns y upwards; the links are given in the same terms.
std::vector<PdfLink> pdf_links(const QPdfWriter& writer, const std::vector<CookbookLink>& links)
{
    const QPageLayout layout = writer.pageLayout();
    const int resolution = writer.resolution();
    const QRect printable = layout.paintRectPixels(resolution);
    const qreal scale = 72.0 / resolution;
    QTransform to_pdf(scale, 0, 0, -scale, 0, layout.fullRectPoints().height());
    to_pdf.translate(printable.left(), printable.top());

    std::vector<PdfLink> result;
    result.reserve(links.size());
    for (const CookbookLink& link : links)
        result.push_back({link.page, to_pdf.mapRect(link.area), link.target_page,
                          to_pdf.map(QPointF(0, link.target_top)).y()});
    return result;
}

}  // namespace

CookbookResult write_pdf_cookbook(const QString& path, const CookbookSource& source, const CookbookInfo& info,
                                  const CookbookProgress& progress, QString& error)
{
    AtomicFile file(zstring(QFile::encodeName(path).toStdString()));
    QFile device;
    if (!file.ok() || !device.open(file.descriptor(), QIODevice::ReadWrite, QFileDevice::DontCloseHandle)) {
        error = QStringLiteral("The cookbook cannot be written in that folder.");
        return CookbookResult::failed;
    }

    std::vector<CookbookLink> links;
    std::vector<PdfLink> placed;
    {
        QPdfWriter writer(&device);
        writer.setTitle(cookbook_title(info));
        writer.setCreator(QStringLiteral("Kitchenry"));
        writer.setPageLayout(QPageLayout(info.page_size, QPageLayout::Portrait, cookbook_margins(),
                                         QPageLayout::Millimeter));
        const CookbookResult result = paint_cookbook(writer, source, info, progress, &links, error);
        if (result != CookbookResult::written)
            return result;
        placed = pdf_links(writer, links);
    }
    if (!device.isOpen() && !device.open(file.descriptor(), QIODevice::ReadWrite, QFileDevice::DontCloseHandle)) {
        error = QStringLiteral("The cookbook could not be finished.");
        return CookbookResult::failed;
    }
    if (!append_pdf_links(device, placed, error))
        return CookbookResult::failed;
    device.close();
    if (device.error() != QFileDevice::NoError || !file.commit()) {
        error = QStringLiteral("The cookbook could not be written in full.");
        return CookbookResult::failed;
    }
    return CookbookResult::written;
}
