#pragma once

// Every picture that the pages name under /Files/, with its size and drawing.
//
// Sizes: a picture that the pages only show in a control of fixed size is
// drawn at twice that size, so that it stays sharp on high-density screens.
// A picture that also appears as a bare <img> in markup (dialog texts, link
// labels, menu captions, list entries, buttons) is drawn at the size it should
// appear at, since nothing scales it there.

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace vandrel::iconset {

struct Picture {
    QString file;   // path under /Files/, as the pages write it
    QSize size;     // pixels of the PNG
    QSize shown;    // pixels the pages show it at
    QString shows;  // what it depicts, for people
    std::function<void(QPainter&, const QRectF&)> paint;
    bool opaque = false;  // the home-screen icon and the start-up picture fill their square
};

// The pictures of the web pages (server/files).
const std::vector<Picture>& catalog();
// The pictures of the desktop programs (desktop/admin/pictures): the program
// icon and logo, the start-up picture and the ribbon's action pictures.
const std::vector<Picture>& desktopCatalog();

QImage render(const Picture& picture);

// Writes every picture under `folder`; returns the files it could not write.
QStringList writeAll(const QString& folder, const std::vector<Picture>& pictures = catalog());

}  // namespace vandrel::iconset
