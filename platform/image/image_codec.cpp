#include "platform/image/image_codec.h"

#include "platform/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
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

// ------------------------------------------------------------------------------ settings

std::int64_t pixelCap = ImageCodec::kDefaultPixelCap;
ImageCodec::AllocationWatch allocationWatch = nullptr;

void WatchAllocation(std::size_t bytes) {
  if (allocationWatch) allocationWatch(bytes);
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// ------------------------------------------------------------------------------ PNG

// Before libpng sees the data: the header's size against the limits, and every chunk's stated
// length against the bytes that follow it. libpng allocates a chunk (and, in the header read,
// only warns about one "too large") before reading it, so a 41-byte file claiming a 2 GiB text
// chunk would cost 2 GiB; here it costs nothing. Empty when the walk finds nothing wrong (a
// damaged checksum or deflate stream is libpng's to report).
std::string PngRefusal(std::span<const std::uint8_t> data, std::int64_t maxPixels) {
  constexpr std::size_t kSignature = 8, kChunkHead = 8, kCrc = 4;
  if (data.size() < kSignature + kChunkHead + 13 + kCrc) return "cut off in the header";
  if (std::memcmp(data.data() + kSignature + 4, "IHDR", 4) != 0) return "no header chunk first";
  if (std::string refusal = SizeRefusal(ImageFormat::Png, BigEndian32(data.data() + 16),
                                        BigEndian32(data.data() + 20), data.size(), maxPixels);
      !refusal.empty())
    return refusal;
  for (std::size_t at = kSignature; at + kChunkHead <= data.size();) {
    const std::uint32_t length = BigEndian32(data.data() + at);
    const std::string type(reinterpret_cast<const char*>(data.data() + at + 4), 4);
    const std::size_t left = data.size() - at - kChunkHead;
    if (length > 0x7fffffffu || std::size_t(length) + kCrc > left)
      return "chunk " + type + " claims " + std::to_string(length) + " bytes, " +
             std::to_string(left) + " are left";
    if (type == "IEND") return {};
    at += kChunkHead + length + kCrc;
  }
  return "cut off before the end chunk";
}

// Everything libpng touches lives here, on the heap: nothing a longjmp skips has a destructor.
struct PngJob {
  std::span<const std::uint8_t> source;
  std::size_t at = 0;
  png_structp png = nullptr;
  png_infop info = nullptr;
  int width = 0, height = 0;
  std::vector<Color32> pixels;
  std::vector<png_bytep> rows;
  char message[256] = "";
};

void PngReadBytes(png_structp png, png_bytep out, png_size_t n) {
  auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
  if (n > job->source.size() - job->at) png_error(png, "read beyond end of data");
  std::memcpy(out, job->source.data() + job->at, n);
  job->at += n;
}

[[noreturn]] void PngFail(png_structp png, png_const_charp message) {
  auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
  std::snprintf(job->message, sizeof job->message, "%s", message);
  png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

png_voidp PngAllocate(png_structp, png_alloc_size_t bytes) {
  WatchAllocation(bytes);
  return std::malloc(bytes);
}
void PngRelease(png_structp, png_voidp block) { std::free(block); }

// libpng's own limits on what one chunk may allocate (decompressed texts and profiles included)
// and on how many ancillary chunks it keeps.
constexpr png_alloc_size_t kPngChunkMax = 4u << 20;
constexpr png_uint_32 kPngChunkCacheMax = 64;

// Decodes into job.pixels as RGBA32, top row first. False on error (message in job.message).
bool PngRead(PngJob& job) {
  job.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &job, PngFail, PngWarning, nullptr,
                                     PngAllocate, PngRelease);
  if (!job.png) {
    std::snprintf(job.message, sizeof job.message, "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(job.png))) return false;
  job.info = png_create_info_struct(job.png);
  if (!job.info) png_error(job.png, "out of memory");
  png_set_read_fn(job.png, &job, PngReadBytes);
  png_set_chunk_malloc_max(job.png, kPngChunkMax);
  png_set_chunk_cache_max(job.png, kPngChunkCacheMax);
  // Unknown chunks and every ancillary one but transparency (texts, suggested palettes, colour
  // spaces...) are skipped unread: none of them costs memory.
  png_set_keep_unknown_chunks(job.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(job.png, job.info);
  const png_uint_32 w = png_get_image_width(job.png, job.info);
  const png_uint_32 h = png_get_image_height(job.png, job.info);
  const int depth = png_get_bit_depth(job.png, job.info);
  const int type = png_get_color_type(job.png, job.info);
  // Every layout to 8-bit RGBA. 16-bit samples are scaled to bytes as they stand: a picture
  // without colour-space information is sRGB like any other, not linear light.
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(job.png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(job.png);
  const bool transparency = png_get_valid(job.png, job.info, PNG_INFO_tRNS) != 0;
  if (transparency) png_set_tRNS_to_alpha(job.png);
  if (depth == 16) png_set_scale_16(job.png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(job.png);
  if (!(type & PNG_COLOR_MASK_ALPHA) && !transparency)
    png_set_filler(job.png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(job.png);
  png_read_update_info(job.png, job.info);
  if (png_get_rowbytes(job.png, job.info) != std::size_t(w) * 4)
    png_error(job.png, "unexpected row layout");
  job.width = int(w);
  job.height = int(h);
  WatchAllocation(std::size_t(w) * h * sizeof(Color32));
  job.pixels.resize(std::size_t(w) * h);
  job.rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y)
    job.rows[y] = reinterpret_cast<png_bytep>(job.pixels.data() + std::size_t(y) * w);
  png_read_image(job.png, job.rows.data());
  png_read_end(job.png, nullptr);
  return true;
}

// ------------------------------------------------------------------------------ JPEG

// Before libjpeg sees the data: every marker segment up to the scan states a length that the
// bytes left can hold. Empty when it does (or when the walk meets bytes it does not follow:
// those are libjpeg's to judge).
std::string JpegMarkerRefusal(std::span<const std::uint8_t> data) {
  std::size_t at = 2;  // after the start-of-image marker
  while (at + 1 < data.size() && data[at] == 0xff) {
    std::uint8_t marker = data[at + 1];
    if (marker == 0xff) {  // fill byte
      ++at;
      continue;
    }
    at += 2;
    const bool standalone = marker == 0x01 || (marker >= 0xd0 && marker <= 0xd9);
    if (standalone) {
      if (marker == 0xd9) return {};
      continue;
    }
    if (at + 2 > data.size()) return "cut off in a marker";
    const std::size_t length = std::size_t(data[at]) << 8 | data[at + 1];
    if (length < 2 || length > data.size() - at)
      return "marker segment claims " + std::to_string(length) + " bytes, " +
             std::to_string(data.size() - at) + " are left";
    if (marker == 0xda) return {};  // the scan's coded data follows
    at += length;
  }
  return {};
}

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
  const std::int64_t limit =
      std::min({maxPixels, Texture2D::kMaxPixels, std::max<std::int64_t>(1, PixelCap())});
  if (bytes >= std::size_t(limit / perByte) + 1) return limit;
  return std::min(limit, std::int64_t(bytes) * perByte);
}

std::int64_t PixelCap() { return pixelCap; }
void SetPixelCap(std::int64_t pixels) {
  pixelCap = std::clamp<std::int64_t>(pixels, 1, Texture2D::kMaxPixels);
}
void SetAllocationWatch(AllocationWatch watch) { allocationWatch = watch; }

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
  if (std::string refusal = PngRefusal(data, maxPixels); !refusal.empty())
    return Status::Fail("PNG: " + refusal);
  auto job = std::make_unique<PngJob>();
  job->source = data;
  const bool ok = PngRead(*job);
  if (job->png) png_destroy_read_struct(&job->png, &job->info, nullptr);
  if (!ok) return Status::Fail(std::string("PNG: ") + job->message);
  FlipRows(job->pixels, job->width, job->height);
  if (!target.Assign(job->width, job->height, std::move(job->pixels)))
    return Status::Fail("PNG: texture refused");
  return Status();
}

Status DecodeJpeg(std::span<const std::uint8_t> data, Texture2D& target, std::int64_t maxPixels) {
  if (data.empty()) return Status::Fail("JPEG: no data");
  if (std::string refusal = JpegMarkerRefusal(data); !refusal.empty())
    return Status::Fail("JPEG: " + refusal);
  auto job = std::make_unique<JpegJob>();
  bool ok = JpegStart(*job, data.data(), data.size(), maxPixels);
  if (ok) {
    const std::size_t w = job->cinfo.output_width, h = job->cinfo.output_height;
    WatchAllocation(w * h * sizeof(Color32));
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
