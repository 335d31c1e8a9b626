#pragma once
// App services: what the game asks of the device. Requests that leave the game (opening a page,
// quitting) are recorded here; the front end acts on them (a page opens with an argument vector,
// never through a shell), and the scenario driver only checks them.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

/// One line or shape the game asked to draw for debugging (drawn only by the front end on request).
struct DebugLine {
    float from[3] = {0, 0, 0};
    float to[3] = {0, 0, 0};
    float colour[4] = {1, 1, 1, 1};
};

class AppServices {
public:
    explicit AppServices(bool authoring);

    /// The app identifier of assets/project.json (set when the project is read).
    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

    void openUrl(std::string_view url);
    const std::vector<std::string>& openedUrls() const { return opened_; }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    /// Screen sleep timeout in seconds; negative values are the platform's "never sleep".
    int screenSleepTimeout() const { return screenSleep_; }
    void setScreenSleepTimeout(int seconds) { screenSleep_ = seconds; }

    /// True only inside the authoring tool; `play` runs with it off.
    bool isAuthoringTool() const { return authoring_; }
    void setAuthoringTool(bool authoring) { authoring_ = authoring; }

    float screenDpi() const { return dpi_; }
    void setScreenDpi(float dpi) { dpi_ = dpi; }

    bool isPackageInstalled(std::string_view package) const {
        return installed_.contains(std::string(package));
    }
    void setInstalledPackages(std::set<std::string> packages) { installed_ = std::move(packages); }

    void drawLine(const DebugLine& line) { debugLines_.push_back(line); }
    const std::vector<DebugLine>& debugLines() const { return debugLines_; }
    void clearDebugLines() { debugLines_.clear(); }

private:
    std::string identifier_ = "com.quietfoot.game";
    std::vector<std::string> opened_;
    bool quitRequested_ = false;
    int screenSleep_ = 0;
    bool authoring_ = false;
    float dpi_ = 160.0f;
    std::set<std::string> installed_;
    std::vector<DebugLine> debugLines_;
};

} // namespace qf
