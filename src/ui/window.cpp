/*
 * Opens a native window through GLFW and draws an ImGui interface into it with OpenGL. `open`
 * prepares the library, the window and its `State`; `run` then alternates between `draw_frame` and
 * `wait_for_events` until the window should close. Input gathers in `next` while events are
 * handled, goes to the context with the next frame, and comes back as draw data and as requests
 * for a cursor, a repaint, a screenshot or closing. GLFW must be initialised before a `State` is
 * built, because its members already create cursors, and the `State` terminates GLFW when it is
 * destroyed.
 */
#include "ui/window.h"

#include <GLFW/glfw3.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <utility>

#include "ui/detail/context.h"

namespace quilora {

using namespace detail;

namespace {

// In seconds. It is the floor for a requested repaint delay, so a delay of 0 still leaves about
// 8.3 ms between the starts of two frames.
constexpr double SHORTEST_FRAME = 1.0 / 120;
// Newer than the OpenGL 1.1 header of Windows.
constexpr GLint CLAMP_TO_EDGE = 0x812F;

// Falls back to "OpenGL 3" when GLFW has recorded no error, as can happen when the ImGui renderer
// is what failed to start. GLFW's description lives only until the next error or termination, so
// it has to be formatted before `glfwTerminate`.
Error toolkit_error() {
    const char* description = nullptr;
    glfwGetError(&description);
    return fail("no se pudo abrir la ventana: {}", description ? description : "OpenGL 3");
}

// Pixels per point, taken from the horizontal scale alone. A scale below 1 counts as 1, so
// dividing by the result can't enlarge a size.
float scale_of(GLFWwindow* window) {
    float scale = 1;
    glfwGetWindowContentScale(window, &scale, nullptr);
    return std::max(scale, 1.0f);
}

// Sizes the window in points, within the screen, and centres it.
void fit_to_screen(GLFWwindow* window, Vec2 size, Vec2 min_size) {
    // Without a monitor these 32768 pixels a side stand in for the work area, and the window is
    // sized but not moved.
    int x = 0, y = 0, width = 1 << 15, height = 1 << 15;
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (monitor) glfwGetMonitorWorkarea(monitor, &x, &y, &width, &height);
    int left = 0, top = 0, right = 0, bottom = 0;
    glfwGetWindowFrameSize(window, &left, &top, &right, &bottom);
    // The limits, size and position below concern the content without its frame, so the frame's
    // borders come off the room first.
    width -= left + right;
    height -= top + bottom;

    // Converts points to pixels, capped at the room there is: 1000 points at scale 1.5 are 1500
    // pixels, but 1366 where only 1366 fit.
    const auto pixels = [&](float points, int most) {
        return std::min(static_cast<int>(std::lround(points * scale_of(window))), most);
    };
    glfwSetWindowSizeLimits(window, pixels(min_size.x, width), pixels(min_size.y, height),
                            GLFW_DONT_CARE, GLFW_DONT_CARE);
    glfwSetWindowSize(window, pixels(size.x, width), pixels(size.y, height));
    if (monitor) {
        // With a work area 1920 wide from x = 0, borders of 8 and a content of 1500, the room is
        // 1904 and the content starts at 0 + 8 + 404 / 2 = 210.
        glfwSetWindowPos(window, x + left + (width - pixels(size.x, width)) / 2,
                         y + top + (height - pixels(size.y, height)) / 2);
    }
}

void set_icon(GLFWwindow* window, const Image& icon) {
    std::vector<Image> sizes = {shrink_to_fit(icon, 128)};
    // The smaller sizes are made from the one of at most 128 pixels, not from the full icon.
    for (const int side : {48, 32, 16}) sizes.push_back(shrink_to_fit(sizes.front(), side));
    std::vector<GLFWimage> images;
    // The entries point into `sizes`, which therefore has to be complete by now and to outlive the
    // call below; GLFW copies the pixels before it returns.
    for (Image& size : sizes) images.push_back({size.width, size.height, size.pixels.data()});
    glfwSetWindowIcon(window, static_cast<int>(images.size()), images.data());
}

std::uintptr_t upload_texture(const Image& image) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter expects mipmaps, and none are uploaded; without this line the
    // texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    return texture;
}

// Copies the rows of the atlas that changed since they were last taken into the font texture.
// `present` calls it after deciding to draw, so rows changed in a skipped frame wait for the next
// one drawn.
void upload_new_glyphs(GlyphAtlas& atlas) {
    const GlyphAtlas::Rows rows = atlas.take_changed_rows();
    if (rows.count <= 0) return;
    const auto texture = reinterpret_cast<std::uintptr_t>(ImGui::GetIO().Fonts->TexID);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.top, rows.width, rows.count, GL_RGBA,
                    GL_UNSIGNED_BYTE, rows.pixels);
}

