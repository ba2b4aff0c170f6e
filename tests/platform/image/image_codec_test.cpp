// PNG and JPEG decoding and encoding, bad input, and picture files.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image/image_codec.h"
#include "platform/io/files.h"
#include "tests/support/platform/image_samples.h"
#include "tests/support/platform/test_world.h"

namespace {

using namespace platform;
using test_support::Bytes;

// Pixels that catch flips, channel swaps and lost alpha (including colour under alpha 0).
std::vector<Color32> Pattern(int w, int h) {
  std::vector<Color32> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px.push_back({std::uint8_t(x * 37), std::uint8_t(y * 51), std::uint8_t(x * y * 7 + 1),
                    std::uint8_t((x + y * w) * 13)});
  return px;
}

std::vector<Color32> FlipRows(const std::vector<Color32>& px, int w, int h) {
  std::vector<Color32> out;
  for (int y = h - 1; y >= 0; --y)
    out.insert(out.end(), px.begin() + y * w, px.begin() + (y + 1) * w);
  return out;
}

class ImageCodecTest : public test_support::WorldTest {
 protected:
  // A texture with content and a version, to check that failures leave it alone.
  std::shared_ptr<Texture2D> Marked() {
    auto tex = Texture2D::Create(3, 2);
    tex->Fill({1, 2, 3, 4});
    tex->Apply();
    return tex;
  }
  void ExpectUnchanged(const Texture2D& tex) {
    EXPECT_EQ(tex.width(), 3);
    EXPECT_EQ(tex.height(), 2);
    EXPECT_EQ(tex.CountPixelsEqual(Color32{1, 2, 3, 4}), 6u);
    EXPECT_EQ(tex.version(), 1u);
  }
};

TEST_F(ImageCodecTest, PngRoundTripKeepsEveryPixelExactly) {
  Texture2D tex(7, 5);
  ASSERT_TRUE(tex.SetPixels32(Pattern(7, 5)));
  Bytes png;
  ASSERT_TRUE(ImageCodec::EncodePng(tex, png));
  EXPECT_EQ(ImageCodec::Sniff(png), ImageFormat::Png);

  Texture2D back;
  Status r = ImageCodec::Decode(png, back);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(back.width(), 7);
  EXPECT_EQ(back.height(), 5);
  EXPECT_EQ(back.GetPixels32(), tex.GetPixels32());

  const auto file = Folders::Data() / "picture.png";
  ASSERT_TRUE(ImageCodec::WritePng(tex, file));
  Texture2D fromFile;
  ASSERT_TRUE(ImageCodec::ReadFile(file, fromFile));
  EXPECT_EQ(fromFile.GetPixels32(), tex.GetPixels32());
}

TEST_F(ImageCodecTest, TheFilesTopRowBecomesTheTexturesTopRow) {
  const int w = 4, h = 3;
  const std::vector<Color32> fileOrder = Pattern(w, h);  // first row = top of the picture
  Texture2D tex;
  ASSERT_TRUE(ImageCodec::DecodePng(test_support::PngRgba(w, h, fileOrder), tex));
  EXPECT_EQ(tex.GetPixel32(0, h - 1), fileOrder[0]);
  EXPECT_EQ(tex.GetPixels32(), FlipRows(fileOrder, w, h));
  // And our encoder writes the top row first for other readers.
  Bytes png;
  ASSERT_TRUE(ImageCodec::EncodePng(tex, png));
  int rw = 0, rh = 0;
  EXPECT_EQ(test_support::PngPixels(png, &rw, &rh), fileOrder);
  EXPECT_EQ(rw, w);
  EXPECT_EQ(rh, h);
}

TEST_F(ImageCodecTest, GreyPaletteAnd16BitPngsDecodeToRgba) {
  Texture2D grey;
  ASSERT_TRUE(ImageCodec::DecodePng(test_support::PngGrey(3, 1, {0, 128, 255}), grey));
  EXPECT_EQ(grey.GetPixel32(1, 0), (Color32{128, 128, 128, 255}));
  EXPECT_EQ(grey.GetPixel32(2, 0), (Color32{255, 255, 255, 255}));

  const std::vector<Color32> palette = {{255, 0, 0, 255}, {0, 0, 255, 128}, {9, 9, 9, 0}};
  Texture2D indexed;
  ASSERT_TRUE(
      ImageCodec::DecodePng(test_support::PngPalette(2, 2, {0, 1, 2, 0}, palette), indexed));
  EXPECT_EQ(indexed.GetPixel32(0, 1), palette[0]);  // top-left
  EXPECT_EQ(indexed.GetPixel32(1, 1), palette[1]);
  EXPECT_EQ(indexed.GetPixel32(0, 0), palette[2]);

  // 16-bit samples with no colour-space chunk are sRGB: scaled to bytes, not re-encoded.
  Texture2D deep;
  ASSERT_TRUE(ImageCodec::DecodePng(
      test_support::Png16(2, 1, {0xffff, 0x8080, 0x0000, 0xffff, 0x4040, 0x2020, 0xc0c0, 0x8080}),
      deep));
  EXPECT_EQ(deep.GetPixel32(0, 0), (Color32{255, 128, 0, 255}));
  EXPECT_EQ(deep.GetPixel32(1, 0), (Color32{64, 32, 192, 128}));
}

TEST_F(ImageCodecTest, CorruptAndTruncatedPngsFailCleanlyAndLeaveTheTextureAlone) {
  const Bytes good = test_support::PngRgba(16, 16, Pattern(16, 16));
  const std::string idat = "IDAT";
  const std::size_t data =
      std::search(good.begin(), good.end(), idat.begin(), idat.end()) - good.begin() + 4;
  const std::size_t dataLength = std::size_t(good[data - 6]) << 8 | good[data - 5];
  ASSERT_LT(data + dataLength + 4, good.size());
  struct Case {
    const char* name;
    Bytes data;
  };
  const std::vector<Case> cases = {
      {"empty", {}},
      {"signature only", test_support::Truncated(good, 8)},
      {"cut in the header", test_support::Truncated(good, 20)},
      {"header only", test_support::Truncated(good, 33)},
      {"cut in the data", test_support::Truncated(good, good.size() / 2)},
      {"cut before the end", test_support::Truncated(good, good.size() - 20)},
      {"bad header checksum", test_support::Flipped(good, 29)},
      {"bad picture data", test_support::Flipped(good, data + 3)},
      {"bad picture checksum", test_support::Flipped(good, data + dataLength, 0x01)},
      {"bad signature", test_support::Flipped(good, 1)},
      {"too large", test_support::PngHeaderOnly(100000, 100000)},
      {"zero width", test_support::PngHeaderOnly(0, 16)},
  };
  for (const Case& c : cases) {
    auto tex = Marked();
    Status r = ImageCodec::DecodePng(c.data, *tex);
    EXPECT_FALSE(r) << c.name;
    EXPECT_FALSE(r.error().empty()) << c.name;
    ExpectUnchanged(*tex);
    EXPECT_FALSE(ImageCodec::Decode(c.data, *tex)) << c.name;
    ExpectUnchanged(*tex);
  }
}

// RGB samples of four flat quarters: red top-left, green top-right, blue bottom-left, white.
std::vector<std::uint8_t> Quarters(int w, int h) {
  std::vector<std::uint8_t> s;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool right = x >= w / 2, bottom = y >= h / 2;
      const Color32 c = !bottom ? (right ? Color32{0, 255, 0, 255} : Color32{255, 0, 0, 255})
                                : (right ? Color32{255, 255, 255, 255} : Color32{0, 0, 255, 255});
      s.insert(s.end(), {c.r, c.g, c.b});
    }
  return s;
}

