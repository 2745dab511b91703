#include "platform/render/imgui_layer.h"

#include "platform/render/frame_fingerprint.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/render/gl.h"
#include "platform/window/window.h"

namespace platform {

namespace {

constexpr const char* kReadableFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The sizes loaded up front; draw lists scale the nearest one, so a few cover every use.
constexpr float kFontSizes[] = {14, 18, 24, 32, 48, 64};

}  // namespace

std::unique_ptr<ImGuiLayer> ImGuiLayer::create(Window& window, std::string& error) {
    std::unique_ptr<ImGuiLayer> layer(new ImGuiLayer());
    // A failed init destroys the half-built layer here; the destructor reads the backend flags and
    // window_ to undo just the steps that were reached.
    if (!layer->init(window, error))
        return nullptr;
    return layer;
}

bool ImGuiLayer::init(Window& window, std::string& error) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    loadFonts();
    sdlBackend_ = ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
    if (!sdlBackend_) {
        error = "the interface could not attach to the window (SDL2 backend)";
        return false;
    }
#ifdef __EMSCRIPTEN__
    glBackend_ = ImGui_ImplOpenGL3_Init("#version 300 es");
#else
    glBackend_ = ImGui_ImplOpenGL3_Init("#version 330 core");
#endif
    if (!glBackend_) {
        error = "the interface could not start its OpenGL 3 renderer";
        return false;
    }
    if (!drawer_.init(error))
        return false;
    window_ = &window;
    window.setRawEventListener([](const SDL_Event& e) { ImGui_ImplSDL2_ProcessEvent(&e); });
    return true;
}

ImGuiLayer::~ImGuiLayer() {
    if (!context_)
        return;
    if (window_)
        window_->setRawEventListener(nullptr);
    // The backends shut down through the current ImGui context, so it is selected first and
    // destroyed last. drawer_ is destroyed after this body and deletes GL objects too, so the GL
    // context must still be current then.
    ImGui::SetCurrentContext(context_);
    if (inFrame_)
        ImGui::EndFrame();
    for (unsigned t : textures_)
        glDeleteTextures(1, &t);
    if (glBackend_)
        ImGui_ImplOpenGL3_Shutdown();
    if (sdlBackend_)
        ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

ImFont* ImGuiLayer::addFont(float pixels) {
    ImGuiIO& io = ImGui::GetIO();
    ImFont* f = nullptr;
    if (readable_) {
        f = io.Fonts->AddFontFromFileTTF(fontPath_.c_str(), pixels);
    } else {
        ImFontConfig config;
        config.SizePixels = pixels;
        f = io.Fonts->AddFontDefault(&config);
    }
    if (f)
        fonts_.push_back({pixels, f});
    return f;
}

// Rebuilds the atlas from nothing, so ImFont pointers handed out earlier by font() are dead after
// this call.
void ImGuiLayer::loadFonts() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    fonts_.clear();
    readable_ = std::filesystem::exists(kReadableFont);
    fontPath_ = kReadableFont;
    if (!readable_) {
        log::warning(std::string("the interface font ") + kReadableFont +
                     " is missing; text uses ImGui's small built-in font. Install the Debian "
                     "package fonts-dejavu-core for readable text");
    }
    std::vector<float> sizes(std::begin(kFontSizes), std::end(kFontSizes));
    sizes.insert(sizes.end(), wantedSizes_.begin(), wantedSizes_.end());
    std::sort(sizes.begin(), sizes.end());
    // unique() drops equal neighbours only, hence the sort before it.
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    // 18 px is the default text size, so it goes first.
    std::stable_partition(sizes.begin(), sizes.end(), [](float s) { return s == 18; });
    for (float s : sizes) {
        // If the file exists but cannot be read, this size and the ones after it fall back to the
        // built-in font.
        if (!addFont(s) && readable_) {
            log::warning(std::string("could not read the interface font ") + kReadableFont +
                         "; text uses ImGui's built-in font");
            readable_ = false;
            addFont(s);
        }
    }
    io.Fonts->Build();
}

ImFont* ImGuiLayer::font(float pixels) {
    ImFont* best = nullptr;
    float bestError = 1e9f;
    // Enlarging costs three times as much as shrinking: for 20 px, 24 costs 4 and 18 costs 6, so
    // 24 wins; for 19 px, 18 costs 3 and 24 costs 5, so 18 wins.
    for (const SizedFont& f : fonts_) {
        // Scaling down stays crisp, scaling up blurs: prefer the loaded size just above.
        float err = f.pixels >= pixels ? f.pixels - pixels : (pixels - f.pixels) * 3;
        if (err < bestError) {
            bestError = err;
            best = f.font;
        }
    }
    // A miss above a quarter of the size queues the rounded size. With the sizes loaded up front,
    // 40 px takes 48 at a cost of 8, under its limit of 10, while 100 px takes 64 at a cost of 108
    // and is queued. The caller still gets the best present font now.
    if (bestError > pixels * 0.25f && pixels >= 6 && pixels <= 256 &&
        std::find(wantedSizes_.begin(), wantedSizes_.end(), std::round(pixels)) ==
            wantedSizes_.end()) {
        wantedSizes_.push_back(std::round(pixels));
    }
    return best;
}

