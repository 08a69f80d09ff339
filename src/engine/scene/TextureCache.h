// Loaded pictures by resolved path, so every sprite of one file shares one texture. Every
// picture is a PNG or JPEG of at most kMaxImageSide pixels a side, checked in its header before
// decoding; any other is refused with a log line naming it and gives nullptr, the same answer
// as a missing file.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
  public:
    static TextureCache& instance();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Looks the name up through FileUtils. A missing or undecodable file logs one line naming
    // it and gives nullptr.
    Ref<Texture> addImage(const std::string& name);
    // Loads a file already resolved to a path (a sheet's texture beside its property list);
    // `name` labels the texture and log lines. Shares the texture addImage gives for the path.
    Ref<Texture> addImageAtPath(const std::string& path, const std::string& name);
    // A texture a data file names: first in the data file's own folder (`resolvedFile` is its
    // resolved path), then through the search path. nullptr (logged) when neither has it.
    Ref<Texture> addImageBeside(const std::string& resolvedFile, const std::string& name);
    // Decodes a picture held in memory (an image embedded in a data file) under `key`; the same
    // key gives the same texture later. nullptr (logged) when the bytes do not decode, or when
    // the embedded pictures held would together pass their pixel budget.
    Ref<Texture> addImageData(const std::string& key, const std::string& bytes);
    // Decodes the file on a worker thread; the texture is made and `done` called on the main
    // thread in a later frame (the director's frame step delivers it), once per request. A
    // missing or undecodable file calls back with nullptr (after a log line). A file being
    // preloaded is not decoded again: it is delivered from its preload in the first frame that
    // finds it decoded.
    using AsyncCallback = std::function<void(Ref<Texture>)>;
    void addImageAsync(const std::string& name, AsyncCallback done);
    // Requests not yet delivered.
    size_t pendingAsyncCount() const;
    // Virtual-time runs (headless, driven): each frame's delivery first waits for every decode
    // asked for so far, so a load always lands in the frame after it was asked for and a driven
    // run sees the same frames every time. A window leaves decodes to their own pace.
    void setDecodesAwaited(bool awaited);
    // Reads these pictures (looked up through FileUtils) now and starts decoding them, several
    // at a time on their own threads, so a screen's first frame finds them decoded: a later load
    // of one of them waits for its decode instead of decoding the file again. When the renderer
    // resamples pictures once (Director::pictureScale), each is resampled on its thread too and
    // only the resample is kept, for its upload; pictures preloaded before there is a renderer
    // wait, decoded, for the scale the first load of a preloaded picture finds.
    void preloadImages(const std::vector<std::string>& names);
    // The screen these were preloaded for will not show them (a dialog closed before its level
    // opened): their decodes are let go, and a later load decodes the file itself. Those already
    // taken are not touched.
    void dropPreloads(const std::vector<std::string>& names);
    // Told of each picture file decoded for a load, and whether a preload had decoded it: a
    // screen can check that what it shows as it goes was preloaded. Empty: nobody is told.
    using DecodeWatcher = std::function<void(const std::string& name, bool preloaded)>;
    void setDecodeWatcher(DecodeWatcher watcher);
    // Registers a texture made in code under a key that addImage then finds first.
    void addTexture(const std::string& key, Ref<Texture> texture);
    Ref<Texture> getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    // Drops the loaded pictures nothing but the cache holds (a later load decodes them again);
    // textures registered with addTexture stay, since nothing could make them again.
    void removeUnusedTextures();
    void removeAllTextures();

  private:
    struct AsyncJob {
        uint64_t order = 0;  // requests are answered in the order they were made
        std::string name;
        std::string path;  // "" when the file was not found
        AsyncCallback done;
        std::optional<Image> decoded;  // nothing when the file did not decode
    };
    TextureCache() = default;
    ~TextureCache();
    void startWorker();
    void workerLoop();
    void decodeOnMainThread();
    // Main thread, once per frame: turns decoded pictures into textures and calls back.
    void deliverAsync();
    // The loads of preloaded files whose preload is decoded (all of them when decodes are
    // awaited), made into textures and called back; the rest wait for a later frame.
    void deliverFromPreloads();

    // A picture decoded ahead: its own pixels, or only their resample for the renderer's scale.
    struct Preloaded {
        std::optional<Image> pixels;  // nothing when the file did not decode
        int width = 0, height = 0;    // the picture's own size
    };
    // The preloaded decode of this path, waited for; nothing when none was started.
    std::optional<Preloaded> takePreload(const std::string& path);
    // Hands the preloads waiting for a scale this one.
    void settleScale(PictureScale scale);
    static Ref<Texture> preloadedTexture(Preloaded decoded, const std::string& path,
                                         const std::string& name);
    void joinPreloaders();

    // Pixels of the embedded pictures still held (keys dropped from the cache are forgotten).
    uint64_t embeddedPixels();

    std::map<std::string, Ref<Texture>> textures_;
    std::set<std::string> embeddedKeys_;
    std::set<std::string> madeInCode_;  // keys given to addTexture

    mutable std::mutex asyncMutex_;
    std::condition_variable asyncWake_;
    std::condition_variable asyncIdle_;  // the workers have nothing left to decode
    size_t decoding_ = 0;                // jobs the workers hold
    bool decodesAwaited_ = false;
    std::deque<AsyncJob> toDecode_;
    std::deque<AsyncJob> decoded_;
    std::vector<AsyncJob> fromPreloads_;  // main thread only: loads a preload will answer
    size_t pending_ = 0;                  // requested, not yet called back
    bool stopWorker_ = false;
    bool delivering_ = false;  // the frame service that hands out finished loads is in place
    uint64_t requests_ = 0;    // background loads asked for so far
    std::vector<std::thread> workers_;

    std::map<std::string, std::future<Preloaded>> preloads_;  // by path
    std::vector<std::thread> preloaders_;
    struct ScaleToCome;
    std::vector<std::shared_ptr<ScaleToCome>> unsettledScales_;  // preloads started without one
    DecodeWatcher decodeWatcher_;
};

}  // namespace engine
