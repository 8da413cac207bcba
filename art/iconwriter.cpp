// Writes the window icon's artwork as every icon file the programs, the packages and the page
// carry, all from the same 16-colour pixel art:
//   iconwriter OUTPUT.ico                 a Windows icon: the 32 and 16 pixel art, each a 4-bit
//                                         image with its transparency mask
//   iconwriter --png SIZE OUTPUT.png      the 32 pixel art enlarged by whole pixels (the web
//                                         page's icons for installing)
//   iconwriter --theme OUTPUT_DIR NAME    a desktop theme's icons: OUTPUT_DIR/16/NAME.png, 32/
//                                         and 48/ (the 16 pixel art three times), and
//                                         scalable/NAME.svg
// A tool of the build machine, run while the programs and the page are built.

#include "icons.h"
#include "wholefile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <zlib.h>

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> palette; // 0xRRGGBB
    std::vector<int> pixels;            // palette index, or -1 where the art is transparent
};

// Reads XPM data of one character per pixel, as the artwork is written.
bool readXpm(vindrel::XpmImage xpm, Image& image, std::string& error)
{
    int colours = 0;
    int charsPerPixel = 0;
    if (xpm.empty() ||
        std::sscanf(xpm[0], "%d %d %d %d", &image.width, &image.height, &colours, &charsPerPixel) !=
            4 ||
        charsPerPixel != 1 || xpm.size() < std::size_t(1 + colours + image.height)) {
        error = "not XPM data of one character per pixel";
        return false;
    }
    std::map<char, int> index;
    for (int i = 0; i < colours; ++i) {
        const char* line = xpm[std::size_t(1 + i)];
        const char* value = std::strstr(line + 1, " c ");
        if (!value) {
            error = std::string("no colour in: ") + line;
            return false;
        }
        value += 3;
        if (std::strcmp(value, "None") == 0) {
            index[line[0]] = -1;
            continue;
        }
        unsigned rgb = 0;
        if (std::sscanf(value, "#%6x", &rgb) != 1) {
            error = std::string("not a #RRGGBB colour: ") + line;
            return false;
        }
        index[line[0]] = int(image.palette.size());
        image.palette.push_back(rgb);
    }
    if (image.palette.size() > 16) {
        error = "more than 16 colours";
        return false;
    }
    for (int y = 0; y < image.height; ++y) {
        const char* row = xpm[std::size_t(1 + colours + y)];
        if (std::strlen(row) != std::size_t(image.width)) {
            error = "a row of the wrong width";
            return false;
        }
        for (int x = 0; x < image.width; ++x) {
            const auto found = index.find(row[x]);
            if (found == index.end()) {
                error = "a pixel of no colour";
                return false;
            }
            image.pixels.push_back(found->second);
        }
    }
    return true;
}

void put16(std::vector<std::uint8_t>& out, unsigned value)
{
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// The image as an icon resource: a bitmap header of twice the height (colour and mask), the
// palette, the 4-bit colour rows and the 1-bit mask rows, both from the bottom up and each row
// padded to 32 bits.
std::vector<std::uint8_t> iconImage(const Image& image)
{
    const int colourRow = (image.width * 4 + 31) / 32 * 4;
    const int maskRow = (image.width + 31) / 32 * 4;
    std::vector<std::uint8_t> out;
    put32(out, 40);
    put32(out, std::uint32_t(image.width));
    put32(out, std::uint32_t(image.height * 2));
    put16(out, 1);
    put16(out, 4);
    put32(out, 0);
    put32(out, std::uint32_t((colourRow + maskRow) * image.height));
    put32(out, 0);
    put32(out, 0);
    put32(out, 16);
    put32(out, 0);
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t rgb = i < int(image.palette.size()) ? image.palette[std::size_t(i)] : 0;
        out.push_back(std::uint8_t(rgb));       // blue
        out.push_back(std::uint8_t(rgb >> 8));  // green
        out.push_back(std::uint8_t(rgb >> 16)); // red
        out.push_back(0);
    }
    // The rows from the bottom up, written in place, each padded with zeros.
    const std::size_t height = std::size_t(image.height);
    const std::size_t colours = out.size();
    const std::size_t masks = colours + std::size_t(colourRow) * height;
    out.resize(masks + std::size_t(maskRow) * height, 0);
    for (int y = 0; y < image.height; ++y) {
        const std::size_t row = height - 1 - std::size_t(y);
        for (int x = 0; x < image.width; ++x) {
            const int pixel = image.pixels[std::size_t(y * image.width + x)];
            const auto value = std::uint8_t(pixel < 0 ? 0 : pixel);
            out[colours + row * std::size_t(colourRow) + std::size_t(x / 2)] |=
                x % 2 ? value : std::uint8_t(value << 4);
            if (pixel < 0)
                out[masks + row * std::size_t(maskRow) + std::size_t(x / 8)] |=
                    std::uint8_t(0x80 >> (x % 8));
        }
    }
    return out;
}

void putBig32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

void pngChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data)
{
    putBig32(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBig32(out, std::uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

// The image enlarged to size pixels square, each art pixel a square of whole pixels, centred;
// 8-bit RGBA, transparent where the art is.
std::vector<std::uint8_t> pngImage(const Image& image, int size)
{
    const int scale = size / image.width;
    const int margin = (size - scale * image.width) / 2;
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < size; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < size; ++x) {
            const int ax = (x - margin) / scale;
            const int ay = (y - margin) / scale;
            int pixel = -1;
            if (x >= margin && y >= margin && ax < image.width && ay < image.height)
                pixel = image.pixels[std::size_t(ay * image.width + ax)];
            const std::uint32_t rgb = pixel < 0 ? 0 : image.palette[std::size_t(pixel)];
            raw.push_back(std::uint8_t(rgb >> 16));
            raw.push_back(std::uint8_t(rgb >> 8));
            raw.push_back(std::uint8_t(rgb));
            raw.push_back(pixel < 0 ? 0 : 255);
        }
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 9) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::vector<std::uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    putBig32(header, std::uint32_t(size));
    putBig32(header, std::uint32_t(size));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter, no interlace
    pngChunk(file, "IHDR", header);
    pngChunk(file, "IDAT", packed);
    pngChunk(file, "IEND", {});
    return file;
}

// The art as a scalable picture: one rectangle per run of equal pixels in a row.
std::string svgImage(const Image& image)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(image.width) + "\" height=\"" + std::to_string(image.height) +
                      "\" viewBox=\"0 0 " + std::to_string(image.width) + ' ' +
                      std::to_string(image.height) + "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width;) {
            const int pixel = image.pixels[std::size_t(y * image.width + x)];
            int end = x + 1;
            while (end < image.width && image.pixels[std::size_t(y * image.width + end)] == pixel)
                ++end;
            if (pixel >= 0) {
                char fill[8];
                std::snprintf(fill, sizeof fill, "#%06x",
                              unsigned(image.palette[std::size_t(pixel)]));
                out += "  <rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                       "\" width=\"" + std::to_string(end - x) + "\" height=\"1\" fill=\"" + fill +
                       "\"/>\n";
            }
            x = end;
        }
    }
    return out + "</svg>\n";
}

bool writeTheme(const std::string& dir, const std::string& name)
{
    Image small;
    Image large;
    std::string error;
    if (!readXpm(vindrel::windowIcon16(), small, error) ||
        !readXpm(vindrel::windowIcon32(), large, error)) {
        std::fprintf(stderr, "iconwriter: %s\n", error.c_str());
        return false;
    }
    const std::string svg = svgImage(large);
    const struct {
        std::string path;
        std::vector<std::uint8_t> file;
    } files[] = {
        {dir + "/16/" + name + ".png", pngImage(small, 16)},
        {dir + "/32/" + name + ".png", pngImage(large, 32)},
        {dir + "/48/" + name + ".png", pngImage(small, 48)},
        {dir + "/scalable/" + name + ".svg", {svg.begin(), svg.end()}},
    };
    for (const auto& [path, file] : files) {
        std::error_code failed;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), failed);
        if (failed || file.empty() || !vindrel::writeWholeFile(path.c_str(), file))
            return false;
    }
    return true;
}

// The window's icon as a Windows .ico: the 32 and the 16 pixel image, 16 colours each.
bool writeIco(const char* path)
{
    std::vector<std::vector<std::uint8_t>> images;
    std::vector<int> sizes;
    for (const vindrel::XpmImage xpm : {vindrel::windowIcon32(), vindrel::windowIcon16()}) {
        Image image;
        std::string error;
        if (!readXpm(xpm, image, error)) {
            std::fprintf(stderr, "iconwriter: %s\n", error.c_str());
            return false;
        }
        images.push_back(iconImage(image));
        sizes.push_back(image.width);
    }

    std::vector<std::uint8_t> file;
    put16(file, 0);
    put16(file, 1); // an icon
    put16(file, unsigned(images.size()));
    std::uint32_t offset = std::uint32_t(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        file.push_back(std::uint8_t(sizes[i]));
        file.push_back(std::uint8_t(sizes[i]));
        file.push_back(16); // colours
        file.push_back(0);
        put16(file, 1); // planes
        put16(file, 4); // bits per pixel
        put32(file, std::uint32_t(images[i].size()));
        put32(file, offset);
        offset += std::uint32_t(images[i].size());
    }
    for (const auto& image : images)
        file.insert(file.end(), image.begin(), image.end());

    return vindrel::writeWholeFile(path, file);
}

// The 32 pixel image as a PNG of size pixels square, from 32 to 1024.
bool writePng(int size, const char* path)
{
    Image image;
    std::string error;
    if (size < 32 || size > 1024 || !readXpm(vindrel::windowIcon32(), image, error)) {
        std::fprintf(stderr, "iconwriter: %s\n", error.empty() ? "bad size" : error.c_str());
        return false;
    }
    const std::vector<std::uint8_t> file = pngImage(image, size);
    return !file.empty() && vindrel::writeWholeFile(path, file);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--theme") == 0)
        return writeTheme(argv[2], argv[3]) ? 0 : 1;
    if (argc == 4 && std::strcmp(argv[1], "--png") == 0)
        return writePng(std::atoi(argv[2]), argv[3]) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: iconwriter OUTPUT.ico | iconwriter --png SIZE OUTPUT.png | "
                             "iconwriter --theme OUTPUT_DIR NAME\n");
        return 2;
    }
    return writeIco(argv[1]) ? 0 : 1;
}
