// Loaded pictures by resolved path.
#include "engine/scene/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/core/AssetFailures.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerThreads.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/ImageScale.h"
#include "engine/render/SdlImage.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// A picture file larger than this holds more than any picture within the side budget needs.
constexpr std::uintmax_t kMaxPictureFileBytes = 64 * 1024 * 1024;
// Particle pictures are small; all those embedded in particle files together stay under this.
constexpr uint64_t kMaxEmbeddedPixels = 2048 * 2048;
constexpr size_t kPreloadThreads = 4;
constexpr unsigned kAsyncWorkers = 4;

std::optional<std::string> readPictureFile(const std::string& path, const std::string& name) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxPictureFileBytes) {
        log("texture: [%s] refused: the file is unreadable or over %ju bytes", name.c_str(),
            kMaxPictureFileBytes);
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    std::ifstream in(path, std::ios::binary);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        log("texture: [%s] cannot be read", name.c_str());
        return std::nullopt;
    }
    return bytes;
}

// The header decides before any pixel is decoded: only a PNG or JPEG within the side budget
// goes on to the decoder, and the decoder is told which of the two the header says it is.
SDL_Surface* decodePicture(std::string_view bytes, const std::string& name) {
    std::optional<ImageHeader> header = readImageHeader(bytes);
    if (!header) {
        log("texture: [%s] cannot be decoded: not a PNG or JPEG picture", name.c_str());
        return nullptr;
    }
    if (!fitsImageBudget(*header)) {
        log("texture: [%s] refused: %u x %u pixels is over the %u x %u limit", name.c_str(),
            header->width, header->height, kMaxImageSide, kMaxImageSide);
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface =
        IMG_LoadTyped_RW(stream, 1, header->kind == ImageKind::Png ? "PNG" : "JPG");
    if (!surface) log("texture: [%s] cannot be decoded: %s", name.c_str(), IMG_GetError());
    return surface;
}

SDL_Surface* decodePictureFile(const std::string& path, const std::string& name) {
    std::optional<std::string> bytes = readPictureFile(path, name);
    return bytes ? decodePicture(*bytes, name) : nullptr;
}

std::optional<Image> decodeImageFile(const std::string& path, const std::string& name) {
    return imageFromSurface(decodePictureFile(path, name), name);
}

Texture::PixelSource decodingAgain(const std::string& path, const std::string& name) {
    return [path, name] { return decodeImageFile(path, name); };
}

// A picture file's texture can decode its pixels again from the file, so a renderer that holds
// the upload may free them.
Ref<Texture> fileTexture(Image image, const std::string& path, const std::string& name) {
    Ref<Texture> texture = Texture::create(std::move(image), name);
    if (texture) texture->setPixelSource(decodingAgain(path, name));
    return texture;
}

Ref<Texture> decodedTexture(std::optional<Image> image, const std::string& path,
                            const std::string& name) {
    return image ? fileTexture(std::move(*image), path, name) : nullptr;
}

// The decoded picture as a renderer that resamples pictures once will upload it; the picture
// itself when it needs no resampling.
Image resampledFor(Image image, PictureScale scale) {
    const int width = scaledSide(image.width, scale.x), height = scaledSide(image.height, scale.y);
    if (width == image.width && height == image.height) return image;
    return scaleImage(image, width, height);
}

}  // namespace

// The scale a batch of preloads resamples for, given by the main thread once it is known.
struct TextureCache::ScaleToCome {
    std::mutex mutex;
    std::condition_variable given;
    std::optional<PictureScale> scale;

    void settle(PictureScale s) {
        {
            std::lock_guard lock(mutex);
            if (!scale) scale = s;
        }
        given.notify_all();
    }
    PictureScale await() {
        std::unique_lock lock(mutex);
        given.wait(lock, [this] { return scale.has_value(); });
        return *scale;
    }
};

