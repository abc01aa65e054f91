#pragma once
// The UI's event system and draw list. Pointers (touches, the mouse as a finger) go to the
// topmost element under them: canvases by sorting order, then later siblings over earlier
// ones. The front end feeds pointers and text; the renderer draws collectDrawList().

#include "engine/core/engine_system.h"
#include "engine/core/world.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

#include <string_view>
#include <vector>

namespace eng {

class World;
class Graphic;
class Image;
class Text;
class Canvas;
class InputField;

struct UiDrawItem {
    const Graphic* graphic = nullptr;  // an Image or a Text
    UiRect rect;                       // window pixels, origin bottom left
    float canvasScale = 1.f;
    float contentScale = 1.f;          // the object's own scale below its canvas (texts grow with it)
    float alpha = 1.f;                 // canvas groups' alpha
};

class UiSystem : public EngineSystem {
public:
    explicit UiSystem(World& world) : world_(world) {}
    static UiSystem& of(World& world) { return world.ensureSystem<UiSystem>(); }

    // Pointer input in window pixels with the origin at the top left, as platforms give it.
    void pointerDown(int id, const glm::vec2& windowPos);
    void pointerMove(int id, const glm::vec2& windowPos);
    void pointerUp(int id, const glm::vec2& windowPos);
    // Keyboard text for the focused input field.
    void textInput(std::string_view text);
    void backspace();
    void submit();

    // The topmost raycast target under a window point (origin top left), or nullptr.
    Graphic* raycast(const glm::vec2& windowPos) const;
    // Whether a pointer (any, with -1) is pressed on a UI element.
    bool isPointerOverUi(int id = -1) const;
    // "Is a UI element selected": the selectable last pressed, while it stays active.
    SceneObject* selectedObject() const;
    // Press and release in the middle of an element: scripted play and tests.
    bool tap(SceneObject& element);

    // Every visible graphic in draw order.
    void collectDrawList(std::vector<UiDrawItem>& out) const;

    void sceneLoaded() override;

private:
    struct Pointer {
        int id = -1;
        Handle<PointerHandler> pressTarget;
        Handle<PointerHandler> dragTarget;
        glm::vec2 pressPos{0.f};
        glm::vec2 lastPos{0.f};
        bool dragging = false;
        bool overUi = false;
    };

    glm::vec2 toUi(const glm::vec2& windowPos) const;
    Pointer* pointer(int id, bool create);
    PointerHandler* handlerFor(Graphic* hit) const;
    PointerHandler* dragHandlerFor(PointerHandler* from) const;
    void collectGraphics(std::vector<UiDrawItem>& out) const;

    World& world_;
    std::vector<Pointer> pointers_;
    ObjectHandle selected_;
    Handle<InputField> focused_;
    mutable std::vector<UiDrawItem> scratch_;
    mutable std::vector<Canvas*> canvasScratch_;
};

}  // namespace eng