Image read_picture(int width, int height) {
    const auto stride = static_cast<std::size_t>(width) * 4;
    Image picture{width, height,
                  std::vector<std::uint8_t>(stride * static_cast<std::size_t>(height))};
    // OpenGL counts rows from the bottom.
    for (int row = 0; row < height; ++row) {
        // For a height of 3, row 0 of the picture comes from OpenGL's row 2. Four bytes a pixel
        // also satisfy the default packing alignment of 4, so rows come without padding.
        glReadPixels(0, height - 1 - row, width, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                     &picture.pixels[stride * static_cast<std::size_t>(row)]);
    }
    for (std::size_t alpha = 3; alpha < picture.pixels.size(); alpha += 4)
        picture.pixels[alpha] = 255;
    return picture;
}

// Equal for frames that would give the same picture.
std::size_t fingerprint(const ImDrawData& data) {
    std::size_t sum = 0;
    const auto add = [&](const auto& buffer) {
        const std::string_view bytes(reinterpret_cast<const char*>(buffer.Data),
                                     static_cast<std::size_t>(buffer.size_in_bytes()));
        // Multiplying before adding makes the order of the buffers count, so the same lists drawn
        // in another order give another sum.
        sum = sum * 31 + std::hash<std::string_view>()(bytes);
    };
    for (const ImDrawList* list : data.CmdLists) {
        add(list->VtxBuffer);
        add(list->CmdBuffer);
    }
    return sum;
}

}  // namespace

struct Window::State {
    explicit State(GLFWwindow* native);
    ~State();

    static State& of(GLFWwindow* native) {
        return *static_cast<State*>(glfwGetWindowUserPointer(native));
    }

    void draw_frame(FunctionRef<void(Ui&)> draw);
    void present(int width, int height);
    void wait_for_events();

    GLFWwindow* window;
    Context context;
    // Input for the coming frame. Callbacks and `present` write to it between frames, and
    // `draw_frame` hands it over and leaves it empty.
    FrameInput next;
    // In the order of `Cursor`.
    std::array<GLFWcursor*, 4> cursors = {
        glfwCreateStandardCursor(GLFW_ARROW_CURSOR), glfwCreateStandardCursor(GLFW_IBEAM_CURSOR),
        glfwCreateStandardCursor(GLFW_HAND_CURSOR), glfwCreateStandardCursor(GLFW_HRESIZE_CURSOR)};
    Cursor cursor = Cursor::Arrow;
    bool follows_pointer = true;
    // Of the picture on the screen; nothing when the system has lost that.
    std::optional<std::size_t> shown;
};

Window::State::State(GLFWwindow* native) : window(native) {
    context.upload_texture = upload_texture;
    glfwSetWindowUserPointer(window, this);
    ImGui_ImplGlfw_InitForOpenGL(window, true);
    // The system counts in pixels, the widgets in points.
    glfwSetCursorPosCallback(window, [](GLFWwindow* source, double x, double y) {
        const float scale = of(source).context.input.scale;
        ImGui_ImplGlfw_CursorPosCallback(source, x / scale, y / scale);
    });
    glfwSetDropCallback(window, [](GLFWwindow* source, int count, const char** paths) {
        // GLFW's path strings are valid only during the callback. A second drop before the next
        // frame replaces the first.
        of(source).next.dropped_files.assign(paths, paths + count);
    });
    // Forgetting the fingerprint makes `present` draw again even if the next picture is identical.
    glfwSetWindowRefreshCallback(window, [](GLFWwindow* source) { of(source).shown.reset(); });
}

Window::State::~State() {
    // The pointer is null when the renderer failed to start in `open`, and shutting down a
    // renderer that isn't running would trip an assertion. `glfwTerminate` comes last, since it
    // destroys the window, its OpenGL context and the cursors.
    if (ImGui::GetIO().BackendRendererUserData) ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    glfwTerminate();
}

