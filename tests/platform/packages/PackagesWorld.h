#pragma once
// PackagesWorld: what the package tests share. One package server for the whole suite serves a
// folder holding the shipped NightProps package (made by the build) and the packages a test adds;
// each test gets its own assets folder (a project listing the scene "Downloads" and "Other") and
// its own package cache, and an engine on both.

#include "platform/core/FieldCodec.h"
#include "support/EngineDriver.h"
#include "support/PackageServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qf::test {

class PackagesWorld : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    PackagesWorld();
    ~PackagesWorld() override;
    void SetUp() override;

    static std::filesystem::path shippedPackage();
    static std::filesystem::path served() { return *served_; }
    static PackageServer& server() { return *server_; }
    std::string fileUrl(const std::filesystem::path& file) const { return "file://" + file.string(); }

    /// Writes scenes/NAME.json of this test's assets folder.
    void writeScene(const std::string& name, const Json& scene) const;
    /// The files in the cache folder, by name, with their sizes ("x.v5.qfpk 2630").
    std::vector<std::string> cacheListing() const;

    std::filesystem::path folder;
    std::filesystem::path assets;
    std::filesystem::path cache;
    std::unique_ptr<EngineDriver> world;
    Engine& engine() { return world->engine; }

private:
    static std::unique_ptr<std::filesystem::path> served_;
    static std::unique_ptr<PackageServer> server_;
};

} // namespace qf::test
