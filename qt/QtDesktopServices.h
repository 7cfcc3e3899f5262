// The desktop services on Qt: QClipboard, QDesktopServices and the platform bell.
#pragma once

#include "window/DesktopServices.h"

namespace tarvello {

class QtDesktopServices final : public DesktopServices {
public:
    bool setClipboardText(std::string_view text) override;
    void openWebAddress(std::string_view address) override;
    // Both beeps are the platform bell: the desktops we run on have one bell sound.
    void defaultBeep() override;
    void simpleBeep() override;
};

} // namespace tarvello
