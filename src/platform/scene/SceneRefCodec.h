#pragma once
// SceneRefCodec: references in scene files are scene paths (see ScenePath.h), null for none. The
// loader gives it the containers of the scene being built, so references resolve inside the new
// scene (and its templates) before anything of it is live; the scenario driver and tools give it
// the live ones (liveSceneRoots).
//
//   SceneRefCodec refs(liveSceneRoots(engine));
//   field->decode(self, "HUD/Rows/#2", refs);

#include "platform/core/FieldCodec.h"
#include "platform/scene/ScenePath.h"

namespace qf {

class SceneRefCodec final : public RefCodec {
public:
    explicit SceneRefCodec(ScenePathRoots roots) : roots_(roots) {}

    Json encode(const SceneObject* target) const override;
    SceneObject* decode(const Json& value, std::string& error) const override;

private:
    ScenePathRoots roots_;
};

} // namespace qf
