/*
 * Reads the window's pixels back from OpenGL, turns the rows over and hands them to
 * stb_image_write; failures come back as text and success as an empty optional.
 */
#include "app/desktop/Screenshot.h"

#include "app/desktop/Gl.h"

#include <stb_image_write.h>

#include <algorithm>
#include <vector>

namespace qf {

std::optional<std::string> writeScreenshot(const std::filesystem::path& file, int width, int height) {
    if (width <= 0 || height <= 0) return "screenshot: the window has no size";
    const auto row = static_cast<std::size_t>(width) * 3;
    const auto rows = static_cast<std::size_t>(height);
    std::vector<unsigned char> pixels(row * rows), flipped(row * rows);
    // Rows are packed without padding: a width of 5 gives 15 bytes, which the default alignment of
    // 4 would stretch to 16, overrunning the buffer.
    gl().pixelStorei(GL_PACK_ALIGNMENT, 1);
    gl().readBuffer(GL_BACK);
    gl().readPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    for (std::size_t y = 0; y < rows; ++y)
        std::copy_n(pixels.data() + row * (rows - 1 - y), row, flipped.data() + row * y);
    if (!stbi_write_png(file.string().c_str(), width, height, 3, flipped.data(), static_cast<int>(row)))
        return "screenshot: cannot write " + file.string();
    return std::nullopt;
}

} // namespace qf
