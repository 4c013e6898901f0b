/*
 * Keeps the ImGui context alive as long as the Hud and brackets each frame's drawing. Events go in
 * through ProcessEvent, and WantsPointer and WantsKeyboard tell whether ImGui claims them. Widgets
 * can be submitted only between BeginFrame and EndFrame, which adds the inspector and the note
 * before it renders.
 */
#include "app/hud/Hud.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <filesystem>

#include "app/window/Window.h"
#include "audio/SettingsMenu.h"
#include "platform/scene/Scene.h"

namespace sunbed {

namespace {

// Texts are drawn from one large rasterised size, so big counters stay sharp.
constexpr float kFontPixels = 48.0f;
constexpr double kNoteSeconds = 4.0;
const char* const kFontFiles[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                  "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"};

ImFont* LoadFont() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->AddFontDefault();  // the HUD windows keep ImGui's own small font
    // The first file that exists wins; with neither, the default font added above is returned.
    for (const char* path : kFontFiles)
        if (std::filesystem::exists(path)) return io.Fonts->AddFontFromFileTTF(path, kFontPixels);
    return io.Fonts->Fonts[0];
}

}  // namespace

Hud::Hud(Window& window) : window_(window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini left in the working folder
    ImGui::StyleColorsDark();
    // The back ends and the font loading work on the current context, so it has to exist by now;
    // the destructor goes the other way round.
    ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.Context());
    ImGui_ImplOpenGL3_Init(window.GlslVersion());
    layer_.SetFont(LoadFont());
}

Hud::~Hud() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void Hud::ProcessEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

bool Hud::WantsPointer() const { return ImGui::GetIO().WantCaptureMouse; }
bool Hud::WantsKeyboard() const { return ImGui::GetIO().WantCaptureKeyboard; }

void Hud::BeginFrame() {
    // The back ends bring size, time and input up to date for NewFrame to read, so they go first.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    layer_.SetPixelScale(window_.PixelScale());
}

void Hud::EndFrame(Scene& scene) {
    if (inspectorOpen_) inspector_.Draw(scene, &inspectorOpen_);
    DrawNote();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Hud::ShowNote(std::string text) {
    // A new note replaces the one on show and gets its full 4 seconds.
    note_ = std::move(text);
    noteUntil_ = ImGui::GetTime() + kNoteSeconds;
}

void Hud::DrawNote() {
    if (note_.empty() || ImGui::GetTime() >= noteUntil_) return;
    const ImGuiIO& io = ImGui::GetIO();
    // The pivot puts the window's bottom middle at this point: (640, 704) on a 1280 by 720
    // display.
    ImGui::SetNextWindowPos({io.DisplaySize.x * 0.5f, io.DisplaySize.y - 16.0f}, ImGuiCond_Always, {0.5f, 1.0f});
    ImGui::SetNextWindowBgAlpha(0.75f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav;
    ImGui::Begin("##note", nullptr, flags);
    ImGui::TextUnformatted(note_.c_str());
    ImGui::End();
}

void Hud::ToggleSettings() {
    // Without a settings menu the key does nothing.
    if (SettingsMenu* menu = SettingsMenu::s.get()) menu->Toggle();
}

}  // namespace sunbed
