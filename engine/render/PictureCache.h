#pragma once
// Pictures by key: `<folder>/<key>.svg`, rasterised by SDL2_image at the size drawn, in the colour
// drawn, and kept per key, size and colour while they are drawn. The tint (the image colour) is
// multiplied into the pixels when the picture is rasterised, which spares the software renderer its
// slow colour-modulated and scaled copies; "currentColor" in a picture reads as white.
#include <SDL.h>

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/HashKey.h"

namespace engine {

class PictureCache {
 public:
  static constexpr uint64_t kKeepFrames = 120;
  static constexpr int kMaxSize = 2048;
  // New rasterisations a frame; past it (a scale tween over many pictures) the nearest size already
  // made is drawn stretched.
  static constexpr int kRasterisePerFrame = 6;

  PictureCache(SDL_Renderer* renderer, std::string folder);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The picture at width × height pixels in `rgb` (alpha unused); null when the key names no
  // readable picture (reported once per key). A picture made for an owner (any address that stays
  // one widget's, or null) drops that owner's other pictures not drawn in this frame: an image under
  // a scale or colour tween asks for a new one each frame and would keep them all for kKeepFrames.
  SDL_Texture* get(std::string_view key, int width, int height, SDL_Color rgb = {255, 255, 255, 255},
                   const void* owner = nullptr);
  void endFrame();
  size_t size() const { return textures_.size(); }
  // This frame drew some picture at a size made for another (the rasterisations ran out): a later
  // frame will draw it sharp.
  bool substitutedThisFrame() const { return substituted_; }
  const std::string& folder() const { return folder_; }

  // Keys are plain file names: letters, digits, '-', '_' and '.', not starting with '.'.
  static bool validKey(std::string_view key);

 private:
  struct Cached {
    SDL_Texture* texture = nullptr;
    uint64_t lastUsed = 0;
    const void* owner = nullptr;  // the last to draw it
  };
  // Ordered by picture and colour first, so the sizes of one tinted picture lie side by side.
  struct Key {
    uint32_t picture;  // index into sources_
    uint32_t colour;   // 0xRRGGBB
    int width, height;
    auto operator<=>(const Key&) const = default;
  };
  // The picture's index, its text read once (nullopt: missing or unreadable).
  uint32_t pictureOf(std::string_view key);

  SDL_Renderer* renderer_;
  std::string folder_;
  std::unordered_map<std::string, uint32_t, StringHash, std::equal_to<>> ids_;
  std::vector<std::optional<std::string>> sources_;
  std::map<Key, Cached> textures_;
  uint64_t frame_ = 0;
  int madeThisFrame_ = 0;
  bool substituted_ = false;
};

}  // namespace engine
