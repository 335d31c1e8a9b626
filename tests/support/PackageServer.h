#pragma once
// PackageServer: the project's package server (scripts/packages/serve.py) started for a test on a
// free 127.0.0.1 port, serving one folder; stopped by its process id when the server goes. Its
// faults are switched through its control address, and it counts the package downloads asked for.
//
//   PackageServer server(folder);
//   server.setFault("cut");
//   std::string url = server.url("NightProps.qfpk");

#include <filesystem>
#include <string>

namespace qf::test {

class PackageServer {
public:
    explicit PackageServer(const std::filesystem::path& folder);
    ~PackageServer();
    PackageServer(const PackageServer&) = delete;
    PackageServer& operator=(const PackageServer&) = delete;

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    std::string url(const std::string& file) const;
    /// none, 404, cut, truncate, garbage or slow.
    void setFault(const std::string& fault);
    /// Package downloads asked for so far.
    int downloads();

private:
    std::string get(const std::string& path);

    int pid_ = -1;
    int port_ = 0;
};

/// A new empty folder below the system's temporary folder, named after the running test.
std::filesystem::path freshTestFolder(const std::string& what);

} // namespace qf::test
