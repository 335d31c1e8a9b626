// The package reader: each input is a downloaded package file, checked as the downloader checks
// one and, when it reads cleanly, loaded into an engine (templates built, scenes registered).
#include "FuzzWorld.h"

#include "platform/core/Engine.h"
#include "platform/packages/LoadedPackage.h"
#include "platform/packages/PackageFile.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<qf::Engine> engine = qf::fuzz::makeFuzzEngine();
    auto read = qf::readPackage(qf::fuzz::inputText(data, size), "fuzz.qfpk");
    if (auto* contents = std::get_if<qf::PackageContents>(&read)) {
        auto loaded = qf::LoadedPackage::load(*engine, std::move(*contents), "fuzz.qfpk");
        if (auto* package = std::get_if<std::shared_ptr<qf::LoadedPackage>>(&loaded)) {
            for (const auto& name : (*package)->templateNames()) (*package)->findTemplate(name);
            (*package)->unload();
        }
    }
    return 0;
}
