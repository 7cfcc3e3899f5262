// The desktop services on Qt: QClipboard and QDesktopServices.
#pragma once

#include "window/DesktopServices.h"

namespace tarvello {

class QtDesktopServices final : public DesktopServices {
public:
    bool setClipboardText(std::string_view text) override;
    void openWebAddress(std::string_view address) override;
};

} // namespace tarvello
