#pragma once
// The scene loader's test fixture: a temporary assets folder with its own project.json, an engine
// on it, and Probe, a small component of several field kinds that writes what happens to it in a
// journal ("create:NAME", "enable:NAME", "update:NAME", "disable:NAME", "destroy:NAME").
// Error lines in the log fail the test unless announced with expectError.

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qf::test {

class Probe : public Component {
public:
    int count = 0;
    float speed = 0.0f;
    std::string label;
    bool flag = false;
    glm::vec3 offset{0.0f};
    Ref<SceneObject> target;
    Ref<Probe> peer;
    std::vector<Ref<SceneObject>> targets;
    std::string problem; ///< when set, validate() reports it

    static void describe(TypeInfo<Probe>& t);
    static std::vector<std::string>* journal;

    void onCreate() override;
    void onEnable() override { note("enable"); }
    void onUpdate() override { note("update"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void validate(std::vector<std::string>& problems) const override;

private:
    void note(const std::string& what) const;
};

/// A registered type with no fields, for component references of the wrong type.
class Plain : public Component {
public:
    static void describe(TypeInfo<Plain>&) {}
};

class SceneFixture : public ::testing::Test {
protected:
    SceneFixture();
    ~SceneFixture() override;
    void TearDown() override;

    /// Writes scenes/NAME.json (NAME need not be in the build list).
    void writeScene(const std::string& name, const std::string& text) const;
    void writeProject(const std::string& text) const;
    std::string sceneFile(const std::string& name) const;

    /// The test expects an error line containing `fragment`.
    void expectError(std::string fragment) { expectedErrors_.push_back(std::move(fragment)); }
    /// Journal entries since the last call.
    std::vector<std::string> takeJournal();

    std::filesystem::path folder_;
    std::vector<std::string> journal_;
    std::unique_ptr<Engine> engine_;

private:
    std::vector<std::string> expectedErrors_;
};

} // namespace qf::test
