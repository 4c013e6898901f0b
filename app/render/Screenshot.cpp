#include "app/render/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/FileBytes.h"

namespace sunbed {

std::string WriteScreenshot(const std::string& path, const glm::ivec2& size) {
    if (size.x <= 0 || size.y <= 0) return "the window has no pixels";
    std::vector<uint8_t> pixels(static_cast<size_t>(size.x) * size.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const size_t row = static_cast<size_t>(size.x) * 4;
    // GL's rows run from the bottom, PNG's from the top; the picture is opaque.
    std::vector<uint8_t> flipped(pixels.size());
    for (int y = 0; y < size.y; ++y)
        std::copy_n(&pixels[static_cast<size_t>(size.y - 1 - y) * row], row, &flipped[static_cast<size_t>(y) * row]);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    // Encoded in memory: the library's own file writing never checks its writes.
    std::string png;
    const auto append = [](void* to, void* data, int n) {
        static_cast<std::string*>(to)->append(static_cast<char*>(data), n);
    };
    if (!stbi_write_png_to_func(append, &png, size.x, size.y, 4, flipped.data(), static_cast<int>(row)))
        return "the picture cannot be encoded";
    return WriteFileBytes(path, png);
}

}  // namespace sunbed