void ExpectNear(Color32 got, Color32 want, int tolerance, const std::string& where) {
  EXPECT_NEAR(got.r, want.r, tolerance) << where;
  EXPECT_NEAR(got.g, want.g, tolerance) << where;
  EXPECT_NEAR(got.b, want.b, tolerance) << where;
  EXPECT_EQ(got.a, want.a) << where;
}

TEST_F(ImageCodecTest, JpegDecodesSizeAndApproximatePixels) {
  const int w = 32, h = 16;
  const Bytes jpeg = test_support::Jpeg(w, h, Quarters(w, h), /*grey=*/false);
  EXPECT_EQ(ImageCodec::Sniff(jpeg), ImageFormat::Jpeg);
  Texture2D tex;
  Status r = ImageCodec::Decode(jpeg, tex);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(tex.width(), w);
  EXPECT_EQ(tex.height(), h);
  // Sampled away from the quarter edges, where the compression blurs.
  ExpectNear(tex.GetPixel32(4, 12), {255, 0, 0, 255}, 12, "top-left");
  ExpectNear(tex.GetPixel32(28, 12), {0, 255, 0, 255}, 12, "top-right");
  ExpectNear(tex.GetPixel32(4, 3), {0, 0, 255, 255}, 12, "bottom-left");
  ExpectNear(tex.GetPixel32(28, 3), {255, 255, 255, 255}, 12, "bottom-right");

  std::vector<std::uint8_t> ramp;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ramp.push_back(std::uint8_t(y < 4 ? 40 : 200));
  Texture2D grey;
  ASSERT_TRUE(ImageCodec::DecodeJpeg(test_support::Jpeg(8, 8, ramp, /*grey=*/true), grey));
  ExpectNear(grey.GetPixel32(3, 7), {40, 40, 40, 255}, 6, "grey top");
  ExpectNear(grey.GetPixel32(3, 0), {200, 200, 200, 255}, 6, "grey bottom");
}