void Window::State::draw_frame(FunctionRef<void(Ui&)> draw) {
    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    const bool visible = width > 0 && height > 0;
    next.scale = scale_of(window);
    next.time = glfwGetTime();
    // After whatever the system reported in this frame, so that it wins.
    if (!follows_pointer) {
        ImGui::SetCurrentContext(context.toolkit.get());
        ImGui::GetIO().AddMousePosEvent(-FLT_MAX, -FLT_MAX);
    }
    // A minimised window goes on working in the size it had.
    next.size = visible
                    ? Vec2{static_cast<float>(width), static_cast<float>(height)} * (1 / next.scale)
                    : context.input.size;
    // `next` is empty before `draw` runs, so whatever arrives from here on, such as a screenshot
    // from `present`, belongs to the following frame.
    context.run_frame(std::exchange(next, {}), draw);

    if (visible) present(width, height);
    // `exchange` returns the former cursor, so GLFW is called only when the shape changes.
    if (std::exchange(cursor, context.output.cursor) != context.output.cursor) {
        glfwSetCursor(window, cursors[static_cast<std::size_t>(cursor)]);
    }
    if (context.output.close) glfwSetWindowShouldClose(window, GLFW_TRUE);
}

void Window::State::present(int width, int height) {
    ImDrawData& data = *ImGui::GetDrawData();
    const std::size_t picture = fingerprint(data);
    // The fingerprint is stored even when a screenshot forces a redraw. An empty `shown` equals no
    // fingerprint, so the first frame is drawn.
    if (std::exchange(shown, picture) == picture && !context.output.screenshot) return;

    // The renderer truncates points times scale, which must come to the very pixels.
    data.DisplaySize = to_toolkit(context.input.size + Vec2{0.001f, 0.001f});
    upload_new_glyphs(context.atlas);
    const Color page = context.style.page_fill;
    glClearColor(page.red / 255.0f, page.green / 255.0f, page.blue / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(&data);
    // Read before the swap, after which the contents of the back buffer are undefined.
    if (context.output.screenshot) next.screenshot = read_picture(width, height);
    glfwSwapBuffers(window);
}

void Window::State::wait_for_events() {
    // Neither case may sleep: queued input still needs a frame, and a screenshot just taken
    // reaches the caller's code only with the next one.
    if (context.has_queued_input() || next.screenshot) return glfwPollEvents();
    if (!context.output.repaint_delay) return glfwWaitEvents();
    // Counted from the start of the last frame, so drawing time is part of the delay: a frame
    // begun at 2.0 s with a delay of 0.5 s that took 0.1 s leaves 0.4 s to wait.
    const double due = context.input.time + std::max(*context.output.repaint_delay, SHORTEST_FRAME);
    const double left = due - glfwGetTime();
    left > 0 ? glfwWaitEventsTimeout(left) : glfwPollEvents();
}

Result<Window> Window::open(const WindowOptions& options) {
    if (!glfwInit()) return toolkit_error();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    // Hidden until `run`, so the sizing and centring below aren't seen.
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHint(GLFW_FOCUS_ON_SHOW, options.take_focus);
    glfwWindowHintString(GLFW_X11_CLASS_NAME, options.app_id.c_str());
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, options.app_id.c_str());
    GLFWwindow* native =
        glfwCreateWindow(static_cast<int>(options.size.x), static_cast<int>(options.size.y),
                         options.title.c_str(), nullptr, nullptr);
    if (!native) {
        const Error error = toolkit_error();
        glfwTerminate();
        return error;
    }
    glfwMakeContextCurrent(native);
    glfwSwapInterval(1);
    auto state = std::make_unique<State>(native);
    state->follows_pointer = options.follows_pointer;
    // From here on `state` owns the clean-up: the error is built first, then leaving the function
    // destroys the state and terminates GLFW.
    if (!ImGui_ImplOpenGL3_Init("#version 130")) return toolkit_error();
    // Creates the renderer's OpenGL objects once, ahead of the first frame; `draw_frame` doesn't
    // call it.
    ImGui_ImplOpenGL3_NewFrame();

    fit_to_screen(native, options.size, options.min_size);
    if (options.icon) set_icon(native, *options.icon);
    return Window(std::move(state));
}

Window::Window(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defaulted here rather than in the header because `unique_ptr` needs the complete `State` to
// destroy it.
Window::Window(Window&&) noexcept = default;
Window::~Window() = default;

void Window::run(FunctionRef<void(Ui&)> draw) {
    glfwShowWindow(state_->window);
    glfwPollEvents();
    // Frame times start near 0, whatever time passed between opening the window and showing it.
    glfwSetTime(0);
    while (!glfwWindowShouldClose(state_->window)) {
        state_->draw_frame(draw);
        // Drawing may itself have asked to close; waiting then could sleep until some unrelated
        // event.
        if (!glfwWindowShouldClose(state_->window)) state_->wait_for_events();
    }
    glfwHideWindow(state_->window);
}

void Window::wake() {
    glfwPostEmptyEvent();
}

}  // namespace quilora
