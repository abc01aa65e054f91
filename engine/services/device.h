#pragma once
// What the game asks of the device: internet reachability, opening a link in the browser,
// the gyroscope, the product name, keeping the screen awake and a short vibration.

#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Device {
public:
    // True when an interface that is up has a globally routable address and the system has a
    // default route. Private, link-local and documentation addresses do not count: they
    // cannot reach the internet by themselves. No traffic is sent.
    static bool isInternetReachable();

    // Opens an http(s) link with the system's browser, started without a shell. Anything else
    // (another scheme, control characters) is refused. False when it could not be opened.
    static bool openUrl(std::string_view url);
    static bool isSafeWebLink(std::string_view url);

    static bool hasGyroscope() { return false; }
    static glm::quat gyroscopeAttitude() { return glm::quat(1, 0, 0, 0); }

    static const std::string& productName() { return productName_; }
    static void setProductName(std::string name) { productName_ = std::move(name); }

    // The front end installs how the screen is kept awake (SDL's screen saver switch).
    static void setKeepAwakeHandler(std::function<void(bool)> handler) { keepAwake_ = std::move(handler); }
    static void keepScreenAwake(bool awake);
    static bool screenKeptAwake() { return awake_; }

    // A short vibration (on a phone, the vibration motor). The front end may install how it is
    // made (a gamepad's rumble); without a handler, as on a desktop, nothing happens.
    static void setVibrateHandler(std::function<void(int milliseconds)> handler) {
        vibrate_ = std::move(handler);
    }
    static void vibrate(int milliseconds = 400);

private:
    static inline std::string productName_ = "Frontline Strike";
    static inline std::function<void(bool)> keepAwake_;
    static inline bool awake_ = false;
    static inline std::function<void(int)> vibrate_;
};

}  // namespace eng
