/*
 * Encodes small images in memory by calling libpng and libjpeg directly, and decodes or damages
 * encoded bytes. The 8-bit PNG builders share one path: Image fills the control struct and
 * WriteSimple encodes it into a byte vector. Png16 and Jpeg use the lower-level calls, feeding one
 * row at a time in the order those libraries demand, while PngHeaderOnly assembles its bytes by
 * hand. No state is kept between calls.
 */
#include "tests/support/platform/image_samples.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

namespace test_support {

namespace {

// Encodes in two passes: with a null destination libpng only reports the size needed, and the
// second call fills a buffer of that size. The row stride of 0 means rows are tightly packed, top
// row first. libpng leaves the reason for a failure in image.message, which becomes the exception
// text.
Bytes WriteSimple(png_image& image, const void* buffer, const void* colormap) {
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, buffer, 0, colormap))
    throw std::runtime_error(image.message);
  Bytes out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, buffer, 0, colormap))
    throw std::runtime_error(image.message);
  // The second call stores the number of bytes really written in size, so the vector is cut to
  // match.
  out.resize(size);
  return out;
}

png_image Image(int w, int h, png_uint_32 format) {
  png_image image;
  // libpng needs the struct zeroed before use, since its internal pointer must start out null, and
  // it checks the version field before doing anything else.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(w);
  image.height = png_uint_32(h);
  image.format = format;
  return image;
}

// Appends the most significant byte first, as PNG stores its integers: 300 (0x12C) becomes 00 00
// 01 2C.
void PutBE32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

}  // namespace

Bytes PngRgba(int width, int height, const std::vector<platform::Color32>& topDown) {
  png_image image = Image(width, height, PNG_FORMAT_RGBA);
  return WriteSimple(image, topDown.data(), nullptr);
}

Bytes PngGrey(int width, int height, const std::vector<std::uint8_t>& topDown) {
  png_image image = Image(width, height, PNG_FORMAT_GRAY);
  return WriteSimple(image, topDown.data(), nullptr);
}

Bytes PngPalette(int width, int height, const std::vector<std::uint8_t>& topDownIndices,
                 const std::vector<platform::Color32>& palette) {
  png_image image = Image(width, height, PNG_FORMAT_RGBA_COLORMAP);
  // Tells the writer how many entries it may read from the palette pointer, which carries no
  // length itself.
  image.colormap_entries = png_uint_32(palette.size());
  return WriteSimple(image, topDownIndices.data(), palette.data());
}

Bytes Png16(int width, int height, const std::vector<std::uint16_t>& topDownRgba) {
  // The simplified writer would tag 16-bit data as linear; the plain API writes no colour chunk.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  Bytes out;
  // When a later libpng call fails, it jumps back here and setjmp returns nonzero. The structs are
  // freed first, then the failure turns into an exception.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("png write failed");
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
        o->insert(o->end(), data, data + n);
      },
      nullptr);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 16, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Each pixel takes 8 bytes: four channels of two bytes.
  std::vector<std::uint8_t> row(std::size_t(width) * 8);
  for (int y = 0; y < height; ++y) {
    for (int i = 0; i < width * 4; ++i) {
      // i counts channels, not pixels. With width 2, y = 1 and i = 3, this reads index 11, the
      // alpha of the second row's first pixel, which goes to row bytes 6 and 7.
      const std::uint16_t v = topDownRgba[std::size_t(y) * width * 4 + i];
      row[2 * i] = std::uint8_t(v >> 8);  // PNG stores big-endian samples
      row[2 * i + 1] = std::uint8_t(v & 0xff);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes chunk = {'I', 'H', 'D', 'R'};
  PutBE32(chunk, width);
  PutBE32(chunk, height);
  chunk.insert(chunk.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no filter, no interlace
  // The length field counts only the data, 4 + 4 + 5 = 13 bytes. The checksum below also covers
  // the four type letters, which is why they sit at the front of chunk. The result is 33 bytes
  // long.
  PutBE32(out, 13);
  out.insert(out.end(), chunk.begin(), chunk.end());
  PutBE32(out, std::uint32_t(crc32(0, chunk.data(), uInt(chunk.size()))));
  return out;
}

Bytes Jpeg(int width, int height, const std::vector<std::uint8_t>& topDownSamples, bool grey,
           int quality, bool fullChroma) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  // Starting from a null pointer and size 0 makes libjpeg allocate the buffer and grow it as
  // needed. Both variables are final only after jpeg_finish_compress, and the caller must then
  // free the memory.
  jpeg_mem_dest(&cinfo, &mem, &size);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = grey ? 1 : 3;
  cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  // Derives its settings from in_color_space, so that must be set first. It also resets quality
  // and sampling, so those are adjusted afterwards.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  // The defaults for RGB input store colour at half resolution both ways; factors of 1 for each
  // component keep it at full size.
  if (fullChroma)
    for (int i = 0; i < cinfo.num_components; ++i)
      cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
  jpeg_start_compress(&cinfo, TRUE);
  const std::size_t stride = std::size_t(width) * cinfo.input_components;
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(topDownSamples.data() + cinfo.next_scanline * stride);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  Bytes out(mem, mem + size);
  std::free(mem);
  return out;
}

std::vector<platform::Color32> PngPixels(const Bytes& png, int* width, int* height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // Reads just the header, which fills in width and height. The format is set afterwards to ask
  // for conversion to RGBA, whatever the file holds.
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<platform::Color32> px(std::size_t(image.width) * image.height);
  // A failure here returns before the size outputs are written, so they keep the caller's values.
  if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) return {};
  if (width) *width = int(image.width);
  if (height) *height = int(image.height);
  return px;
}

// An n beyond the end gives the whole input, not an error.
Bytes Truncated(const Bytes& data, std::size_t n) {
  return Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(std::min(n, data.size())));
}

Bytes Flipped(const Bytes& data, std::size_t at, std::uint8_t mask) {
  Bytes out = data;
  // Throws std::out_of_range when the position lies past the end; a mask of 0 would leave the copy
  // unchanged.
  out.at(at) ^= mask;
  return out;
}

}  // namespace test_support
