#include "platform/image/image_codec.h"

#include "platform/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

// jpeglib.h needs size_t and FILE declared first (cstdio above); jerror.h needs jpeglib.h.
#include <jpeglib.h>
// clang-format off
#include <jerror.h>
// clang-format on
#include <png.h>

namespace platform {

namespace {

std::string Size(std::uint32_t w, std::uint32_t h) {
  return std::to_string(w) + " x " + std::to_string(h);
}

bool Fits(std::uint32_t w, std::uint32_t h) {
  return w > 0 && h > 0 && w <= std::uint32_t(Texture2D::kMaxSide) &&
         h <= std::uint32_t(Texture2D::kMaxSide) && Texture2D::ValidSize(int(w), int(h));
}

// Refuses a header whose size the texture cannot take or the data cannot hold: a tiny file
// claiming a huge picture fails before anything is allocated for it. Empty when it fits.
std::string SizeRefusal(ImageFormat format, std::uint32_t w, std::uint32_t h, std::size_t bytes,
                        std::int64_t maxPixels) {
  if (!Fits(w, h)) return "picture too large (" + Size(w, h) + ")";
  const std::int64_t most = ImageCodec::MaxPixelsFor(format, bytes, maxPixels);
  if (std::int64_t(w) * std::int64_t(h) > most)
    return "picture of " + Size(w, h) + " is more than " + std::to_string(bytes) +
           " bytes can hold (at most " + std::to_string(most) + " pixels)";
  return {};
}

// Swaps rows in place: top row first <-> bottom row first.
void FlipRows(std::vector<Color32>& pixels, int w, int h) {
  for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(pixels.begin() + std::ptrdiff_t(top) * w,
                     pixels.begin() + std::ptrdiff_t(top + 1) * w,
                     pixels.begin() + std::ptrdiff_t(bottom) * w);
}

// ------------------------------------------------------------------------------ JPEG

// libjpeg reports fatal errors through error_exit, which must not return: we jump back to the
// decoder's setjmp. Warnings that mean the picture is damaged (cut off, bad codes) jump too;
// harmless ones (an unknown header revision) are ignored.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JpegFail(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

void JpegMessage(j_common_ptr cinfo, int level) {
  if (level != -1) return;  // trace messages
  switch (cinfo->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_NOT_SEQUENTIAL:
      JpegFail(cinfo);
    default:
      cinfo->err->num_warnings++;
  }
}

// Everything the decoder touches lives here, on the heap, so nothing a longjmp skips has a
// destructor and no local changes between setjmp and longjmp.
struct JpegJob {
  jpeg_decompress_struct cinfo{};
  JpegError err{};
  bool created = false;
  std::vector<Color32> pixels;
  std::vector<JSAMPLE> row;  // one CMYK scanline
  bool cmyk = false;
};

// Phase 1: header and decompression start. False on error (message in job.err).
bool JpegStart(JpegJob& job, const std::uint8_t* data, std::size_t size, std::int64_t maxPixels) {
  job.cinfo.err = jpeg_std_error(&job.err.mgr);
  job.err.mgr.error_exit = JpegFail;
  job.err.mgr.emit_message = JpegMessage;
  if (setjmp(job.err.jump)) return false;
  jpeg_create_decompress(&job.cinfo);
  job.created = true;
  jpeg_mem_src(&job.cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&job.cinfo, TRUE);
  if (std::string refusal = SizeRefusal(ImageFormat::Jpeg, job.cinfo.image_width,
                                        job.cinfo.image_height, size, maxPixels);
      !refusal.empty()) {
    std::snprintf(job.err.message, sizeof job.err.message, "%s", refusal.c_str());
    return false;
  }
  job.cmyk = job.cinfo.jpeg_color_space == JCS_CMYK || job.cinfo.jpeg_color_space == JCS_YCCK;
  job.cinfo.out_color_space = job.cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&job.cinfo);
  if (job.cinfo.output_components != 4) {
    std::snprintf(job.err.message, sizeof job.err.message, "unexpected %d components",
                  job.cinfo.output_components);
    return false;
  }
  return true;
}

// Phase 2, once job.pixels (and job.row for CMYK) are allocated: the scanlines, bottom row last.
bool JpegRows(JpegJob& job) {
  if (setjmp(job.err.jump)) return false;
  const JDIMENSION w = job.cinfo.output_width, h = job.cinfo.output_height;
  while (job.cinfo.output_scanline < h) {
    const JDIMENSION y = job.cinfo.output_scanline;
    Color32* dest = job.pixels.data() + std::size_t(h - 1 - y) * w;
    JSAMPROW row = job.cmyk ? job.row.data() : reinterpret_cast<JSAMPROW>(dest);
    if (jpeg_read_scanlines(&job.cinfo, &row, 1) != 1) {
      std::snprintf(job.err.message, sizeof job.err.message, "no data at row %u", unsigned(y));
      return false;
    }
    if (job.cmyk) {
      // Adobe's CMYK JPEGs store the inks inverted: each channel is (255 - ink).
      for (JDIMENSION x = 0; x < w; ++x) {
        const JSAMPLE* p = row + 4 * x;
        const unsigned k = p[3];
        dest[x] = {std::uint8_t(p[0] * k / 255), std::uint8_t(p[1] * k / 255),
                   std::uint8_t(p[2] * k / 255), 255};
      }
    }
  }
  jpeg_finish_decompress(&job.cinfo);
  return true;
}

// ------------------------------------------------------------------------------ files

}  // namespace

