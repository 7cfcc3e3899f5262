// What the calculator takes from the desktop besides its window: the clipboard and the default
// web browser. Behind one interface so the window can be tested with a fake.
#pragma once

#include <string_view>

namespace tarvello {

class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // Empties the clipboard and puts one plain text on it. Returns false, having changed
    // nothing, when the clipboard cannot be taken.
    virtual bool setClipboardText(std::string_view text) = 0;
    // Opens a web address with the desktop's default program. Nothing is reported either way.
    virtual void openWebAddress(std::string_view address) = 0;
};

} // namespace tarvello
