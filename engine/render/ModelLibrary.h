#pragma once
// The models, clip sets and particle effects of a data folder, read and checked once at start-up:
//   models/NAME.json        a model (parts, shadow, the clip set it uses)
//   models/clips/NAME.json  a clip set shared by models with the same part names
//   effects/NAME.json       a particle effect
// Every fault is reported with the file, the entry and the field; a faulty file is left out.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fx/EffectDef.h"
#include "engine/render/Model.h"

namespace engine {

class GameObject;
class Scene;

struct ModelLibrary {
  std::map<std::string, std::shared_ptr<const ModelDef>, std::less<>> models;
  std::map<std::string, std::shared_ptr<const EffectDef>, std::less<>> effects;

  std::shared_ptr<const ModelDef> model(std::string_view name) const;
  std::shared_ptr<const EffectDef> effect(std::string_view name) const;
};

// File texts by name (no folder, no ".json"), as read from disk or written by a test.
struct ModelSources {
  std::map<std::string, std::string> models, clips, effects;
};

struct ModelLibraryResult {
  ModelLibrary library;
  std::vector<std::string> errors;
  bool ok() const { return errors.empty(); }
};

ModelLibraryResult loadModelLibrary(const ModelSources& sources);
// Reads <dataDir>/models, <dataDir>/models/clips and <dataDir>/effects.
ModelLibraryResult loadModelLibrary(const std::string& dataDir);

// Shows the model on the object (a ModelRenderer) and, when it has clips, gives the object an Animator
// whose states are the clips (an Animator already there keeps its transitions and default state).
// Returns the renderer, or null (logged) when the library has no such model.
class ModelRenderer;
ModelRenderer* showModel(GameObject& go, const ModelLibrary& library, std::string_view model);
// A particle effect on the object from the library's definition; null (logged) when unknown.
class ParticleEffect;
ParticleEffect* addEffect(GameObject& go, const ModelLibrary& library, std::string_view effect);
// A one-off effect at a world point: a new root object that goes when the effect has ended.
ParticleEffect* spawnEffect(Scene& scene, const ModelLibrary& library, std::string_view effect, Vec3 at,
                            Quat rotation = {});

}  // namespace engine
