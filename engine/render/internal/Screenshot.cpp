/*
 * Encodes an RGBA image as PNG in memory, writes the bytes to a ".partial" file beside the target,
 * then renames that file onto the target. A failed encode, write or rename ends the call with
 * false and, if the caller passed an error string, a message.
 */
#include "engine/render/internal/Screenshot.h"

#include <stb_image_write.h>

#include <system_error>

#include "engine/core/SafeFile.h"
#include "engine/render/internal/RenderBackend.h"

namespace kv {

bool WritePng(const std::filesystem::path& path, const FrameImage& image, std::string* error) {
    // The encoder trusts the size it is given, so the buffer must hold exactly four bytes a pixel:
    // 640 x 360 needs 921600.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4) {
        if (error) *error = "screenshot " + path.string() + ": no image to write";
        return false;
    }
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // Written beside the target and renamed, so a reader never sees half a file.
    // The part file is made afresh, never written through a link planted there.
    std::filesystem::path partial = path;
    partial += ".partial";
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    std::string writeError;
    // The symlink test looks at the link itself, and remove deletes the link, not what it points
    // to.
    if (std::filesystem::is_symlink(partial, ec) || std::filesystem::is_regular_file(partial, ec))
        std::filesystem::remove(partial, ec);
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4) ||
        !WriteNewFile(partial, png, 0644, &writeError)) {
        if (error)
            *error = "screenshot " + path.string() + ": cannot be written" +
                     (writeError.empty() ? "" : " (" + writeError + ")");
        return false;
    }
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        // The reason is copied first because the removal reuses ec and would overwrite it.
        const std::string why = ec.message();
        std::filesystem::remove(partial, ec);
        if (error) *error = "screenshot " + path.string() + ": cannot be written (" + why + ")";
        return false;
    }
    return true;
}

}  // namespace kv