Ref<Texture> TextureCache::preloadedTexture(Preloaded decoded, const std::string& path,
                                            const std::string& name) {
    if (!decoded.pixels) return nullptr;
    if (decoded.pixels->width == decoded.width && decoded.pixels->height == decoded.height) {
        return fileTexture(std::move(*decoded.pixels), path, name);
    }
    return Texture::createResampled(std::move(*decoded.pixels), decoded.width, decoded.height, name,
                                    decodingAgain(path, name));
}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() {
    joinPreloaders();
    if (workers_.empty()) return;
    {
        std::lock_guard lock(asyncMutex_);
        stopWorker_ = true;
    }
    asyncWake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

// [SECTION] background loading

void TextureCache::addImageAsync(const std::string& name, AsyncCallback done) {
    startWorker();
    AsyncJob job{
        requests_++, name, FileUtils::instance().fullPathForFilename(name), std::move(done), {}};
    if (job.path.empty()) log("texture: [%s] file not found", name.c_str());
    std::lock_guard lock(asyncMutex_);
    ++pending_;
    if (!job.path.empty() && !textures_.count(job.path) && preloads_.count(job.path)) {
        fromPreloads_.push_back(std::move(job));
        return;
    }
    // Found or not, the answer comes from a later frame; a cached file needs no decoding.
    bool decode = !job.path.empty() && !textures_.count(job.path);
    (decode ? toDecode_ : decoded_).push_back(std::move(job));
    if (decode) asyncWake_.notify_one();
}

void TextureCache::setDecodesAwaited(bool awaited) {
    std::lock_guard lock(asyncMutex_);
    decodesAwaited_ = awaited;
}

size_t TextureCache::pendingAsyncCount() const {
    std::lock_guard lock(asyncMutex_);
    return pending_;
}

void TextureCache::startWorker() {
    if (delivering_) return;
    delivering_ = true;
    // A few, so a screen that asks for many pictures at once (the loading screen's map) has them
    // sooner than one after another.
    if constexpr (kWorkerThreads) {
        const unsigned workers =
            std::min(kAsyncWorkers, std::max(1u, std::thread::hardware_concurrency()));
        for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { workerLoop(); });
    }
    // Finished loads are handed out on the main thread, once per frame, paused or not.
    Director::instance().addFrameService([this] { deliverAsync(); });
}

// Without worker threads, the pictures asked for are decoded here, a frame after they were asked
// for, as a worker would have them ready by then.
void TextureCache::decodeOnMainThread() {
    std::lock_guard lock(asyncMutex_);
    for (; !toDecode_.empty(); toDecode_.pop_front()) {
        AsyncJob& job = toDecode_.front();
        job.decoded = decodeImageFile(job.path, job.name);
        decoded_.push_back(std::move(job));
    }
}

void TextureCache::workerLoop() {
    std::unique_lock lock(asyncMutex_);
    while (true) {
        asyncWake_.wait(lock, [this] { return stopWorker_ || !toDecode_.empty(); });
        if (stopWorker_) break;
        AsyncJob job = std::move(toDecode_.front());
        toDecode_.pop_front();
        ++decoding_;
        lock.unlock();
        job.decoded = decodeImageFile(job.path, job.name);
        lock.lock();
        decoded_.push_back(std::move(job));
        --decoding_;
        if (toDecode_.empty() && decoding_ == 0) asyncIdle_.notify_all();
    }
    lock.unlock();
    // SDL keeps its error text per thread; a thread SDL did not start must hand it back.
    SDL_TLSCleanup();
}

void TextureCache::deliverAsync() {
    if constexpr (!kWorkerThreads) decodeOnMainThread();
    deliverFromPreloads();
    std::deque<AsyncJob> ready;
    {
        std::unique_lock lock(asyncMutex_);
        if (decodesAwaited_) {
            asyncIdle_.wait(lock, [this] { return toDecode_.empty() && decoding_ == 0; });
        }
        ready.swap(decoded_);
    }
    // The workers finish in any order; the answers keep the order of the requests.
    std::sort(ready.begin(), ready.end(),
              [](const AsyncJob& a, const AsyncJob& b) { return a.order < b.order; });
    for (AsyncJob& job : ready) {
        Ref<Texture> texture;
        if (auto it = textures_.find(job.path); it != textures_.end()) {
            texture = it->second;
        } else if (job.decoded) {
            texture = fileTexture(std::move(*job.decoded), job.path, job.name);
            if (texture) textures_[job.path] = texture;
        }
        {
            std::lock_guard lock(asyncMutex_);
            --pending_;
        }
        if (!texture) noteUnusableAsset(job.name);
        if (job.done) job.done(texture);
    }
}

