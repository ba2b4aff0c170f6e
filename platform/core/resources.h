// Resources by path: object templates, and assets of any type (text, sprites, clips, data).
//
// A template is an object tree built once, on first load, by its registered builder; it never
// runs hooks or updates and no find sees it. `Instantiate` (world.h) clones it. Assets are
// created once by their factory and shared. Paths are UTF-8 and relative ("Particle/Star"); one
// that is absolute or climbs out with ".." is refused with a log line. A missing resource is
// none, without throwing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace platform {

class GameObject;

class Resources {
 public:
  using TemplateBuilder = std::function<GameObject*()>;

  // The builder creates and returns the template's root (its children under it).
  void RegisterTemplate(std::string path, TemplateBuilder builder);
  // The template, built on first use; nullptr if missing or refused.
  GameObject* LoadTemplate(std::string_view path);
  bool HasTemplate(std::string_view path) const;

  template <class T>
  void Register(std::string path, std::function<std::shared_ptr<T>()> factory) {
    assets_[Key{std::type_index(typeid(T)), std::move(path)}] =
        Asset{[f = std::move(factory)]() -> std::shared_ptr<void> { return f(); }, nullptr};
  }
  template <class T>
  void Add(std::string path, std::shared_ptr<T> asset) {
    assets_[Key{std::type_index(typeid(T)), std::move(path)}] = Asset{nullptr, std::move(asset)};
  }
  template <class T>
  std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadAsset(std::type_index(typeid(T)), path));
  }
  // Text assets ("ConstData/fuzhuangprice").
  void AddText(std::string path, std::string text) {
    Add<std::string>(std::move(path), std::make_shared<std::string>(std::move(text)));
  }
  std::shared_ptr<std::string> LoadText(std::string_view path) { return Load<std::string>(path); }

  // True for a path that stays inside the resource root.
  static bool IsSafePath(std::string_view path);

 private:
  using Key = std::pair<std::type_index, std::string>;
  struct Asset {
    std::function<std::shared_ptr<void>()> factory;
    std::shared_ptr<void> value;
  };
  std::shared_ptr<void> LoadAsset(std::type_index type, std::string_view path);

  std::map<std::string, TemplateBuilder, std::less<>> builders_;
  std::map<std::string, GameObject*, std::less<>> templates_;
  std::map<Key, Asset> assets_;
};

}  // namespace platform
