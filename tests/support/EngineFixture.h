/*
 * Sets up an engine for a test and logs what its components go through. The fixture hands the
 * engine recording services and keeps plain pointers to them for later checks. Recorders given the
 * same journal append to one list as frames are stepped, so the order of calls across components
 * can be compared.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/services/Haptics.h"

/// A fresh engine with in-memory services, stepped by exact frame times.
class EngineFixture : public ::testing::Test {
  protected:
    EngineFixture() : engine(MakeSettings()) {
        auto recordingAnalytics = std::make_unique<RecordingAnalytics>();
        // Taken before the move below, which leaves the unique_ptr null.
        analytics = recordingAnalytics.get();
        engine.SetAnalytics(std::move(recordingAnalytics));
        auto recordingHaptics = std::make_unique<RecordingHaptics>();
        haptics = recordingHaptics.get();
        engine.SetHaptics(std::move(recordingHaptics));
    }

    // Static because it runs in the initializer list, before the engine member exists.
    static EngineSettings MakeSettings() {
        EngineSettings settings;
        settings.seed = 1234;
        settings.echoLevel = LogLevel::Error;
        return settings;
    }

    // Step(3, 0.5f) makes three engine steps of 0.5 each, not one of 1.5.
    void Step(int frames = 1, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(dt);
        }
    }

    Scene& scene() { return engine.GetScene(); }

    /// Where Recorders write; declared before the engine so that it outlives the scene.
    std::vector<std::string> journal;
    Engine engine;
    // Not owned here, so never delete it.
    RecordingAnalytics* analytics = nullptr;
    RecordingHaptics* haptics = nullptr;
};

/// A component that writes every lifecycle call into a shared journal as "<name>.<Call>".
class Recorder : public Component {
  public:
    // Keeps the journal's address, so the vector must outlive this component.
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(&journal), name_(std::move(name)) {}

    int frames = 0;

  protected:
    void OnCreate() override { Note("Create"); }
    void OnActivate() override { Note("Activate"); }
    void OnDeactivate() override { Note("Deactivate"); }
    void OnFirstFrame() override { Note("FirstFrame"); }
    void OnFrame(float) override {
        ++frames;
        Note("Frame");
    }
    void OnPause(bool paused) override { Note(paused ? "Pause" : "Unpause"); }
    void OnQuit() override { Note("Quit"); }
    void OnDestroy() override { Note("Destroy"); }

  private:
    // A Recorder named "a" logs its creation as "a.Create".
    void Note(const char* what) { journal_->push_back(name_ + "." + what); }
    std::vector<std::string>* journal_;
    std::string name_;
};
