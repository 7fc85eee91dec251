#pragma once
#include <png.h>

#include <cstdio> // jpeglib.h needs FILE
#include <cstdint>
#include <cstring>
#include <jpeglib.h>
#include <vector>

namespace benchkit {

// The baselines of the picture benchmarks: a file's bytes decoded by libpng's
// simplified interface or by libjpeg alone into BGRA rows (a texture's
// layout), in a buffer reused from call to call. Answer the pixels decoded, 0
// when libpng refuses the picture.
inline uint64_t DecodePngRaw(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& pixels)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return 0;
    image.format = PNG_FORMAT_BGRA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    const bool ok = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok ? uint64_t(image.width) * image.height : 0;
}

// libjpeg's default error handler ends the process: only bytes that begin as
// a JPEG file come here.
inline uint64_t DecodeJpegRaw(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& pixels)
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    const size_t pitch = size_t(cinfo.output_width) * 4;
    pixels.resize(pitch * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels.data() + size_t(cinfo.output_scanline) * pitch;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    const uint64_t count = uint64_t(cinfo.output_width) * cinfo.output_height;
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return count;
}

} // namespace benchkit
