// Starting the game on a script, watching its progression events and stopping it.
#include "tools/difficulty/AppRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tools/replay/PlayData.h"

extern char** environ;

namespace difficulty {

namespace {

namespace fs = std::filesystem;

constexpr auto POLL = std::chrono::milliseconds(3);

// The outcome the events written so far tell: the first completion or failure after the start.
Outcome ReadOutcome(const fs::path& events, const std::string& stageName) {
    // Until the game has created the file the stream fails to open, the loop is skipped and the
    // play counts as unfinished. Each call reads from the top, so a line caught half written is
    // read again on the next poll.
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        // The closing quote is part of the match, so a stage named "A1" does not pick up events of
        // "A10".
        if (line.find("\"name\":\"" + stageName + "\"") == std::string::npos) continue;
        if (line.find("\"status\":2") != std::string::npos) return Outcome::Cleared;
        if (line.find("\"status\":3") != std::string::npos) return Outcome::Failed;
    }
    return Outcome::Unfinished;
}

}  // namespace

Outcome RunScript(const AppRunSettings& settings, const replay::ReplayScript& script) {
    const replay::TemporaryDirectory dir("railwalk-difficulty");
    const fs::path data = dir.Path() / "data";
    // The game writes into this copy, so plays running at once leave the shared saves as they
    // were.
    fs::copy(settings.saves, data, fs::copy_options::recursive);
    const fs::path scriptFile = dir.Path() / "script.json";
    script.Write(scriptFile.string());

    const std::string seconds = std::to_string(settings.seconds);
    std::vector<std::string> argv = {settings.app, "--headless", "--data-dir", data.string(), "--input", scriptFile.string(),
                                     "--seconds", seconds};
    std::vector<char*> args;
    // These pointers lead into the strings of `argv`, which must stay unchanged until the spawn.
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn returns its error number directly.
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + settings.app);

    const fs::path events = data / "analytics.jsonl";
    Outcome outcome = Outcome::Unfinished;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        // Read after waitpid: once the process is known to have ended, this read sees its last
        // events. In the opposite order, an outcome written between the two calls would be lost.
        outcome = ReadOutcome(events, settings.stageName);
        if (done == pid) break;
        // The second, blocking waitpid reaps the killed process, so no zombie remains and nothing
        // writes to the directory while it is removed.
        if (outcome != Outcome::Unfinished) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(POLL);
    }
    return outcome;
}

}  // namespace difficulty
