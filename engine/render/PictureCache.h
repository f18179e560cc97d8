#pragma once
// Pictures by key: `<folder>/<key>.svg`, rasterised by SDL2_image at (about) the size drawn and kept
// per key and size while they are drawn. The pictures are one-colour shapes; they are loaded white so
// the image colour tints them exactly.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

namespace engine {

class PictureCache {
 public:
  static constexpr uint64_t kKeepFrames = 120;
  // Sizes are rounded up to this step so a tween of the scale does not rasterise every frame.
  static constexpr int kSizeStep = 16;
  static constexpr int kMaxSize = 2048;

  PictureCache(SDL_Renderer* renderer, std::string folder);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The picture at roughly width × height pixels; null when the key names no readable picture
  // (reported once per key).
  SDL_Texture* get(const std::string& key, int width, int height);
  void endFrame();
  size_t size() const { return textures_.size(); }
  const std::string& folder() const { return folder_; }

  // Keys are plain file names: letters, digits, '-', '_' and '.', not starting with '.'.
  static bool validKey(const std::string& key);

 private:
  struct Cached {
    SDL_Texture* texture = nullptr;
    uint64_t lastUsed = 0;
  };
  const std::string* source(const std::string& key);

  SDL_Renderer* renderer_;
  std::string folder_;
  std::unordered_map<std::string, std::optional<std::string>> sources_;  // nullopt: missing
  std::map<std::tuple<std::string, int, int>, Cached> textures_;
  uint64_t frame_ = 0;
};

}  // namespace engine
