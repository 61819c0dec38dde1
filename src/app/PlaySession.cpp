#include "app/PlaySession.h"

#include "app/AutoPlayer.h"
#include "app/InputRecorder.h"
#include "app/InputReplay.h"
#include "platform/scene/Engine.h"
#include "platform/services/JsonLinesTrace.h"
#include "platform/store/PreferenceStore.h"

std::unique_ptr<InputReplay> PlaySession::LoadReplay(const AppOptions& options,
                                                     std::string* error) {
    if (options.replay.empty()) {
        // Null is also the failure result, so the caller has to look at `error` to tell the two
        // apart.
        return nullptr;
    }
    return InputReplay::Load(options.replay, error);
}

std::unique_ptr<PlaySession> PlaySession::Start(Engine& engine, const AppOptions& options,
                                                std::unique_ptr<InputReplay> replay,
                                                std::string* error) {
    std::unique_ptr<PlaySession> session(new PlaySession(engine));
    if (!options.trace.empty()) {
        auto trace = JsonLinesTrace::Open(options.trace, error);
        if (!trace) {
            return nullptr;
        }
        session->trace_ = trace.get();
        engine.SetTrace(std::move(trace));
    }
    if (replay) {
        std::string fault;
        if (!engine.Store().Parse(replay->Preferences(), fault)) {
            *error = "the recording's saved progress cannot be read: " + fault;
            return nullptr;
        }
        engine.SetScreenSize(replay->Width(), replay->Height());
        session->replay_ = std::move(replay);
        return session;
    }
    if (!options.record.empty()) {
        session->recorder_ = InputRecorder::Open(options.record, engine, error);
        if (!session->recorder_) {
            return nullptr;
        }
    }
    if (options.autoplay) {
        session->bot_ = std::make_unique<AutoPlayer>(engine.Settings().seed);
    }
    return session;
}

PlaySession::PlaySession(Engine& engine) : engine_(&engine) {}

PlaySession::~PlaySession() = default;

bool PlaySession::Step(float deltaTime) {
    bool more = true;
    if (replay_) {
        more = replay_->Step(*engine_);
    } else {
        if (bot_) {
            bot_->BeforeFrame(*engine_, deltaTime);
        }
        if (recorder_) {
            recorder_->Step(*engine_, deltaTime);
        } else {
            engine_->Step(deltaTime);
        }
    }
    // Every frame: a run killed at any moment leaves the trace up to its last whole frame.
    if (trace_ != nullptr) {
        (void)trace_->Flush();
    }
    ReportWriteFaults();
    return more;
}

void PlaySession::ReportWriteFaults() {
    if (trace_ != nullptr && !traceFaultLogged_ && !trace_->Fault().empty()) {
        traceFaultLogged_ = true;
        engine_->GetLog().Error("cannot write the trace " + trace_->Path().string() + ": " + trace_->Fault() +
                                "; the game goes on without it");
    }
    if (recorder_ && !recordingFaultLogged_ && !recorder_->File().Fault().empty()) {
        recordingFaultLogged_ = true;
        engine_->GetLog().Error("cannot write the recording " + recorder_->File().Path().string() +
                                ": " + recorder_->File().Fault() + "; the game goes on without it");
    }
}

bool PlaySession::Finish(std::string* fault) {
    std::string faults;
    if (trace_ != nullptr && !trace_->Flush()) {
        faults = "cannot write the trace " + trace_->Path().string() + ": " + trace_->Fault();
    }
    if (recorder_ && !recorder_->File().Close()) {
        faults += (faults.empty() ? "" : "; ") + std::string("cannot write the recording ") +
                  recorder_->File().Path().string() + ": " + recorder_->File().Fault();
    }
    ReportWriteFaults();
    *fault = faults;
    return faults.empty();
}