void TextureCache::deliverFromPreloads() {
    if (fromPreloads_.empty()) return;
    bool awaited = false;
    {
        std::lock_guard lock(asyncMutex_);
        awaited = decodesAwaited_;
    }
    std::vector<AsyncJob> jobs;
    jobs.swap(fromPreloads_);
    for (AsyncJob& job : jobs) {
        auto preload = preloads_.find(job.path);
        const bool decoded =
            preload == preloads_.end() ||
            preload->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        if (!awaited && !decoded) {
            fromPreloads_.push_back(std::move(job));
            continue;
        }
        // Takes the preload (or finds the texture a load made of it meanwhile); a picture that
        // did not decode was logged and noted there.
        Ref<Texture> texture = addImageAtPath(job.path, job.name);
        {
            std::lock_guard lock(asyncMutex_);
            --pending_;
        }
        if (job.done) job.done(texture);
    }
}

// [SECTION] preloading

void TextureCache::preloadImages(const std::vector<std::string>& names) {
    // Without threads a preload would only move the same decoding on the same thread from the
    // first load to this call; the load decodes each picture as it comes.
    if constexpr (!kWorkerThreads) return;
    // Threads of batches all taken or let go have ended or are ending: none is kept waiting.
    if (preloads_.empty()) joinPreloaders();
    struct Job {
        std::string name;
        std::optional<std::string> bytes;  // read now: the picture as the file is at the call
        std::promise<Preloaded> decoded;
    };
    auto jobs = std::make_shared<std::vector<Job>>();
    for (const std::string& name : names) {
        std::string path = FileUtils::instance().fullPathForFilename(name);
        // A missing file is reported by the load that asks for it, as without a preload.
        if (path.empty() || textures_.count(path) || preloads_.count(path)) continue;
        jobs->push_back({name, readPictureFile(path, name), {}});
        preloads_[path] = jobs->back().decoded.get_future();
    }
    if (jobs->empty()) return;
    // The scale as the output is now (a window resized before the upload resamples anew), or,
    // before there is a renderer, the one the first load finds.
    auto scale = std::make_shared<ScaleToCome>();
    if (const std::optional<PictureScale> now = Director::instance().pictureScale()) {
        settleScale(*now);
        scale->settle(*now);
    } else {
        unsettledScales_.push_back(scale);
    }
    // A few threads: decoding is mostly inflating, and the window is opening meanwhile.
    const size_t threads = std::min<size_t>(
        {jobs->size(), kPreloadThreads, std::max(1u, std::thread::hardware_concurrency())});
    auto next = std::make_shared<std::atomic<size_t>>(0);
    for (size_t t = 0; t < threads; ++t) {
        preloaders_.emplace_back([jobs, next, scale] {
            for (size_t i = (*next)++; i < jobs->size(); i = (*next)++) {
                Job& job = (*jobs)[i];
                SDL_Surface* surface = job.bytes ? decodePicture(*job.bytes, job.name) : nullptr;
                job.bytes.reset();
                Preloaded done{imageFromSurface(surface, job.name)};
                if (done.pixels) {
                    done.width = done.pixels->width;
                    done.height = done.pixels->height;
                    done.pixels = resampledFor(std::move(*done.pixels), scale->await());
                }
                job.decoded.set_value(std::move(done));
            }
            SDL_TLSCleanup();  // as the background worker does
        });
    }
}

std::optional<TextureCache::Preloaded> TextureCache::takePreload(const std::string& path) {
    auto it = preloads_.find(path);
    if (it == preloads_.end()) return std::nullopt;
    settleScale(Director::instance().pictureScale().value_or(PictureScale{}));
    Preloaded decoded = it->second.get();
    preloads_.erase(it);
    if (preloads_.empty()) joinPreloaders();  // all decoded: the threads are ending
    return decoded;
}

