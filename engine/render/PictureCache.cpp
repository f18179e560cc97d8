#include "engine/render/PictureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The picture multiplied by the tint, as a tinted draw would show it; takes the surface.
SDL_Surface* tinted(SDL_Surface* in, SDL_Color rgb) {
  SDL_Surface* s = SDL_ConvertSurfaceFormat(in, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(in);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x, p += 4) {
      // Integer products, rounded down: 200 tinted by 128 gives 200 * 128 / 255 = 100, and a tint
      // of 255 changes nothing. The fourth byte, alpha, stays as it was.
      p[0] = static_cast<Uint8>(p[0] * rgb.r / 255);
      p[1] = static_cast<Uint8>(p[1] * rgb.g / 255);
      p[2] = static_cast<Uint8>(p[2] * rgb.b / 255);
    }
  }
  SDL_UnlockSurface(s);
  return s;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, std::string folder)
    : renderer_(renderer), folder_(std::move(folder)) {}

PictureCache::~PictureCache() {
  // SDL frees a renderer's textures with the renderer, so the cache must be destroyed first.
  for (auto& [key, c] : textures_) SDL_DestroyTexture(c.texture);
}

bool PictureCache::validKey(std::string_view key) {
  if (key.empty() || key.size() > 200 || key[0] == '.') return false;
  return std::all_of(key.begin(), key.end(), [](char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' ||
           ch == '_' || ch == '.';
  });
}

uint32_t PictureCache::pictureOf(std::string_view keyView) {
  if (auto it = ids_.find(keyView); it != ids_.end()) return it->second;
  std::string key(keyView);
  std::optional<std::string> text;
  if (!validKey(key)) {
    log().warning("pictures: \"" + key + "\" is not a picture key (letters, digits, '-', '_', '.')");
  } else {
    std::ifstream in(folder_ + "/" + key + ".svg", std::ios::binary);
    if (!in) {
      log().warning("pictures: no picture \"" + key + "\" in " + folder_ + "; drawing a placeholder");
    } else {
      std::ostringstream ss;
      ss << in.rdbuf();
      std::string s = ss.str();
      for (size_t at = 0; (at = s.find("currentColor", at)) != std::string::npos; at += 7) s.replace(at, 12, "#ffffff");
      // SDL_image leaks the parse result of a file with no picture in it: reject those first.
      if (s.find("<svg") == std::string::npos)
        log().warning("pictures: " + folder_ + "/" + key + ".svg is not an SVG picture; drawing a placeholder");
      else
        text = std::move(s);
    }
  }
  // Failed keys get an index too, with nullopt as their text, so the file is not tried again and
  // the warning is not repeated.
  const auto id = static_cast<uint32_t>(sources_.size());
  sources_.push_back(std::move(text));
  ids_.emplace(std::move(key), id);
  return id;
}

SDL_Texture* PictureCache::get(std::string_view key, int width, int height, SDL_Color rgb, const void* owner) {
  if (width <= 0 || height <= 0) return nullptr;
  const uint32_t picture = pictureOf(key);
  if (!sources_[picture]) return nullptr;
  width = std::min(width, kMaxSize);
  height = std::min(height, kMaxSize);
  uint32_t colour = (uint32_t(rgb.r) << 16) | (uint32_t(rgb.g) << 8) | rgb.b;
  Key cacheKey{picture, colour, width, height};
  if (auto it = textures_.find(cacheKey); it != textures_.end()) {
    it->second.lastUsed = frame_;
    if (owner) it->second.owner = owner;
    return it->second.texture;
  }
  if (madeThisFrame_ >= kRasterisePerFrame) {
    // The nearest size of this picture in this colour, if there is one.
    SDL_Texture* best = nullptr;
    int bestDiff = 1 << 30;
    for (auto it = textures_.lower_bound(Key{picture, colour, 0, 0});
         it != textures_.end() && it->first.picture == picture && it->first.colour == colour; ++it) {
      int diff = std::abs(it->first.width - width) + std::abs(it->first.height - height);
      if (it->second.texture && diff < bestDiff) {
        bestDiff = diff;
        best = it->second.texture;
        it->second.lastUsed = frame_;
      }
    }
    if (best) {
      substituted_ = true;
      return best;
    }
  }
  if (owner) {
    for (auto it = textures_.begin(); it != textures_.end();) {
      if (it->second.owner == owner && it->second.lastUsed != frame_) {
        SDL_DestroyTexture(it->second.texture);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
  }
  ++madeThisFrame_;
  Cached c;
  c.lastUsed = frame_;
  c.owner = owner;
  const std::string& svg = *sources_[picture];
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (surface && colour != 0xffffff) surface = tinted(surface, rgb);
  if (surface) {
    c.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
  } else {
    log().warning("pictures: \"" + std::string(key) + "\" could not be read: " + IMG_GetError());
    sources_[picture].reset();
  }
  textures_.emplace(cacheKey, c);
  return c.texture;
}

void PictureCache::endFrame() {
  ++frame_;
  madeThisFrame_ = 0;
  substituted_ = false;
  for (auto it = textures_.begin(); it != textures_.end();) {
    // Last used in frame 10, a texture goes when frame_ reaches 131 (131 - 10 > 120).
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
