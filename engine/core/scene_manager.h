#pragma once
// Scenes by name and build index. Scene files live in content/scenes/<name>.json; the build
// order is content/scenes/build_order.json (an array of names).
//
// A load builds the new scene's objects first, without running anything; if the file has
// errors the current scene simply goes on and the errors are reported. Otherwise the switch
// happens at the end of the frame: every object of the current scene except those kept
// across loads is destroyed, then the new scene's objects activate.
// An asynchronous load reports progress 0..0.9 while it reads and builds (one step per frame)
// and 1 once it has switched; with allowSceneActivation off it waits at 0.9.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class World;
class SceneObject;

class SceneLoadOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    const std::string& sceneName() const { return name_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string name_;
    int buildIndex_ = -1;
    int stage_ = 0;
    float progress_ = 0.f;
    bool done_ = false;
    bool failed_ = false;
    std::string error_;
};

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // Reads content/scenes/build_order.json; false (with the reason logged) when missing.
    bool loadBuildOrder();
    void setBuildOrder(std::vector<std::string> names) { buildOrder_ = std::move(names); }
    const std::vector<std::string>& buildOrder() const { return buildOrder_; }
    int buildIndexOf(std::string_view name) const;
    bool sceneExists(std::string_view name) const;

    // Loads for a switch at the end of this frame. False when the scene is unknown or its file
    // has errors; the current scene goes on and lastErrors() says why.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    // Loads and switches at once, outside the frame (start-up, tests).
    bool loadSceneNow(std::string_view name);
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(std::string_view name);
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(int buildIndex);

    const std::string& activeSceneName() const;
    int activeSceneBuildIndex() const;
    const std::vector<std::string>& lastErrors() const { return lastErrors_; }
    bool loading() const { return pendingReady_ || static_cast<bool>(async_); }

    // Called by the World at the end of each frame.
    void switchIfReady();

    // Builds a scene's roots uncommitted; errors go to lastErrors(). Used by the content check.
    bool buildScene(std::string_view name, std::vector<SceneObject*>& roots);

private:
    void discardPending();
    void report(const std::string& what);
    void stepAsync();

    World& world_;
    std::vector<std::string> buildOrder_;
    std::vector<std::string> lastErrors_;

    std::string pendingName_;
    int pendingIndex_ = -1;
    std::vector<SceneObject*> pendingRoots_;
    bool pendingReady_ = false;
    std::shared_ptr<SceneLoadOperation> async_;
};

} // namespace eng
