#pragma once

// How the build's own tools (the icon writer, the page writers, the tests' table writer) read
// their templates and write the files they make. The program itself writes nothing.

#include <cstdio>
#include <string>

namespace vindrel {

// Writes bytes (a std::string or a std::vector of bytes) to path as the whole file; false, with
// the reason on the standard error, when it cannot.
template <typename Bytes> bool writeWholeFile(const char* path, const Bytes& bytes)
{
    std::FILE* out = std::fopen(path, "wb");
    if (!out) {
        std::perror(path);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) != 0 || !written) {
        std::perror(path);
        return false;
    }
    return true;
}

// Reads the whole file at path into text; false, with the reason on the standard error, when it
// cannot.
inline bool readWholeFile(const char* path, std::string& text)
{
    std::FILE* in = std::fopen(path, "rb");
    if (!in) {
        std::perror(path);
        return false;
    }
    text.clear();
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        text.append(buffer, got);
    const bool read = !std::ferror(in);
    std::fclose(in);
    if (!read)
        std::perror(path);
    return read;
}

} // namespace vindrel
