#pragma once

// How the build's own tools (the icon writer, the page writers, the tests' table writer) write
// the files they make. The program itself writes nothing.

#include <cstdio>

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

} // namespace vindrel
