// Loaded pictures by resolved path.
#include "engine/TextureCache.h"

#include <SDL_image.h>

#include <filesystem>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SdlImage.h"

namespace engine {

// Loads pictures once and shares them by key, usually the resolved path, either at once or through
// a background thread. A background request moves from toDecode_ to the worker, then to decoded_,
// and a frame service turns it into a texture and calls back. asyncMutex_ guards the two queues,
// the pending count and the stop flag, but not textures_, which the worker never touches; the
// cache's methods therefore belong on the main thread.
TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() {
    if (!worker_.joinable()) return;
    {
        // Set under the lock, so the worker cannot miss the wake-up between testing the flag and
        // going to sleep. The join waits for a decode in progress; requests still queued are
        // dropped without their callbacks.
        std::lock_guard lock(asyncMutex_);
        stopWorker_ = true;
    }
    asyncWake_.notify_all();
    worker_.join();
}

// [SECTION] background loading

void TextureCache::addImageAsync(const std::string& name, AsyncCallback done) {
    startWorker();
    AsyncJob job{name, FileUtils::instance().fullPathForFilename(name), std::move(done), {}};
    if (job.path.empty()) log("texture: [%s] file not found", name.c_str());
    std::lock_guard lock(asyncMutex_);
    // Counted until just before the callback runs, including requests for missing or cached files.
    ++pending_;
    // Found or not, the answer comes from a later frame; a cached file needs no decoding.
    bool decode = !job.path.empty() && !textures_.count(job.path);
    (decode ? toDecode_ : decoded_).push_back(std::move(job));
    if (decode) asyncWake_.notify_one();
}

size_t TextureCache::pendingAsyncCount() const {
    std::lock_guard lock(asyncMutex_);
    return pending_;
}

void TextureCache::startWorker() {
    // A running worker also means the frame service is registered, so neither is set up twice.
    if (worker_.joinable()) return;
    worker_ = std::thread([this] { workerLoop(); });
    // Finished loads are handed out on the main thread, once per frame, paused or not.
    Director::instance().addFrameService([this] { deliverAsync(); });
}

void TextureCache::workerLoop() {
    std::unique_lock lock(asyncMutex_);
    while (true) {
        // The predicate covers work queued before the wait began as well as spurious wake-ups.
        asyncWake_.wait(lock, [this] { return stopWorker_ || !toDecode_.empty(); });
        if (stopWorker_) break;
        AsyncJob job = std::move(toDecode_.front());
        toDecode_.pop_front();
        // Decoding runs unlocked, so requests and deliveries on the main thread do not wait for a
        // slow file.
        lock.unlock();
        job.decoded = imageFromSurface(IMG_Load(job.path.c_str()), job.name);
        if (!job.decoded)
            log("texture: [%s] cannot be decoded: %s", job.name.c_str(), IMG_GetError());
        lock.lock();
        decoded_.push_back(std::move(job));
    }
    lock.unlock();
    // SDL keeps its error text per thread; a thread SDL did not start must hand it back.
    SDL_TLSCleanup();
}

void TextureCache::deliverAsync() {
    std::deque<AsyncJob> ready;
    {
        std::lock_guard lock(asyncMutex_);
        // Taking the whole queue lets callbacks run without the lock, so they may request more
        // images. Those answers land in the fresh decoded_ and wait for the next call.
        ready.swap(decoded_);
    }
    for (AsyncJob& job : ready) {
        Ref<Texture> texture;
        // Looked up again because the file may have been loaded since it was queued. Two requests
        // for one file can both be decoded, but the second gets the first one's texture and its
        // own pixels are discarded.
        if (auto it = textures_.find(job.path); it != textures_.end()) {
            texture = it->second;
        } else if (job.decoded) {
            texture = Texture::create(std::move(*job.decoded), job.name);
            if (texture) textures_[job.path] = texture;
        }
        {
            std::lock_guard lock(asyncMutex_);
            --pending_;
        }
        // Called for failures too, with a null texture, so the requester hears back either way.
        if (job.done) job.done(texture);
    }
}

// [SECTION] loading now

Ref<Texture> TextureCache::addImage(const std::string& name) {
    // The name is tried as a key first, which finds textures stored under a custom key or full
    // path without a file search.
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    std::string path = FileUtils::instance().fullPathForFilename(name);
    if (path.empty()) {
        log("texture: [%s] file not found", name.c_str());
        return nullptr;
    }
    return addImageAtPath(path, name);
}

Ref<Texture> TextureCache::addImageAtPath(const std::string& path, const std::string& name) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    Ref<Texture> texture = textureFromSurface(IMG_Load(path.c_str()), name);
    if (!texture) {
        log("texture: [%s] cannot be decoded: %s", name.c_str(), IMG_GetError());
        return nullptr;
    }
    // Only successes are stored, so a file that failed is tried again on the next call.
    textures_[path] = texture;
    return texture;
}

// Prefers a picture in the same folder as resolvedFile: "ui/menu.plist" with "icons.png" tries
// "ui/icons.png", then falls back to the usual search.
Ref<Texture> TextureCache::addImageBeside(const std::string& resolvedFile,
                                          const std::string& name) {
    if (FileUtils::isSafeAssetName(name)) {
        std::filesystem::path beside = std::filesystem::path(resolvedFile).parent_path() / name;
        std::error_code ec;
        // The error_code overload reports a failed check as false instead of throwing.
        if (std::filesystem::is_regular_file(beside, ec)) return addImageAtPath(beside, name);
    }
    return addImage(name);
}

Ref<Texture> TextureCache::addImageData(const std::string& key, const std::string& bytes) {
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, whether or not decoding succeeds. The stream reads
    // bytes in place, without a copy.
    Ref<Texture> texture = textureFromSurface(IMG_Load_RW(stream, 1), key);
    if (!texture) {
        log("texture: [%s] embedded image cannot be decoded: %s", key.c_str(), IMG_GetError());
        return nullptr;
    }
    textures_[key] = texture;
    return texture;
}

void TextureCache::addTexture(const std::string& key, Ref<Texture> texture) {
    textures_[key] = std::move(texture);
}

// Finds what is already loaded, by exact key and then by resolved path; it never loads a file.
Ref<Texture> TextureCache::getTextureForKey(const std::string& key) const {
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    std::string path = FileUtils::instance().fullPathForFilename(key);
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    return nullptr;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    // The path is resolved only when no entry has the exact key, so one call removes at most one
    // entry.
    if (textures_.erase(key) == 0) textures_.erase(FileUtils::instance().fullPathForFilename(key));
}

}  // namespace engine