TEST_F(ImageCodecTest, CorruptAndTruncatedJpegsFailCleanlyAndLeaveTheTextureAlone) {
  const Bytes good = test_support::Jpeg(32, 16, Quarters(32, 16), false);
  // Where the frame header's height sits: after the SOF0 marker, length and precision.
  std::size_t sof = 0;
  for (std::size_t i = 0; i + 1 < good.size(); ++i)
    if (good[i] == 0xff && good[i + 1] == 0xc0) {
      sof = i;
      break;
    }
  ASSERT_GT(sof, 0u);
  Bytes zeroHeight = good;
  zeroHeight[sof + 5] = zeroHeight[sof + 6] = 0;
  struct Case {
    const char* name;
    Bytes data;
  };
  const std::vector<Case> cases = {
      {"start marker only", test_support::Truncated(good, 3)},
      {"cut in the tables", test_support::Truncated(good, sof / 2)},
      {"cut after the frame header", test_support::Truncated(good, sof + 19)},
      {"cut in the picture data", test_support::Truncated(good, good.size() * 3 / 4)},
      {"end marker lost", test_support::Truncated(good, good.size() - 2)},
      {"zero height", zeroHeight},
      {"bad marker", test_support::Flipped(good, sof + 1, 0x0f)},
  };
  for (const Case& c : cases) {
    auto tex = Marked();
    Status r = ImageCodec::DecodeJpeg(c.data, *tex);
    EXPECT_FALSE(r) << c.name;
    EXPECT_FALSE(r.error().empty()) << c.name;
    ExpectUnchanged(*tex);
  }
}

