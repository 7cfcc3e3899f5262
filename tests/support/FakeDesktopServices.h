// Desktop services that only record what the window asked of them.
#pragma once

#include "window/DesktopServices.h"

#include <string>
#include <vector>

namespace tarvello::test {

class FakeDesktopServices final : public DesktopServices {
public:
    std::vector<std::string> clipboard;    // every text put on the clipboard
    std::vector<std::string> webAddresses; // every address opened
    bool clipboardAvailable = true;

    bool setClipboardText(std::string_view text) override
    {
        if (!clipboardAvailable)
            return false;
        clipboard.emplace_back(text);
        return true;
    }
    void openWebAddress(std::string_view address) override { webAddresses.emplace_back(address); }
};

} // namespace tarvello::test
