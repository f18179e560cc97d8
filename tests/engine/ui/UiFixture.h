#pragma once
// A portrait canvas on a 1080×1920 screen, so screen pixels and canvas units coincide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/harness/Harness.h"
#include "engine/harness/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using namespace engine;

struct UiFixture : ::testing::Test {
  Harness harness;
  Scene& scene = harness.scene();
  UiSystem& ui = scene.system<UiSystem>();
  UiDriver driver{harness};
  GameObject* canvas = nullptr;

  void SetUp() override {
    ui.setScreenSize(1080, 1920);
    canvas = scene.create("Canvas");
    canvas->add<Canvas>();
  }

  // An image of the given size whose centre sits at `center` in its parent's rectangle, measured from
  // the parent's bottom-left corner.
  GameObject* box(const std::string& name, GameObject* parent, Vec2 center, Vec2 size) {
    GameObject* go = scene.create(name, parent ? parent : canvas);
    go->add<Image>();
    RectTransform::of(*go).set({.anchorMin = {0, 0}, .anchorMax = {0, 0}, .anchoredPosition = center, .sizeDelta = size});
    return go;
  }
};

}  // namespace uitest
