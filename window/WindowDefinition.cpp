/*
 * Derives a control's screen-reader name and its caption with the access key marked, both from its
 * definition.
 */
#include "window/WindowDefinition.h"

namespace tarvello {

std::string accessibleNameOf(const ControlDefinition& c)
{
    if (c.kind == ControlKind::EntryField) {
        // Prompt text minus a trailing colon: "MVA Sats:" gives "MVA Sats".
        std::string_view prompt = definitionOf(c.label).text;
        if (prompt.ends_with(':'))
            prompt.remove_suffix(1);
        return std::string(prompt);
    }
    return std::string(c.copyIcon ? c.tooltip : c.text);
}

std::string markedCaption(const ControlDefinition& c)
{
    const auto upper = [](char ch) { return ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch; };
    std::string marked;
    // No access key means nothing to place; only "&" signs get doubled.
    bool placed = c.accessKey == 0;
    for (char ch : c.text) {
        if (ch == '&')
            marked += '&';
        else if (!placed && upper(ch) == c.accessKey) {
            // Marks only the first match: "Regn ut" with 'R' gives "&Regn ut".
            marked += '&';
            placed = true;
        }
        marked += ch;
    }
    return marked;
}

} // namespace tarvello
