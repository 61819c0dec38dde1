#include "platform/desktop/ToolOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include "platform/desktop/Window.h"

namespace {

ImGuiContext* Context(void* context) { return static_cast<ImGuiContext*>(context); }

ImVec4 ToImGui(Color c) { return {c.r, c.g, c.b, c.a}; }

/// True once an edit of the last widget is finished; `changed` says the value moved.
bool Finished(bool changed) {
    // A slider reports a change every frame it is dragged: apply once, on letting go. A press
    // that lands and lets go at once is one finished edit too.
    return ImGui::IsItemDeactivatedAfterEdit() || (changed && !ImGui::IsItemActive());
}

}  // namespace

std::unique_ptr<ToolOverlay> ToolOverlay::Create(Window& window, std::string* error) {
    std::unique_ptr<ToolOverlay> overlay(new ToolOverlay());
    overlay->window_ = &window;
    IMGUI_CHECKVERSION();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* context = ImGui::CreateContext();
    overlay->context_ = context;
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no layout file beside the game
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.GlContext())) {
        *error = "the overlay cannot use the window";
        ImGui::DestroyContext(context);
        overlay->context_ = nullptr;
        ImGui::SetCurrentContext(previous);
        return nullptr;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        *error = "the overlay cannot draw with this OpenGL context";
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(context);
        overlay->context_ = nullptr;
        ImGui::SetCurrentContext(previous);
        return nullptr;
    }
    return overlay;
}

ToolOverlay::~ToolOverlay() {
    if (context_ == nullptr) {
        return;
    }
    ImGui::SetCurrentContext(Context(context_));
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(Context(context_));
}

bool ToolOverlay::OverPanel(float x, float y) const {
    for (const OverlayRect& panel : panels_) {
        if (panel.Contains(x, y)) {
            return true;
        }
    }
    return false;
}

bool ToolOverlay::TakeEvent(const SDL_Event& e) {
    ImGui::SetCurrentContext(Context(context_));
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1) {
        if (e.key.repeat == 0) {
            visible_ = !visible_;
            pressHeld_ = false;
            if (!visible_) {
                panels_.clear();  // no frame will be drawn to forget them
                places_.clear();
            }
        }
        return true;
    }
    if (!visible_) {
        return false;
    }
    ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEMOTION:
            pointer_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            hasPointer_ = true;
            return false;
        case SDL_WINDOWEVENT:
            hasPointer_ = hasPointer_ && e.window.event != SDL_WINDOWEVENT_LEAVE;
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            pointer_ = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            hasPointer_ = true;
            if (e.button.button == SDL_BUTTON_LEFT) {
                leftDown_ = e.type == SDL_MOUSEBUTTONDOWN;
                leftPressed_ = leftPressed_ || leftDown_;
            }
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                pressHeld_ = OverPanel(pointer_.x, pointer_.y);
                return pressHeld_;
            }
            const bool ours = pressHeld_;
            pressHeld_ = false;
            return ours;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            int width = 1;
            int height = 1;
            SDL_GetWindowSize(window_->Handle(), &width, &height);
            return OverPanel(e.tfinger.x * static_cast<float>(width),
                             e.tfinger.y * static_cast<float>(height));
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse;
        default:
            return false;
    }
}

void ToolOverlay::BeginFrame() {
    ImGui::SetCurrentContext(Context(context_));
    thisFrame_.clear();
    placesThisFrame_.clear();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The pointer as the window's events gave it: the backend polls the system's pointer, which
    // some video drivers (offscreen, some compositors) never report.
    if (hasPointer_) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = {pointer_.x, pointer_.y};
        io.MouseDown[0] = leftDown_ || leftPressed_;  // a click within one frame still counts
    }
    leftPressed_ = false;
    ImGui::NewFrame();
}

void ToolOverlay::EndFrame() {
    ImGui::SetCurrentContext(Context(context_));
    ImGui::Render();
    if (visible_) {
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }
    panels_ = thisFrame_;
    places_ = placesThisFrame_;
}

bool ToolOverlay::BeginPanel(const std::string& title, float width, float height) {
    ImGui::SetNextWindowPos({8.0f, 8.0f}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({width, height}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.92f);
    const bool open = visible_ && ImGui::Begin(title.c_str());
    if (visible_) {
        // The widgets take what the labels beside them leave.
        ImGui::PushItemWidth(-ImGui::GetFontSize() * 16.0f);
        const ImVec2 at = ImGui::GetWindowPos();
        const ImVec2 size = ImGui::GetWindowSize();
        thisFrame_.push_back({at.x, at.y, size.x, size.y});
    }
    return open;
}

void ToolOverlay::EndPanel() {
    if (visible_) {
        ImGui::PopItemWidth();
        ImGui::End();
    }
}

bool ToolOverlay::Section(const std::string& title, bool openAtFirst) {
    return ImGui::CollapsingHeader(title.c_str(), openAtFirst ? ImGuiTreeNodeFlags_DefaultOpen : 0);
}

void ToolOverlay::Label(const std::string& text) { ImGui::TextWrapped("%s", text.c_str()); }

void ToolOverlay::Label(const std::string& text, Color color) {
    ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(color));
    ImGui::TextWrapped("%s", text.c_str());
    ImGui::PopStyleColor();
}

