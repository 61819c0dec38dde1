#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/ResumeRecord.h"
#include "platform/scene/SceneSingleton.h"

/// The resume record in the preference store (the key "resume", beside the four saved keys and
/// written by the same save). A scene's instance takes the record once, when the level starts:
/// a valid record of this level and tuning file comes back as it was, anything else is set
/// aside with a warning and the level starts afresh. Payouts it holds are credited then, once.
/// It is taken at the instance's creation, before any first frame, so that everything that
/// shows the money at the start shows it with them.
class LevelResume : public SceneLocalSingleton<LevelResume> {
  public:
    static constexpr const char* resumeKey = "resume";

    /// The record this level starts from, or nothing for a fresh start.
    const std::optional<ResumeRecord>& Taken() const { return record_; }
    /// Drops the resume record, so that the next start of a level is a fresh one. For
    /// "Restart level" and for resetting progress; completing a level drops it too.
    static void Drop();
    /// Puts `record` in the store, to reach the disk with the store's next save. A record past
    /// `maxTextSize` is not kept (the preference file must stay readable): that level starts
    /// afresh, which the log says.
    static void Write(const ResumeRecord& record);

    /// The payouts in flight are about to land in the player record (the scene is going): the
    /// stored record stops holding them, so that they are not credited twice.
    static void SettlePayouts();

    /// Half of what the preference file may hold, the rest is the file's other keys' room.
    static constexpr size_t maxTextSize = size_t{512} * 1024;

    /// Of the tuning file the game plays with; a record made under another is set aside.
    inline static std::string tuningDigest;

  protected:
    void OnCreate() override;

  private:
    void Take();

    std::optional<ResumeRecord> record_;
};
