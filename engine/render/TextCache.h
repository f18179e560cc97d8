#pragma once
// Text through SDL2_ttf, each distinct label rendered once into a texture and reused while it is
// drawn. Roboto where the system has it, DejaVu Sans otherwise (and for characters Roboto lacks).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/HashKey.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"

namespace engine {

class TextCache {
 public:
  // An entry not drawn for this many frames is dropped, and so is a font size not used for as long.
  // A label made at a new size drops the same label's other sizes not drawn in this frame: a text
  // under a scale tween passes a size a frame and would otherwise keep them all. Likewise a label
  // made for an owner (the widget drawing it) drops that owner's other labels not drawn in this
  // frame: a number counting up is a new label each frame, and two of them kept 150 labels, 7 MB,
  // for the length of the keep.
  static constexpr uint64_t kKeepFrames = 90;

  struct Label {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };

  explicit TextCache(SDL_Renderer* renderer);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The label rendered at `pixelSize`; wrapWidth > 0 breaks lines at spaces to fit. Null when the
  // text is empty or no font could be opened. `owner` (any address that stays one widget's, or
  // null) says who draws it.
  const Label* get(std::string_view text, int pixelSize, Color color, bool bold, int wrapWidth,
                   Text::HAlign align, const void* owner = nullptr);
  // Ends a frame: labels not used lately are freed.
  void endFrame();
  size_t size() const { return labels_.size(); }
  size_t fontCount() const { return fonts_.size(); }
  bool hasFont() const { return !primary_[0].empty() || !fallback_[0].empty(); }

  // The first font file found at its usual Debian path, empty when none.
  static std::string findFont(bool bold, bool fallback);

 private:
  struct Cached {
    Label label;
    uint64_t lastUsed = 0;
    const void* owner = nullptr;  // the last to draw it
  };
  // A label's key; the lookup uses a view of the text, only a new entry copies it.
  template <class S>
  struct BasicKey {
    S text;
    int pixelSize;
    uint32_t colour;  // 0xRRGGBB
    int wrapWidth;
    bool bold;
    Text::HAlign align;
  };
  using Key = BasicKey<std::string>;
  using KeyView = BasicKey<std::string_view>;
  struct KeyHash {
    using is_transparent = void;
    template <class S>
    size_t operator()(const BasicKey<S>& k) const {
      size_t h = StringHash{}(k.text);
      h = hashCombine(h, static_cast<size_t>(k.pixelSize) << 32 | k.colour);
      return hashCombine(h, static_cast<size_t>(k.wrapWidth) << 3 | static_cast<size_t>(k.align) << 1 | k.bold);
    }
  };
  struct KeyEqual {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const BasicKey<A>& a, const BasicKey<B>& b) const {
      return a.pixelSize == b.pixelSize && a.colour == b.colour && a.wrapWidth == b.wrapWidth && a.bold == b.bold &&
             a.align == b.align && std::string_view(a.text) == std::string_view(b.text);
    }
  };
  TTF_Font* font(int pixelSize, bool bold, bool fallback);
  bool primaryCovers(TTF_Font* f, std::string_view text) const;

  SDL_Renderer* renderer_;
  std::string primary_[2], fallback_[2];  // [bold]
  struct OpenFont {
    TTF_Font* font = nullptr;  // null: the file would not open, not tried again
    uint64_t lastUsed = 0;
  };
  std::map<std::tuple<int, bool, bool>, OpenFont> fonts_;
  std::unordered_map<Key, Cached, KeyHash, KeyEqual> labels_;
  uint64_t frame_ = 0;
  bool ttfReady_ = false;
};

}  // namespace engine
