#include "engine/render/TextCache.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Painter.h"

namespace engine {

namespace {

// Decodes one UTF-8 sequence; malformed bytes come out as U+FFFD.
uint32_t nextCodepoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xe ? 2 : (b >> 3) == 0x1e ? 3 : -1;
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return 0xfffd;
  }
  // The mask strips the length bits from the lead byte: for C3 A9, C3 & 1F = 3, then 3 << 6 | 29
  // gives U+00E9.
  uint32_t cp = extra == 0 ? b : b & (0x3f >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xc0) != 0x80) {
      // Steps over the lead byte only, so the byte that broke the sequence is decoded afresh.
      ++i;
      return 0xfffd;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3f);
  }
  i += extra + 1;
  return cp;
}

}  // namespace

std::string TextCache::findFont(bool bold, bool fallback) {
  static const char* const kRoboto[2] = {
      "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf",
      "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf"};
  static const char* const kDejaVu[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                         "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
  const char* path = fallback ? kDejaVu[bold] : kRoboto[bold];
  std::error_code ec;
  // With an error_code, a path that cannot be checked counts as absent instead of throwing.
  return std::filesystem::exists(path, ec) ? path : "";
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) {
    log().error(std::string("text: SDL_ttf could not start: ") + TTF_GetError());
    return;
  }
  for (int bold = 0; bold < 2; ++bold) {
    primary_[bold] = findFont(bold, false);
    fallback_[bold] = findFont(bold, true);
  }
  if (!hasFont()) log().error("text: neither Roboto nor DejaVu Sans is installed; labels stay empty");
}

TextCache::~TextCache() {
  // SDL_DestroyRenderer frees its textures too, so the cache must be destroyed before its
  // renderer. Fonts in turn must be closed before TTF_Quit.
  for (auto& [key, c] : labels_) SDL_DestroyTexture(c.label.texture);
  for (auto& [key, f] : fonts_)
    if (f.font) TTF_CloseFont(f.font);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize, bool bold, bool fallback) {
  auto key = std::make_tuple(pixelSize, bold, fallback);
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.font;
  }
  const std::string& path = fallback ? fallback_[bold] : primary_[bold];
  TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
  if (!f && !path.empty()) log().warning("text: cannot open " + path + ": " + TTF_GetError());
  fonts_[key] = {f, frame_};
  return f;
}

bool TextCache::primaryCovers(TTF_Font* f, std::string_view text) const {
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = nextCodepoint(text, i);
    // ASCII is taken as covered without asking the font. One other missing character is enough to
    // send the whole label to the fallback.
    if (cp >= 0x80 && cp != '\n' && !TTF_GlyphIsProvided32(f, cp)) return false;
  }
  return true;
}

const TextCache::Label* TextCache::get(std::string_view text, int pixelSize, Color color, bool bold,
                                       int wrapWidth, Text::HAlign align, const void* owner) {
  if (text.empty() || !ttfReady_ || !hasFont()) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 512);
  SDL_Color c = toSdl(color.withAlpha(1));
  wrapWidth = std::max(wrapWidth, 0);
  const KeyView key{text, pixelSize, (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b, wrapWidth, bold, align};
  if (auto it = labels_.find(key); it != labels_.end()) {
    it->second.lastUsed = frame_;
    if (owner) it->second.owner = owner;
    return &it->second.label;
  }

  TTF_Font* f = font(pixelSize, bold, false);
  if (!f || !primaryCovers(f, text)) {
    if (TTF_Font* alt = font(pixelSize, bold, true)) f = alt;
  }
  Cached cached;
  cached.lastUsed = frame_;
  cached.owner = owner;
  if (f) {
    std::string s(text);
    bool multiLine = wrapWidth > 0 || s.find('\n') != std::string::npos;
    SDL_Surface* surface = nullptr;
    if (multiLine) {
      TTF_SetFontWrappedAlign(f, align == Text::HAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                 : align == Text::HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_CENTER);
      surface = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), c, static_cast<Uint32>(wrapWidth));
    } else {
      surface = TTF_RenderUTF8_Blended(f, s.c_str(), c);
    }
    if (surface) {
      cached.label.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      cached.label.width = surface->w;
      cached.label.height = surface->h;
      SDL_FreeSurface(surface);
      if (cached.label.texture) SDL_SetTextureBlendMode(cached.label.texture, SDL_BLENDMODE_BLEND);
    }
  }
  for (auto other = labels_.begin(); other != labels_.end();) {
    const Key& k = other->first;
    const bool sameLabel = k.colour == key.colour && k.wrapWidth == wrapWidth && k.bold == bold && k.align == align &&
                           std::string_view(k.text) == text;
    if (other->second.lastUsed != frame_ && (sameLabel || (owner && other->second.owner == owner))) {
      SDL_DestroyTexture(other->second.label.texture);
      other = labels_.erase(other);
    } else {
      ++other;
    }
  }
  // A failed render is cached too, so a bad label is not retried every frame.
  auto it = labels_.emplace(Key{std::string(text), key.pixelSize, key.colour, wrapWidth, bold, align}, cached).first;
  return it->second.label.texture ? &it->second.label : nullptr;
}

void TextCache::endFrame() {
  ++frame_;
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    // Fonts that failed to open stay in the map, so the failure is remembered and its warning not
    // repeated.
    if (it->second.font && frame_ - it->second.lastUsed > kKeepFrames) {
      TTF_CloseFont(it->second.font);
      it = fonts_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = labels_.begin(); it != labels_.end();) {
    // A label last used in frame 10 goes when the counter reaches 101.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.label.texture);
      it = labels_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
