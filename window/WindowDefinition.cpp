#include "window/WindowDefinition.h"

namespace tarvello {

std::string markedCaption(const ControlDefinition& c)
{
    const auto upper = [](char ch) { return ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch; };
    std::string marked;
    bool placed = c.accessKey == 0;
    for (char ch : c.text) {
        if (ch == '&')
            marked += '&';
        else if (!placed && upper(ch) == c.accessKey) {
            marked += '&';
            placed = true;
        }
        marked += ch;
    }
    return marked;
}

} // namespace tarvello
