#pragma once
// A reference to an asset file (an audio clip, a sprite) by its path below the assets folder.
// The subsystem that uses the asset loads it; the reference itself is only the path.

#include <string>

namespace qf {

enum class AssetKind { AudioClip, Sprite, Mesh, Controller };

template <AssetKind K>
struct AssetRef {
    static constexpr AssetKind kind = K;
    std::string path; ///< relative to the assets folder; empty means none
    bool empty() const { return path.empty(); }
    friend bool operator==(const AssetRef&, const AssetRef&) = default;
};

using AudioClipRef = AssetRef<AssetKind::AudioClip>;
using SpriteRef = AssetRef<AssetKind::Sprite>;
using MeshRef = AssetRef<AssetKind::Mesh>;
using ControllerRef = AssetRef<AssetKind::Controller>;

} // namespace qf
