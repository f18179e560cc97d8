/*
 * Tests of the loader that turns JSON text for models, clip sets and effects into a library, and
 * of the functions that put those models on scene objects. The sources come as three maps from a
 * file's name to its text, in the order models, clips, effects. The first tests read the loaded
 * parts directly, their triangles and their places in the tree; the fault test checks the messages
 * for bad input; the last goes through a live scene, where a gun and follow points take their
 * place from the posed hand of a model.
 */
#include "engine/render/ModelLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/ModelRenderer.h"

using namespace engine;

namespace {

// A body with an arm that holds a hand; the arm swings at the shoulder.
const char* kFigure = R"({
  "shadow": 0.5, "clips": "moves",
  "parts": [
    {"name": "body", "size": [4, 1, 0.5], "offset": [0, 0.5, 0], "color": "#ff0000",
     "children": [
       {"name": "arm", "pivot": [0, 1.5, 0], "size": [0.2, 0.5, 0.2], "offset": [0, -0.25, 0],
        "children": [{"name": "hand", "pivot": [0, -0.5, 0], "shape": "sphere", "size": [0.2, 0.2, 0.2]}]}
     ]}
  ]})";
// Keys are [time, x, y, z]. Over one second the arm turns from 0 to 90 degrees about z and the
// body moves 2 along y. The track names have to match part names of the model that uses the set,
// and kFigure asks for this set as "moves".
const char* kMoves = R"({"clips": {
  "Wave": {"length": 1, "loop": true, "smooth": false,
           "tracks": {"arm": {"rotation": [[0, 0, 0, 0], [1, 0, 0, 90]]}, "body": {"position": [[0, 0, 0, 0], [1, 0, 2, 0]]}}}
}})";

ModelLibraryResult load(ModelSources src) { return loadModelLibrary(src); }

struct Bounds {
  // Starts inside out, so the first vertex sets both corners; for an empty mesh lo stays above hi.
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
};
Bounds bounds(const ModelPart& p) {
  Bounds b;
  for (const MeshTriangle& t : p.mesh)
    for (Vec3 v : {t.a, t.b, t.c}) {
      b.lo = {std::min(b.lo.x, v.x), std::min(b.lo.y, v.y), std::min(b.lo.z, v.z)};
      b.hi = {std::max(b.hi.x, v.x), std::max(b.hi.y, v.y), std::max(b.hi.z, v.z)};
    }
  return b;
}

}  // namespace

TEST(ModelLibrary, PartsTakeTheirSizeOffsetAndPlaceInTheTree) {
  ModelLibraryResult r = load({{{"figure", kFigure}}, {{"moves", kMoves}}, {}});
  ASSERT_TRUE(r.ok()) << r.errors.front();
  auto m = r.library.model("figure");
  ASSERT_TRUE(m);
  ASSERT_EQ(m->parts.size(), 3u);
  // Parts are stored in one flat list with a parent before its children: body is 0, arm 1, hand 2,
  // and parent is an index into that list.
  EXPECT_EQ(m->parts[2].parent, 1);
  EXPECT_FLOAT_EQ(m->shadowRadius, 0.5f);
  EXPECT_NEAR(m->parts[0].color.r, 1, 1e-6);
  // The size is the shape's bounding box, moved by the offset.
  Bounds body = bounds(m->parts[0]);
  // A width of 4 about the origin gives x from -2 to 2; the offset of 0.5 lifts the height of 1 to
  // run from 0 to 1.
  EXPECT_TRUE(approx(body.lo, {-2, 0, -0.25f}) && approx(body.hi, {2, 1, 0.25f}));
  Bounds hand = bounds(m->parts[2]);
  EXPECT_NEAR(hand.hi.y - hand.lo.y, 0.2f, 1e-4);
  // Long edges are split: no triangle of the 4 m body keeps an edge over 2 m.
  for (const MeshTriangle& t : m->parts[0].mesh)
    EXPECT_LE(std::max({(t.b - t.a).length(), (t.c - t.b).length(), (t.a - t.c).length()}), 2.f + 1e-4f);

  // The arm turned 90° about z at the shoulder: the hand, 0.5 below the shoulder, comes out to +x.
  Pose pose(3);
  // A pose has one entry per part, at the part's index, so 1 is the arm.
  pose[1].rotation = Quat::euler(0, 0, 90);
  std::vector<Frame> frames;
  m->partFrames(pose, Frame{{10, 0, 0}, {}, Vec3::one()}, frames);
  EXPECT_TRUE(approx(frames[1].position, {10, 1.5f, 0}));
  // A turn of 90 degrees about z takes the hand's (0, -0.5) to (0.5, 0), and the root adds 10 to
  // x.
  EXPECT_TRUE(approx(frames[2].position, {10.5f, 1.5f, 0}));
  // Doubled in size, the whole tree doubles.
  m->partFrames({}, Frame{{}, {}, Vec3::one() * 2}, frames);
  // An empty pose means the parts at rest, and frames is refilled rather than appended to: the
  // hand is at (1.5 - 0.5) times 2 = 2.
  EXPECT_TRUE(approx(frames[2].position, {0, 2, 0}));
}

