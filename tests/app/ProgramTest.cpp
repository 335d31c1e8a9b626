// Runs the quietfoot program itself (QF_PROGRAM) and checks its exit codes and output.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves it to the program to declare this variable; environment() reads the entries from
// it.
extern char** environ;

namespace qf {
namespace {

namespace fs = std::filesystem;

// A scratch folder under the system's temporary one, removed with all its contents when the object
// goes. Its name joins the process id and a running count, so test programs running side by side,
// and several folders within one test, do not meet: the second folder of process 812 ends in
// "812-2".
class TempFolder {
public:
    TempFolder() {
        static int count = 0;
        path_ = fs::temp_directory_path() /
                ("qf-program-test-" + std::to_string(getpid()) + "-" + std::to_string(++count));
        // Process ids come round again, so a folder left behind by a run that was killed may
        // already bear this name; its old files must not leak into the new test.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    // A copy would remove the same folder in its own destructor while the first object still uses
    // it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }
    // The name may contain folders, as in scenes/Good.json; they are created on the way. The full
    // path comes back, ready to be put into an argument list.
    std::string write(const std::string& name, const std::string& text) const {
        fs::path file = path_ / name;
        fs::create_directories(file.parent_path());
        // The unnamed stream is closed at the end of this statement, so the text has left its
        // buffer before a program is started to read it.
        std::ofstream(file) << text;
        return file.string();
    }

private:
    fs::path path_;
};

// A file that cannot be opened gives an empty string instead of an error, so it can be polled
// while the program that writes it is still starting.
std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The exit code stays -1 when the program could not be started, a value that neither a normal exit
// nor a signal produces in runProgram.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

struct RunPlace {
    std::string folder;     ///< the working folder; empty: the test's own
    bool noDisplay = false; ///< start it without DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER
};

// The test's environment, less the display variables when asked.
std::vector<char*> environment(bool noDisplay) {
    // The pointers are borrowed from environ, not copied, so the list is good only as long as the
    // test's own environment does not change.
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        std::string_view entry(*e);
        // The = belongs to each prefix, so that only the variable of exactly that name matches;
        // one called DISPLAY_SIZE would stay in.
        bool display = entry.starts_with("DISPLAY=") || entry.starts_with("WAYLAND_DISPLAY=") ||
                       entry.starts_with("SDL_VIDEODRIVER=");
        if (!(noDisplay && display)) env.push_back(*e);
    }
    // posix_spawn is told no length; it finds the end of the list by this null pointer.
    env.push_back(nullptr);
    return env;
}

// Starts the program with `args` (an argument vector, no shell); `whileRunning` gets its pid and
// the file its standard error goes to.
ProgramRun runProgram(const std::vector<std::string>& args,
                      const std::function<void(pid_t, const std::string& errFile)>& whileRunning = {},
                      const RunPlace& place = {}) {
    // Output goes to files instead of pipes, so the program cannot stall on a full pipe while this
    // side waits for it, and whileRunning can read the error file during the run. The folder has
    // to live until both files are read back below, as its destructor removes them.
    TempFolder io;
    const std::string outFile = (io.path() / "out").string(), errFile = (io.path() / "err").string();
    std::vector<std::string> argv{QF_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    // These pointers lead into the strings of argv, so argv must not be changed from here until
    // the program is started. By convention the first entry is the program's own path.
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The folder is changed in the started process alone; the test program keeps its own, which
    // later tests rely on.
    if (!place.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, place.folder.c_str());
    std::vector<char*> env = environment(place.noDisplay);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, QF_PROGRAM, &actions, nullptr, raw.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function owes its
    // caller a result; the next line does the leaving.
    EXPECT_EQ(spawned, 0) << "cannot start " << QF_PROGRAM;
    if (spawned != 0) return {};
    // Called between start and wait, which keeps the pid valid: even a program that has already
    // ended holds on to its pid until waitpid collects it.
    if (whileRunning) whileRunning(pid, errFile);
    int status = 0;
    waitpid(pid, &status, 0);
    ProgramRun run;
    // Death by a signal is told the way shells do it, as 128 plus the signal's number: SIGTERM,
    // 15, would give 143. A crash can therefore not pass for one of the codes 0, 1 and 2 the tests
    // expect.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = readFile(outFile);
    run.err = readFile(errFile);
    return run;
}

// An empty part is found in every text, which is how "" in a Case comes to accept any output.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string out; ///< a part of stdout ("" for any)
    std::string err; ///< a part of stderr ("" for any)
};

// Runs the cases in order, each as a process of its own. What one leaves in a shared folder is
// there for the next, which SimKeepsPreferencesInTheDataFolder needs. The checks do not stop at a
// failure, so the remaining cases still run.
void expectRuns(const std::vector<Case>& cases, const RunPlace& place = {}) {
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        ProgramRun run = runProgram(c.args, {}, place);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        EXPECT_TRUE(contains(run.out, c.out)) << run.out;
        EXPECT_TRUE(contains(run.err, c.err)) << run.err;
    }
}

// Help that was asked for goes to standard output with exit code 0. A mistake goes to standard
// error with exit code 2, and giving no verb at all counts as one. As no shell stands between, the
// empty string after --assets reaches the program as a real argument.
TEST(ProgramTest, CommandLineHelpAndMistakes) {
    expectRuns({
        {{}, 2, "", "usage: quietfoot VERB"},
        {{"--help"}, 0, "verbs:", ""},
        {{"frobnicate"}, 2, "", "quietfoot: unknown verb \"frobnicate\""},
        {{"autoplay", "--help"}, 0, "usage: quietfoot autoplay", ""},
        {{"autoplay", "--minutes", "0"}, 2, "", "autoplay: --minutes: expected minutes above 0"},
        {{"play", "--help"}, 0, "usage: quietfoot play", ""},
        {{"sim", "--help"}, 0, "usage: quietfoot sim", ""},
        {{"check", "-h"}, 0, "usage: quietfoot check", ""},
        {{"play", "--bogus"}, 2, "", "play: unknown option --bogus"},
        {{"play", "--frames", "x"}, 2, "", "play: --frames: expected a whole number of frames, got \"x\""},
        {{"play", "--quit-after=-1"}, 2, "", "play: --quit-after: expected a number of seconds of 0 or more"},
        {{"play", "extra"}, 2, "", "play: unexpected argument extra"},
        {{"sim", "--seed"}, 2, "", "sim: --seed needs a value (N)"},
        {{"sim", "--seed", "-3", "x.scn"}, 2, "", "--seed: expected a whole number of 0 or more, got \"-3\""},
        {{"sim", "--verbose=yes", "x.scn"}, 2, "", "--verbose takes no value"},
        {{"sim"}, 2, "", "sim: no scenario file given"},
        {{"check", "--assets", ""}, 2, "", "--assets: the folder name is empty"},
    });
}

TEST(ProgramTest, AMistakeGetsOneLineAndTheVerbsUsageNotTheWholeHelp) {
    struct Mistake {
        std::vector<std::string> args;
        std::string usage;
    };
    const Mistake mistakes[] = {
        {{"play", "--bogus"}, "usage: quietfoot play [OPTIONS]\n(--help lists the options)\n"},
        {{"sim", "--seed", "x", "a.scn"},
         "usage: quietfoot sim [OPTIONS] FILE...\n(--help lists the options)\n"},
        {{"check", "--frames", "3"},
         "usage: quietfoot check [OPTIONS] [SCENE...]\n(--help lists the options)\n"},
        {{"frobnicate"},
         "usage: quietfoot VERB [OPTIONS] ...  (verbs: play, sim, check, pack, autoplay; --help tells "
         "more)\n"},
    };
    for (const Mistake& m : mistakes) {
        // The unknown verb stands alone in its row, so the second argument is read only where
        // there is one.
        SCOPED_TRACE(m.args.front() + " " + (m.args.size() > 1 ? m.args[1] : ""));
        ProgramRun run = runProgram(m.args);
        EXPECT_EQ(run.exitCode, 2);
        // The reason, then the usage: nothing else, and none of the options' help.
        auto firstBreak = run.err.find('\n');
        // Has to stop the test: npos + 1 wraps round to 0, and the comparison below would then
        // take the whole output for the usage.
        ASSERT_NE(firstBreak, std::string::npos) << run.err;
        EXPECT_EQ(run.err.substr(firstBreak + 1), m.usage) << run.err;
    }
}

// Neither --assets nor the working folder can help here, which leaves the search that starts from
// the program's own folder. The 5 counts the scenes of the real project's build list, so it has to
// follow when that list grows or shrinks.
TEST(ProgramTest, FromAnotherFolderTheAssetsBesideTheProgramAreFound) {
    TempFolder elsewhere;
    // The program lives in build/PRESET/, so the project's assets are two folders up from it.
    expectRuns({{{"check"}, 0, "check: 5 scene(s) OK", ""}}, {.folder = elsewhere.path().string()});
}

// 60 frames make 1.000 s of game time, a sixtieth of a second each. The real time differs from
// machine to machine, so only the words around those figures are compared.
TEST(ProgramTest, SimStatsTellTheSpeedOfEachFile) {
    TempFolder dir;
    auto second = dir.write("second.scn", "frames 60\n");
    ProgramRun run = runProgram({"sim", "--stats", "--assets", QF_SOURCE_DIR "/assets", second});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(contains(run.err, "second.scn: 60 frames, 1.000 s of game in ")) << run.err;
    EXPECT_TRUE(contains(run.err, "x real time, ")) << run.err;
}

// Exit code 0 means that all files passed, 1 that a scenario ran but an expectation or a load
// failed, and 2 that a file could not be read or understood.
TEST(ProgramTest, SimExitsByTheWorstOutcome) {
    TempFolder dir;
    // Preferences set by the scenarios land in this temporary folder, not in the data folder of
    // whoever runs the tests.
    const std::string data = (dir.path() / "data").string();
    auto pass = dir.write("pass.scn", "prefs-int K 5\nexpect pref-int K 5\n");
    auto pass2 = dir.write("pass2.scn", "frames 1\n");
    auto fail = dir.write("fail.scn", "frames 1\nexpect timescale 2\n");
    auto loadFails = dir.write("load.scn", "load missing.json\n");
    // The first line is valid here and in the next file, so the ":2:" expected below shows that
    // lines are counted from 1 and that the faulty one is named.
    auto bad = dir.write("bad.scn", "frames 1\nframes one\n");
    auto later = dir.write("unknown.scn", "frames 1\nfly Guard\n");
    auto sim = [&](std::vector<std::string> files) {
        std::vector<std::string> args{"sim", "--assets", QF_SOURCE_DIR "/assets", "--data-dir", data};
        args.insert(args.end(), files.begin(), files.end());
        return args;
    };
    expectRuns({
        {sim({pass, pass2}), 0, "pass2.scn: OK (1 commands)", ""},
        {sim({fail}), 1, "", "fail.scn:2: expected time scale 2, got 1"},
        {sim({loadFails}), 1, "", "log errors:\n"},
        {sim({bad}), 2, "", "bad.scn:2: the frame count must be a whole number, got \"one\""},
        {sim({later}), 2, "", "unknown.scn:2: unknown command fly"},
        {sim({dir.path() / "none.scn"}), 2, "", "none.scn: cannot read the scenario file"},
    });
    // The first file that does not pass ends the run.
    ProgramRun run = runProgram(sim({pass, fail, pass2}));
    // pass2.scn would pass, but it comes after the failing file: its absence from the output shows
    // that the run stopped there, while the file before was still reported.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(contains(run.out, "pass.scn: OK"));
    EXPECT_FALSE(contains(run.out, "pass2.scn")) << run.out;
}

// Writing and reading happen in separate processes, so the values can only have come by way of the
// data folder. Reading with folder "b", which nothing has written to, shows that they belong to
// the folder given.
TEST(ProgramTest, SimKeepsPreferencesInTheDataFolder) {
    TempFolder dir;
    auto write = dir.write("write.scn", "prefs-clear\nprefs-int Task3 1\nprefs-string Name \"Owl\"\n");
    auto read = dir.write("read.scn", "expect pref-int Task3 1\nexpect pref-string Name \"Owl\"\n");
    auto sim = [&](const std::string& file, const std::string& data) {
        return std::vector<std::string>{
            "sim", "--assets", QF_SOURCE_DIR "/assets", "--data-dir", (dir.path() / data).string(), file};
    };
    // The order counts: the second case finds its values only because the first has stored them in
    // the same folder.
    expectRuns({
        {sim(write, "a"), 0, "OK", ""},
        {sim(read, "a"), 0, "OK", ""},
        {sim(read, "b"), 1, "", "expected pref \"Task3\" = int 1, got no value"},
    });
}

// An assets folder of its own: a good scene in the build list and a scene that does not build.
class AssetsFolder : public TempFolder {
public:
    // Bad.json is well-formed JSON and fails only because its component type is unknown. The build
    // list is pasted in as JSON text, so "[]" makes a project without scenes, and a name without a
    // file, such as "Gone", can be listed too.
    explicit AssetsFolder(const std::string& buildList = R"(["Good", "Bad"])") {
        write("project.json", R"({"buildScenes": )" + buildList + "}");
        write("scenes/Good.json", R"({"objects": [{"name": "Door", "children": [{"name": "Hinge"}]}]})");
        write("scenes/Bad.json",
              R"({"objects": [{"name": "Door", "components": [{"type": "NoSuchType"}]}]})");
    }
    // Puts the verb and the two folders first and appends the rest, so callers give only what
    // matters to their case. The data folder lies inside this temporary folder and vanishes with
    // it.
    std::vector<std::string> verb(const std::string& name, std::vector<std::string> more = {}) const {
        std::vector<std::string> args{name, "--assets", path().string(), "--data-dir",
                                      (path() / "data").string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
};

// Without names the whole build list is checked, and one faulty scene does not keep the sound one
// from being counted. A scene can be given by its build-list name or by a file path.
TEST(ProgramTest, CheckReportsEachSceneError) {
    AssetsFolder assets;
    expectRuns({
        {assets.verb("check"), 1, "check: 1 file(s) with errors\ncheck: 1 scene(s) OK", "Bad.json"},
        {assets.verb("check", {"Good"}), 0, "check: 1 scene(s) OK", ""},
        {assets.verb("check", {(assets.path() / "scenes/Bad.json").string()}), 1, "", "NoSuchType"},
        {assets.verb("check", {"Nope"}), 1, "",
         "Nope: no scene \"Nope\" in the build list; its scenes: Good, Bad"},
    });
}

TEST(ProgramTest, CheckReportsAnAssetFileASceneNamesButLacks) {
    AssetsFolder assets;
    assets.write("ui/here.png", "");
    // One sprite exists, one is missing from a child object, and one in a template climbs out with
    // "..". The empty here.png is enough, since the check asks whether the file is there and not
    // whether it is an image.
    const std::string hud = assets.write("scenes/Hud.json", R"({
        "objects": [{"name": "HUD", "components": [{"type": "UiImage", "fields": {"sprite": "ui/here.png"}}],
                     "children": [{"name": "Gone",
                                   "components": [{"type": "UiImage", "fields": {"sprite": "ui/gone.png"}}]}]}],
        "templates": [{"name": "Row", "components": [{"type": "UiImage", "fields": {"sprite": "../up.png"}}]}]})");
    ProgramRun run = runProgram(assets.verb("check", {hud}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(contains(run.out, "check: 1 file(s) with errors\ncheck: 0 scene(s) OK")) << run.out;
    const std::string gone = hud +
                             " /objects/0/children/0/components/0/fields/sprite: UiImage.sprite names "
                             "\"ui/gone.png\", but there is no file " +
                             (assets.path() / "ui/gone.png").string() + "\n";
    const std::string up = hud +
                           " /templates/0/components/0/fields/sprite: UiImage.sprite names \"../up.png\": "
                           "an asset path must be relative and stay inside the assets folder\n";
    // Compared whole, so the sprite that exists must not cause a line, and the objects' error has
    // to come before the templates'.
    EXPECT_EQ(run.err, gone + up);
}

TEST(ProgramTest, CheckReportsWhatPlayOrALoadWouldOnlyFindLater) {
    AssetsFolder assets(R"(["Good", "Gone"])");
    TempFolder elsewhere;
    std::filesystem::create_directories(assets.path() / "audio");
    // The link's own name lies inside the assets folder and only its target lies outside. The text
    // of the path gives nothing away, unlike the "../" clip below, so the link has to be followed
    // to be refused.
    std::filesystem::create_symlink(elsewhere.write("outside.wav", "RIFF"),
                                    assets.path() / "audio/linked.wav");
    const std::string clip = assets.write("scenes/Clip.json", R"({"objects": [
        {"name": "Up", "components": [{"type": "AudioSource", "fields": {"clip": "../../../../etc/passwd"}}]},
        {"name": "Linked", "components": [{"type": "AudioSource", "fields": {"clip": "audio/linked.wav"}}]}]})");
    // The number is 2^64 - 1, the largest a 64-bit unsigned integer holds, with all bits set; cut
    // down to a signed 32-bit integer it would turn into -1.
    const std::string task = assets.write("scenes/Task.json", R"({"objects": [
        {"name": "T", "components": [{"type": "Task", "fields": {"taskNumber": 18446744073709551615}}]}]})");
    const std::string project = (assets.path() / "project.json").string();
    expectRuns({
        // play stopped at a build-list scene without a file.
        {assets.verb("check", {"Good"}), 1, "check: 1 file(s) with errors\ncheck: 1 scene(s) OK",
         project + " /buildScenes/1: scene \"Gone\" has no file " +
             (assets.path() / "scenes/Gone.json").string()},
        {assets.verb("check", {clip}), 1, "",
         clip + " /objects/0/components/0/fields/clip: AudioSource.clip names "
                "\"../../../../etc/passwd\": an asset path must be relative"},
        {assets.verb("check", {clip}), 1, "",
         clip + " /objects/1/components/0/fields/clip: AudioSource.clip names \"audio/linked.wav\": the path "
                "leads out of the assets folder"},
        // Read as -1, the first task number, it passed.
        {assets.verb("check", {task}), 1, "",
         task +
             " /objects/0/components/0/fields/taskNumber: integer 18446744073709551615 does not fit 32 bits"},
        {assets.verb("check", {"/dev/zero"}), 1, "", "/dev/zero: is not a regular file"},
    });
}

