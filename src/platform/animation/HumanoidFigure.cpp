/*
 * Builds a figure from a constant table of joints and pieces, then colours it. Building and
 * painting both walk the table through forEachJoint, which derives the right limbs from the left
 * ones, so the two passes agree on joint names and piece order. Creation builds the joints unless
 * they exist, paints them and then lets an Animator rebind; a later field change only repaints.
 * Joints are found again by name each time, so no pointers to them are kept.
 */
#include "platform/animation/HumanoidFigure.h"

#include "platform/animation/Animator.h"
#include "platform/animation/JointSearch.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <array>

namespace qf {

namespace {

// The order matters: paint() uses these values as indexes into its colour array.
enum class Paint { Skin, Hair, Shirt, Trousers, Shoes };

struct Piece {
    MeshShape shape;
    glm::vec3 centre; ///< joint-local, metres at 1.85 m tall
    // Capsules use x and y only and leave z at 0.
    glm::vec3 size;
    Paint paint;
};

// One joint: its parent ("" for the figure's own object), where it sits in its parent at rest and
// what is drawn on it. Capsules at a joint reach past it by their radius, so a bent elbow or knee
// never opens a gap.
struct JointSpec {
    const char* name;
    // The parent must stand earlier in the table, because build() looks it up among the joints
    // already made.
    const char* parent;
    glm::vec3 position;
    std::array<Piece, 4> pieces;
    // How many entries of `pieces` are real; the rest of the array is default filler and must not
    // be drawn.
    int pieceCount;
};

// The height the table's numbers add up to. Down the leg, 0.98 - 0.03 - 0.44 - 0.43 puts the foot
// joint at 0.08, and the shoe box, 0.08 high and centred 0.04 lower, ends at 0, the ground.
constexpr float kBuiltHeight = 1.85f;

// The right side mirrors the left through x = 0.
constexpr JointSpec kLeftAndMiddle[] = {
    {"Hips",
     "",
     {0, 0.98f, 0},
     {{{MeshShape::Sphere, {0, 0.02f, 0}, {0.35f, 0.22f, 0.23f}, Paint::Trousers}}},
     1},
    {"Spine",
     "Hips",
     {0, 0.06f, 0},
     {{{MeshShape::Sphere, {0, 0.14f, 0}, {0.365f, 0.4f, 0.225f}, Paint::Shirt},
       {MeshShape::Sphere, {0, 0.34f, 0}, {0.43f, 0.38f, 0.25f}, Paint::Shirt},
       {MeshShape::Sphere, {0, 0.44f, -0.005f}, {0.47f, 0.13f, 0.21f}, Paint::Shirt}}},
     3},
    {"Head",
     "Spine",
     {0, 0.5f, 0},
     {{{MeshShape::Capsule, {0, 0.03f, 0}, {0.11f, 0.17f, 0}, Paint::Skin},
       {MeshShape::Sphere, {0, 0.17f, 0.01f}, {0.2f, 0.25f, 0.23f}, Paint::Skin},
       {MeshShape::Sphere, {0, 0.24f, -0.015f}, {0.215f, 0.15f, 0.235f}, Paint::Hair},
       {MeshShape::Sphere, {0, 0.15f, 0.12f}, {0.045f, 0.06f, 0.06f}, Paint::Skin}}},
     4},
    {"UpperArm.L",
     "Spine",
     {-0.2f, 0.43f, 0},
     {{{MeshShape::Capsule, {0, -0.13f, 0}, {0.11f, 0.34f, 0}, Paint::Shirt}}},
     1},
    {"LowerArm.L",
     "UpperArm.L",
     {0, -0.28f, 0},
     {{{MeshShape::Capsule, {0, -0.12f, 0}, {0.095f, 0.3f, 0}, Paint::Shirt}}},
     1},
    {"Hand.L",
     "LowerArm.L",
     {0, -0.26f, 0},
     {{{MeshShape::Sphere, {0, -0.06f, 0.005f}, {0.08f, 0.16f, 0.1f}, Paint::Skin}}},
     1},
    {"UpperLeg.L",
     "Hips",
     {-0.1f, -0.03f, 0},
     {{{MeshShape::Capsule, {0, -0.21f, 0}, {0.17f, 0.52f, 0}, Paint::Trousers}}},
     1},
    {"LowerLeg.L",
     "UpperLeg.L",
     {0, -0.44f, 0},
     {{{MeshShape::Capsule, {0, -0.2f, 0}, {0.13f, 0.49f, 0}, Paint::Trousers}}},
     1},
    {"Foot.L",
     "LowerLeg.L",
     {0, -0.43f, 0},
     {{{MeshShape::Box, {0, -0.04f, 0.06f}, {0.115f, 0.08f, 0.27f}, Paint::Shoes}}},
     1},
};

bool isLeft(std::string_view name) {
    return name.size() > 2 && name.substr(name.size() - 2) == ".L";
}

// "UpperArm.L" becomes "UpperArm.R", while "Spine" comes back unchanged, so both arms hang from
// the one spine.
std::string mirrored(std::string_view name) {
    return isLeft(name) ? std::string(name.substr(0, name.size() - 2)) + ".R" : std::string(name);
}

// Calls `visit` with the spec, the joint's name, its parent's name and the factor for x positions.
// With -1 the upper arm's x of -0.2 becomes 0.2 on the right. The spec itself still carries the
// left names, so visitors must use the names passed in.
template <class Visit>
void forEachJoint(Visit visit) {
    for (const JointSpec& spec : kLeftAndMiddle) {
        visit(spec, std::string(spec.name), std::string(spec.parent), 1.0f);
        if (isLeft(spec.name)) visit(spec, mirrored(spec.name), mirrored(spec.parent), -1.0f);
    }
}

} // namespace

void HumanoidFigure::describe(TypeInfo<HumanoidFigure>& t) {
    using H = HumanoidFigure;
    t.field("height", &H::height).field("skinColour", &H::skinColour).field("hairColour", &H::hairColour);
    t.field("shirtColour", &H::shirtColour).field("trousersColour", &H::trousersColour);
    t.field("shoeColour", &H::shoeColour);
}

void HumanoidFigure::validate(std::vector<std::string>& problems) const {
    // Written as a negated range so that a height that is not a number is reported too.
    if (!(height >= 0.5f && height <= 4.0f)) problems.push_back("height is in metres, from 0.5 to 4");
}

void HumanoidFigure::onCreate() {
    // "Hips" stands for the whole figure: when it is there, no other joint is checked or added.
    if (!object().findChild("Hips")) build();
    paint();
    // An Animator that posed an earlier figure here takes the new joints' rest poses.
    if (auto* animator = object().component<Animator>()) animator->rebindJoints();
}

void HumanoidFigure::onFieldsChanged() {
    paint();
}

SceneObject* HumanoidFigure::joint(std::string_view name) const {
    return findJoint(object(), name);
}

void HumanoidFigure::build() {
    // One factor scales positions, centres and sizes alike: a height of 0.925 gives 0.5 and puts
    // the hips at 0.49. Heights under 0.5 are built as 0.5, so the scale cannot reach zero or turn
    // negative.
    const float scale = std::max(height, 0.5f) / kBuiltHeight;
    forEachJoint([&](const JointSpec& spec, const std::string& name, const std::string& parent, float side) {
        SceneObject* above = parent.empty() ? &object() : joint(parent);
        SceneObject& o = engine().createObject(name, above);
        o.setLayer(object().layer());
        o.node().setLocalPosition(glm::vec3(side * spec.position.x, spec.position.y, spec.position.z) *
                                  scale);
        for (int i = 0; i < spec.pieceCount; ++i) {
            const Piece& piece = spec.pieces[static_cast<std::size_t>(i)];
            // Renderers are added in piece order, which paint() relies on to match each one to its
            // colour.
            auto& mesh = o.addComponent<MeshRenderer>();
            mesh.primitive = piece.shape;
            mesh.center = glm::vec3(side * piece.centre.x, piece.centre.y, piece.centre.z) * scale;
            mesh.size = piece.size * scale;
        }
    });
}

void HumanoidFigure::paint() const {
    // Same order as Paint.
    const Colour colours[] = {skinColour, hairColour, shirtColour, trousersColour, shoeColour};
    forEachJoint([&](const JointSpec& spec, const std::string& name, const std::string&, float) {
        SceneObject* o = joint(name);
        // A figure that was kept rather than built may lack a joint; the others are still painted.
        if (!o) return;
        int i = 0;
        for (const auto& c : o->components()) {
            auto* mesh = dynamic_cast<MeshRenderer*>(c.get());
            // Other components are passed over without using up a piece, and renderers beyond the
            // table's count keep their own colour.
            if (!mesh || i >= spec.pieceCount) continue;
            // The index moves on only for a painted renderer. On the head, the third one gets the
            // hair colour and the other three get skin.
            mesh->colour = colours[static_cast<int>(spec.pieces[static_cast<std::size_t>(i++)].paint)];
        }
    });
}

} // namespace qf
