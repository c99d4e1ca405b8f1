#include "Host/Services/Pdf/Picture.h"

#include <png.h>

namespace kora::Host::Printing {
namespace {

constexpr std::uint64_t MAX_PIXELS = std::uint64_t{4096} * 4096;

std::optional<std::filesystem::path> locate(std::string const& name, FileSystem& files)
{
    std::size_t const colon = name.find(':');
    Device const* const device = colon == std::string::npos ? nullptr : files.find(name.substr(0, colon));
    if (!device)
        return name;
    return device->isPresent() ? device->resolve(name.substr(colon + 1)) : std::nullopt;
}

} // namespace

// libharu can read PNG files itself, but a damaged one makes it abort the process.
std::optional<Picture> loadPicture(std::string const& name, FileSystem& files)
{
    auto const path = locate(name, files);
    std::error_code ignored;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!path || !is_regular_file(*path, ignored) || !png_image_begin_read_from_file(&image, path->c_str()))
        return std::nullopt;
    if (std::uint64_t{image.width} * image.height > MAX_PIXELS) {
        png_image_free(&image);
        return std::nullopt;
    }

    image.format = PNG_FORMAT_RGB;
    Picture picture{image.width, image.height, std::vector<std::uint8_t>(std::size_t{PNG_IMAGE_SIZE(image)})};
    constexpr png_color WHITE{255, 255, 255};
    if (!png_image_finish_read(&image, &WHITE, picture.pixels.data(), 0, nullptr))
        return std::nullopt;
    return picture;
}

} // namespace kora::Host::Printing