void TextureCache::dropPreloads(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const std::string path = FileUtils::instance().fullPathForFilename(name);
        // Its thread finishes the decode into a promise nobody waits for; the next batch (or the
        // end) joins it, so the main thread does not wait here.
        if (!path.empty()) preloads_.erase(path);
    }
}

void TextureCache::setDecodeWatcher(DecodeWatcher watcher) {
    decodeWatcher_ = std::move(watcher);
}

void TextureCache::settleScale(PictureScale scale) {
    for (const std::shared_ptr<ScaleToCome>& batch : unsettledScales_) batch->settle(scale);
    unsettledScales_.clear();
}

// Preloads still waiting for a scale are given none: they are being let go.
void TextureCache::joinPreloaders() {
    settleScale(PictureScale{});
    for (std::thread& thread : preloaders_) thread.join();
    preloaders_.clear();
}

// [SECTION] loading now

Ref<Texture> TextureCache::addImage(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    std::string path = FileUtils::instance().fullPathForFilename(name);
    if (path.empty()) {
        log("texture: [%s] file not found", name.c_str());
        noteUnusableAsset(name);
        return nullptr;
    }
    return addImageAtPath(path, name);
}

Ref<Texture> TextureCache::addImageAtPath(const std::string& path, const std::string& name) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    std::optional<Preloaded> preloaded = takePreload(path);
    if (decodeWatcher_) decodeWatcher_(name, preloaded.has_value());
    Ref<Texture> texture = preloaded ? preloadedTexture(std::move(*preloaded), path, name)
                                     : decodedTexture(decodeImageFile(path, name), path, name);
    if (!texture) {
        noteUnusableAsset(name);  // logged on the way
        return nullptr;
    }
    textures_[path] = texture;
    return texture;
}

Ref<Texture> TextureCache::addImageBeside(const std::string& resolvedFile,
                                          const std::string& name) {
    if (FileUtils::isSafeAssetName(name)) {
        std::filesystem::path beside = std::filesystem::path(resolvedFile).parent_path() / name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(beside, ec)) return addImageAtPath(beside, name);
    }
    return addImage(name);
}

Ref<Texture> TextureCache::addImageData(const std::string& key, const std::string& bytes) {
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    std::optional<ImageHeader> header = readImageHeader(bytes);
    const uint64_t pixels = header ? uint64_t{header->width} * header->height : 0;
    if (embeddedPixels() + pixels > kMaxEmbeddedPixels) {
        log("texture: [%s] refused: embedded pictures would hold over %ju pixels together",
            key.c_str(), static_cast<uintmax_t>(kMaxEmbeddedPixels));
        noteUnusableAsset(key);
        return nullptr;
    }
    Ref<Texture> texture = textureFromSurface(decodePicture(bytes, key), key);
    if (!texture) {
        noteUnusableAsset(key);  // logged on the way
        return nullptr;
    }
    textures_[key] = texture;
    embeddedKeys_.insert(key);
    return texture;
}

uint64_t TextureCache::embeddedPixels() {
    uint64_t pixels = 0;
    for (auto key = embeddedKeys_.begin(); key != embeddedKeys_.end();) {
        auto it = textures_.find(*key);
        if (it == textures_.end()) {
            key = embeddedKeys_.erase(key);  // dropped from the cache: no longer held
            continue;
        }
        pixels += uint64_t(it->second->getPixelsWide()) * it->second->getPixelsHigh();
        ++key;
    }
    return pixels;
}

void TextureCache::addTexture(const std::string& key, Ref<Texture> texture) {
    textures_[key] = std::move(texture);
    madeInCode_.insert(key);
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [this](const auto& entry) {
        return entry.second->referenceCount() == 1 && !madeInCode_.count(entry.first);
    });
}

Ref<Texture> TextureCache::getTextureForKey(const std::string& key) const {
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    std::string path = FileUtils::instance().fullPathForFilename(key);
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    return nullptr;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    madeInCode_.erase(key);
    if (textures_.erase(key) == 0) textures_.erase(FileUtils::instance().fullPathForFilename(key));
}

void TextureCache::removeAllTextures() {
    joinPreloaders();
    preloads_.clear();
    textures_.clear();
    madeInCode_.clear();
}

}  // namespace engine
