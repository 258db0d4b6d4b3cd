/*
 * Writes the cookbook as a PDF: Qt's PDF writer paints the pages through a device over the file's
 * descriptor, and the page order, links and bookmarks gathered while painting are then appended as
 * an update. Layout positions are turned into PDF points first. The device's error is checked
 * after each step, and the file is committed only when every step succeeded.
 */
#include "PdfCookbook.h"

#include "CookbookLayout.h"
#include "DescriptorDevice.h"
#include "PdfUpdate.h"
#include "write_failure.h"
#include "atomic_file.h"

#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTransform>

namespace {

// Qt's PDF writer places the painter's origin at the printable area's corner
// and turns y upwards; links and bookmarks are given in the same terms.
QTransform pdf_space(const QPdfWriter& writer)
{
    const QPageLayout layout = writer.pageLayout();
    const int resolution = writer.resolution();
    // The printable area in device pixels at the writer's resolution, which is what the painter's
    // coordinates count in.
    const QRect printable = layout.paintRectPixels(resolution);
    const qreal scale = 72.0 / resolution;
    // Scales pixels to points and flips y about the full page height, so the page's lower left
    // corner becomes the origin.
    QTransform to_pdf(scale, 0, 0, -scale, 0, layout.fullRectPoints().height());
    // The translation acts before the scaling: at 1200 dpi with a 1200-pixel top margin, a painter
    // y of 0 becomes (0 + 1200) × 0.06 = 72 points below the page's top edge.
    to_pdf.translate(printable.left(), printable.top());
    return to_pdf;
}

std::vector<PdfOutlineItem> pdf_outline(const QTransform& to_pdf, const std::vector<OutlineEntry>& entries)
{
    // Only each entry's top is mapped; the tree keeps its shape, children converted the same way.
    std::vector<PdfOutlineItem> items;
    items.reserve(entries.size());
    for (const OutlineEntry& entry : entries)
        items.push_back({entry.title, entry.place.page, to_pdf.map(QPointF(0, entry.place.top)).y(),
                         pdf_outline(to_pdf, entry.children)});
    return items;
}

PdfChanges pdf_changes(const QPdfWriter& writer, const CookbookPages& pages)
{
    const QTransform to_pdf = pdf_space(writer);
    PdfChanges changes;
    changes.page_order = pages.order;
    changes.links.reserve(pages.links.size());
    for (const CookbookLink& link : pages.links)
        changes.links.push_back({link.page, to_pdf.mapRect(link.area), link.target_page,
                                 to_pdf.map(QPointF(0, link.target_top)).y()});
    changes.outline = pdf_outline(to_pdf, pages.outline);
    return changes;
}

}  // namespace

CookbookResult write_pdf_cookbook(const QString& path, const CookbookSource& source, const CookbookInfo& info,
                                  const CookbookProgress& progress, QString& error)
{
    // The path is encoded as the file system expects it.
    AtomicFile file(zstring(QFile::encodeName(path).toStdString()));
    if (!file.ok()) {
        error = QString::fromStdString(write_failure(file.error()));
        return CookbookResult::failed;
    }
    DescriptorDevice device(file.descriptor());
    // A write that failed stops the work: the rest could not be kept either.
    const CookbookProgress watched = [&](std::size_t done, std::size_t total) {
        // A missing progress callback counts as going on.
        return device.error_number() == 0 && (!progress || progress(done, total));
    };
    const auto failed = [&](int cause) {
        error = QString::fromStdString(write_failure(cause));
        return CookbookResult::failed;
    };

    PdfChanges changes;
    {
        // The writer lives only in this scope and is gone before the device is checked again and
        // the update appended.
        QPdfWriter writer(&device);
        writer.setTitle(cookbook_title(info));
        writer.setCreator(QStringLiteral("Kitchenry"));
        writer.setPageLayout(QPageLayout(info.page_size, QPageLayout::Portrait, cookbook_margins(),
                                         QPageLayout::Millimeter));
        CookbookPages pages;
        const CookbookResult result = paint_cookbook(writer, source, info, watched, &pages, error);
        // A failed write outranks whatever paint_cookbook returned, even a stop that the watched
        // callback itself caused.
        if (device.error_number() != 0)
            return failed(device.error_number());
        // Any result other than written passes through with the error paint_cookbook set.
        if (result != CookbookResult::written)
            return result;
        // Converted while the writer still exists, since pdf_space reads its layout and
        // resolution.
        changes = pdf_changes(writer, pages);
    }
    if (device.error_number() != 0)
        return failed(device.error_number());
    // Reopened for reading and writing if it was closed, so the update works on the file just
    // written.
    if (!device.isOpen())
        device.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    if (!append_pdf_update(device, changes)) {
        if (device.error_number() != 0)
            return failed(device.error_number());
        // A failure without a device error gets a general message.
        error = QStringLiteral("The cookbook's contents and bookmarks could not be added.");
        return CookbookResult::failed;
    }
    // Committing comes last, and its own failure is reported with its error number.
    if (!file.commit())
        return failed(file.error());
    return CookbookResult::written;
}