TEST(ProgramTest, FilesAreReadOnlyFromInsideTheAssetsFolder) {
    AssetsFolder assets(R"(["Good", "Passwd"])");
    // The scene name looks ordinary and only the link leads outside. The target is a file found on
    // Unix-like systems, whose usual "root:" entry makes it easy to tell below whether any of its
    // text was printed.
    std::filesystem::create_symlink("/etc/passwd", assets.path() / "scenes/Passwd.json");
    ProgramRun run = runProgram(assets.verb("check"));
    EXPECT_EQ(run.exitCode, 1);
    const std::string refused = (assets.path() / "scenes/Passwd.json").string() +
                                ": the path leads out of the assets folder (through a symbolic link)";
    EXPECT_TRUE(contains(run.err, refused)) << run.err;
    EXPECT_FALSE(contains(run.err, "root:")) << "nothing of the file it leads to is shown: " << run.err;
    // Loading has to refuse the file just as checking does, and in the same words.
    ProgramRun play = runProgram(assets.verb("play", {"--headless", "--scene", "Passwd", "--frames", "1"}));
    EXPECT_EQ(play.exitCode, 1);
    EXPECT_TRUE(contains(play.err, refused)) << play.err;
}

TEST(ProgramTest, ControlBytesOfAFileReachTheTerminalEscaped) {
    AssetsFolder assets;
    const std::string scene = assets.write(
        "scenes/Odd.json", R"({"objects": [{"name": "A", "components": [{"type": "\u001b[2J"}]}]})");
    ProgramRun run = runProgram(assets.verb("check", {scene}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(contains(run.err, "/objects/0/components/0/type: unknown component type \"\\x1b[2J\""))
        << run.err;
    // A raw escape byte in the output would make the terminal carry out the sequence, here one
    // that clears the screen, instead of showing it.
    EXPECT_FALSE(contains(run.err, "\x1b")) << run.err;
}

TEST(ProgramTest, SimRefusesScenariosThatCouldNotEndOrAreNoFiles) {
    TempFolder dir;
    std::filesystem::create_directories(dir.path() / "folder.scn");
    // 1e308 and the 1e300 below are numbers a double can hold, so it is the upper limits, 1 for a
    // frame and 3600 for advance, that refuse them and not the reading of the number.
    auto frame = dir.write("frame.scn", "frames 1 1e308\n");
    auto advance = dir.write("advance.scn", "advance 1e300\n");
    auto sim = [&](const std::string& file) {
        return std::vector<std::string>{
            "sim", "--assets", QF_SOURCE_DIR "/assets", "--data-dir", (dir.path() / "data").string(), file};
    };
    // /dev/zero never comes to an end when read, so it has to be refused for its kind before any
    // reading starts.
    expectRuns({
        {sim(frame), 2, "", "frame.scn:1: the frame length must be at most 1, got 1e308"},
        {sim(advance), 2, "", "advance.scn:1: the time must be at most 3600, got 1e300"},
        {sim((dir.path() / "folder.scn").string()), 2, "",
         "folder.scn: cannot read the scenario file: is a folder, not a file"},
        {sim("/dev/zero"), 2, "", "/dev/zero: cannot read the scenario file: is not a regular file"},
    });
}

TEST(ProgramTest, PlayRefusesAWrongCommandLineBeforeAnythingLoads) {
    AssetsFolder assets;
    // The --key-at case runs without --headless and still has to be refused for the key's name;
    // its --quit-after puts an end to the run should the refusal not come.
    expectRuns({
        {assets.verb("play", {"--headless", "--scene", "Nope"}), 2, "",
         "play: --scene: no scene \"Nope\" in the build list; its scenes: Good, Bad\n"},
        {assets.verb("play", {"--key-at", "1", "Nokey", "0.5", "--quit-after", "60"}), 2, "",
         "play: --key-at: no key is named \"Nokey\""},
        {assets.verb("play", {"--headless", "--screenshot-at", "1", "a.png"}), 2, "",
         "need a window, and --headless runs without one"},
        {assets.verb("play", {"--headless", "--click-at", "1", "10", "10"}), 2, "", "need a window"},
    });
}

TEST(ProgramTest, PlayWithoutADisplaySaysHowToGetAWindow) {
    AssetsFolder assets;
    expectRuns(
        {
            {assets.verb("play", {"--quit-after", "60"}), 1, "", "there is no display to open a window on"},
            {assets.verb("play"), 1, "", "xvfb-run -a make play"},
            {assets.verb("play"), 1, "", "add --headless"},
            // A wrong command line is told before the missing display.
            {assets.verb("play", {"--scene", "Nope"}), 2, "", "no scene \"Nope\" in the build list"},
            {assets.verb("play", {"--headless", "--frames", "2"}), 0, "",
             "frame limit reached after 2 frame(s)"},
        },
        {.noDisplay = true});
}

// Without --scene the first entry of the build list, Good, is played. Half a second makes 30
// frames, as each headless frame advances the game by a sixtieth of a second. Scene Bad is run
// twice because a Case holds one expected part of the error output, and two are wanted.
TEST(ProgramTest, PlayRunsTheFirstSceneHeadless) {
    AssetsFolder assets;
    AssetsFolder empty("[]");
    expectRuns({
        {assets.verb("play", {"--headless", "--frames", "3"}), 0, "",
         "play: frame limit reached after 3 frame(s)"},
        {assets.verb("play", {"--headless", "--quit-after", "0.5"}), 0, "",
         "time limit reached after 30 frame(s)"},
        {assets.verb("play", {"--headless", "--scene", "Bad", "--frames", "1"}), 1, "",
         "play: cannot start: scene Bad did not load"},
        {assets.verb("play", {"--headless", "--scene", "Bad", "--frames", "1"}), 1, "", "NoSuchType"},
        {empty.verb("play", {"--headless", "--frames", "1"}), 1, "",
         "play: cannot start without the project settings"},
    });
}

TEST(ProgramTest, PlayWithoutLimitRunsUntilTerminated) {
    AssetsFolder assets;
    ProgramRun run =
        runProgram(assets.verb("play", {"--headless"}), [](pid_t pid, const std::string& errFile) {
            // Signal once the run has begun (a busy machine may take a while to start the program).
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            // Polls the error file for the line that announces the run. After 30 seconds it goes
            // on regardless, so the signal is sent in any case and runProgram does not wait for a
            // program that nothing will end.
            while (!contains(readFile(errFile), "play: running headless until") &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Gives the run a moment beyond its announcement, so that the signal meets it while
            // frames are being played.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            kill(pid, SIGTERM);
        });
    // 0 shows that the program caught the signal and left by its normal way out; ended by the
    // signal's default action, it would be reported as 128 + 15 = 143.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(contains(run.err, "play: stopped by a signal after ")) << run.err;
}

} // namespace
} // namespace qf