// A road strip open at both ends: its ends are gone, every other face is whole.
TEST(ModelLibrary, AnOpenBoxLosesOnlyTheFacesNamed) {
  ModelLibraryResult r = load({{{"road", R"({"parts": [{"name": "strip", "size": [2, 0.1, 18], "split": false, "open": ["-z", "+z"]},
                                                        {"name": "closed", "size": [2, 0.1, 18], "split": false}]})"}},
                               {},
                               {}});
  ASSERT_TRUE(r.ok()) << r.errors.front();
  auto m = r.library.model("road");
  ASSERT_TRUE(m);
  // Counts the triangles whose normal, taken from the order of their corners, points along n. A
  // triangle wound the other way counts for the opposite side, so the winding is tested too.
  auto faces = [](const ModelPart& p, Vec3 n) {
    return std::count_if(p.mesh.begin(), p.mesh.end(), [&](const MeshTriangle& t) {
      return dot(cross(t.b - t.a, t.c - t.a).normalized(), n) > 0.99f;
    });
  };
  for (Vec3 n : {Vec3{0, 0, 1}, Vec3{0, 0, -1}}) {
    EXPECT_EQ(faces(m->parts[0], n), 0) << "an open end";
    EXPECT_GT(faces(m->parts[1], n), 0) << "a closed end";
  }
  for (Vec3 n : {Vec3{0, 1, 0}, Vec3{0, -1, 0}, Vec3{1, 0, 0}, Vec3{-1, 0, 0}})
    EXPECT_EQ(faces(m->parts[0], n), faces(m->parts[1], n));
}

