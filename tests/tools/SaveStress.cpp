// The game's save path under stress, for scripts/killtest: it takes the data folder as the game
// does, then saves a new player record as fast as it can, the way a pause saves it, until it is
// killed. Every record is consistent in itself, the resume record beside it included, so a
// torn or mixed file shows.
//
//   save_stress run DIR     saves records n+1, n+2, ... (n: the stored one), printing
//                           "saving K" before and "saved K" after each save
//   save_stress check DIR   prints the stored record's K, "none" without a file, or "torn"
#include <cstdio>
#include <string>

#include <unistd.h>

#include "core/LevelResume.h"
#include "core/PlayerDataManager.h"
#include "platform/scene/Engine.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/PreferenceStore.h"

namespace {

constexpr const char* kCheckKey = "check";

/// Text that only record k holds, long enough that a torn write cannot pass for a whole one.
std::string CheckText(int32_t k) {
    std::string text;
    while (text.size() < 4000) {
        text += std::to_string(k) + ":";
    }
    return text;
}

/// The resume record that goes with record k: whole only if its every field says k.
ResumeRecord ResumeFor(int32_t k) {
    ResumeRecord resume;
    resume.level = k % 1000000;
    resume.digest = std::to_string(k);
    const int32_t hpLeft = k % 1000 + 1;
    resume.totalProgress = 1000;
    resume.createdHp = resume.totalProgress + hpLeft;
    resume.ring = {SlapperType::Hand};
    resume.slots = {ResumeSlot{{{HeadType::B, hpLeft}}, hpLeft}};
    return resume;
}

void Say(const std::string& line) {
    const std::string out = line + "\n";
    (void)!::write(STDOUT_FILENO, out.data(), out.size());  // unbuffered: a kill loses nothing
}

bool Consistent(const PlayerData& r, PreferenceStore& store) {
    const int32_t k = r.levelNumber;
    std::string error;
    const std::optional<ResumeRecord> resume =
        ResumeRecord::FromText(store.GetString(LevelResume::resumeKey), error);
    return r.money == static_cast<float>(k) * 0.5f && r.incomeRateLevel == k % 1000 &&
           r.soundOn == k % 2 && store.GetString(kCheckKey) == CheckText(k) && resume &&
           *resume == ResumeFor(k);
}

int Check(const std::filesystem::path& dir) {
    Log log;
    log.SetEchoLevel(LogLevel::Error);
    const std::filesystem::path file = dir / "preferences.txt";
    if (!std::filesystem::exists(file)) {
        Say("none");
        return 0;
    }
    PreferenceStore store(log, file);
    PlayerData r;
    r.levelNumber = store.GetInt("levelNumber", -1);
    r.money = store.GetFloat("money", -1.0f);
    r.incomeRateLevel = store.GetInt("incomeRateLevel", -1);
    r.soundOn = store.GetInt("soundOn", -1);
    Say(store.SetAside().empty() && Consistent(r, store) ? std::to_string(r.levelNumber) : "torn");
    return 0;
}

int Run(const std::filesystem::path& dir) {
    std::string error;
    const auto lock = DataFolderLock::Take(dir, &error);
    if (lock == nullptr) {
        std::fprintf(stderr, "save_stress: cannot use the data folder %s: %s\n", dir.c_str(),
                     error.c_str());
        return 2;
    }
    EngineSettings settings;
    settings.dataDir = dir;
    settings.echoLevel = LogLevel::Error;
    Engine engine(settings);
    PlayerData& record = *PlayerDataManager::PlayerData();
    if (engine.Store().HasKey("levelNumber") && !Consistent(record, engine.Store())) {
        Say("torn at start");
        return 3;
    }
    for (int32_t k = record.levelNumber + 1;; ++k) {
        record.levelNumber = k;
        record.money = static_cast<float>(k) * 0.5f;
        record.incomeRateLevel = k % 1000;
        record.soundOn = k % 2;
        engine.Store().SetString(kCheckKey, CheckText(k));
        LevelResume::Write(ResumeFor(k));
        Say("saving " + std::to_string(k));
        engine.NotifyPause(true);  // what a pause writes, and how
        engine.NotifyPause(false);
        // Nothing left to write once the pause's save went through.
        if (engine.Store().Save()) {
            Say("saved " + std::to_string(k));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode == "run") {
        return Run(argv[2]);
    }
    if (mode == "check") {
        return Check(argv[2]);
    }
    std::fprintf(stderr, "usage: save_stress run|check DIR\n");
    return 2;
}
