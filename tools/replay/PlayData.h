// PlayData: a data directory of its own for a tool's plays, and the progress a stage's replay
// starts from, written by the game's own save code: the stages before it cleared with three
// hearts, it current, and both tutorial groups closed, so the play goes straight to the intro.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace replay {

// A new, empty temporary directory named <prefix>-XXXXXX, removed with everything in it when
// this goes.
class TemporaryDirectory {
public:
    explicit TemporaryDirectory(const std::string& prefix);
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

class PlayDataDirectory {
public:
    // A new temporary directory, which the game's save files go to while this lives.
    PlayDataDirectory();
    ~PlayDataDirectory();  // removes it and gives the save files their default place back
    PlayDataDirectory(const PlayDataDirectory&) = delete;
    PlayDataDirectory& operator=(const PlayDataDirectory&) = delete;

    const std::filesystem::path& Path() const { return directory.Path(); }

private:
    TemporaryDirectory directory;
};

// Writes the progress of a player about to play `stage` into the current save directory: the
// stages 1 to stage-1 cleared with three hearts, `stage` current, the tutorial groups closed.
void WriteProgressBefore(int stage, const std::vector<std::string>& closedTutorials = {"how_to_play_1", "how_to_play_2"});

}  // namespace replay
