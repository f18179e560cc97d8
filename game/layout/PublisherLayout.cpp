/*
 * Creates the object with the launcher and the ads component, builds the mediation debugger's
 * screen, and registers the console commands. The debugger component sits on a root that stays
 * active, while the panel below it is what gets hidden. Building the rows also fills the
 * debugger's lists of texts, so their order on the screen is the order in which the debugger finds
 * them.
 */
#include "game/layout/PublisherLayout.h"

#include <string>

#include "engine/core/DebugConsole.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/layout/Palette.h"
#include "game/layout/Widgets.h"
#include "game/publisher/Ads.h"
#include "game/publisher/CustomConsoleCommands.h"
#include "game/publisher/MediationDebugger.h"
#include "game/publisher/VantiroLauncher.h"

namespace game::layout {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Text;
namespace w = widgets;

using palette::kDarkInk;
using palette::kDim;
using palette::kInk;
using palette::kMutedText;
constexpr Color kRule{1, 1, 1, 0.12f};             // between reports

// The frame, 1000 × 1760 on the 1080 × 1920 canvas; rows are placed from its bottom-left corner.
constexpr float kFrameW = 1000, kFrameH = 1760;
constexpr float kMargin = 50;
// Counter rows run downwards: row i starts at 1540 - 62 * i. The reports title reaches up to 930 +
// 80 = 1010, so nine rows fit above it, the ninth starting at 1044.
constexpr float kCounterTop = 1540, kCounterRow = 62;
constexpr float kReportsTitleY = 930;
// Six rows of 136 take 816, so the list runs from 910 down to 94, inside the frame.
constexpr float kReportTop = 910, kReportRow = 136;
constexpr int kReportRows = 6;

Text* label(GameObject& parent, std::string name, const engine::RectDef& r, float size, Color c, Text::HAlign h,
            std::string initial = {}) {
  Text* t = w::text(*w::box(parent, std::move(name), r), size, std::move(initial), h);
  t->setColor(c);
  return t;
}

void buildDebugger(MediationDebugger& debugger) {
  // Full screen and hit-testable: nothing under the open screen takes taps.
  GameObject* panel = w::stretch(debugger.gameObject(), "panel");
  w::image(*panel, kDim, {}, true);
  debugger.panel = panel;
  GameObject* frame = w::box(*panel, "frame", w::centred({kFrameW, kFrameH}));
  w::image(*frame, w::kPanel)->setCornerRadius(40);

  label(*frame, "title", w::at(kMargin, kFrameH - 150, 760, 110), 66, kInk, Text::HAlign::Left,
        std::string(MediationDebugger::kTitle))
      ->setBold(true);
  // The lambda keeps a reference to the debugger, which must live as long as this button does.
  engine::Button* close = w::button(*frame, "close", w::topRight(30, w::kCloseSize), w::kButton,
                                    [&debugger] { debugger.Close(); });
  label(close->gameObject(), "Label", w::centred(w::kCloseSize), 56, kDarkInk, Text::HAlign::Center, "X")
      ->setBold(true);
  debugger.closeButton = close;

  const auto& counters = MediationDebugger::counters();
  for (size_t i = 0; i < counters.size(); ++i) {
    float y = kCounterTop - kCounterRow * static_cast<float>(i);
    GameObject* row =
        w::box(*frame, std::string(counters[i].name), w::at(kMargin, y, kFrameW - 2 * kMargin, kCounterRow));
    label(*row, "name", w::at(0, 0, 400, kCounterRow), 40, kMutedText, Text::HAlign::Left,
          std::string(counters[i].label));
    // Pushed in the order of counters(), so entry i of counterValues belongs to counter i. A row
    // added out of step would show its number under another name.
    debugger.counterValues.push_back(
        label(*row, "value", w::at(400, 0, kFrameW - 2 * kMargin - 400, kCounterRow), 40, kInk, Text::HAlign::Right));
  }

  label(*frame, "reportsTitle", w::at(kMargin, kReportsTitleY, kFrameW - 2 * kMargin, 80), 48, w::kButton,
        Text::HAlign::Left, "Reports, newest first")
      ->setBold(true);
  for (int i = 0; i < kReportRows; ++i) {
    // y is the top of the row, while a box is placed by its bottom: row 0 covers 774 to 910 and
    // row 5 covers 94 to 230.
    float y = kReportTop - kReportRow * static_cast<float>(i);
    GameObject* row = w::box(*frame, "Report" + std::to_string(i), w::at(kMargin, y - kReportRow, kFrameW - 2 * kMargin,
                                                                           kReportRow));
    w::image(*w::box(*row, "rule", w::at(0, kReportRow - 3, kFrameW - 2 * kMargin, 3)), kRule);
    // The event line covers 74 to 130 of the row's 136, below the rule at 133. The parameters take
    // the lowest 76.
    Text* event = label(*row, "event", w::at(0, kReportRow - 62, kFrameW - 2 * kMargin, 56), 42, w::kButton,
                        Text::HAlign::Left);
    event->setBold(true);
    debugger.reportEvents.push_back(event);
    Text* params = label(*row, "params", w::at(0, 0, kFrameW - 2 * kMargin, 76), 32, kInk, Text::HAlign::Left);
    params->setWrap(true);
    params->setAlignment(Text::HAlign::Left, Text::VAlign::Top);
    // Event and parameters of one report share an index in the two lists, so both are pushed in
    // the same pass.
    debugger.reportParams.push_back(params);
  }
  // Hides the panel and not the debugger's own object, so the component stays active while its
  // screen is away.
  panel->setActive(false);
}

}  // namespace

MediationDebugger* buildPublisher(GameObject& canvas) {
  engine::Scene& scene = canvas.scene();
  // The batch spans the whole build, so the debugger's panel, button and text lists are filled
  // before it ends.
  scene.beginBatch();
  GameObject* sdk = scene.create("Vantiro");
  sdk->add<VantiroLauncher>();
  sdk->add<Ads>();

  GameObject* root = w::stretch(canvas, "MediationDebugger");
  auto* debugger = root->add<MediationDebugger>();
  buildDebugger(*debugger);
  CustomConsoleCommands::Register(scene.system<engine::DebugConsole>());
  scene.endBatch();
  return debugger;
}

}  // namespace game::layout
