#include "content/art_kept.h"

#if defined(__x86_64__)
#include <immintrin.h>
#include <xxh_x86dispatch.h>  // XXH3 in the widest vectors the processor has
#else
#include <xxhash.h>
#endif

#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/image/svg_image.h"
#include "platform/image/texture.h"
#include "platform/io/files.h"

namespace content::art::kept {

using namespace platform;

namespace {

constexpr std::uint64_t kVersion = 2;
constexpr char kMagic[4] = {'P', 'I', 'X', '2'};
// Magic, the SVG's hash, width, height, the pixels' checksum.
constexpr std::size_t kHeader = 4 + 8 + 4 + 4 + 8;
static_assert(sizeof(Color32) == 4);

struct Header {
  std::uint64_t svgHash = 0;
  std::uint32_t w = 0, h = 0;
  std::uint64_t checksum = 0;
};

// libxxhash's x86 build runs AVX2 or AVX-512 code and returns with the vector registers' upper
// halves dirty: every SSE instruction after it (libm's, the made sprites' distance loops) then
// pays a transition penalty until something clears them, which made the code that followed 3-10
// times slower (the start's first frame 6 ms longer). So each call into it is followed by
// vzeroupper, where the processor has AVX.
#if defined(__x86_64__)
__attribute__((target("avx"))) void ZeroUpper() { _mm256_zeroupper(); }
void CleanVectors() {
  static const bool avx = __builtin_cpu_supports("avx");
  if (avx) ZeroUpper();
}
#else
void CleanVectors() {}
#endif

// The SVG's hash, seeded with the version: 5 us for the largest picture, so it is not kept.
std::uint64_t SvgHash(std::string_view svg) {
  const std::uint64_t hash = XXH3_64bits_withSeed(svg.data(), svg.size(), kVersion);
  CleanVectors();
  return hash;
}

std::uint64_t Checksum(std::span<const std::uint8_t> pixels) {
  const std::uint64_t sum = XXH3_64bits(pixels.data(), pixels.size());
  CleanVectors();
  return sum;
}

// The checksum of pixels read piece by piece: the same value as Checksum of them all.
class RunningChecksum {
 public:
  RunningChecksum() : state_(XXH3_createState(), XXH3_freeState) {
    ok_ = state_ && XXH3_64bits_reset(state_.get()) == XXH_OK;
  }
  bool ok() const { return ok_; }
  void Add(std::span<const std::uint8_t> piece) {
    XXH3_64bits_update(state_.get(), piece.data(), piece.size());
    CleanVectors();
  }
  std::uint64_t Sum() {
    const std::uint64_t sum = XXH3_64bits_digest(state_.get());
    CleanVectors();
    return sum;
  }

