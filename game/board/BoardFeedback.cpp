/*
 * Answers the moments raised by the board with sounds, tweens and short-lived objects placed under
 * the effects layer. Handlers are attached while the component is enabled; the glow on matching
 * pieces is instead worked out in LateUpdate by looking at the current drag. A refused drop is
 * handled in two steps: the refusal is remembered, and the landing that follows turns it into a
 * shake. Delays and destroy times are matched by hand, so changing one duration usually means
 * changing its partner.
 */
#include "game/board/BoardFeedback.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Scene.h"
#include "engine/fx/SoundSource.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/board/BoardRules.h"
#include "game/board/DragHandler.h"
#include "game/board/ItemSlot.h"
#include "game/board/MergeManager.h"
#include "game/board/MergeWeapon.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/Moments.h"
#include "game/layout/Palette.h"

namespace game {

namespace {

using engine::Vec2;
using engine::Vec3;

// The middle of the rectangle, not the transform's position, so effects are centred whatever the
// object's pivot.
Vec3 centreOf(engine::GameObject& go) {
  Vec2 c = engine::RectTransform::of(go).rect().center();
  return {c.x, c.y, 0};
}

// Both anchors sit in the banner's middle, so y counts from its centre: in a banner 240 high, +40
// is the upper line and -60 the lower one.
void bannerLine(engine::GameObject& banner, std::string name, std::string text, float y, float size) {
  engine::GameObject* line = banner.scene().create(std::move(name), &banner);
  engine::RectTransform::of(*line).set({.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .anchoredPosition = {0, y},
                                        .sizeDelta = {960, 110}});
  auto* t = line->add<engine::Text>();
  t->setText(std::move(text));
  t->setFontSize(size);
  t->setBold(true);
  t->setColor(palette::kDarkInk);
  t->setAlignment(engine::Text::HAlign::Center, engine::Text::VAlign::Middle);
}

}  // namespace

void BoardFeedback::OnEnable() {
  Moments::OnMerge.subscribe(this, &BoardFeedback::onMerge);
  Moments::OnUnpack.subscribe(this, &BoardFeedback::onUnpack);
  Moments::OnRefusedDrop.subscribe(this, &BoardFeedback::onRefusedDrop);
  Moments::OnLanded.subscribe(this, &BoardFeedback::onLanded);
  Moments::OnProduce.subscribe(this, &BoardFeedback::onProduce);
  Moments::OnRefusedPurchase.subscribe(this, &BoardFeedback::onRefused);
  Moments::OnBoardFull.subscribe(this, &BoardFeedback::onRefused);
  Moments::OnPurchase.subscribe(this, &BoardFeedback::onPurchase);
  Moments::OnSale.subscribe(this, &BoardFeedback::onSale);
  Moments::OnLevelUp.subscribe(this, &BoardFeedback::onLevelUp);
}

// Mirrors OnEnable entry for entry. A moment subscribed there without its line here would go on
// calling a disabled component.
void BoardFeedback::OnDisable() {
  Moments::OnMerge.unsubscribe(this, &BoardFeedback::onMerge);
  Moments::OnUnpack.unsubscribe(this, &BoardFeedback::onUnpack);
  Moments::OnRefusedDrop.unsubscribe(this, &BoardFeedback::onRefusedDrop);
  Moments::OnLanded.unsubscribe(this, &BoardFeedback::onLanded);
  Moments::OnProduce.unsubscribe(this, &BoardFeedback::onProduce);
  Moments::OnRefusedPurchase.unsubscribe(this, &BoardFeedback::onRefused);
  Moments::OnBoardFull.unsubscribe(this, &BoardFeedback::onRefused);
  Moments::OnPurchase.unsubscribe(this, &BoardFeedback::onPurchase);
  Moments::OnSale.unsubscribe(this, &BoardFeedback::onSale);
  Moments::OnLevelUp.unsubscribe(this, &BoardFeedback::onLevelUp);
}

// Asked anew for each effect, so a changed setting applies from the next effect on.
bool BoardFeedback::reduced() const { return scene().system<engine::Tweens>().reducedMotion(); }

void BoardFeedback::play(const char* clip) {
  if (sound) sound->playOneShot(clip);
}

// Runs over the slots on every frame of a drag, so the glow follows changes on the board. When the
// drag ends, one more pass runs with no held piece and switches the glows off; after that glowing_
// is false and the method returns early.
void BoardFeedback::highlight() {
  MergeManager* m = MergeManager::_instance;
  if (!m) return;
  engine::GameObject* held = DragHandler::itemBeingDragged.get();
  // Between drags nothing glows, so there is nothing to look at until the next one begins.
  if (!held && !glowing_) return;
  if (held && !glowing_) {
    // A piece picked up while it still flies to its slot follows the finger, not the flight.
    scene().system<engine::Tweens>().kill(held);
    // A refusal left from an earlier gesture must not shake the piece at the end of this one.
    refused_.reset();
  }
  glowing_ = held != nullptr;
  MergeWeapon* heldPiece = held ? held->get<MergeWeapon>() : nullptr;
  for (const auto& ref : m->itemSlots) {
    ItemSlot* slot = ref.get();
    engine::GameObject* item = slot ? slot->item() : nullptr;
    MergeWeapon* piece = item ? item->get<MergeWeapon>() : nullptr;
    if (!piece) continue;
    engine::Transform* glow = item->transform().find(kHighlightName);
    if (!glow) continue;
    // Asks the same rule that decides merges, so the glow cannot promise a merge between different
    // ids or beyond the top of a band.
    bool on = heldPiece && heldPiece->isUnpacked && rules::canMerge(heldPiece->id, piece->id, m->weapons.size());
    if (glow->gameObject().activeSelf() != on) glow->gameObject().setActive(on);
  }
}

void BoardFeedback::LateUpdate() {
  highlight();
  // Measures the time since the last coin sound; onProduce compares it with kCoinSoundGap and sets
  // it back to zero.
  sinceCoin_ += scene().deltaTime();
  if (scene().system<engine::Input>().getMouseButtonDown(0)) play("tap");
}

// The caller must schedule the destruction of what it gets; nothing here limits its life. The
// picture is no raycast target, so it does not catch presses meant for the pieces below.
engine::GameObject* BoardFeedback::picture(Vec3 at, float size, const std::string& sprite, engine::Color c) {
  if (!effects) return nullptr;
  engine::GameObject* go = scene().create("picture", effects);
  engine::RectTransform::of(*go).set({.pivot = {0.5f, 0.5f}, .sizeDelta = {size, size}});
  auto* img = go->add<engine::Image>();
  img->setSprite(sprite);
  img->setColor(c);
  img->setPreserveAspect(true);
  img->setRaycastTarget(false);
  go->transform().setPosition(at);
  return go;
}

engine::GameObject* BoardFeedback::label(Vec3 at, Vec2 size, std::string text, float fontSize, engine::Color c) {
  if (!effects) return nullptr;
  engine::GameObject* go = scene().create("label", effects);
  engine::RectTransform::of(*go).set({.pivot = {0.5f, 0.5f}, .sizeDelta = size});
  auto* t = go->add<engine::Text>();
  t->setText(std::move(text));
  t->setFontSize(fontSize);
  t->setColor(c);
  t->setBold(true);
  t->setAlignment(engine::Text::HAlign::Center, engine::Text::VAlign::Middle);
  go->transform().setPosition(at);
  return go;
}

void BoardFeedback::sparkle(Vec3 at, int count) {
  auto& tweens = scene().system<engine::Tweens>();
  for (int k = 0; k < count; ++k) {
    // Spreads the stars evenly round a circle: with a count of 8 they stand 45 degrees apart, the
    // first to the right. A count of 0 never reaches this division.
    float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(count);
    engine::GameObject* star = picture(at, 44, sparklePicture, engine::Color::white());
    if (!star) return;
    if (reduced()) {
      // Seen where it is, for a moment, without moving.
      star->transform().setPosition(at + Vec3{std::cos(angle) * 70, std::sin(angle) * 70, 0});
    } else {
      tweens.move(star, at + Vec3{std::cos(angle) * 110, std::sin(angle) * 110, 0}, 0.45f, {.ease = engine::Ease::OutCubic});
      // The fade starts at 0.25 s and takes 0.25 s, so the star is invisible just as it is
      // destroyed at 0.5 s.
      tweens.fade(star, 0, 0.25f, {.delay = 0.25f});
    }
    scene().destroy(star, 0.5f);
  }
}

// The piece that stays is the one passed in; the dragged one is found through DragHandler, so the
// flight is shown only if the moment is raised before the drag state is cleared.
void BoardFeedback::onMerge(engine::GameObject* piece, int64_t xp) {
  play("merge");
  if (!piece) return;
  auto& tweens = scene().system<engine::Tweens>();
  Vec3 at = centreOf(*piece);
  if (!reduced()) {
    // The dragged piece flies into the one that stays, which swells and settles.
    if (engine::GameObject* dragged = DragHandler::itemBeingDragged.get())
      if (MergeWeapon* d = dragged->get<MergeWeapon>(); d && d->weaponImage) {
        // A copy of the picture flies, so the dragged object itself is left alone and need not
        // outlive the merge.
        engine::GameObject* ghost = picture(centreOf(*dragged), 104, d->weaponImage->sprite(), engine::Color::white());
        if (ghost) {
          tweens.move(ghost, at, 0.12f, {.ease = engine::Ease::InQuad});
          scene().destroy(ghost, 0.12f);
        }
      }
    // Two ping-pong loops go up to 1.25 and back. The swelling starts at 0.1 s, just before the
    // ghost arrives at 0.12 s, and is over at 0.34 s.
    tweens.scale(piece, Vec3::one() * 1.25f, 0.12f, {.delay = 0.1f, .ease = engine::Ease::OutQuad, .loops = 2,
                                                     .loopType = engine::LoopType::PingPong});
  }
  sparkle(at, 8);
  engine::GameObject* gain = label(at + Vec3{0, 40, 0}, {300, 70}, "+" + engine::toDecimal(xp) + " XP", 48, palette::kHighlight);
  if (gain && !reduced()) {
    tweens.move(gain, at + Vec3{0, 110, 0}, kXpSeconds, {.ease = engine::Ease::OutQuad});
    // Starts at 0.5 s and ends at 0.8 s, the moment the label is destroyed.
    tweens.fade(gain, 0, 0.3f, {.delay = kXpSeconds - 0.3f});
  }
  if (gain) scene().destroy(gain, kXpSeconds);
}

void BoardFeedback::onUnpack(engine::GameObject* /*piece*/) { play("unpack"); }

// Only notes the piece; the shake waits for onLanded, because the piece may still have to fly back
// first.
void BoardFeedback::onRefusedDrop(engine::GameObject* piece) {
  play("refused");
  refused_ = piece;
}

// The piece already lies in its slot when this is called. It is put back where it was released and
// then tweened to its place, so an interrupted flight affects the look and not the slot it belongs
// to.
void BoardFeedback::onLanded(engine::GameObject* piece, Vec3 from) {
  if (!piece) return;
  bool refused = refused_.get() == piece;
  // Cleared before the reduced-motion return, so the refusal is used up by this landing in either
  // mode.
  refused_.reset();
  if (reduced()) return;
  auto& tweens = scene().system<engine::Tweens>();
  // Must be read before setPosition below, which overwrites it.
  Vec3 to = piece->transform().localPosition();
  // Doubles as the delay of the shake: 0 when the piece was released within 4 units of its place,
  // otherwise 0.18 s, so the turns begin after the flight.
  float flight = 0;
  if ((piece->transform().position() - from).length() > 4) {
    piece->transform().setPosition(from);
    tweens.moveLocal(piece, to, kLandingSeconds, {.ease = engine::Ease::OutCubic});
    flight = kLandingSeconds;
  }
  // A short no-shake once it has landed: four quick turns that end where they began.
  if (refused)
    tweens.rotate(piece, Vec3{0, 0, 12}, 0.05f, {.delay = flight, .loops = 4, .loopType = engine::LoopType::PingPong});
}

// Payments inside the gap are dropped without restarting the clock. With payments at 0, 0.10 and
// 0.20 s, the first and third are heard; restarting on each would silence a steady stream for
// good.
void BoardFeedback::onProduce(engine::GameObject* /*piece*/, int64_t /*coins*/) {
  if (sinceCoin_ < kCoinSoundGap) return;
  play("coin");
  pulseWallet(0);
  sinceCoin_ = 0;
}

void BoardFeedback::pulseWallet(float delay) {
  if (!wallet || reduced()) return;
  auto& tweens = scene().system<engine::Tweens>();
  // Stop the running pulse and return to normal size first. Otherwise a pulse begun halfway
  // through another would take the swollen size as its resting size, and the coin would grow with
  // repeated payments.
  tweens.kill(wallet);
  wallet->transform().setLocalScale(Vec3::one());
  tweens.scale(wallet, Vec3::one() * 1.3f, 0.1f,
               {.delay = delay, .ease = engine::Ease::OutQuad, .loops = 2, .loopType = engine::LoopType::PingPong});
}

void BoardFeedback::onRefused() { play("refused"); }

void BoardFeedback::onPurchase() {
  play("coin");
  pulseWallet(0);
  auto& ui = scene().system<engine::UiSystem>();
  Vec3 p = scene().system<engine::Input>().mousePosition();
  // The pointer is in screen coordinates while effects are placed in canvas coordinates, so it is
  // converted before the sparkle is put under it.
  Vec2 at = ui.screenToCanvas({p.x, p.y});
  sparkle({at.x, at.y, 0}, 6);
}

void BoardFeedback::onSale(int64_t /*coins*/) {
  play("coin");
  pulseWallet(0);
}

void BoardFeedback::onLevelUp(int32_t level, int64_t coins) {
  play("level-up");
  startSequence(LevelUpBanner(level, coins));
  // Runs beside the banner sequence, delayed so that the swelling begins as the last coin arrives.
  pulseWallet(kCoinsArrive);
}

// A sequence that sets everything up in its first step, lets the tweens run, then fades and
// removes the banner. Without an effects layer or a board it ends at once, though the sound in
// onLevelUp has already played.
engine::Sequence BoardFeedback::LevelUpBanner(int32_t level, int64_t coins) {
  MergeManager* board = MergeManager::_instance;
  if (!effects || !board) co_return;
  auto& tweens = scene().system<engine::Tweens>();
  // Read once, so the whole sequence keeps one mode even if the setting changes during a wait.
  const bool still = reduced();
  // Just above the board, so the slots it opens are seen opening.
  Vec3 centre = centreOf(board->gameObject());
  // For a board 800 high the banner's centre lies 400 + 160 = 560 above the board's centre.
  centre.y += engine::RectTransform::of(board->gameObject()).rect().height / 2 + kBannerLift;
  engine::GameObject* banner = scene().create("LevelUpBanner", effects);
  engine::RectTransform::of(*banner).set({.pivot = {0.5f, 0.5f}, .sizeDelta = {1000, 240}});
  banner->add<engine::CanvasGroup>()->setBlocksRaycasts(false);  // fades as one; the board stays playable
  auto* band = banner->add<engine::Image>();
  band->setColor(palette::kButton);
  band->setCornerRadius(36);
  banner->transform().setPosition(centre);
  // The banner can be destroyed while the sequence waits; this reference is tested after each wait
  // in place of the raw pointer.
  engine::Ref<engine::GameObject> held = banner;
  bannerLine(*banner, "title", "Level " + engine::toDecimal(level) + "!", 40, 88);
  bannerLine(*banner, "coins", "+" + CurrencyManager::GetSuffix(coins) + " coins", -60, 52);
  if (!still) {
    banner->transform().setLocalScale(Vec3::one() * 0.6f);
    tweens.scale(banner, Vec3::one(), 0.3f, {.ease = engine::Ease::OutBack});
  }
  // The slots this level opened appear one after another (the rule opened them all at once).
  int k = 0;
  for (const auto& ref : board->itemSlots)
    if (ItemSlot* slot = ref.get(); slot && slot->levelToUnlock == level && !still) {
      engine::GameObject& go = slot->gameObject();
      // Shrunk at once, then grown after its delay. The counter advances only for slots of this
      // level, so they start at 0.3, 0.45, 0.6 s and so on, without gaps for the others.
      go.transform().setLocalScale(Vec3::one() * 0.3f);
      tweens.scale(&go, Vec3::one(), 0.3f,
                   {.delay = 0.3f + kSlotOpeningGap * static_cast<float>(k++), .ease = engine::Ease::OutBack});
    }
  // The coins fly from the banner to the wallet.
  if (wallet && !still)
    for (int c = 0; c < 8; ++c) {
      // From just below the banner, so its words stay readable.
      engine::GameObject* coin = picture(centre + Vec3{static_cast<float>(c - 4) * 60, -170, 0}, 70, coinPicture,
                                         engine::Color::white());
      if (!coin) break;
      // Counted back from the arrival time: the last coin (c = 7) leaves at 0.82 s and lands at
      // 1.37 s, the first leaves at 0.40 s and lands at 0.95 s.
      float delay = kCoinsArrive - 0.55f + 0.06f * static_cast<float>(c - 7);
      tweens.move(coin, centreOf(*wallet), 0.55f, {.delay = delay, .ease = engine::Ease::InQuad});
      scene().destroy(coin, delay + 0.55f);
    }
  // Waits 1.5 s, so that with the 0.3 s fade the banner stays kBannerSeconds in total. With
  // reduced motion the times are the same, without the fade.
  co_await engine::wait_seconds(kBannerSeconds - 0.3f);
  if (held && !still) tweens.fade(held.get(), 0, 0.3f);
  co_await engine::wait_seconds(0.3f);
  if (held) scene().destroy(held.get());
}

}  // namespace game