void ToolOverlay::Separator() { ImGui::Separator(); }
void ToolOverlay::SameLine() { ImGui::SameLine(); }

void ToolOverlay::Remember(const std::string& label) {
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    placesThisFrame_[label] = {min.x, min.y, max.x - min.x, max.y - min.y};
}

bool ToolOverlay::Button(const std::string& label) {
    const bool pressed = ImGui::Button(label.c_str());
    Remember(label);
    return pressed;
}

bool ToolOverlay::SliderFloat(const std::string& label, float* value, float min, float max,
                              bool logarithmic) {
    const bool changed = ImGui::SliderFloat(label.c_str(), value, min, max, "%.4g",
                                            logarithmic ? ImGuiSliderFlags_Logarithmic : 0);
    Remember(label);
    return Finished(changed);
}

bool ToolOverlay::SliderInt(const std::string& label, int* value, int min, int max) {
    const bool changed = ImGui::SliderInt(label.c_str(), value, min, max);
    Remember(label);
    return Finished(changed);
}

bool ToolOverlay::InputInt(const std::string& label, int* value) {
    const bool changed = ImGui::InputInt(label.c_str(), value);
    Remember(label);
    // The step buttons change it at once; typing is finished with Enter or by leaving.
    return changed && !ImGui::IsItemActive() ? true : ImGui::IsItemDeactivatedAfterEdit();
}

bool ToolOverlay::SliderVector(const std::string& label, Vector3* value, float min, float max) {
    float xyz[3] = {value->x, value->y, value->z};
    const bool changed = ImGui::SliderFloat3(label.c_str(), xyz, min, max, "%.3g");
    *value = {xyz[0], xyz[1], xyz[2]};
    Remember(label);
    return Finished(changed);
}

bool ToolOverlay::SliderSize(const std::string& label, Vector2* value, float min, float max) {
    float xy[2] = {value->x, value->y};
    const bool changed = ImGui::SliderFloat2(label.c_str(), xy, min, max, "%.4g");
    *value = {xy[0], xy[1]};
    Remember(label);
    return Finished(changed);
}

bool ToolOverlay::ColorEdit(const std::string& label, Color* value) {
    float rgba[4] = {value->r, value->g, value->b, value->a};
    const bool changed =
        ImGui::ColorEdit4(label.c_str(), rgba, ImGuiColorEditFlags_AlphaPreviewHalf);
    *value = {rgba[0], rgba[1], rgba[2], rgba[3]};
    Remember(label);
    return Finished(changed);
}

bool ToolOverlay::Choice(const std::string& label, int* index,
                         const std::vector<std::string>& names) {
    bool changed = false;
    const char* shown =
        *index >= 0 && static_cast<size_t>(*index) < names.size() ? names[*index].c_str() : "";
    if (ImGui::BeginCombo(label.c_str(), shown)) {
        for (size_t i = 0; i < names.size(); ++i) {
            if (ImGui::Selectable(names[i].c_str(), static_cast<int>(i) == *index)) {
                changed = static_cast<int>(i) != *index;
                *index = static_cast<int>(i);
            }
        }
        ImGui::EndCombo();
    }
    Remember(label);
    return changed;
}

bool ToolOverlay::InputText(const std::string& label, std::string* text) {
    const bool entered =
        ImGui::InputText(label.c_str(), text, ImGuiInputTextFlags_EnterReturnsTrue);
    Remember(label);
    return entered || ImGui::IsItemDeactivatedAfterEdit();
}

void ToolOverlay::Tooltip(const std::string& text) {
    if (!text.empty() && ImGui::IsItemHovered()) {
        ImGui::BeginTooltip();
        ImGui::PushTextWrapPos(ImGui::GetFontSize() * 30.0f);
        ImGui::TextUnformatted(text.c_str());
        ImGui::PopTextWrapPos();
        ImGui::EndTooltip();
    }
}

const OverlayRect* ToolOverlay::Place(const std::string& label) const {
    const auto found = places_.find(label);
    return found != places_.end() ? &found->second : nullptr;
}
