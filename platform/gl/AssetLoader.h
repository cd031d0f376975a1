// Loads the pictures the desktop renderer draws, in two steps, so the first frame waits only for
// what it shows. A worker thread starts in the constructor (before the window and the GL context
// exist, so decoding overlaps their start-up) and reads files and decodes pictures; the main
// thread hands the results to the renderer, since only it may call GL.
//   First (InstallFirst waits for it): the atlas pages the index marks as the first frame's
//   (tools/gen_atlas: the boot scene's badge), and the pictures in the resources folder, which
//   replace generated sprites of the same name. When the index is missing, unreadable or out of
//   date, one log line says so and every generated picture is packed here, all of it first.
//   Later (after LoadTheRest; InstallSome each frame, or InstallAll): the other atlas pages, uploaded a band
//   of rows at a time so no frame stalls on a whole page, and the scene textures under Generated/Textures,
//   their mip levels made on the worker.
// A later page that no longer decodes is packed again from its pictures, after a log line.
// The worker's log lines are logged by the main thread in its next call. Not thread-safe beyond
// that split: every public call comes from the main thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/gl/GlHandles.h"
#include "platform/image/AtlasLayout.h"
#include "platform/image/Image.h"

namespace platform::gl {

class GlRenderer;

struct AssetFolders {
    std::filesystem::path generated;  // Sprites, Atlas, Textures made at build time
    std::filesystem::path resources;  // packaged pictures that replace generated sprites
    std::filesystem::path icon;       // the window's icon picture (may be missing)
    // The build ships the packed atlas without the loose pictures it was packed from (the
    // browser's download): its index is taken as it stands, not checked against them.
    bool atlasOnly = false;
};

// Work the worker does after the icon and before the atlas, off the main thread (the desktop
// warms its font lookup there).
using AssetLoaderWarmUp = std::function<void()>;

// A build without threads (the browser's, which would need a cross-origin-isolated page) does
// the worker's work on the main thread instead, a step at a time: the first step when it is
// first waited for, then one later page or texture per InstallSome.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kWorkerThread = false;
#else
inline constexpr bool kWorkerThread = true;
#endif

class AssetLoader {
public:
    static constexpr int kRowsPerBand = 128;  // atlas page rows per upload call

    explicit AssetLoader(AssetFolders folders, AssetLoaderWarmUp warmUp = {});
    ~AssetLoader();  // stops the worker at its next step and joins it
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    // The icon picture, once decoded (waits for it); empty when it cannot be read.
    std::optional<RgbaImage> TakeIcon();
    // Waits for the first step's pictures and puts them in the renderer's atlas.
    void InstallFirst(GlRenderer& renderer);
    // Lets the worker go on to the later step: it waits for this, so it takes no processor time
    // from the first frame (called once that frame is presented; InstallAll calls it too).
    void LoadTheRest();
    // Puts finished later work in place for about `budget` (at least one band or texture when
    // any is ready). True while more is to come.
    bool InstallSome(GlRenderer& renderer, std::chrono::steady_clock::duration budget);
    // Waits for the worker and puts everything in place.
    void InstallAll(GlRenderer& renderer);
    bool Finished() const { return finished_; }

private:
    struct Item {
        enum class Kind { Page, ReplacingPage, Texture };
        Kind kind = Kind::Page;
        std::shared_ptr<const AtlasIndex> index;  // pages
        int page = 0;
        std::string name;  // textures
        RgbaImage image;   // a page as it is, or a texture's rows bottom-up
        std::vector<RgbaImage> smaller;
    };

    void Work();  // the worker thread: the first step, then (once let go on) the later one
    void WorkFirst();
    // One more later page or texture decoded and queued; false once none is left.
    bool WorkLaterStep();
    // Without a worker thread: the work the next install needs, done here.
    void WorkInline(bool later);
    void Publish(std::vector<Item>& items, bool first);
    bool Stopping() const { return stop_.load(std::memory_order_relaxed); }
    void InstallPage(GlRenderer& renderer, Item& item);  // whole, for the first step
    void PassOnLines();                                  // logs the worker's lines here

    const AssetFolders folders_;
    const AssetLoaderWarmUp warmUp_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool iconReady_ = false;
    bool firstReady_ = false;
    bool workDone_ = false;
    bool goOn_ = false;
    std::optional<RgbaImage> icon_;
    std::vector<std::pair<std::string, std::string>> lines_;  // the worker's log lines, tag and text
    std::vector<Item> first_;
    std::deque<Item> later_;
    std::atomic<bool> stop_{false};

    // The worker's (or, without one, the main thread's) progress through the later step.
    std::shared_ptr<const AtlasIndex> index_;
    std::vector<PictureFile> pictures_;
    std::vector<PictureFile> textures_;
    bool texturesListed_ = false;
    int nextPage_ = 0;
    std::size_t nextTexture_ = 0;
    bool firstWorked_ = false;

    // Main thread only.
    bool firstInstalled_ = false;
    bool finished_ = false;
    std::optional<Item> current_;  // the page being uploaded band by band
    GlTexture currentTexture_;
    int rowsDone_ = 0;

    std::thread worker_;  // last: starts once everything above is in place
};

}  // namespace platform::gl