// A tiny file claiming a huge picture fails on its header: what the decoder may allocate is
// tied to the size of the data, and downloads get a lower limit still.
TEST_F(ImageCodecTest, TinyFilesClaimingHugePicturesFailBeforeAllocating) {
  Bytes png = test_support::PngHeaderOnly(8192, 8192);  // then a small IDAT and IEND
  png.resize(33);                                       // signature and IHDR
  auto chunk = [&png](const char* type, const Bytes& body) {
    const std::uint32_t n = std::uint32_t(body.size());
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(std::uint8_t(n >> shift));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    png.insert(png.end(), typed.begin(), typed.end());
    const auto crc = std::uint32_t(crc32(0, typed.data(), uInt(typed.size())));
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(std::uint8_t(crc >> shift));
  };
  Bytes zeros(64, 0), packed(128);
  uLongf packedSize = packed.size();
  compress(packed.data(), &packedSize, zeros.data(), zeros.size());
  packed.resize(packedSize);
  chunk("IDAT", packed);
  chunk("IEND", {});
  Bytes jpeg = test_support::Jpeg(16, 16, std::vector<std::uint8_t>(16 * 16 * 3, 90), false);
  for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {  // the frame header: height, then width
      jpeg[i + 5] = jpeg[i + 7] = 0x20;
      jpeg[i + 6] = jpeg[i + 8] = 0x00;
      break;
    }
  }
  jpeg.resize(std::min<std::size_t>(jpeg.size(), 702));
  struct Case {
    const char* name;
    ImageFormat format;
    const Bytes& data;
  } cases[] = {{"png", ImageFormat::Png, png}, {"jpeg", ImageFormat::Jpeg, jpeg}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int64_t most = ImageCodec::MaxPixelsFor(c.format, c.data.size());
    EXPECT_LE(most * 4, std::int64_t(4) << 20);  // at most 4 MiB of pixels, not 256
    auto tex = Marked();
    Status r = ImageCodec::Decode(c.data, *tex);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error().find("can hold"), std::string::npos) << r.error();
    ExpectUnchanged(*tex);
  }
  EXPECT_EQ(ImageCodec::MaxPixelsFor(ImageFormat::Png, 100u << 20), ImageCodec::kDefaultPixelCap);
  EXPECT_EQ(ImageCodec::MaxPixelsFor(ImageFormat::Png, 100u << 20, ImageCodec::kDownloadMaxPixels),
            ImageCodec::kDownloadMaxPixels);
  // The game's own pictures decode as before, well inside the limit.
  Texture2D fine;
  EXPECT_TRUE(ImageCodec::Decode(test_support::PngRgba(64, 48, Pattern(64, 48)), fine));
}

TEST_F(ImageCodecTest, UnknownDataAndEmptyTexturesAreRefused) {
  auto tex = Marked();
  const Bytes text = {'h', 'e', 'l', 'l', 'o'};
  Status r = ImageCodec::Decode(text, *tex);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.error(), "not a PNG or JPEG picture");
  ExpectUnchanged(*tex);

  auto none = ImageCodec::DecodeSprite(text);
  EXPECT_FALSE(none);
  EXPECT_EQ(none.error(), "not a PNG or JPEG picture");
  auto sprite = ImageCodec::DecodeSprite(test_support::PngRgba(4, 2, Pattern(4, 2)));
  ASSERT_TRUE(sprite) << sprite.error();
  EXPECT_EQ((*sprite)->pixelSize(), Vector2(4, 2));

  Texture2D empty;
  Bytes out = {1, 2, 3};
  EXPECT_FALSE(ImageCodec::EncodePng(empty, out));
  EXPECT_EQ(out, (Bytes{1, 2, 3}));
  EXPECT_FALSE(ImageCodec::ReadFile(TempDir() / "missing.png", *tex));
  ExpectUnchanged(*tex);
}

TEST_F(ImageCodecTest, PictureFilesAreReplacedWholeThroughATemporaryFile) {
  const auto folder = Folders::Data() / "pictures";
  std::filesystem::create_directories(folder);
  const auto file = folder / "drawing.png";
  Texture2D first(2, 2), second(3, 1);
  first.Fill({10, 20, 30, 255});
  second.Fill({200, 100, 50, 255});
  ASSERT_TRUE(ImageCodec::WritePng(first, file));
  ASSERT_TRUE(ImageCodec::WritePng(second, file));
  Texture2D back;
  ASSERT_TRUE(ImageCodec::ReadFile(file, back));
  EXPECT_EQ(back.GetPixels32(), second.GetPixels32());
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::others_read);

  // Failures leave the old file and no temporary behind.
  Texture2D empty;
  EXPECT_FALSE(ImageCodec::WritePng(empty, file));
  // A missing folder is made.
  EXPECT_TRUE(ImageCodec::WritePng(first, folder / "new-folder" / "x.png"));
  std::filesystem::create_directories(folder / "taken.png");  // a folder in the way
  EXPECT_FALSE(ImageCodec::WritePng(first, folder / "taken.png"));
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"drawing.png", "new-folder", "taken.png"}));
  ASSERT_TRUE(ImageCodec::ReadFile(file, back));
  EXPECT_EQ(back.GetPixels32(), second.GetPixels32());
}

}  // namespace

