// Loaded pictures by resolved path.
#include "engine/TextureCache.h"

#include <SDL_image.h>

#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Ref<Texture> TextureCache::addImage(const std::string& name) {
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
    Ref<Texture> texture = Texture::createFromSurface(IMG_Load(path.c_str()), name);
    if (!texture) {
        log("texture: [%s] cannot be decoded: %s", name.c_str(), IMG_GetError());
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
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Ref<Texture> texture = Texture::createFromSurface(IMG_Load_RW(stream, 1), key);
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

Ref<Texture> TextureCache::getTextureForKey(const std::string& key) const {
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    std::string path = FileUtils::instance().fullPathForFilename(key);
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    return nullptr;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (textures_.erase(key) == 0) textures_.erase(FileUtils::instance().fullPathForFilename(key));
}

}  // namespace engine
