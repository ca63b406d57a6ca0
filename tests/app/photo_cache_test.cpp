/*
 * Loads photos from a local server, first by running the download job directly and then through
 * window frames that draw them. The direct tests count the server's requests to tell a download
 * from a read of the cache folder. The window tests draw the same addresses frame after frame,
 * since loading moves on as frames run, and hold replies back with a promise to look at the state
 * in between. The server and the folder are shared by both ways within a test.
 */
#include "app/photo_cache.h"

#include <gmock/gmock.h>

#include <future>

#include "app/photo_widgets.h"
#include "app/shell/frame.h"
#include "support/waiting.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// Builds a PNG of one flat colour. Tests recognize a picture by its size alone, so the content
// does not matter.
Reply picture(int width, int height) {
    const Image image{width, height,
                      std::vector<std::uint8_t>(width * height * Image::CHANNELS, 200)};
    return {.body = *encode_png(image)};
}

class Photos : public testing::Test {
protected:
    // "<width>x<height>", or "failed".
    std::string load(const std::string& address, PhotoKind kind = PhotoKind::Product) {
        // The job runs in the calling thread and its result is returned at once. Calls within one
        // test share the folder, so a second load of the same address can find what the first one
        // stored.
        const Result<Image> image = run_image_download_job(address, kind, folder);
        return image ? fmt::format("{}x{}", image->width, image->height) : "failed";
    }

    // One frame of the window, with these photos on top.
    void show(const std::vector<std::string>& addresses) {
        // The first address is drawn twice in a frame, once large and once as a cell, and each of
        // the others once as a cell. A photo is thus wanted several times before it has arrived.
        window.window.frame([&](Ui& ui) {
            update(ui, window.app());
            ui.place({{100, 100}, {900, 800}}, [&] {
                show_photo(ui, window.app(), addresses.front(), {300, 200});
                for (const std::string& address : addresses)
                    show_photo_cell(ui, window.app(), address, 42);
            });
        });
    }

    // Keeps drawing because loading() changes as frames are run; waiting without frames would not
    // bring the photos in.
    void show_until_loaded(const std::vector<std::string>& addresses) {
        EXPECT_TRUE(eventually([&] {
            show(addresses);
            return !window.app().images->loading();
        }));
    }

    LoopbackServer server;
    AppDriver window;
    // Must stay below window, because its initializer uses the window's sandbox and members are
    // initialized in the order of their declaration.
    const Path folder = window.sandbox.data("imagenes");
};

TEST_F(Photos, AreReducedAndLaterReadFromTheCache) {
    std::string absurd = picture(1, 1).body;
    // Overwrites the eight bytes at offset 16, where a PNG keeps its width and height, so that
    // they no longer fit the single pixel in the data. The explicit length is needed because the
    // text contains zero bytes, at which a plain literal would be cut.
    absurd.replace(16, 8, std::string_view("\0\0\x27\x10\0\0\x27\x10", 8));
    const struct {
        Reply reply;
        std::string size;
        // Whether the second load does without a request. This is separate from success: two
        // replies that cannot be shown are still kept, while a page of HTML, a 404 and a reply
        // that breaks off are asked for again.
        bool cached;
    } cases[] = {{picture(1000, 500), "360x180", true},
                 {picture(300, 200), "300x200", true},
                 {{.body = picture(3, 2).body + std::string(7 << 20, ' ')}, "3x2", true},
                 {{.body = absurd}, "failed", true},
                 {{.body = std::string("II*\0tiff", 8)}, "failed", true},
                 {{.body = "<html>"}, "failed", false},
                 {{.body = picture(3, 2).body, .status = 404}, "failed", false},
                 {{.body = picture(3, 2).body, .break_off = true}, "failed", false}};
    for (const auto& [reply, size, cached] : cases) {
        const std::size_t before = server.requests().size();
        // The number of requests so far gives each case a path of its own, so no case reads
        // another's cache file. The first five cases add one request each, which makes the sixth
        // path "/5.jpg"; that case adds two, so the seventh is "/7.jpg".
        const std::string path = fmt::format("/{}.jpg", before);
        SCOPED_TRACE(path);
        server.on(path, reply);
        EXPECT_EQ(load(server.url(path)), size);
        EXPECT_EQ(load(server.url(path)), size);
        EXPECT_EQ(server.requests().size() - before, cached ? 1U : 2U);
    }
}

