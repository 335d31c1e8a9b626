#pragma once
// StopSignals: catches SIGINT and SIGTERM for as long as it lives (one run of the game) and puts
// the previous handlers back after. The run polls received() once a frame and stops cleanly.
//
//   StopSignals signals;
//   while (!signals.received()) runFrame();

#include <csignal>

namespace qf {

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    bool received() const;

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

} // namespace qf