TEST(ModelLibrary, FaultsNameTheFileThePartAndTheField) {
  auto withPart = [](const std::string& part) { return R"({"parts": [)" + part + "]}"; };
  std::string deep = R"({"name": "p0"})";
  // Built from the inside out: p0 is the innermost of 40 parts and p39 the outermost. Counting
  // from 0 at the outermost, part 24 is 24 levels down and still allowed, so the message below
  // names part 25.
  for (int i = 1; i < 40; ++i) deep = R"({"name": "p)" + std::to_string(i) + R"(", "children": [)" + deep + "]}";
  struct Case {
    ModelSources src;
    // Looked for inside the first error reported, so it may be just the beginning of the text, up
    // to the words that tell this fault from others.
    std::string message;
  };
  // A faulty source goes by "m" as a model, "c" as a clip set and "e" as an effect; the lookups
  // after the load rely on those names.
  const Case cases[] = {
      {{{{"m", withPart(R"({"name": "body", "size": [1, 2]})")}}, {}, {}},
       "models/m.json: part \"body\": field \"size\": expected 3 numbers"},
      {{{{"m", withPart(R"({"name": "body", "size": [1, 0, 1]})")}}, {}, {}},
       "models/m.json: part \"body\": field \"size\": every side must be above 0"},
      {{{{"m", withPart(R"({"name": "body", "shape": "cube"})")}}, {}, {}},
       "models/m.json: part \"body\": field \"shape\": \"cube\" is not one of"},
      {{{{"m", withPart(R"({"name": "body", "colour": "#ffffff"})")}}, {}, {}},
       "models/m.json: part \"body\": field \"colour\": unknown field"},
      {{{{"m", withPart(R"({"name": "body", "color": "#12345"})")}}, {}, {}},
       "models/m.json: part \"body\": field \"color\": expected \"#rrggbb\""},
      {{{{"m", withPart(R"({"name": "a"}, {"name": "a"})")}}, {}, {}},
       "models/m.json: part \"a\": field \"name\": a second part with this name"},
      {{{{"m", withPart(R"({"shape": "box"})")}}, {}, {}}, "models/m.json: part 0: field \"name\""},
      {{{{"m", withPart(R"({"name": "t", "shape": "triangles", "points": [[0, 0, 0], [1, 0, 0]]})")}}, {}, {}},
       "models/m.json: part \"t\": field \"points\""},
      {{{{"m", R"({"parts": []})"}}, {}, {}}, "models/m.json: field \"parts\": expected a list of one part or more"},
      {{{{"m", withPart(deep)}}, {}, {}}, "models/m.json: part 25: more than 512 parts or 24 levels of children"},
      {{{{"m", R"({"parts": [)"}}, {}, {}}, "models/m.json: not valid JSON"},
      // Too large for a double: the JSON reader throws out_of_range rather than a parse error.
      {{{{"m", R"({"parts": [1e+3088]})"}}, {}, {}}, "models/m.json: not valid JSON"},
      {{{}, {{"c", R"({"clips": 1e999})"}}, {}}, "models/clips/c.json: not valid JSON"},
      {{{}, {}, {{"e", R"({"spread": -1e400})"}}}, "effects/e.json: not valid JSON"},
      {{{{"m", R"({"clips": "nope", "parts": [{"name": "body"}]})"}}, {}, {}},
       "models/m.json: field \"clips\": no clip set \"nope\""},
      {{{{"m", R"({"clips": "c", "parts": [{"name": "body"}]})"}},
        {{"c", R"({"clips": {"Run": {"length": 1, "tracks": {"tail": {"rotation": [[0, 0, 0, 0]]}}}}})"}}, {}},
       "models/m.json: clip \"Run\" of models/clips/c.json: no part named \"tail\""},
      {{{{"m", R"({"clips": "c", "parts": [{"name": "body"}]})"}},
        {{"c", R"({"clips": {"Run": {"length": 1, "tracks": {"body": {"rotation": [[0.5, 0, 0, 0], [0.2, 1, 0, 0]]}}}}})"}},
        {}},
       "models/clips/c.json: clip \"Run\": track \"body\": field \"rotation\": key 1: times must rise"},
      {{{{"m", R"({"clips": "c", "parts": [{"name": "body"}]})"}},
        {{"c", R"({"clips": {"Run": {"length": 1, "tracks": {"body": {"rotation": [[0, 0, 0]]}}}}})"}}, {}},
       "models/clips/c.json: clip \"Run\": track \"body\": field \"rotation\": expected a list of [time, x, y, z]"},
      {{{{"m", withPart(R"({"name": "s", "shape": "sphere", "open": ["+z"]})")}}, {}, {}},
       "models/m.json: part \"s\": field \"open\": only a box has faces to leave open"},
      {{{{"m", withPart(R"({"name": "b", "open": ["z"]})")}}, {}, {}},
       "models/m.json: part \"b\": field \"open\": expected a list of faces"},
      {{{{"m", withPart(R"({"name": "b", "open": "+z"})")}}, {}, {}},
       "models/m.json: part \"b\": field \"open\": expected a list of faces"},
      {{{}, {}, {{"e", R"({"shape": "blob"})"}}}, "effects/e.json: field \"shape\": expected shard or spark"},
      {{{}, {}, {{"e", R"({"lifetime": [0, 1]})"}}}, "effects/e.json: field \"lifetime\": must be above 0"},
      {{{}, {}, {{"e", R"({"colors": ["#ffffff", "red"]})"}}}, "effects/e.json: field \"colors\": expected a list"},
      {{{}, {}, {{"e", R"({"spread": 270})"}}}, "effects/e.json: field \"spread\": expected a number from 0 to 180"},
  };
  for (const Case& c : cases) {
    ModelSources src = c.src;
    src.models["good"] = R"({"parts": [{"name": "body"}]})";
    ModelLibraryResult r = load(src);
    ASSERT_FALSE(r.ok()) << c.message;
    EXPECT_NE(r.errors.front().find(c.message), std::string::npos) << r.errors.front();
    EXPECT_TRUE(r.library.model("good")) << "a good file still loads beside " << c.message;
    // Cases whose fault is in clip set c also expect no m: a model is dropped along with the clips
    // it names. Where a case has no source of that name, the lookup is empty anyway.
    EXPECT_FALSE(r.library.model("m"));
    EXPECT_FALSE(r.library.effect("e"));
  }
}

TEST(ModelLibrary, ShowModelGivesAnAnimatorOfTheClipsAndAGunAndAShootPointFollowTheHand) {
  ModelLibraryResult r = load({{{"figure", kFigure}, {"gun", R"({"parts": [{"name": "barrel"}]})"}}, {{"moves", kMoves}}, {}});
  ASSERT_TRUE(r.ok()) << r.errors.front();
  Scene scene;
  GameObject* hero = scene.create("hero");
  hero->transform().setPosition({3, 0, 0});
  ModelRenderer* body = showModel(*hero, r.library, "figure");
  ASSERT_TRUE(body);
  Animator* anim = hero->get<Animator>();
  ASSERT_TRUE(anim);
  ASSERT_EQ(anim->states.size(), 1u);
  EXPECT_EQ(anim->states[0].name, "Wave");
  EXPECT_TRUE(anim->states[0].loop);

  GameObject* gun = scene.create("gun", hero);
  gun->transform().setLocalPosition({0, -0.1f, 0});
  scene.beginBatch();
  ModelRenderer* held = gun->add<ModelRenderer>();
  held->attachPart = "hand";
  held->setModel(r.library.model("gun"));
  scene.endBatch();
  // At rest the hand is 1 m up (shoulder 1.5, hand 0.5 below); the gun 0.1 under it.
  EXPECT_TRUE(approx(held->worldFrame(1).position, {3, 0.9f, 0}));
  body->pose[1].rotation = Quat::euler(0, 0, 90);
  // The hand is now at x = 3 + 0.5, and the gun's own (0, -0.1) turns with it, adding 0.1 more in
  // x instead of lowering it.
  EXPECT_TRUE(approx(held->worldFrame(2).position, {3.6f, 1.5f, 0}));
  // A shoot point that follows the hand for the rules: there after the next frame's late update.
  GameObject* muzzle = scene.create("muzzle", hero);
  FollowPart* follow = muzzle->add<FollowPart>();
  follow->part = "hand";
  follow->offset = {0, -0.1f, 0};
  // The test plays no clip, so the arm's turn set by hand has to last through this step.
  scene.step(0.02f);
  EXPECT_TRUE(approx(muzzle->transform().position(), {3.6f, 1.5f, 0}));
  // partInWorld gives the hand itself, without the 0.1 of the follower's offset.
  EXPECT_TRUE(approx(body->partInWorld("hand").position, {3.5f, 1.5f, 0}));
  // Under the gun, which hangs from the hand: the chain of models is followed.
  GameObject* tip = scene.create("tip", gun);
  tip->add<FollowPart>()->part = "barrel";
  body->pose[1].rotation = Quat::euler(0, 0, -90);  // the arm now points the other way
  scene.step(0.02f);
  // Turned by -90 degrees, the hand goes to x = 3 - 0.5 and the gun 0.1 beyond it.
  EXPECT_TRUE(approx(tip->transform().position(), {2.4f, 1.5f, 0}));

  EXPECT_FALSE(showModel(*hero, r.library, "dragon"));
  EXPECT_FALSE(addEffect(*hero, r.library, "smoke"));
}
