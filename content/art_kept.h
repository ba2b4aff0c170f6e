// Rasterised pictures kept between runs in the cache folder, so a start draws what an earlier
// run rasterised without rasterising it again (rasterising is most of a start's time). art.h
// hands the pictures out through them; art_preload.h makes them ahead of their scene.
//
// A kept file is "art/<name>-<w>x<h>.px" under the cache root: "PIX2", the SVG's hash (which
// changes with the file and with kVersion, to bump when the rasteriser's output changes), width
// and height, a checksum of the pixel bytes (XXH3, 64 bits), then the RGBA pixels bottom row
// first, as a texture holds them. Cache files are written without syncs (platform/io/files.h),
// so a crash or a power loss can leave one at its full length with other bytes in it: a file of
// another picture, version or size, cut short or of the previous format ("PIX1", no checksum) is
// made again and replaced without a word; one whose header matches but whose pixels fail the
// checksum is logged once by name ("art: the kept picture ... was damaged"), deleted and made
// again, so it never shows. Deleting the folder is always safe.
//
// Only pictures of at least kMinPixels are kept: an icon of 60 x 60 takes 0.5-1.5 ms to
// rasterise and 30 us to read back, and the start's fifty small pictures cost it more than its
// large ones, but below 32 x 32 the file costs about what it saves.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace platform {
class Texture2D;
}

namespace content::art::kept {

inline constexpr int kMinPixels = 32 * 32;

// Whether a picture of w x h pixels is kept.
inline bool Kept(int w, int h) { return std::int64_t(w) * h >= kMinPixels; }

// The kept file of the picture `name` at w x h.
std::filesystem::path File(std::string_view name, int w, int h);

// The kept picture `name` (whose SVG is `svg`) at w x h, ready to draw; nullptr when there is
// none that matches (a damaged one logged and deleted). Main thread.
std::shared_ptr<platform::Texture2D> Read(std::string_view name, std::string_view svg, int w,
                                          int h);

// Keeps the texture's pixels as the picture `name` of `svg`. A file that cannot be written is
// logged by the cache folder's rule (platform/io/files.h) and the picture lives in memory only.
// Main thread.
void Keep(std::string_view name, std::string_view svg, const platform::Texture2D& texture);

// On any thread (pictures made ahead of their scene, art_preload.h):
// Whether a kept file of the current format for the picture is there: its header and length
// match (its pixels are checked when it is read).
bool Present(std::string_view name, std::string_view svg, int w, int h);
// Rasterises the picture and keeps it.
enum class Made { Kept, NoPicture, NotWritten };
Made Make(std::string_view name, std::string_view svg, int w, int h);

}  // namespace content::art::kept