void ImGuiLayer::beginFrame() {
    if (inFrame_)
        return;
    ImGui::SetCurrentContext(context_);
    if (!wantedSizes_.empty() &&
        std::any_of(wantedSizes_.begin(), wantedSizes_.end(), [&](float s) {
            return std::none_of(fonts_.begin(), fonts_.end(),
                                [&](const SizedFont& f) { return f.pixels == s; });
        })) {
        // Rebuilding invalidates the old font pointers, which is why it waits for a frame.
        loadFonts();
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
        ++textureChanges_;
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    useDrawablePixels();
    ImGui::NewFrame();
    inFrame_ = true;
}

// The interface lays out in the drawable's pixels, as the game's screen is. A window of high
// density (a browser page on a phone) has fewer points than pixels: SDL's back end measures
// it in points, so its size and the pointer are turned into pixels.
void ImGuiLayer::useDrawablePixels() {
    ImGuiIO& io = ImGui::GetIO();
    const ImVec2 scale = io.DisplayFramebufferScale;
    if (scale.x == 1 && scale.y == 1)
        return;
    io.DisplaySize = ImVec2(io.DisplaySize.x * scale.x, io.DisplaySize.y * scale.y);
    io.DisplayFramebufferScale = ImVec2(1, 1);
    if (io.MousePos.x != -FLT_MAX)
        io.MousePos = ImVec2(io.MousePos.x * scale.x, io.MousePos.y * scale.y);
}

void ImGuiLayer::endFrame() {
    uploadFrame();
    drawFrame();
}

void ImGuiLayer::uploadFrame() {
    if (!inFrame_)
        return;
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
    const ImDrawData& data = *ImGui::GetDrawData();
    FrameFingerprint f;
    f.add(textureChanges_);
    f.add(data.DisplayPos.x);
    f.add(data.DisplayPos.y);
    f.add(data.DisplaySize.x);
    f.add(data.DisplaySize.y);
    f.add(data.FramebufferScale.x);
    f.add(data.FramebufferScale.y);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        f.add(list.VtxBuffer.Size);
        for (const ImDrawVert& v : list.VtxBuffer) {
            f.add(v.pos.x);
            f.add(v.pos.y);
            f.add(v.uv.x);
            f.add(v.uv.y);
            f.add(v.col);
        }
        f.addBytes(list.IdxBuffer.Data,
                   static_cast<size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            for (float v : {cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w})
                f.add(v);
            f.add(reinterpret_cast<std::uintptr_t>(cmd.GetTexID()));
            f.add(cmd.VtxOffset);
            f.add(cmd.IdxOffset);
            f.add(cmd.ElemCount);
            f.add(cmd.UserCallback != nullptr);
        }
    }
    fingerprint_ = f.value();
    drawer_.upload(data);
    inFrame_ = false;
    uploaded_ = true;
}

void ImGuiLayer::drawFrame() {
    if (!uploaded_)
        return;
    ImGui::SetCurrentContext(context_);
    // The draw data lasts until the next ImGui::NewFrame(), so this has to run before the
    // following beginFrame().
    drawer_.draw(*ImGui::GetDrawData());
    uploaded_ = false;
}

ImDrawList* ImGuiLayer::backgroundDrawList() const {
    return inFrame_ ? ImGui::GetBackgroundDrawList() : nullptr;
}

ImDrawList* ImGuiLayer::foregroundDrawList() const {
    return inFrame_ ? ImGui::GetForegroundDrawList() : nullptr;
}

ImTextureID ImGuiLayer::uploadTexture(const PixelImage& image) {
    if (image.empty())
        return ImTextureID{};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    textures_.push_back(texture);
    ++textureChanges_;
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture));
}

ImTextureID ImGuiLayer::loadTexture(const std::string& path, std::string& error) {
    PixelImage image;
    if (!loadImageFile(path, image, error))
        return ImTextureID{};
    return uploadTexture(image);
}

void ImGuiLayer::releaseTexture(ImTextureID texture) {
    GLuint id = static_cast<GLuint>(reinterpret_cast<intptr_t>(texture));
    auto it = std::find(textures_.begin(), textures_.end(), id);
    if (it == textures_.end())
        return;
    glDeleteTextures(1, &id);
    textures_.erase(it);
    ++textureChanges_;
}

bool ImGuiLayer::wantsMouse() const {
    return context_ && ImGui::GetIO().WantCaptureMouse;
}
bool ImGuiLayer::wantsKeyboard() const {
    return context_ && ImGui::GetIO().WantCaptureKeyboard;
}

}  // namespace platform