 private:
  std::unique_ptr<XXH3_state_t, XXH_errorcode (*)(XXH3_state_t*)> state_;
  bool ok_ = false;
};

// The header's fields, or false when it is not of the current format.
bool Parse(const std::uint8_t (&bytes)[kHeader], Header& header) {
  if (std::memcmp(bytes, kMagic, 4) != 0) return false;
  std::memcpy(&header.svgHash, bytes + 4, 8);
  std::memcpy(&header.w, bytes + 12, 4);
  std::memcpy(&header.h, bytes + 16, 4);
  std::memcpy(&header.checksum, bytes + 20, 8);
  return true;
}

// Whether the header is the one of `svg` rasterised at w x h.
bool Matches(const Header& header, std::string_view svg, int w, int h) {
  return header.svgHash == SvgHash(svg) && header.w == std::uint32_t(w) &&
         header.h == std::uint32_t(h);
}

std::span<const std::uint8_t> Bytes(std::span<const Color32> pixels) {
  return {reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * sizeof(Color32)};
}

Status Write(std::string_view name, std::string_view svg, int w, int h,
             std::span<const Color32> pixels) {
  const std::span<const std::uint8_t> body = Bytes(pixels);
  const std::uint64_t hash = SvgHash(svg), checksum = Checksum(body);
  const std::uint32_t width = std::uint32_t(w), height = std::uint32_t(h);
  std::vector<std::uint8_t> bytes(kHeader + body.size());
  std::memcpy(bytes.data(), kMagic, 4);
  std::memcpy(bytes.data() + 4, &hash, 8);
  std::memcpy(bytes.data() + 12, &width, 4);
  std::memcpy(bytes.data() + 16, &height, 4);
  std::memcpy(bytes.data() + 20, &checksum, 8);
  std::memcpy(bytes.data() + kHeader, body.data(), body.size());
  return Files::WriteBytes(File(name, w, h), bytes);
}

// A file whose pixels fail their checksum: logged by name and deleted, so neither a later ask in
// this run nor a later run meets it again (the picture made again replaces it).
void Damaged(const std::filesystem::path& file) {
  Log::Warning("art: the kept picture " + file.string() +
               " was damaged (its pixels fail their checksum); made again from its SVG");
  (void)Files::Delete(file);
}

}  // namespace

std::filesystem::path File(std::string_view name, int w, int h) {
  return Folders::Cache() / "art" /
         (std::string(name) + "-" + std::to_string(w) + "x" + std::to_string(h) + ".px");
}

std::shared_ptr<Texture2D> Read(std::string_view name, std::string_view svg, int w, int h) {
  const std::filesystem::path file = File(name, w, h);
  if (!Files::FileExists(file)) return nullptr;
  // The pixels go straight into the texture's buffer: these files are most of a start's reads.
  std::uint8_t bytes[kHeader];
  std::vector<Color32> rgba(std::size_t(w) * std::size_t(h));
  const std::span<std::uint8_t> pixels(reinterpret_cast<std::uint8_t*>(rgba.data()),
                                       rgba.size() * sizeof(Color32));
  // The checksum is worked out piece by piece as the pixels come in, while each piece is still in
  // the processor's cache: a pass over the whole picture afterwards would read it from memory
  // again, about three times the cost.
  RunningChecksum sum;
  if (!sum.ok()) return nullptr;
  std::size_t seen = 0;
  const auto each = [&](std::span<const std::uint8_t> piece) {
    if (seen >= kHeader) sum.Add(piece);
    seen += piece.size();
  };
  if (!Files::ReadExactly(file, {bytes, pixels}, each)) return nullptr;  // another size or format
  Header header;
  if (!Parse(bytes, header) || !Matches(header, svg, w, h)) return nullptr;
  if (sum.Sum() != header.checksum) {
    Damaged(file);
    return nullptr;
  }
  auto texture = Texture2D::Create();
  if (!texture->Assign(w, h, std::move(rgba))) return nullptr;
  texture->Apply();
  return texture;
}

void Keep(std::string_view name, std::string_view svg, const Texture2D& texture) {
  (void)Write(name, svg, texture.width(), texture.height(), texture.pixels());
}

bool Present(std::string_view name, std::string_view svg, int w, int h) {
  const std::filesystem::path file = File(name, w, h);
  // Asked first, so a cache folder that is no folder reads as empty rather than as a warning.
  if (!Files::FileExists(file)) return false;
  std::uint8_t bytes[kHeader];
  const Result<std::uintmax_t> size = Files::ReadHead(file, bytes);
  Header header;
  return size && *size == kHeader + std::uintmax_t(w) * std::uintmax_t(h) * sizeof(Color32) &&
         Parse(bytes, header) && Matches(header, svg, w, h);
}

Made Make(std::string_view name, std::string_view svg, int w, int h) {
  const Result<PixelImage> image = SvgImage::RasterisePixels(svg, w, h);
  if (!image) return Made::NoPicture;
  return Write(name, svg, w, h, image->pixels) ? Made::Kept : Made::NotWritten;
}

}  // namespace content::art::kept
