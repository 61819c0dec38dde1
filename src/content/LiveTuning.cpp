#include "content/LiveTuning.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>

#include <sys/stat.h>

#include "content/MainScene.h"
#include "content/TuningApply.h"
#include "content/TuningFileSave.h"
#include "content/TuningNotice.h"
#include "core/LevelResume.h"
#include "platform/core/RegularFile.h"
#include "platform/scene/Engine.h"

namespace {

constexpr double kLookInterval = 0.25;
constexpr int64_t kMaxFileSize = 1 << 20;

/// The keys whose value differs between two readings (a key only one of them has counts).
std::vector<std::string> ChangedKeys(const std::vector<TuningKey>& before,
                                     const std::vector<TuningKey>& after) {
    std::map<std::string, std::string> old;
    for (const TuningKey& key : before) {
        old[key.path] = key.text;
    }
    std::vector<std::string> changed;
    for (const TuningKey& key : after) {
        const auto found = old.find(key.path);
        if (found == old.end() || found->second != key.text) {
            changed.push_back(key.path);
        }
        if (found != old.end()) {
            old.erase(found);
        }
    }
    for (const auto& [path, text] : old) {
        changed.push_back(path);
    }
    return changed;
}

std::string Joined(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) {
        text += (text.empty() ? "" : ", ") + key;
    }
    return text;
}

}  // namespace

LiveTuning::LiveTuning(Engine& engine, std::string path, std::string text, ConfigResult first,
                       Clock clock)
    : engine_(&engine),
      path_(std::move(path)),
      text_(std::move(text)),
      config_(std::make_shared<const GameConfig>(std::move(*first.config))),
      keys_(std::move(first.keys)),
      builtKeys_(keys_),
      builtConfig_(config_),
      clock_(std::move(clock)) {
    engine.RegisterScene(kMainSceneName, [this](Scene& scene) { BuildScene(scene); });
}

double LiveTuning::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

ConfigResult LiveTuning::ReadFile(const std::string& path, std::string* text) {
    return ConfigReader::ReadFile(path, text);
}

void LiveTuning::BuildScene(Scene& scene) {
    pending_.clear();  // this build takes everything
    builtKeys_ = keys_;
    builtConfig_ = config_;
    BuildMainScene(scene, *config_);
    BuildTuningNotice(scene, *this);
}

void LiveTuning::Watch() {
    watching_ = true;
    seen_ = read_ = LookAtFile();
    nextLook_ = clock_() + kLookInterval;
}

LiveTuning::Look LiveTuning::LookAtFile() const {
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0) {
        return {};
    }
    Look look{true,
              static_cast<uint64_t>(info.st_dev),
              static_cast<uint64_t>(info.st_ino),
              static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
              static_cast<int64_t>(info.st_size),
              0};
    // A file system with coarse times misses a rewrite of the same size within its tick: the
    // text itself tells (a tuning file is small; four reads a second cost nothing).
    if (S_ISREG(info.st_mode) && info.st_size <= kMaxFileSize) {
        const RegularFile::Result file = RegularFile::Read(path_, kMaxFileSize);
        look.content = std::hash<std::string>{}(file.contents);
    }
    return look;
}

void LiveTuning::BeforeLogic(float /*deltaTime*/) {
    if (watching_) {
        Poll(clock_());
    }
}

void LiveTuning::Poll(double now) {
    if (!watching_ || now < nextLook_) {
        return;
    }
    nextLook_ = now + kLookInterval;
    const Look look = LookAtFile();
    if (!(look == seen_)) {
        seen_ = look;  // still being written, perhaps: read it once it stands still
        return;
    }
    if (!(look == read_)) {
        read_ = look;
        ReadChangedFile();
    }
}

void LiveTuning::ReadChangedFile() {
    std::string text;
    ConfigResult read = ReadFile(path_, &text);
    if (read.config && text == text_ && faults_.empty()) {
        return;  // our own save coming back, or a write of the same text
    }
    if (!read.config) {
        faults_ = read.errors;
        engine_->GetLog().Warning("tuning file " + path_ +
                                  " has faults; the game keeps its running tuning:");
        for (const std::string& fault : faults_) {
            engine_->GetLog().Warning(fault);
        }
        return;
    }
    if (unsaved_) {
        engine_->GetLog().Warning("tuning file " + path_ +
                                  " changed on disk: the overlay's unsaved edits are replaced");
    }
    unsaved_ = false;
    Offer(text, path_);
}

bool LiveTuning::Offer(const std::string& text, const std::string& origin) {
    ConfigResult read = ConfigReader::ReadText(text, path_);
    if (!read.config) {
        faults_ = read.errors;
        engine_->GetLog().Warning("tuning from " + origin +
                                  " has faults; the game keeps its running tuning:");
        for (const std::string& fault : faults_) {
            engine_->GetLog().Warning(fault);
        }
        return false;
    }
    Take(std::move(read), text, "tuning reloaded from " + origin);
    return true;
}

void LiveTuning::Take(ConfigResult read, const std::string& text, std::string line) {
    const std::vector<std::string> changed = ChangedKeys(keys_, read.keys);
    std::vector<std::string> now;
    std::vector<std::string> later;
    for (const std::string& key : changed) {
        (AppliedAtOnce(key) ? now : later).push_back(key);
    }
    config_ = std::make_shared<const GameConfig>(std::move(*read.config));
    keys_ = std::move(read.keys);
    text_ = text;
    faults_.clear();
    ++generation_;
    if (!now.empty()) {
        ApplyTuningNow(engine_->GetScene(), *config_, *builtConfig_);
    }
    // What the level was built with decides what still waits: a value put back waits no more.
    pending_.clear();
    for (const std::string& key : ChangedKeys(builtKeys_, keys_)) {
        if (!AppliedAtOnce(key)) {
            pending_.push_back(key);
        }
    }
    if (changed.empty()) {
        line += " (no value changed)";
    }
    if (!now.empty()) {
        line += "; applied now: " + Joined(now);
    }
    if (!later.empty()) {
        line += "; from the next level: " + Joined(later);
    }
    engine_->GetLog().Info(line);
}

std::vector<std::string> LiveTuning::Edit(const std::vector<TuningEdit>& edits) {
    TuningWriteResult written = TuningWriter::Apply(text_, edits, path_);
    if (!written.text) {
        return written.errors;
    }
    ConfigResult read = ConfigReader::ReadText(*written.text, path_);
    if (!read.config) {
        return read.errors;  // shown beside the edit; the running tuning stays
    }
    Take(std::move(read), *written.text, "tuning edited in the overlay");
    unsaved_ = true;
    return {};
}

std::string LiveTuning::Save() {
    std::string fault = SaveTuningFile(path_, text_);
    if (fault.empty()) {
        unsaved_ = false;
        engine_->GetLog().Info("tuning saved to " + path_);
    } else {
        engine_->GetLog().Error(fault);
    }
    return fault;
}

void LiveTuning::RestartLevel() {
    engine_->GetLog().Info("restarting the level with the tuning of " + path_);
    // The level starts afresh: what was saved of it belongs to the tuning it was played with.
    LevelResume::Drop();
    engine_->LoadScene(kMainSceneName);
}
