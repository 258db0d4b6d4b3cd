// Draws every picture of the program into a resource folder and writes the
// Qt resource file that lists them. Run headless:
//   QT_QPA_PLATFORM=offscreen draw-pictures <resource folder> [contact sheet.png]

#include "action_icons.h"
#include "book_icons.h"
#include "contact_sheet.h"
#include "named_picture.h"
#include "program_picture.h"
#include "textures.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>

namespace {

// Every picture, `scale` pixels to a point. The finer ones are named
// <name>@2x.png, which Qt picks by itself on a screen that has the pixels.
PictureList drawAllPictures(int scale)
{
    PictureList pictures;
    for (int i = 0; i < kBookIconCount; ++i)
        pictures.push_back({QString("books/book%1.png").arg(i, 2, 10, QChar('0')), drawBookIcon(i, scale)});
    pictures.push_back({"backgrounds/wooden.png", drawWoodenTexture(scale)});
    pictures.push_back({"backgrounds/marble.png", drawMarbleTexture(scale)});
    pictures.push_back({"program.png", drawProgramPicture(64 * scale)});
    pictures.push_back({"about.png", drawProgramPicture(128 * scale)});
    pictures.push_back({"favorite.png", drawFavoritePicture(33 * scale)});
    pictures.push_back({"marks/favorite.png", drawTitleMarkPicture(14 * scale, true)});
    pictures.push_back({"marks/yuk.png", drawTitleMarkPicture(14 * scale, false)});
    for (PictureList more : {drawActionIcons(scale), drawGlyphs(scale)})
        pictures.insert(pictures.end(), more.begin(), more.end());
    if (scale > 1)
        for (NamedPicture &picture : pictures)
            picture.path.replace(".png", QString("@%1x.png").arg(scale));
    return pictures;
}

bool savePictures(const QDir &folder, const PictureList &pictures)
{
    for (const NamedPicture &picture : pictures) {
        const QString path = folder.filePath(picture.path);
        if (!QDir().mkpath(QFileInfo(path).path()) || !picture.image.save(path, "PNG")) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

bool writeResourceFile(const QString &path, const PictureList &pictures)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    QTextStream out(&file);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/pictures\">\n";
    for (const NamedPicture &picture : pictures)
        out << "    <file>" << picture.path << "</file>\n";
    out << "</qresource>\n</RCC>\n";
    out.flush();
    if (!file.commit()) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

// The book pictures get a resource file of their own: the print driver and
// the book tool link them without the window's other pictures.
bool writeResourceFiles(const QDir &folder, const PictureList &pictures)
{
    PictureList books;
    PictureList others;
    for (const NamedPicture &picture : pictures)
        (picture.path.startsWith("books/") ? books : others).push_back(picture);
    return writeResourceFile(folder.filePath("pictures.qrc"), others) &&
           writeResourceFile(folder.filePath("book_pictures.qrc"), books);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: draw-pictures <resource folder> [contact sheet.png]\n");
        return 2;
    }
    const QDir folder(args.at(1));
    const PictureList pictures = drawAllPictures(1);
    PictureList all = pictures;
    for (const NamedPicture &fine : drawAllPictures(2))
        all.push_back(fine);
    // The book pictures once more at the size a cookbook's title page prints
    // them: 512 pixels, over 300 to the inch at 110 points.
    for (int i = 0; i < kBookIconCount; ++i)
        all.push_back({QString("books/print/book%1.png").arg(i, 2, 10, QChar('0')), drawBookIcon(i, kBookPrintScale)});
    if (!savePictures(folder, all) || !writeResourceFiles(folder, all))
        return 1;
    if (args.size() == 3 && !drawContactSheet(pictures).save(args.at(2), "PNG")) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}
