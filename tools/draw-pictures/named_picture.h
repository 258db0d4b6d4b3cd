#pragma once

#include <QImage>
#include <QString>
#include <vector>

// A finished picture and its path below the resource folder.
struct NamedPicture {
    QString path;
    QImage image;
};

using PictureList = std::vector<NamedPicture>;
