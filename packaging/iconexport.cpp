// Writes the window icon's artwork as the files a desktop theme installs: PNG at 16, 32 and
// 48 pixels and a scalable SVG, all from the same 16-colour pixel art.
//   iconexport OUTPUT_DIR BASENAME
// writes OUTPUT_DIR/16/BASENAME.png, 32/, 48/ and scalable/BASENAME.svg.

#include "formdescription.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>

namespace {

QImage image(vindrel::XpmImage xpm)
{
    return QImage(xpm.data());
}

bool writePng(const QImage& art, int size, const QString& path)
{
    // Whole-number upscaling keeps the pixels crisp: 48 is the 16-pixel art three times.
    const QImage scaled = art.width() == size ? art : art.scaled(size, size);
    return QDir().mkpath(QFileInfo(path).path()) && scaled.save(path, "PNG");
}

// One rectangle per run of equal pixels in a row.
bool writeSvg(const QImage& art, const QString& path)
{
    QFile file(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << art.width() << "\" height=\""
        << art.height() << "\" viewBox=\"0 0 " << art.width() << ' ' << art.height()
        << "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < art.height(); ++y) {
        for (int x = 0; x < art.width();) {
            const QRgb pixel = art.pixel(x, y);
            int end = x + 1;
            while (end < art.width() && art.pixel(end, y) == pixel)
                ++end;
            if (qAlpha(pixel) != 0) {
                out << "  <rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x
                    << "\" height=\"1\" fill=\"" << QColor(pixel).name() << "\"/>\n";
            }
            x = end;
        }
    }
    out << "</svg>\n";
    return out.status() == QTextStream::Ok;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR BASENAME\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    const vindrel::FormDescription& form = vindrel::vindrelForm();
    const QImage small = image(form.icon16);
    const QImage large = image(form.icon32);
    const bool ok = writePng(small, 16, dir + "/16/" + name + ".png") &&
                    writePng(large, 32, dir + "/32/" + name + ".png") &&
                    writePng(small, 48, dir + "/48/" + name + ".png") &&
                    writeSvg(large, dir + "/scalable/" + name + ".svg");
    if (!ok) {
        std::fprintf(stderr, "%s: cannot write the icons into %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
