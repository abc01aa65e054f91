#pragma once
// Assets are files under content/ addressed by relative paths ("audio/shot_pistol.wav").
// Modules register a loader per asset type (audio clips, meshes, textures, fonts); scene
// fields of type AssetRef<T> load through it, once per path.

#include "engine/core/field_codec.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace eng {

class Assets {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::filesystem::path& file, std::string& error)>;

    explicit Assets(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}
    const std::filesystem::path& contentDir() const { return contentDir_; }

    // The file for a content-relative path. Absolute paths and paths that climb out of the
    // content folder are refused (empty result): scene files are outside data.
    std::filesystem::path resolve(std::string_view relativePath) const;

    template <class T>
    static void registerLoader(Loader<T> loader) {
        loaderSlot<T>() = std::move(loader);
    }
    template <class T>
    static bool hasLoader() {
        return static_cast<bool>(loaderSlot<T>());
    }

    template <class T>
    std::shared_ptr<T> load(std::string_view relativePath, std::string& error) {
        const std::string key = std::string(typeid(T).name()) + "|" + std::string(relativePath);
        if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<T>(it->second);
        auto& loader = loaderSlot<T>();
        if (!loader) {
            error = "no loader for this kind of asset";
            return nullptr;
        }
        const std::filesystem::path file = resolve(relativePath);
        if (file.empty()) {
            error = "asset path '" + std::string(relativePath) + "' must stay inside the content folder";
            return nullptr;
        }
        std::shared_ptr<T> asset = loader(file, error);
        if (asset) cache_[key] = asset;
        return asset;
    }
    void clearCache() { cache_.clear(); }

private:
    template <class T>
    static Loader<T>& loaderSlot() {
        static Loader<T> slot;
        return slot;
    }

    std::filesystem::path contentDir_;
    std::unordered_map<std::string, std::shared_ptr<void>> cache_;
};

// A field that names an asset file; the asset is loaded when the scene is read.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::string path, std::shared_ptr<T> asset) : path_(std::move(path)), asset_(std::move(asset)) {}
    const std::string& path() const { return path_; }
    T* get() const { return asset_.get(); }
    const std::shared_ptr<T>& shared() const { return asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    T* operator->() const { return asset_.get(); }

private:
    std::string path_;
    std::shared_ptr<T> asset_;
};

namespace detail {
Assets* currentAssets();
}

template <class T>
struct FieldCodec<AssetRef<T>> {
    static std::string typeName() { return "asset"; }
    static bool read(const Json& j, AssetRef<T>& out, ReadContext& ctx) {
        if (jsonv::isNull(j)) {
            out = {};
            return true;
        }
        if (!jsonv::isString(j)) {
            ctx.error("expected an asset path, found " + jsonv::describe(j));
            return false;
        }
        const std::string path = jsonv::getString(j);
        Assets* assets = detail::currentAssets();
        std::string error;
        std::shared_ptr<T> asset = assets ? assets->load<T>(path, error) : nullptr;
        if (!asset) {
            ctx.error("asset '" + path +
                      "' cannot be loaded: " + (error.empty() ? "no content folder" : error));
            return false;
        }
        out = AssetRef<T>(path, std::move(asset));
        return true;
    }
    static void write(const AssetRef<T>& v, Json& out, WriteContext&) {
        if (v.path().empty())
            jsonv::setNull(out);
        else
            jsonv::setString(out, v.path());
    }
    static void remap(AssetRef<T>&, const CloneMap&) {}
};

} // namespace eng
