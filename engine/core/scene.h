#pragma once
// A loaded scene: its name, build index and root objects in scene order.

#include <string>
#include <vector>

namespace eng {

class SceneObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<SceneObject*>& roots() const { return roots_; }

private:
    friend class World;
    friend class SceneObject;
    std::string name_;
    int buildIndex_;
    std::vector<SceneObject*> roots_;
};

} // namespace eng