namespace {

// The largest block a decode asked for, through the codec's allocation watch.
std::size_t largestBlock = 0;
void Record(std::size_t bytes) { largestBlock = std::max(largestBlock, bytes); }

class DecoderMemoryTest : public ImageCodecTest {
 protected:
  void SetUp() override {
    largestBlock = 0;
    ImageCodec::SetAllocationWatch(Record);
  }
  void TearDown() override {
    ImageCodec::SetAllocationWatch(nullptr);
    ImageCodec::SetPixelCap(ImageCodec::kDefaultPixelCap);
  }
  static void Chunk(Bytes& png, const char* type, const Bytes& body, std::uint32_t length) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(std::uint8_t(length >> shift));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    png.insert(png.end(), typed.begin(), typed.end());
    const auto crc = std::uint32_t(crc32(0, typed.data(), uInt(typed.size())));
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(std::uint8_t(crc >> shift));
  }
  static void Chunk(Bytes& png, const char* type, const Bytes& body) {
    Chunk(png, type, body, std::uint32_t(body.size()));
  }
  static Bytes Deflated(const Bytes& raw) {
    Bytes packed(compressBound(uLong(raw.size())));
    uLongf size = packed.size();
    compress2(packed.data(), &size, raw.data(), uLong(raw.size()), 9);
    packed.resize(size);
    return packed;
  }
  // A picture's signature and header chunk, with more chunks to follow.
  static Bytes Header(std::uint32_t w, std::uint32_t h) {
    Bytes png = test_support::PngHeaderOnly(w, h);
    png.resize(33);
    return png;
  }
  static constexpr std::size_t kFewMiB = 4u << 20;
};

// An 8 KB file whose header asks for 8192 x 8192 (2^26 pixels, 256 MiB of RGBA): the bytes could
// hold that much by the deflate rule alone, the pixel cap refuses it before anything is made.
TEST_F(DecoderMemoryTest, AnEightKilobytePngClaimingTwoToTheTwentySixPixelsIsRefusedSmall) {
  Bytes png = Header(8192, 8192);
  Bytes noise((8u << 10) - 33 - 2 * 12);  // the whole file: 8 KB
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = std::uint8_t(i * 2654435761u >> 13);
  Chunk(png, "IDAT", noise);
  Chunk(png, "IEND", {});
  ASSERT_EQ(png.size(), 8u << 10);
  // Deflate's 1032-fold expansion alone would let these bytes hold the whole picture.
  ASSERT_GE(std::int64_t(png.size()) * 1032 * 8, std::int64_t(8192) * 8192);
  auto tex = Marked();
  for (auto decode : {&ImageCodec::Decode, &ImageCodec::DecodePng}) {
    Status r = decode(png, *tex, Texture2D::kMaxPixels);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error().find("8192 x 8192"), std::string::npos) << r.error();
  }
  EXPECT_FALSE(ImageCodec::DecodeSprite(png));
  ExpectUnchanged(*tex);
  EXPECT_LE(largestBlock, kFewMiB);
}

// A 1 x 1 header, then an sPLT chunk head claiming 2^31 - 1 bytes and no data: 41 bytes that
// once made libpng allocate and clear 2 GiB. The same length on every chunk libpng would read
// into memory, and on one it would skip, is refused before the library is asked.
TEST_F(DecoderMemoryTest, ChunksClaimingMoreThanTheFileHoldsAreRefusedBeforeAnyAllocation) {
  for (const char* type : {"sPLT", "tEXt", "zTXt", "iTXt", "pCAL", "sCAL", "iCCP", "abCd"}) {
    SCOPED_TRACE(type);
    Bytes png = Header(1, 1);
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(std::uint8_t(0x7fffffff >> shift));
    png.insert(png.end(), type, type + 4);
    ASSERT_EQ(png.size(), 41u);
    auto tex = Marked();
    Status r = ImageCodec::Decode(png, *tex);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error().find("claims 2147483647 bytes"), std::string::npos) << r.error();
    ExpectUnchanged(*tex);
  }
  EXPECT_LE(largestBlock, kFewMiB);
}

