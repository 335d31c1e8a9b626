#include "app/Cli.h"

#include "app/CheckVerb.h"
#include "app/PackVerb.h"
#include "app/PlayVerb.h"
#include "app/SimVerb.h"
#include "app/autoplay/AutoplayVerb.h"
#include "platform/core/Utf8.h"

#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

namespace qf {

namespace {

struct Verb {
    std::string_view name;
    std::string_view summary;
    int (*run)(std::span<const std::string>, std::ostream&, std::ostream&);
};

constexpr Verb verbs[] = {
    // play also takes the front end, so runCli calls it itself.
    {"play", "play the game from the first scene of the build list", nullptr},
    {"sim", "run scenario files headless", runSim},
    {"check", "validate scene files", runCheck},
    {"pack", "bundle a content-package folder into one package file", runPack},
    {"autoplay", "a bot plays the level to the end, with the neighbour about", runAutoplayVerb},
};

std::string usage() {
    std::string text = "usage: quietfoot VERB [OPTIONS] ...\n\nverbs:\n";
    for (const Verb& v : verbs)
        text +=
            "  " + std::string(v.name) + std::string(10 - v.name.size(), ' ') + std::string(v.summary) + "\n";
    text +=
        "\nEvery verb takes --assets DIR, --data-dir DIR and --seed N; `quietfoot VERB --help` tells more.\n";
    return text;
}

// After a mistake: the usage line and the verbs' names, not the whole help.
std::string shortUsage() {
    std::string names;
    for (const Verb& v : verbs) names += (names.empty() ? "" : ", ") + std::string(v.name);
    return "usage: quietfoot VERB [OPTIONS] ...  (verbs: " + names + "; --help tells more)\n";
}

} // namespace

int runGuarded(std::string_view verb, std::ostream& err, const std::function<int()>& run) {
    // The last resort: an exception reaching here is a defect, but it ends the run with one line
    // and a failing exit code instead of an abort.
    try {
        return run();
    } catch (const std::exception& e) {
        err << "quietfoot " << verb << ": internal error: " << printableText(e.what()) << "\n";
    } catch (...) {
        err << "quietfoot " << verb << ": internal error\n";
    }
    return internalErrorExit;
}

int runCli(int argc, char** argv, const FrontEnd& frontEnd) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return runCli(args, std::cout, std::cerr, frontEnd);
}

int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           const FrontEnd& frontEnd) {
    if (args.empty()) {
        err << usage();
        return 2;
    }
    const std::string& verb = args.front();
    if (verb == "--help" || verb == "-h" || verb == "help") {
        out << usage();
        return 0;
    }
    if (verb == "play")
        return runGuarded(verb, err, [&] { return runPlay(args.subspan(1), out, err, frontEnd); });
    for (const Verb& v : verbs)
        if (v.name == verb) return runGuarded(verb, err, [&] { return v.run(args.subspan(1), out, err); });
    err << "quietfoot: unknown verb \"" << verb << "\"\n" << shortUsage();
    return 2;
}

} // namespace qf
