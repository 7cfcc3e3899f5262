// The undo and redo of the user's edits in one entry field. Standard library only: a front end
// records each edit and asks for the field to put back, which it then shows whole.
#pragma once

#include "window/TypingRules.h"

#include <cstddef>
#include <deque>
#include <optional>

namespace tarvello {

// Undo puts the field back as it was before the last edit, text, cursor and selection alike;
// redo puts back what undo took away, until a new edit is made. Characters typed one after the
// other, with nothing in between, are one edit. Only the field's own text is ever put back, and
// only whole: a text that would not fit the field (after a change of font, say) is refused and
// the history stays as it was. The window replacing the text (an entry form shown) starts the
// history afresh.
class EditHistory {
public:
    enum class Kind {
        Typing, // characters typed at the cursor
        Other,  // deleting, cutting, pasting, and the like
    };

    // At most this many edits are kept; the oldest go first.
    static constexpr std::size_t kMaxSteps = 100;

    void clear();
    // The user changed the field from `before` to `after`.
    void record(const EntryText& before, const EntryText& after, Kind kind);

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }

    // The field to show for an undo (or a redo) of what stands in it now: nothing when there is
    // nothing to undo, or when the text would not fit (see fitsField).
    std::optional<EntryText> undo(const EntryText& current, int innerWidth, const FieldFont& font);
    std::optional<EntryText> redo(const EntryText& current, int innerWidth, const FieldFont& font);

private:
    struct Step {
        EntryText before;
        EntryText after;
        Kind kind;
    };

    std::deque<Step> m_undo;
    std::deque<Step> m_redo;
    // The last edit was typing, and the next typed characters add to it.
    bool m_typingGoesOn = false;
};

} // namespace tarvello
