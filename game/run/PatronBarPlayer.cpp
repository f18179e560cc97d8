/*
 * Keeps the stored ammunition count within its limits and shows it. Start fills it, a pickup adds
 * to it and caps it, and a shot only refreshes the text, as the gun has already written the new
 * count. The text is read from the store, so each change must be written before showText.
 */
#include "game/run/PatronBarPlayer.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/economy/SaveKeys.h"
#include "game/run/GunsShooter.h"
#include "game/run/ItemSlotPlayer.h"
#include "game/run/LevelData.h"

namespace game {

void PatronBarPlayer::OnEnable() {
  GunsShooter::OnCauntPatron.subscribe(this, &PatronBarPlayer::OnPatronChanged);
  ItemSlotPlayer::OnPlusPatron.subscribe(this, &PatronBarPlayer::OnPatronPlus);
}

void PatronBarPlayer::OnDisable() {
  GunsShooter::OnCauntPatron.unsubscribe(this, &PatronBarPlayer::OnPatronChanged);
  ItemSlotPlayer::OnPlusPatron.unsubscribe(this, &PatronBarPlayer::OnPatronPlus);
}

// Uses the best weapon stored at the moment of the call, but the level read at Start.
int32_t PatronBarPlayer::fullLoad() const {
  return _levelData ? _levelData->maxPatron(level, scene().prefs().getInt(keys::kBestWeapon, 0)) : 0;
}

void PatronBarPlayer::Start() {
  level = scene().prefs().getInt(keys::kLevelShooterGame, 0);
  patronMaxCaunt = patronCaunt = fullLoad();
  // Replaces whatever count an earlier load left behind.
  scene().prefs().setInt(keys::kPatronCaunt, patronCaunt);
  showText();
}

void PatronBarPlayer::clampStored() {
  if (scene().prefs().getInt(keys::kPatronCaunt, 0) < 0) scene().prefs().setInt(keys::kPatronCaunt, 0);
}

void PatronBarPlayer::showText() {
  if (patronCauntTxt)
    patronCauntTxt->setText(std::to_string(scene().prefs().getInt(keys::kPatronCaunt, 0)) + "/" +
                            std::to_string(patronMaxCaunt));
}

void PatronBarPlayer::OnPatronChanged() {
  // A merge may have changed the best weapon since the last shot, and with it the figure after the
  // slash.
  patronMaxCaunt = fullLoad();
  clampStored();
  showText();
}

void PatronBarPlayer::OnPatronPlus(int32_t patronPlus) {
  engine::Preferences& prefs = scene().prefs();
  patronCaunt = prefs.getInt(keys::kPatronCaunt, 0) + patronPlus;
  prefs.setInt(keys::kPatronCaunt, patronCaunt);
  clampStored();
  showText();
  // With 35 stored, a full load of 40 and a piece worth 10, the store goes to 45 and is then cut
  // back to 40.
  if (patronCaunt > patronMaxCaunt) {
    patronCaunt = patronMaxCaunt;
    prefs.setInt(keys::kPatronCaunt, patronCaunt);
    showText();
  }
}

}  // namespace game