// What a picture does not need costs nothing: a text chunk that inflates to 16 MiB is skipped
// unread, and the picture still decodes.
TEST_F(DecoderMemoryTest, AncillaryChunksArePassedOverAndThePictureStillDecodes) {
  const std::vector<Color32> px(4 * 4, Color32{10, 200, 30, 255});
  const Bytes good = test_support::PngRgba(4, 4, px);
  Bytes text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
  const Bytes bomb = Deflated(Bytes(16u << 20, 'a'));
  text.insert(text.end(), bomb.begin(), bomb.end());
  Bytes png(good.begin(), good.begin() + 33);
  Chunk(png, "zTXt", text);
  png.insert(png.end(), good.begin() + 33, good.end());
  Texture2D tex;
  ASSERT_TRUE(ImageCodec::Decode(png, tex));
  EXPECT_EQ(tex.width(), 4);
  EXPECT_EQ(tex.CountPixelsEqual(Color32{10, 200, 30, 255}), 16u);
  EXPECT_LE(largestBlock, kFewMiB);
}

// The cap is a setting: every path obeys it, the per-call limit can only lower it further.
TEST_F(DecoderMemoryTest, ThePixelCapIsASettingEveryDecodePathObeys) {
  ImageCodec::SetPixelCap(32 * 32);
  const Bytes small = test_support::PngRgba(32, 32, Pattern(32, 32));
  const Bytes large = test_support::PngRgba(33, 32, Pattern(33, 32));
  const Bytes jpeg = test_support::Jpeg(48, 48, std::vector<std::uint8_t>(48 * 48 * 3, 90), false);
  Texture2D tex;
  EXPECT_TRUE(ImageCodec::Decode(small, tex));
  EXPECT_FALSE(ImageCodec::Decode(large, tex));
  EXPECT_FALSE(ImageCodec::DecodePng(large, tex, Texture2D::kMaxPixels));
  EXPECT_FALSE(ImageCodec::DecodeJpeg(jpeg, tex));
  EXPECT_FALSE(ImageCodec::DecodeSprite(large));
  EXPECT_FALSE(ImageCodec::DecodePng(small, tex, 31 * 32));
  EXPECT_EQ(ImageCodec::MaxPixelsFor(ImageFormat::Png, 1u << 20), 32 * 32);
  ImageCodec::SetPixelCap(0);  // clamped: never below one pixel, never above the texture limit
  EXPECT_EQ(ImageCodec::PixelCap(), 1);
  ImageCodec::SetPixelCap(Texture2D::kMaxPixels * 4);
  EXPECT_EQ(ImageCodec::PixelCap(), Texture2D::kMaxPixels);
}

// JPEG marker segments get the same walk: one claiming more than the file holds is refused.
TEST_F(DecoderMemoryTest, JpegMarkerSegmentsClaimingMoreThanTheFileHoldsAreRefused) {
  const Bytes good = test_support::Jpeg(16, 16, std::vector<std::uint8_t>(16 * 16 * 3, 90), false);
  Bytes jpeg = {0xff, 0xd8, 0xff, 0xe1, 0xff, 0xff};  // an APP1 segment of 65535 bytes
  jpeg.insert(jpeg.end(), good.begin() + 2, good.begin() + 200);
  auto tex = Marked();
  Status r = ImageCodec::Decode(jpeg, *tex);
  EXPECT_FALSE(r);
  EXPECT_NE(r.error().find("claims 65535 bytes"), std::string::npos) << r.error();
  ExpectUnchanged(*tex);
  EXPECT_TRUE(ImageCodec::Decode(good, *tex)) << "an intact file walks through";
}

}  // namespace