TEST_F(Photos, CacheFilesKeepTheirNamesAndTheExamplesNeedNone) {
    for (const char* name : {"demo:gpu", "demo:bolsa", "demo:tornillos", "demo:componente"}) {
        EXPECT_EQ(load(name), "320x320") << name;
    }
    EXPECT_EQ(load("demo:otra"), "failed");
    // Neither the built-in examples nor an unknown one may create the cache folder, since nothing
    // was downloaded.
    EXPECT_FALSE(std::filesystem::exists(folder));

    // The file name is written out instead of computed, so a change in how names are derived from
    // addresses fails here; such a change would orphan the photos already cached. The picture can
    // be found only under this name, as the test sets up no server at that address.
    window.sandbox.write(folder / "242501b116025922.img", picture(3, 2).body);
    EXPECT_EQ(load("http://127.0.0.1:1/cañón.png"), "3x2");
}

TEST_F(Photos, AreAskedForAsTheStoresPageWouldButTilesInTheProgramsName) {
    load(server.url("/foto"));
    load(server.url("/tile"), PhotoKind::MapTile);

    // A copy, since looking up a header with [] needs a map that can be changed.
    auto photo = server.requests().at(0).headers;
    EXPECT_THAT(photo["user-agent"], HasSubstr("Chrome/"));
    EXPECT_THAT(photo["accept"], Not(HasSubstr("avif")));
    EXPECT_TRUE(photo.contains("referer"));
    auto tile = server.requests().at(1).headers;
    EXPECT_THAT(tile["user-agent"], HasSubstr("Quilora"));
    EXPECT_FALSE(tile.contains("referer"));

    EXPECT_EQ(photo_referer("https://a.cdn.tienda.com.mx/x.jpg"), "https://www.tienda.com.mx/");
    EXPECT_EQ(photo_referer("https://cdn.tienda.com:8443/x.jpg"), "https://www.tienda.com/");
    EXPECT_EQ(photo_referer("http://localhost/x.jpg"), "https://www.localhost/");
}

TEST_F(Photos, ComeSixAtATimeAndOnceEach) {
    std::promise<void> release;
    // A shared future lets several requests wait for the same release, and keeps the handler
    // copyable.
    server.on("/*", [released = release.get_future().share()](const Received&) {
        released.wait();
        return picture(3, 2);
    });
    std::vector<std::string> addresses;
    for (int number = 0; number < 8; ++number)
        addresses.push_back(server.url(fmt::format("/{}", number)));
    window.start();
    EXPECT_TRUE(eventually([&] {
        show(addresses);
        return server.requests().size() >= 6;
    }));
    EXPECT_EQ(server.requests().size(), 6U);
    EXPECT_TRUE(window.shows("Cargando foto…"));
    // While photos load, the window has to ask for its next frame by itself, or an idle window
    // would not show them when they arrive.
    EXPECT_EQ(window.window.repaint_delay(), 0.15);

    release.set_value();
    show_until_loaded(addresses);
    // Two more requests follow the first six. The total equals the number of addresses, although
    // each was drawn in many frames and the first one twice per frame.
    EXPECT_EQ(server.requests().size(), 8U);
    EXPECT_FALSE(window.shows("Cargando foto…") || window.find("…") || window.find("sin foto"));
}

TEST_F(Photos, OneThatIsMissingSaysSoAndIsNotAskedForAgain) {
    window.start();
    // The empty address must give the same texts without a request, and the repeated one must
    // remember its failure, which leaves a single request for the three rounds.
    for (const std::string& address : {std::string(), server.url("/no"), server.url("/no")}) {
        show_until_loaded({address});
        EXPECT_TRUE(window.find("Esta tienda no mostró foto") && window.find("sin foto"));
    }
    EXPECT_EQ(server.requests().size(), 1U);
}

TEST_F(Photos, AScreenshotWaitsForThemWithinItsFrames) {
    std::promise<void> release;
    server.on("/*", [released = release.get_future().share()](const Received&) {
        released.wait();
        return Reply();
    });
    window.start({.screenshot = window.sandbox.root() / "captura.png"});
    const App& app = window.app();
    // Enough of them that, on a slow machine, some still load when the first have given up.
    std::vector<std::string> slow;
    for (int number = 0; number < 12; ++number)
        slow.push_back(server.url(fmt::format("/lenta/{}", number)));
    while (!app.screenshot_requested && app.frame_count < 500) show(slow);
    // Released after the loop, so not one photo arrived during the counted frames. Without it the
    // server's handlers would stay waiting.
    release.set_value();

    // The screenshot has to wait more than 300 frames for photos that do not come, yet give up
    // before 400. The loop's own limit of 500 merely keeps a failure from running forever.
    EXPECT_GT(app.frame_count, 300U);
    EXPECT_LT(app.frame_count, 400U);
}

}  // namespace
}  // namespace quilora::test