namespace ImageCodec {

std::int64_t MaxPixelsFor(ImageFormat format, std::size_t bytes, std::int64_t maxPixels) {
  // PNG: deflate expands at most 1032 times and a pixel takes at least one bit. JPEG: every
  // 8x8 block costs at least a bit (64 pixels), with room to spare for odd layouts.
  const std::int64_t perByte = format == ImageFormat::Png ? 1032 * 8 : 1024;
  const std::int64_t limit = std::min<std::int64_t>(maxPixels, Texture2D::kMaxPixels);
  if (bytes >= std::size_t(limit / perByte) + 1) return limit;
  return std::min(limit, std::int64_t(bytes) * perByte);
}

ImageFormat Sniff(std::span<const std::uint8_t> data) {
  static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (data.size() >= sizeof kPng && std::memcmp(data.data(), kPng, sizeof kPng) == 0)
    return ImageFormat::Png;
  if (data.size() >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff)
    return ImageFormat::Jpeg;
  return ImageFormat::Unknown;
}

Status Decode(std::span<const std::uint8_t> data, Texture2D& target, std::int64_t maxPixels) {
  switch (Sniff(data)) {
    case ImageFormat::Png:
      return DecodePng(data, target, maxPixels);
    case ImageFormat::Jpeg:
      return DecodeJpeg(data, target, maxPixels);
    case ImageFormat::Unknown:
      break;
  }
  return Status::Fail(data.empty() ? "no image data" : "not a PNG or JPEG picture");
}

Status DecodePng(std::span<const std::uint8_t> data, Texture2D& target, std::int64_t maxPixels) {
  if (data.empty()) return Status::Fail("PNG: no data");
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data.data(), data.size()))
    return Status::Fail(std::string("PNG: ") + image.message);
  if (std::string refusal =
          SizeRefusal(ImageFormat::Png, image.width, image.height, data.size(), maxPixels);
      !refusal.empty()) {
    png_image_free(&image);
    return Status::Fail("PNG: " + refusal);
  }
  image.format = PNG_FORMAT_RGBA;
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  const int w = int(image.width), h = int(image.height);
  std::vector<Color32> pixels(std::size_t(w) * h);
  // Top row first with a positive stride (libpng adds a negative one as an unsigned size),
  // then flipped to the textures' bottom-row-first order.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), png_int_32(w) * 4, nullptr)) {
    std::string why = std::string("PNG: ") + image.message;
    png_image_free(&image);
    return Status::Fail(why);
  }
  png_image_free(&image);
  FlipRows(pixels, w, h);
  if (!target.Assign(w, h, std::move(pixels))) return Status::Fail("PNG: texture refused");
  return Status();
}

Status DecodeJpeg(std::span<const std::uint8_t> data, Texture2D& target, std::int64_t maxPixels) {
  if (data.empty()) return Status::Fail("JPEG: no data");
  auto job = std::make_unique<JpegJob>();
  bool ok = JpegStart(*job, data.data(), data.size(), maxPixels);
  if (ok) {
    const std::size_t w = job->cinfo.output_width, h = job->cinfo.output_height;
    job->pixels.resize(w * h);
    if (job->cmyk) job->row.resize(w * 4);
    ok = JpegRows(*job);
  }
  if (job->created) jpeg_destroy_decompress(&job->cinfo);
  if (!ok) return Status::Fail(std::string("JPEG: ") + job->err.message);
  if (!target.Assign(int(job->cinfo.output_width), int(job->cinfo.output_height),
                     std::move(job->pixels)))
    return Status::Fail("JPEG: texture refused");
  return Status();
}

Result<std::shared_ptr<Sprite>> DecodeSprite(std::span<const std::uint8_t> data,
                                             std::int64_t maxPixels) {
  auto tex = Texture2D::Create();
  if (Status r = Decode(data, *tex, maxPixels); !r) return r;
  return Sprite::Create(tex);
}

Status EncodePng(const Texture2D& texture, std::vector<std::uint8_t>& out) {
  if (texture.width() <= 0 || texture.height() <= 0)
    return Status::Fail("PNG: cannot encode an empty texture");
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(texture.width());
  image.height = png_uint_32(texture.height());
  image.format = PNG_FORMAT_RGBA;
  // Speed over size: pictures are saved on the main thread (a full-screen drawing in tens of
  // milliseconds instead of a few hundred), and the files stay small enough to share.
  image.flags = PNG_IMAGE_FLAG_FAST;
  // libpng wants a positive stride (it adds a negative one as an unsigned size): top row first.
  std::vector<Color32> topDown(texture.pixels().begin(), texture.pixels().end());
  FlipRows(topDown, texture.width(), texture.height());
  const void* buffer = topDown.data();
  const png_int_32 stride = png_int_32(texture.width()) * 4;
  // One pass into room for the raw pixels plus deflate's and the chunks' worst-case overhead;
  // libpng reports the size it needs if that ever falls short, and we go again.
  const std::size_t raw = std::size_t(texture.height()) * (std::size_t(texture.width()) * 4 + 1);
  std::vector<std::uint8_t> bytes(raw + raw / 64 + 4096);
  for (int attempt = 0; attempt < 2; ++attempt) {
    png_alloc_size_t size = bytes.size();
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, buffer, stride, nullptr)) {
      bytes.resize(size);
      bytes.shrink_to_fit();
      out = std::move(bytes);
      return Status();
    }
    if (size <= bytes.size()) break;  // a real error, not a short buffer
    bytes.resize(size);
  }
  return Status::Fail(std::string("PNG: ") + image.message);
}

Status WritePng(const Texture2D& texture, const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  if (Status r = EncodePng(texture, bytes); !r) return r;
  return Files::WriteBytes(path, bytes);
}

Status ReadFile(const std::filesystem::path& path, Texture2D& target) {
  Result<std::vector<std::uint8_t>> bytes = Files::ReadBytes(path);
  if (!bytes) return bytes.status();
  return Decode(*bytes, target);
}

}  // namespace ImageCodec

}  // namespace platform
