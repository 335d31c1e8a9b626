#pragma once
// ScenarioRefCodec: how a scenario names references in values: any scenario path (plain or
// component form) on the way in, the object's scene path (scenePathOf) on the way out, null for
// none. It remembers when a path named nothing, so the driver can report a failure naming the
// path rather than a malformed value.

#include "app/scenario/ScenarioPaths.h"
#include "platform/core/FieldCodec.h"

namespace qf {

class ScenarioRefCodec final : public RefCodec {
public:
    explicit ScenarioRefCodec(const ScenarioPathResolver& paths) : paths_(paths) {}

    Json encode(const SceneObject* target) const override;
    SceneObject* decode(const Json& value, std::string& error) const override;

    /// Why the last path given to decode named nothing; empty when every path resolved.
    const std::string& missingPath() const { return missing_; }

private:
    const ScenarioPathResolver& paths_;
    mutable std::string missing_;
};

} // namespace qf
